// The form builder dialog as Insert > Form shows it over real document windows.
#include "dialogs/page/frmform.h"
#include "document/designview.h"
#include "document/tst_frmdocument_fixture.h"
#include "support/whenmodal.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QStackedWidget>
#include <QTest>
#include <QToolBar>
#include <QToolButton>

// Drives the form dialog through its own widgets, found by object name, and then compares the page
// text it leaves behind. Each test builds a DocumentFixture, opens a document where it needs one,
// and hands insertForm a lambda that presses strip buttons, fills boxes and ends by closing the
// dialog. The document is checked once insertForm has returned. Inside the dialog, List1 names the
// kind of each field added and List2 holds, row for row, the number of the panel behind it;
// several tests check that these lists, the panels and the count per kind stay in step.
class TestFrmForm : public QObject
{
    Q_OBJECT
private slots:
    void opensEmpty();
    // Qt Test calls the _data slot to build a table, then runs the slot of the same name once for
    // each row in it.
    void okInsertsAtCaretWithTagCase_data();
    void okInsertsAtCaretWithTagCase();
    void fieldPanelsAndHeading();
    void countersAndDelete();
    void newFormKeepsPanels();
    void newShowingStartsFromZero();
    void cancelInsertsNothing_data();
    void cancelInsertsNothing();
    void okWithoutDocument();
    void designViewKeepsTheForm();
};

namespace {

// Milliseconds, and an upper limit only: the QTRY macros go on as soon as their condition holds.
constexpr int kWait = 30000;
const QString kMax = QStringLiteral("Max six items of each itemtype");

// Tool-strip positions.
enum { Form = 1, HiddenField, Textbox, PasswordField, TextArea, Listbox, RadioButton, CheckBox, Button,
       // Positions count from 1 and match the index property of the strip's actions. Position 10
       // belongs to the separator and has no name here, so Delete is set to 11 by hand and NewForm
       // follows as 12.
       Delete = 11, NewForm };

// Panels of one kind repeat the same object names, and the index property tells them apart. With
// QWidget as the type, name and index alone decide, which is how the panels themselves are found.
// Returns null when nothing matches.
template<class W>
W *member(QWidget *dlg, const char *name, int index)
{
    for (W *w : dlg->findChildren<W *>(QLatin1String(name))) {
        // A widget without the property gives an invalid QVariant, which converts to 0, so it
        // would count as index 0.
        if (w->property("index").toInt() == index)
            return w;
    }
    return nullptr;
}

// Takes the first match, so it suits names that occur once in the dialog; names repeated per panel
// need member().
template<class W>
W *control(QWidget *dlg, const char *name)
{
    return dlg->findChild<W *>(QLatin1String(name));
}

// Presses the tool-strip button at the position as a person would.
void press(QWidget *dlg, int position)
{
    auto *strip = control<QToolBar>(dlg, "Toolbar1");
    QVERIFY(strip);
    for (QAction *a : strip->actions()) {
        if (a->property("index").toInt() == position) {
            // The index sits on the QAction, but a mouse click needs a widget, so this looks up
            // the button the tool bar made for that action.
            QWidget *button = strip->widgetForAction(a);
            QVERIFY(button);
            QTest::mouseClick(button, Qt::LeftButton);
            return;
        }
    }
    QFAIL("no such tool-strip button");
}

// Replaces what the box holds. A combo box takes the text in one step, a line edit gets key events
// for each character. A combo box that cannot be edited fails the check; those are set by index
// instead.
void type(QWidget *box, const QString &text)
{
    if (auto *combo = qobject_cast<QComboBox *>(box)) {
        QVERIFY(combo->isEditable());
        combo->setEditText(text);
        return;
    }
    auto *line = qobject_cast<QLineEdit *>(box);
    QVERIFY(line);
    line->clear();
    QTest::keyClicks(line, text);
}

QWidget *front(QWidget *dlg)
{
    return control<QStackedWidget>(dlg, "PanelArea")->currentWidget();
}

QString heading(QWidget *dlg)
{
    return control<QLabel>(dlg, "Status")->text();
}

// List1 by default, giving the kinds as the user sees them; pass "List2" for the panel numbers
// that belong to the same rows.
QStringList entries(QWidget *dlg, const char *list = "List1")
{
    QStringList out;
    auto *w = control<QListWidget>(dlg, list);
    for (int i = 0; i < w->count(); ++i)
        out << w->item(i)->text();
    return out;
}

void clickEntry(QWidget *dlg, int row)
{
    auto *list = control<QListWidget>(dlg, "List1");
    // visualItemRect answers in viewport coordinates, so the click has to go to the viewport and
    // not to the list widget around it.
    const QRect r = list->visualItemRect(list->item(row));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, r.center());
}

// Insert > Form; act runs on the dialog while it is up.
void insertForm(frmMain *main, const std::function<void(frmForm *)> &act)
{
    // The handler is registered before the menu action fires, because the dialog is up and gone
    // again by the time trigger() returns. The flag then proves that it really opened; without it,
    // a menu item that did nothing would skip every check in act unnoticed.
    bool opened = false;
    whenModalOpens<frmForm>([&](frmForm *dlg) {
        opened = true;
        act(dlg);
    });
    QAction *a = main->menuItem("mnuForm");
    QVERIFY(a);
    // QAction::trigger() does nothing on a disabled action.
    a->setEnabled(true);
    a->trigger();
    QVERIFY(opened);
}

frmDocument *documentWith(DocumentFixture &f, const QString &text)
{
    frmDocument *doc = f.newDocument();
    doc->FillText(text);
    // Filling comes first and the reset second, so that a later isModified() reports only what the
    // dialog did to the page.
    doc->Modyfied->setText("0");
    return doc;
}

} // namespace

void TestFrmForm::opensEmpty()
{
    DocumentFixture f;
    documentWith(f, QString());
    insertForm(f.main.get(), [](frmForm *dlg) {
        QCOMPARE(dlg->windowTitle(), QString("Form"));
        QCOMPARE(heading(dlg), QString("Form"));
        QCOMPARE(front(dlg)->objectName(), QString("Forms"));
        QVERIFY(entries(dlg).isEmpty());
        QVERIFY(!control<QListWidget>(dlg, "List2")->isVisible());
        QCOMPARE(control<QComboBox>(dlg, "Combo1")->currentText(), QString());
        QCOMPARE(control<QComboBox>(dlg, "Combo2")->count(), 2);
        for (int i = 0; i < 6; ++i) {
            auto *type = member<QComboBox>(dlg, "ButtonType", i);
            QVERIFY(type && !type->isEditable());
            QCOMPARE(type->currentText(), QString("Button"));
        }
        // Twelve places on the strip: eleven buttons and the separator.
        auto *strip = control<QToolBar>(dlg, "Toolbar1");
        QCOMPARE(strip->orientation(), Qt::Vertical);
        QCOMPARE(strip->actions().size(), 12);
        // Here the count is from 0, so at(9) is position 10, the gap in the enum above.
        QVERIFY(strip->actions().at(9)->isSeparator());
        QCOMPARE(member<QCheckBox>(dlg, "RadioSelect", 5)->text(), QString("Selected"));
        QCOMPARE(member<QCheckBox>(dlg, "RadioSelect", 4)->text(), QString("Select"));
        auto *cancel = dlg->findChild<QPushButton *>("cmdCancel");
        QVERIFY(cancel);
        cancel->click();
    });
}

void TestFrmForm::okInsertsAtCaretWithTagCase_data()
{
    QTest::addColumn<QString>("tagCase");
    // Layout of the expected text: the start tag, the selected text and a line break, then each
    // field with a line break of its own, then one more break before the end tag. That is where
    // the blank line near the end comes from. Boxes left empty give no attribute, so the button
    // has no name and the form no enctype.
    QTest::addColumn<QString>("expected");
    // The selected "Hello" follows the form's start tag on the same line.
    QTest::newRow("lower")
        << "1"
        << "<p>A</p><form method=\"Post\" action=\"Send.ASP\">Hello\r\n"
           "<input type=\"text\" name=\"Who\" value=\"Your Name\" size=\" \">\r\n"
           "<input type=\"Submit\" value=\"Go\" disabled>\r\n"
           "\r\n</form> B";
    QTest::newRow("upper names, values as typed")
        << "0"
        << "<p>A</p><FORM METHOD=\"Post\" ACTION=\"Send.ASP\">Hello\r\n"
           "<INPUT TYPE=\"text\" NAME=\"Who\" VALUE=\"Your Name\" SIZE=\" \">\r\n"
           "<INPUT TYPE=\"Submit\" VALUE=\"Go\" DISABLED>\r\n"
           "\r\n</FORM> B";
}

void TestFrmForm::okInsertsAtCaretWithTagCase()
{
    QFETCH(QString, tagCase);
    QFETCH(QString, expected);
    DocumentFixture f;
    // Set before the dialog opens, so that the form is built under this row's setting.
    SaveSetting("Editor", "TagCase", tagCase);
    frmDocument *doc = documentWith(f, "<p>A</p>Hello B");
    // The first paragraph takes 8 characters, offsets 0 to 7, so the selection starts at the H and
    // its 5 characters cover "Hello". The space and the B behind it must end up after the form.
    doc->rtfText->setSelStart(8);
    doc->rtfText->setSelLength(5);
    QVERIFY(!doc->isModified());

    insertForm(f.main.get(), [](frmForm *dlg) {
        type(control<QComboBox>(dlg, "Combo1"), "Post");
        type(control<QLineEdit>(dlg, "Text1"), "Send.ASP");
        press(dlg, Textbox);
        type(member<QLineEdit>(dlg, "TextName", 0), "Who");
        type(member<QLineEdit>(dlg, "TextValue", 0), "Your Name");
        // A single space is content too: it has to come out as a size attribute holding one space,
        // not be trimmed away or left out.
        type(member<QLineEdit>(dlg, "TextHeights", 0), " ");
        press(dlg, Button);
        type(member<QLineEdit>(dlg, "ButtonValue", 0), "Go");
        // The type box is not editable, so type() would fail on it; the entry is looked up by its
        // text and chosen by index.
        auto *action = member<QComboBox>(dlg, "ButtonType", 0);
        action->setCurrentIndex(action->findText("Submit"));
        member<QCheckBox>(dlg, "ButtonDisabled", 0)->setChecked(true);
        QTest::mouseClick(dlg->findChild<QPushButton *>("cmdOK"), Qt::LeftButton);
        QVERIFY(!dlg->isVisible());
    });
    QCOMPARE(doc->rtfText->Text(), expected);
    QVERIFY(doc->isModified());
    // One undo step takes the whole form back.
    doc->rtfText->Undo();
    QCOMPARE(doc->rtfText->Text(), QString("<p>A</p>Hello B"));
}

void TestFrmForm::fieldPanelsAndHeading()
{
    DocumentFixture f;
    documentWith(f, QString());
    insertForm(f.main.get(), [](frmForm *dlg) {
        press(dlg, HiddenField);
        QCOMPARE(heading(dlg), QString("Hidden Field"));
        QCOMPARE(front(dlg), member<QWidget>(dlg, "Hidden", 0));
        type(member<QLineEdit>(dlg, "Text2", 0), "first");
        press(dlg, TextArea);
        press(dlg, HiddenField);
        QCOMPARE(entries(dlg), QStringList({"Hidden Field", "TextArea Field", "Hidden Field"}));
        // Panel numbers run separately for each kind. The first hidden field gets 0, the text area
        // gets 0 of its own kind, and the second hidden field gets 1. Two rows in List1 now read
        // the same, and only List2 tells which panel each one opens.
        QCOMPARE(entries(dlg, "List2"), QStringList({"0", "0", "1"}));
        QCOMPARE(front(dlg), member<QWidget>(dlg, "Hidden", 1));
        QCOMPARE(control<QListWidget>(dlg, "List1")->currentRow(), 2);

        // Row 1 leads to text area panel 0 through its kind and its number together; row 0 has the
        // same number but leads to a hidden field panel.
        clickEntry(dlg, 1);
        QCOMPARE(heading(dlg), QString("TextArea Field"));
        QCOMPARE(front(dlg), member<QWidget>(dlg, "TextArea", 0));
        clickEntry(dlg, 0);
        QCOMPARE(front(dlg), member<QWidget>(dlg, "Hidden", 0));
        QCOMPARE(member<QLineEdit>(dlg, "Text2", 0)->text(), QString("first"));

        // "Form" brings the form panel forward and leaves the selection.
        press(dlg, Form);
        QCOMPARE(heading(dlg), QString("Form"));
        QCOMPARE(front(dlg)->objectName(), QString("Forms"));
        QCOMPARE(control<QListWidget>(dlg, "List1")->currentRow(), 0);
        auto *cancel = dlg->findChild<QPushButton *>("cmdCancel");
        QVERIFY(cancel);
        cancel->click();
    });
}

void TestFrmForm::countersAndDelete()
{
    DocumentFixture f;
    frmDocument *doc = documentWith(f, QString());
    insertForm(f.main.get(), [&f](frmForm *dlg) {
        // Six presses use up panels 0 to 5 of this kind, so the last one leaves panel 5 in front.
        for (int i = 0; i < 6; ++i)
            press(dlg, RadioButton);
        QCOMPARE(entries(dlg).size(), 6);
        QCOMPARE(front(dlg), member<QWidget>(dlg, "Radio", 5));
        QVERIFY(f.prompts.messages().isEmpty());

        // The answer is scripted before the press that raises the message. The seventh press must
        // then add no row and leave panel 5 in front.
        f.prompts.expectMessage(MsgResult::Ok, kMax);
        press(dlg, RadioButton);
        QVERIFY(f.prompts.allAnswered());
        QCOMPARE(f.prompts.messages(), QStringList(kMax));
        QCOMPARE(f.prompts.asked().constLast().title, QString("Tarnel"));
        QCOMPARE(entries(dlg).size(), 6);
        QCOMPARE(front(dlg), member<QWidget>(dlg, "Radio", 5));

        // Delete with nothing selected: nothing happens, nothing is said.
        auto *list = control<QListWidget>(dlg, "List1");
        list->setCurrentRow(-1);
        press(dlg, Delete);
        QCOMPARE(entries(dlg).size(), 6);

        type(member<QLineEdit>(dlg, "RadioValue", 2), "two");
        clickEntry(dlg, 2);
        QCOMPARE(front(dlg), member<QWidget>(dlg, "Radio", 2));
        press(dlg, Delete);
        // Number 2 goes and the others are not renumbered, so each remaining row still opens its
        // own panel: row 2 now stands for panel 3.
        QCOMPARE(entries(dlg, "List2"), QStringList({"0", "1", "3", "4", "5"}));
        QVERIFY(list->selectedItems().isEmpty());
        // The deleted field's panel stays in front, under the same heading.
        QCOMPARE(front(dlg), member<QWidget>(dlg, "Radio", 2));
        QCOMPARE(heading(dlg), QString("Radio Button"));
        QCOMPARE(member<QLineEdit>(dlg, "RadioValue", 2)->text(), QString("two"));

        // A deleted field still counts toward the six.
        f.prompts.expectMessage(MsgResult::Ok, kMax);
        // Five rows are listed, but six panels have been handed out since the form was started,
        // and it is the second figure that the limit looks at.
        press(dlg, RadioButton);
        QVERIFY(f.prompts.allAnswered());
        QCOMPARE(entries(dlg).size(), 5);
        QTest::mouseClick(dlg->findChild<QPushButton *>("cmdOK"), Qt::LeftButton);
    });
    // Five fields for the five rows left. The value "two" is missing although panel 2 still holds
    // it: the output follows the list, not the panels.
    QCOMPARE(doc->rtfText->Text(), QString("<form>\r\n") + QString("<input type=\"radio\">\r\n").repeated(5)
                                       + "\r\n</form>");
}

void TestFrmForm::newFormKeepsPanels()
{
    DocumentFixture f;
    frmDocument *doc = documentWith(f, QString());
    insertForm(f.main.get(), [&f](frmForm *dlg) {
        type(control<QComboBox>(dlg, "Combo2"), "multipart/form-data");
        for (int i = 0; i < 6; ++i) {
            press(dlg, CheckBox);
            type(member<QLineEdit>(dlg, "CheckName", i), QString("c%1").arg(i));
        }
        // Both lists and the counts start over, while the boxes keep what was typed. The encoding
        // chosen above and the names c0 to c5 are still there for the checks that follow.
        press(dlg, NewForm);
        QVERIFY(entries(dlg).isEmpty());
        QVERIFY(entries(dlg, "List2").isEmpty());
        QCOMPARE(heading(dlg), QString("Form"));
        QCOMPARE(front(dlg)->objectName(), QString("Forms"));

        // Every kind takes six again; the first check box is panel 0, as typed before.
        press(dlg, CheckBox);
        QCOMPARE(front(dlg), member<QWidget>(dlg, "Check", 0));
        QCOMPARE(member<QLineEdit>(dlg, "CheckName", 0)->text(), QString("c0"));
        for (int i = 1; i < 6; ++i)
            press(dlg, CheckBox);
        QVERIFY(f.prompts.messages().isEmpty());
        for (int i = 0; i < 5; ++i) {
            // Delete leaves no row selected, so row 1 has to be chosen again each time. Five
            // rounds take the six rows down to row 0, the check box named c0.
            control<QListWidget>(dlg, "List1")->setCurrentRow(1);
            press(dlg, Delete);
        }
        QTest::mouseClick(dlg->findChild<QPushButton *>("cmdOK"), Qt::LeftButton);
    });
    QCOMPARE(doc->rtfText->Text(),
             QString("<form enctype=\"multipart/form-data\">\r\n<input type=\"checkbox\" name=\"c0\">\r\n\r\n</form>"));
}

void TestFrmForm::newShowingStartsFromZero()
{
    DocumentFixture f;
    documentWith(f, QString());
    QWidget *first = nullptr;
    // Captured by reference, because the pointer is set in this showing and compared in the next.
    insertForm(f.main.get(), [&first](frmForm *dlg) {
        first = dlg;
        for (int i = 0; i < 6; ++i)
            press(dlg, Listbox);
        type(member<QLineEdit>(dlg, "ListBoxName", 0), "old");
        auto *cancel = dlg->findChild<QPushButton *>("cmdCancel");
        QVERIFY(cancel);
        cancel->click();
    });
    insertForm(f.main.get(), [&f, first](frmForm *dlg) {
        // The same dialog object, its window built anew.
        QCOMPARE(static_cast<QWidget *>(dlg), first);
        // A second List1 would mean that widgets of the earlier showing were still there, and
        // lookups by name could then find the old ones.
        QCOMPARE(dlg->findChildren<QListWidget *>("List1").size(), 1);
        QVERIFY(entries(dlg).isEmpty());
        QCOMPARE(heading(dlg), QString("Form"));
        QCOMPARE(front(dlg)->objectName(), QString("Forms"));
        // Unlike New Form, which keeps the typed text, a new showing begins with empty boxes.
        QCOMPARE(member<QLineEdit>(dlg, "ListBoxName", 0)->text(), QString());
        // Six more list boxes fit without a message, so the count of the earlier showing is not
        // carried over.
        for (int i = 0; i < 6; ++i)
            press(dlg, Listbox);
        QVERIFY(f.prompts.messages().isEmpty());
        QCOMPARE(entries(dlg).size(), 6);
        auto *cancel = dlg->findChild<QPushButton *>("cmdCancel");
        QVERIFY(cancel);
        cancel->click();
    });
}

void TestFrmForm::cancelInsertsNothing_data()
{
    QTest::addColumn<bool>("closeBox");
    QTest::newRow("Cancel") << false;
    QTest::newRow("close box") << true;
}

void TestFrmForm::cancelInsertsNothing()
{
    QFETCH(bool, closeBox);
    DocumentFixture f;
    frmDocument *doc = documentWith(f, "<p>Keep</p>");
    // Somewhere other than the start, so that a caret moved by the cancelled dialog would show in
    // the last check.
    doc->rtfText->setSelStart(3);
    insertForm(f.main.get(), [closeBox](frmForm *dlg) {
        press(dlg, HiddenField);
        type(control<QLineEdit>(dlg, "Text1"), "x.asp");
        // close() stands for the window's close box and must have the same effect as the Cancel
        // button.
        if (closeBox)
            dlg->close();
        else
            QTest::mouseClick(dlg->findChild<QPushButton *>("cmdCancel"), Qt::LeftButton);
        QVERIFY(!dlg->isVisible());
    });
    QCOMPARE(doc->rtfText->Text(), QString("<p>Keep</p>"));
    QVERIFY(!doc->isModified());
    QCOMPARE(doc->rtfText->SelStart(), qsizetype(3));
}

void TestFrmForm::okWithoutDocument()
{
    DocumentFixture f;
    QCOMPARE(f.openCount(), 0);
    // insertForm enables the menu item itself, so the dialog can be opened here with no document
    // behind it. OK must then close it without a message and without creating a document to hold
    // the form.
    insertForm(f.main.get(), [](frmForm *dlg) {
        press(dlg, TextArea);
        QTest::mouseClick(dlg->findChild<QPushButton *>("cmdOK"), Qt::LeftButton);
        QVERIFY(!dlg->isVisible());
    });
    QCOMPARE(f.openCount(), 0);
    QVERIFY(f.prompts.messages().isEmpty());
}

void TestFrmForm::designViewKeepsTheForm()
{
    DocumentFixture f;
    frmDocument *doc = f.main->OpenFileInNewDocument(f.fixture("page.html"));
    QVERIFY(doc);
    f.main->show();
    const QString before = doc->rtfText->Text();
    // Puts the caret just before the page's first image while the source is showing, then switches
    // to design view with button 4.
    const int caret = int(before.indexOf("<img"));
    doc->rtfText->setSelStart(caret);
    doc->Toolbar1_ButtonClick(4);
    QCOMPARE(doc->Status->text(), QString("Design"));
    QTRY_VERIFY_WITH_TIMEOUT(doc->Design->isReady(), kWait);

    insertForm(f.main.get(), [](frmForm *dlg) {
        press(dlg, HiddenField);
        type(member<QLineEdit>(dlg, "Text2", 0), "id");
        QTest::mouseClick(dlg->findChild<QPushButton *>("cmdOK"), Qt::LeftButton);
    });
    const QString form = "<form>\r\n<input type=\"hidden\" name=\"id\">\r\n\r\n</form>";
    // Read while design view is still up: the form has to be in the source text already, not only
    // after the view is left.
    QVERIFY(doc->rtfText->Text().contains(form));
    QVERIFY(doc->isModified());

    // Waits for the view to be ready again after the insertion before button 2 goes back to the
    // source.
    QTRY_VERIFY_WITH_TIMEOUT(doc->Design->isReady(), kWait);
    doc->Toolbar1_ButtonClick(2);
    QCOMPARE(doc->Status->text(), QString("HTML"));
    // The switch back must neither lose the form nor write it a second time.
    QCOMPARE(doc->rtfText->Text().count("<form>"), 1);
    QVERIFY(doc->rtfText->Text().contains(form));
}

// The moc output is included below because the Q_OBJECT class is declared in this source file and
// not in a header.
TARNEL_TEST_MAIN(TestFrmForm)
#include "tst_frmform.moc"
