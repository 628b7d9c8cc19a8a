// The form builder's model: the text of a form for a field list, and the rules of the six panels per kind.
#include "dialogs/page/formbuilder.h"
#include "support/needs.h"
#include "support/pythonreadstag.h"

#include <QTest>
#include <functional>

// Drives the form builder without any window and compares the HTML text it produces. Most cases
// are rows that carry a setup function, which is run on a fresh builder before its text is read,
// so the rows can't affect one another. The remaining tests follow the numbering of panels through
// adding, refusing, deleting and starting a new form. Adding a field hands out a panel number for
// its kind, the panel under that number holds what was typed, and the text is put together from
// the listed fields and their panels.
class TestFormBuilder : public QObject
{
    Q_OBJECT
private slots:
    void typedQuoteReadsBack_data();
    void typedQuoteReadsBack();
    void text_data();
    void text();
    void sixthAcceptedSeventhRefused();
    void deleteKeepsOrderAndCounter();
    void deleteOutOfRangeChangesNothing();
    void newFormResetsCountersKeepsPanels();
};

// QTest keeps row values in its own table by meta type, so the function type has to be declared
// before it can be a column and be fetched again.
Q_DECLARE_METATYPE(std::function<void(FormBuilder &)>)

namespace {

using Setup = std::function<void(FormBuilder &)>;

// Adds a field of the kind and fills its panel.
void add(FormBuilder &b, FormFieldKind kind, const std::function<void(FormFieldPanel &)> &fill)
{
    // AddField gives no number when the kind is used up. QVERIFY then records the failure and
    // leaves this helper, so the panel isn't touched, but the calling setup carries on with its
    // next line.
    const std::optional<int> panel = b.AddField(kind);
    QVERIFY(panel);
    fill(b.Panel(kind, *panel));
}

QString form(const QString &startTag, const QStringList &lines)
{
    // Each line ends in CR LF and the closing tag has one more in front of it, so there is an
    // empty line before </form>. With no fields the result is "<form>", CR LF, CR LF, "</form>".
    QString s = startTag + "\r\n";
    for (const QString &line : lines)
        s += line + "\r\n";
    return s + "\r\n</form>";
}

} // namespace

void TestFormBuilder::text_data()
{
    QTest::addColumn<Setup>("setup");
    QTest::addColumn<QString>("expected");

    // The lambda is wrapped in Setup because the type of a row value must match the type of its
    // column.
    QTest::newRow("empty form") << Setup([](FormBuilder &) {}) << QString("<form>\r\n\r\n</form>");
    QTest::newRow("form attributes in order")
        << Setup([](FormBuilder &b) {
               // The values are given in the order method, enctype, action, and the tag writes
               // them in that order. The "&" in the address stays as typed.
               b.Attributes() = {"Post", "multipart/form-data", "/cgi-bin/Mail.PL?a=1&b=2"};
           })
        << form("<form method=\"Post\" enctype=\"multipart/form-data\" action=\"/cgi-bin/Mail.PL?a=1&b=2\">", {});
    QTest::newRow("only the action")
        << Setup([](FormBuilder &b) { b.Attributes().action = "send.asp"; })
        << form("<form action=\"send.asp\">", {});
    // An attribute is left out when its text is empty, and a single blank is not empty. Trimming
    // the input would break this row.
    QTest::newRow("a blank is a value")
        << Setup([](FormBuilder &b) {
               b.Attributes().method = " ";
               add(b, FormFieldKind::Hidden, [](FormFieldPanel &p) { p.value = " "; });
           })
        << form("<form method=\" \">", {"<input type=\"hidden\" value=\" \">"});
    QTest::newRow("every kind empty")
        << Setup([](FormBuilder &b) {
               // The loop turns 0 to Kinds - 1 into kinds, so the expected lines follow the order
               // of the enumeration. A new or moved kind has to be put into this list at the same
               // place. A button without a type of its own is written as "Button".
               for (int k = 0; k < FormBuilder::Kinds; ++k)
                   b.AddField(FormFieldKind(k));
           })
        << form("<form>", {"<input type=\"hidden\">", "<input type=\"text\">", "<input type=\"password\">",
                           "<textarea></textarea>", "<select></select>", "<input type=\"radio\">",
                           "<input type=\"checkbox\">", "<input type=\"Button\">"});
    QTest::newRow("hidden")
        << Setup([](FormBuilder &b) {
               add(b, FormFieldKind::Hidden, [](FormFieldPanel &p) {
                   p.name = "Id";
                   p.value = "42";
               });
           })
        << form("<form>", {"<input type=\"hidden\" name=\"Id\" value=\"42\">"});
    QTest::newRow("text: name value size maxlength")
        << Setup([](FormBuilder &b) {
               add(b, FormFieldKind::Textbox, [](FormFieldPanel &p) {
                   // The panel is filled in another order than the attributes are written in,
                   // which shows that the builder fixes the order. "abc" as the maximum length
                   // shows that numbers aren't checked.
                   p.maxLength = "abc";
                   p.width = "20";
                   p.value = "Your name";
                   p.name = "who";
               });
           })
        << form("<form>", {"<input type=\"text\" name=\"who\" value=\"Your name\" size=\"20\" maxlength=\"abc\">"});
    QTest::newRow("password from its own panel")
        << Setup([](FormBuilder &b) {
               // Both fields get panel 0, each of its own kind. If the kinds shared panels, the
               // password would come out with the text box's values mixed in.
               add(b, FormFieldKind::Textbox, [](FormFieldPanel &p) { p.name = "user"; });
               add(b, FormFieldKind::Password, [](FormFieldPanel &p) {
                   p.name = "pw";
                   p.maxLength = "8";
               });
           })
        << form("<form>", {"<input type=\"text\" name=\"user\">", "<input type=\"password\" name=\"pw\" maxlength=\"8\">"});
    QTest::newRow("text area: name wrap rows cols")
        << Setup([](FormBuilder &b) {
               add(b, FormFieldKind::TextArea, [](FormFieldPanel &p) {
                   // For a text area the width becomes cols, the height becomes rows and cutOff
                   // becomes wrap.
                   p.width = "40";
                   p.height = "5";
                   p.cutOff = "Physical";
                   p.name = "note";
               });
           })
        << form("<form>", {"<textarea name=\"note\" wrap=\"Physical\" rows=\"5\" cols=\"40\"></textarea>"});
    QTest::newRow("list box: disabled before multiple")
        << Setup([](FormBuilder &b) {
               add(b, FormFieldKind::ListBox, [](FormFieldPanel &p) {
                   p.name = "pick";
                   // The height of a list box is written as size. The flags are set here in the
                   // opposite order to the one in which they must appear.
                   p.height = "3";
                   p.multiple = true;
                   p.disabled = true;
               });
           })
        << form("<form>", {"<select name=\"pick\" size=\"3\" disabled multiple></select>"});
    QTest::newRow("radio: value before group, flags")
        << Setup([](FormBuilder &b) {
               add(b, FormFieldKind::Radio, [](FormFieldPanel &p) {
                   p.name = "size";
                   p.value = "L";
                   // The selected flag is written as "checked", after "disabled". Radio buttons
                   // and check boxes put the value before the name, unlike the text fields.
                   p.selected = true;
                   p.disabled = true;
               });
           })
        << form("<form>", {"<input type=\"radio\" value=\"L\" name=\"size\" disabled checked>"});
    QTest::newRow("check box: value before name, checked only")
        << Setup([](FormBuilder &b) {
               add(b, FormFieldKind::Check, [](FormFieldPanel &p) {
                   p.name = "news";
                   p.value = "yes";
                   p.selected = true;
               });
           })
        << form("<form>", {"<input type=\"checkbox\" value=\"yes\" name=\"news\" checked>"});
    QTest::newRow("button type from its own panel")
        << Setup([](FormBuilder &b) {
               add(b, FormFieldKind::Buttons, [](FormFieldPanel &p) {
                   // The action of a button panel becomes its type. The second button sets none
                   // and falls back to "Button", so the first one's "Submit" must not carry over.
                   p.action = "Submit";
                   p.value = "Send";
                   p.disabled = true;
               });
               add(b, FormFieldKind::Buttons, [](FormFieldPanel &p) { p.name = "again"; });
           })
        << form("<form>", {"<input type=\"Submit\" value=\"Send\" disabled>", "<input type=\"Button\" name=\"again\">"});
    QTest::newRow("quotes and ampersands as typed")
        << Setup([](FormBuilder &b) {
               // Inside the quoted value just the double quote is escaped, as it alone would end
               // the value early; "&", "<" and ">" stay as typed.
               add(b, FormFieldKind::Hidden, [](FormFieldPanel &p) { p.value = "say \"hi\" & <go>"; });
           })
        << form("<form>", {"<input type=\"hidden\" value=\"say &quot;hi&quot; & <go>\">"});
    QTest::newRow("list order, kinds mixed")
        << Setup([](FormBuilder &b) {
               // The two check boxes stay on either side of the hidden field: the text follows the
               // order of adding and doesn't group by kind.
               add(b, FormFieldKind::Check, [](FormFieldPanel &p) { p.name = "c0"; });
               add(b, FormFieldKind::Hidden, [](FormFieldPanel &p) { p.name = "h0"; });
               add(b, FormFieldKind::Check, [](FormFieldPanel &p) { p.name = "c1"; });
           })
        << form("<form>", {"<input type=\"checkbox\" name=\"c0\">", "<input type=\"hidden\" name=\"h0\">",
                           "<input type=\"checkbox\" name=\"c1\">"});
}

void TestFormBuilder::text()
{
    QFETCH(Setup, setup);
    QFETCH(QString, expected);
    FormBuilder b;
    setup(b);
    QCOMPARE(b.Text(), expected);
}

void TestFormBuilder::sixthAcceptedSeventhRefused()
{
    FormBuilder b;
    // Two kinds are added in turn, so a counter shared between them would give the radio buttons
    // 0, 2, 4 instead of 0, 1, 2.
    for (int i = 0; i < 6; ++i) {
        QCOMPARE(b.AddField(FormFieldKind::Radio), std::optional<int>(i));
        b.AddField(FormFieldKind::Textbox);
    }
    // The lists are kept before the refused calls so that a refusal can be shown to leave no row
    // behind.
    const QStringList list1 = b.List1();
    const QStringList list2 = b.List2();
    QCOMPARE(b.AddField(FormFieldKind::Radio), std::nullopt);
    QCOMPARE(b.AddField(FormFieldKind::Textbox), std::nullopt);
    QCOMPARE(b.List1(), list1);
    QCOMPARE(b.List2(), list2);
    QCOMPARE(b.Counter(FormFieldKind::Radio), 6);
    // Other kinds are counted apart.
    QCOMPARE(b.AddField(FormFieldKind::Check), std::optional<int>(0));
    QCOMPARE(b.List1().constLast(), QString("Check Box"));
    QCOMPARE(b.List2().constLast(), QString("0"));
}

void TestFormBuilder::deleteKeepsOrderAndCounter()
{
    FormBuilder b;
    for (const char *name : {"a", "b", "c"})
        add(b, FormFieldKind::Hidden, [name](FormFieldPanel &p) { p.name = name; });
    b.DeleteField(1);
    QCOMPARE(b.List1(), QStringList({"Hidden Field", "Hidden Field"}));
    // List2 holds the panel number of each row as text. Deleting row 1 leaves "0" and "2": the
    // remaining fields keep their panels and aren't renumbered, or field c would be written with
    // the values of b.
    QCOMPARE(b.List2(), QStringList({"0", "2"}));
    QCOMPARE(b.Text(), form("<form>", {"<input type=\"hidden\" name=\"a\">", "<input type=\"hidden\" name=\"c\">"}));
    // The deleted field's panel is not handed out again: three more, then no more.
    QCOMPARE(b.Counter(FormFieldKind::Hidden), 3);
    for (int i = 3; i < 6; ++i)
        QCOMPARE(b.AddField(FormFieldKind::Hidden), std::optional<int>(i));
    QCOMPARE(b.AddField(FormFieldKind::Hidden), std::nullopt);
    // Two fields were left after the deletion and three were added. The deleted one still counts
    // against the limit of six, so the form ends with five.
    QCOMPARE(b.FieldCount(), 5);
}

void TestFormBuilder::deleteOutOfRangeChangesNothing()
{
    FormBuilder b;
    b.AddField(FormFieldKind::ListBox);
    // With one field in the list, row 0 is the one valid row; -1 lies before it, 1 is the first
    // row past the end and 100 is far beyond.
    for (int row : {-1, 1, 100})
        b.DeleteField(row);
    QCOMPARE(b.List1(), QStringList("Listbox"));
    QCOMPARE(b.List2(), QStringList("0"));
}

void TestFormBuilder::newFormResetsCountersKeepsPanels()
{
    FormBuilder b;
    b.Attributes().method = "Get";
    for (int i = 0; i < 6; ++i)
        add(b, FormFieldKind::Buttons, [i](FormFieldPanel &p) { p.value = QString::number(i); });
    b.NewForm();
    QCOMPARE(b.FieldCount(), 0);
    QVERIFY(b.List2().isEmpty());
    for (int k = 0; k < FormBuilder::Kinds; ++k)
        QCOMPARE(b.Counter(FormFieldKind(k)), 0);
    // A new form drops the fields and counters but keeps the form's own attributes, so the method
    // is still there.
    QCOMPARE(b.Text(), form("<form method=\"Get\">", {}));
    // The next button takes panel 0 again, with what was typed there before.
    QCOMPARE(b.AddField(FormFieldKind::Buttons), std::optional<int>(0));
    QCOMPARE(b.Text(), form("<form method=\"Get\">", {"<input type=\"Button\" value=\"0\">"}));
}


void TestFormBuilder::typedQuoteReadsBack_data()
{
    QTest::addColumn<QString>("written");
    QTest::addColumn<QStringList>("read");
    FormBuilder b;
    add(b, FormFieldKind::Buttons, [](FormFieldPanel &p) {
        p.action = "submit";
        p.value = "Say \"go\" & <go>";
    });
    // The text is cut from the first "<input" on, so that the parser meets the button first and
    // not the form tag.
    const QString text = b.Text();
    // The expected value is what was typed, with plain quotes: the parser turns &quot; back, and
    // the bare "&" and "<go>" must come through unchanged.
    QTest::newRow("button value") << text.mid(text.indexOf("<input"))
                                  << QStringList{"input", "type=submit", "value=Say \"go\" & <go>"};
}

void TestFormBuilder::typedQuoteReadsBack()
{
    // Python's html.parser, a reader that owes nothing to this program, must
    // read the typed value back whole from the tag the builder wrote.
    SKIP_WITHOUT_PACKAGE(Needs::program("python3"), "python3");
    QFETCH(QString, written);
    QFETCH(QStringList, read);
    QCOMPARE(PythonReadsTag(written), read);
}

// A core application is created but no GUI, so the form builder must get by without widgets.
QTEST_GUILESS_MAIN(TestFormBuilder)
#include "tst_formbuilder.moc"
