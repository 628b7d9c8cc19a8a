/*
 * Drives the dialog that edits one start tag as rows of attributes, and checks what ends up in the
 * document. Most tests build an Opened, which puts text and a caret or selection into a new
 * document and shows the dialog over it. The dialog reads the tag on a timer, so a test waits for
 * the caption or for scanned() before it works on the rows. Edits go through clicks, keys or
 * direct calls, and OK writes the tag back. Prompts are answered from the script in the fixture.
 */
#include "document/tst_frmdocument_fixture.h"
#include "tagedit/frmattributes.h"
#include "platform/intervaltimer.h"
#include "tagedit/frmedittag.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>

// Qt Test runs the private slots in this order. A slot ending in _data is no test itself: it fills
// the table of rows for the slot it is named after, which then runs once per row.
class TestFrmEditTag : public QObject
{
    Q_OBJECT
private slots:
    void readsTheTagAtTheCaret();
    void okKeepsEveryAttribute_data();
    void okKeepsEveryAttribute();
    void editsRows();
    void noSelectedRowChangesNothing();
    void picksFilesAndColours();
    void refusesOnce_data();
    void refusesOnce();
    void checksTheSelectionWhileOpen();
    void editsExactlyOneTag_data();
    void editsExactlyOneTag();
    void pickerOverTheDialog();
    void valuesWithQuotesStayWhole();
};

namespace {

// The order of the members matters: they are destroyed from the last to the first, so the dialog
// goes before the fixture that holds its parent window. doc is a plain pointer and is not deleted
// here.
struct Opened
{
    DocumentFixture f;
    frmDocument *doc = nullptr;
    std::unique_ptr<frmEditTag> dlg;

    // A document holding text, the caret at caret (or sel selected), and the
    // dialog shown over it.
    Opened(const QString &text, qsizetype caret, qsizetype selLength = 0)
    {
        doc = f.newDocument();
        doc->rtfText->setText(text);
        // Set after the text, so that a "1" found later comes from the dialog and not from filling
        // the document.
        doc->Modyfied->setText("0");
        doc->rtfText->setSelection(caret, selLength);
        dlg = std::make_unique<frmEditTag>(f.main.get());
        dlg->show();
    }
    QStringList rows() const
    {
        // Gives each row as name=value. An attribute without a value reads "nowrap=", the same as
        // one with an empty value.
        QStringList out;
        for (int i = 0; i < dlg->LI->topLevelItemCount(); ++i)
            out << dlg->LI->topLevelItem(i)->text(0) + "=" + dlg->LI->topLevelItem(i)->text(1);
        return out;
    }
    void clickRow(int row)
    {
        QTreeWidgetItem *item = dlg->LI->topLevelItem(row);
        // The viewport gets the mouse events of an item view, and visualItemRect is measured in
        // its coordinates.
        QTest::mouseClick(dlg->LI->viewport(), Qt::LeftButton, {}, dlg->LI->visualItemRect(item).center());
    }
    QString text() const { return doc->rtfText->Text(); }
};

// The scan ran: Timer1 is a one-shot that stops itself.
bool scanned(const frmEditTag &d) { return !d.Timer1->isActive(); }

} // namespace

void TestFrmEditTag::readsTheTagAtTheCaret()
{
    // The paragraph takes up characters 0 to 7, so caret 12 stands after "<tab", inside the name
    // of the second tag.
    const QString text = "<p>x</p><table border=\"1\" width=\"100%\"><tr>";
    Opened o(text, 12);
    QTRY_COMPARE(o.dlg->windowTitle(), QString("TABLE"));
    QCOMPARE(o.rows(), (QStringList{"border=1", "width=100%"}));
    // The box offers the names known for TABLE, but starts out blank because no row is selected
    // yet.
    QCOMPARE(o.dlg->Combo1->count(), 24);
    QCOMPARE(o.dlg->Combo1->itemText(0), QString("summary"));
    QCOMPARE(o.dlg->Combo1->currentText(), QString());
    // Reading the tag also selects it in the document, from "<" to ">", and the dialog keeps a
    // copy of that text.
    QCOMPARE(o.doc->rtfText->SelText(), QString("<table border=\"1\" width=\"100%\">"));
    QCOMPARE(o.dlg->RichTextBox1, o.doc->rtfText->SelText());

    QTest::mouseClick(o.dlg->Command1, Qt::LeftButton);
    QVERIFY(!o.dlg->isVisible());
    // The tag was already in the form the dialog writes, so the text is the same, yet OK marks the
    // document as changed.
    QCOMPARE(o.text(), text);
    QCOMPARE(o.doc->Modyfied->text(), QString("1"));
}

void TestFrmEditTag::okKeepsEveryAttribute_data()
{
    QTest::addColumn<QString>("tag");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QStringList>("rows");
    QTest::addColumn<QString>("written");

    // Attribute names keep their case while the tag name goes to lower case. Values come back in
    // double quotes whatever stood around them, and a bare name stays bare.
    QTest::newRow("bare, unquoted, single-quoted")
        << "<TD nowrap WIDTH=50 align='left' bgcolor=\"#FFFFFF\">" << "TD"
        << QStringList{"nowrap=", "WIDTH=50", "align=left", "bgcolor=#FFFFFF"}
        << "<td nowrap WIDTH=\"50\" align=\"left\" bgcolor=\"#FFFFFF\">";
    // Whatever white space stood between the attributes is written as one space.
    QTest::newRow("tabs and line breaks") << "<img\tsrc=\"a.gif\"\r\n\talt=\"A\">" << "IMG"
                                          << QStringList{"src=a.gif", "alt=A"} << "<img src=\"a.gif\" alt=\"A\">";
    // The closing slash is no attribute and gets no row, but it is written back.
    QTest::newRow("xhtml") << "<input type=\"checkbox\" checked />" << "INPUT"
                           << QStringList{"type=checkbox", "checked="} << "<input type=\"checkbox\" checked />";
    // The row shows the bare value. Single quotes are kept here because the value holds a double
    // quote, which would end a double-quoted value early.
    QTest::newRow("double quote in single quotes") << "<p title='say \"hi\"'>" << "P"
                                                   << QStringList{"title=say \"hi\""} << "<p title='say \"hi\"'>";
    QTest::newRow("no attributes") << "<BR>" << "BR" << QStringList{} << "<br>";
    // An empty value and a missing one share the row "alt=", so both are written as the bare name.
    QTest::newRow("empty value") << "<img alt=\"\">" << "IMG" << QStringList{"alt="} << "<img alt>";
    // LAYER has no list of known names, which leaves Combo1 empty; its attributes are still read
    // and written.
    QTest::newRow("tag without a row") << "<layer id=\"x\">" << "LAYER" << QStringList{"id=x"} << "<layer id=\"x\">";
    // Unlike the single-quoted row above, this value came in double quotes, so its inner quotes go
    // back as entities.
    QTest::newRow("&quot; shown as a double quote") << "<p title=\"Say &quot;hi&quot;\">" << "P"
                                                     << QStringList{"title=Say \"hi\""}
                                                     << "<p title=\"Say &quot;hi&quot;\">";
    // Just &quot; is turned into a character for the row. Other entities and a lone "&" pass
    // through both ways unchanged.
    QTest::newRow("& and entities as they stand") << "<a href=\"a?b=1&amp;c=2&d\" title=\"&lt;x&gt;\">" << "A"
                                                  << QStringList{"href=a?b=1&amp;c=2&d", "title=&lt;x&gt;"}
                                                  << "<a href=\"a?b=1&amp;c=2&d\" title=\"&lt;x&gt;\">";
    QTest::newRow("quoted > kept") << "<a title=\"1 > 0\" href=\"x.html\">" << "A"
                                   << QStringList{"title=1 > 0", "href=x.html"}
                                   << "<a title=\"1 > 0\" href=\"x.html\">";
}

void TestFrmEditTag::okKeepsEveryAttribute()
{
    QFETCH(QString, tag);
    QFETCH(QString, caption);
    QFETCH(QStringList, rows);
    QFETCH(QString, written);
    // Caret 4 skips "ab", the "<" and the first letter of the tag name. The text around the tag
    // shows that nothing outside it is replaced.
    Opened o("ab" + tag + "cd", 4);
    QTRY_VERIFY(scanned(*o.dlg));
    QCOMPARE(o.dlg->windowTitle(), caption);
    QCOMPARE(o.rows(), rows);
    if (caption == "LAYER")
        QCOMPARE(o.dlg->Combo1->count(), 0);
    o.dlg->Command1_Click();
    QCOMPARE(o.text(), "ab" + written + "cd");
}

void TestFrmEditTag::editsRows()
{
    Opened o("<td width=\"50%\" align=\"left\">", 3);
    QTRY_COMPARE(o.dlg->windowTitle(), QString("TD"));

    // A click copies the row into the boxes; the boxes write back into it.
    o.clickRow(1);
    QCOMPARE(o.dlg->Combo1->currentText(), QString("align"));
    QCOMPARE(o.dlg->Text2->text(), QString("left"));
    // With the old text selected, the first key replaces it, and the row follows as the keys come
    // in.
    o.dlg->Combo1->lineEdit()->selectAll();
    QTest::keyClicks(o.dlg->Combo1->lineEdit(), "valign");
    o.dlg->Text2->selectAll();
    QTest::keyClicks(o.dlg->Text2, "top \"x\"");
    QCOMPARE(o.rows(), (QStringList{"width=50%", "valign=top \"x\""}));

    // A row reached with the keyboard is copied into the boxes too.
    QTest::keyClick(o.dlg->LI, Qt::Key_Up);
    QCOMPARE(o.dlg->Text2->text(), QString("50%"));
    QCOMPARE(o.dlg->Combo1->currentText(), QString("width"));

    // Picking a name from the list renames the selected row too.
    o.dlg->Combo1->setCurrentIndex(o.dlg->Combo1->findText("height"));
    // setCurrentIndex does not emit activated, the signal for a choice made by the user, so the
    // test sends it. The text is set first, as it would be after a real choice.
    emit o.dlg->Combo1->activated(o.dlg->Combo1->currentIndex());
    QCOMPARE(o.rows().first(), QString("height=50%"));

    // New Attribute adds a row but leaves the selection where it was.
    QTest::mouseClick(o.dlg->Command3, Qt::LeftButton);
    QCOMPARE(o.rows().last(), QString("Attribute=Value"));
    QCOMPARE(o.dlg->LI->selectedItems().value(0), o.dlg->LI->topLevelItem(0));
    // Command4 removes the selected row. That is still row 0, height=50%, and not the row just
    // added.
    QTest::mouseClick(o.dlg->Command4, Qt::LeftButton);
    QCOMPARE(o.rows(), (QStringList{"valign=top \"x\"", "Attribute=Value"}));

    o.dlg->Command1_Click();
    // The double quote typed in the value goes in as "&quot;": the tag stays whole.
    QCOMPARE(o.text(), QString("<td valign=\"top &quot;x&quot;\" Attribute=\"Value\">"));
}

void TestFrmEditTag::noSelectedRowChangesNothing()
{
    Opened o("<td width=\"50%\">", 3);
    QTRY_COMPARE(o.dlg->windowTitle(), QString("TD"));
    // The reading of the tag selects no row, which is the state this test needs: the boxes and
    // Command4 then have nothing to act on.
    QVERIFY(o.dlg->LI->selectedItems().isEmpty());
    QTest::keyClicks(o.dlg->Text2, "9");
    QTest::keyClicks(o.dlg->Combo1->lineEdit(), "x");
    QTest::mouseClick(o.dlg->Command4, Qt::LeftButton);
    QCOMPARE(o.rows(), QStringList{"width=50%"});
}

void TestFrmEditTag::picksFilesAndColours()
{
    Opened o("<body background=\"old.gif\">", 3);
    QTRY_COMPARE(o.dlg->windowTitle(), QString("BODY"));
    // The folder in listView1 is the base for picked files: site/img/a.gif becomes "img/a.gif",
    // and a file one folder up becomes "../c.gif".
    const QString site = o.f.env.scratch() + "/site";
    o.f.main->listView1->setProperty("path", site);
    o.clickRow(0);

    struct Pick { std::optional<QString> file; QString value; };
    // The order counts. The last pick is cancelled and must leave the "../c.gif" of the pick
    // before it.
    const Pick picks[] = {
        {site + "/img/a.gif", "img/a.gif"},
        {site + "/b.gif", "b.gif"},
        {o.f.env.scratch() + "/c.gif", "../c.gif"},
        {std::nullopt, "../c.gif"},
    };
    for (const Pick &p : picks) {
        // Queued before the click, because the prompt is answered while the click is handled.
        o.f.prompts.expectOpenFile(p.file);
        o.dlg->FButton1_Click();
        QCOMPARE(o.dlg->Text2->text(), p.value);
        QCOMPARE(o.rows(), QStringList{"background=" + p.value});
    }
    o.f.prompts.expectColor(QColor(0x12, 0xAB, 0xEF));
    o.dlg->FButton2_Click();
    // The colour is written as "#" and six upper-case hex digits, and replaces the file name in
    // the same row.
    QCOMPARE(o.rows(), QStringList{"background=#12ABEF"});
    o.f.prompts.expectColor(std::nullopt);
    o.dlg->FButton2_Click();
    QCOMPARE(o.rows(), QStringList{"background=#12ABEF"});
    QVERIFY(o.f.prompts.allAnswered());
}

void TestFrmEditTag::refusesOnce_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("caret");
    QTest::addColumn<QString>("message");
    // Caret 3 is inside a start tag here, so it is the tag name that is refused.
    QTest::newRow("comment tag") << "<comment id=\"x\">" << 3 << "Cannot edit comment tags";
    // Character 4 is the "<" of the end tag, and caret 6 stands just after its slash.
    QTest::newRow("end tag") << "<p>x</p>" << 6 << "You must place the cursor inside a starttag (Eg. <BODY>)";
    QTest::newRow("nothing selected") << "plain text" << 3 << "You must place the cursor inside a starttag (Eg. <BODY>)";
}

void TestFrmEditTag::refusesOnce()
{
    QFETCH(QString, text);
    QFETCH(int, caret);
    QFETCH(QString, message);
    Opened o(text, caret);
    // It is early enough to queue the answer after the dialog is shown: the timers fire when
    // QTRY_VERIFY runs the event loop.
    o.f.prompts.expectMessage(MsgResult::Ok, message);
    QTRY_VERIFY(!o.dlg->isVisible());
    // Later checks, and OK, find the dialog closing and do nothing more.
    o.dlg->Timer2_Timer();
    o.dlg->Command1_Click();
    // One message in spite of the two calls above. A second one would also fail in the script,
    // where nothing is left to answer it.
    QCOMPARE(o.f.prompts.messages(), QStringList{message});
    QCOMPARE(o.f.prompts.asked().first().title, QString("Tarnel"));
    QCOMPARE(o.dlg->result(), int(QDialog::Rejected));
    QCOMPARE(o.text(), text);
    // A refusal leaves the mark at "0", unlike OK, which sets it even when the text stays the
    // same.
    QCOMPARE(o.doc->Modyfied->text(), QString("0"));
}

void TestFrmEditTag::checksTheSelectionWhileOpen()
{
    // The check keeps running after the first ticks: a selection emptied
    // later still closes the dialog.
    Opened o("<p class=\"x\">", 3);
    QTRY_COMPARE(o.dlg->windowTitle(), QString("P"));
    QVERIFY(o.dlg->Timer2->isActive());
    // The expected text is just the start of the message, as the script looks for it anywhere in
    // the text shown.
    o.f.prompts.expectMessage(MsgResult::Ok, "You must place the cursor inside a starttag");
    // Setting the start alone drops the selected tag and leaves a caret at 0, before the "<".
    o.doc->rtfText->setSelStart(0);
    QTRY_VERIFY(!o.dlg->isVisible());
    QCOMPARE(o.f.prompts.messages().size(), 1);
    QCOMPARE(o.text(), QString("<p class=\"x\">"));
}

void TestFrmEditTag::editsExactlyOneTag_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("selStart");
    QTest::addColumn<int>("selLength");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("tag");

    // A selected tag is not widened to a stray "<" before it.
    QTest::newRow("stray < before") << "a < b <i>x</i>" << 6 << 3 << "I" << "<i>";
    // Several tags selected: only the first is edited.
    QTest::newRow("several tags") << "<b class=\"x\"><i>y</i></b>" << 0 << 16 << "B" << "<b class=\"x\">";
    // The caret before a quoted ">": the whole tag, not the part before it.
    QTest::newRow("quoted >") << "<a title=\"1 > 0\" href=\"x\">z" << 5 << 0 << "A"
                              << "<a title=\"1 > 0\" href=\"x\">";
    // The quoted ">" is character 12, so caret 13 stands right behind it, still inside the title
    // value.
    QTest::newRow("caret after a quoted >") << "<a title=\"1 > 0\" href=\"x\">z" << 13 << 0 << "A"
                                            << "<a title=\"1 > 0\" href=\"x\">";
    // A hand-made selection that stops at the quoted ">" is read on to the tag's end.
    QTest::newRow("selection cut at a quoted >") << "<a title=\"1 > 0\" href=\"x\">z" << 0 << 13 << "A"
                                                 << "<a title=\"1 > 0\" href=\"x\">";
}

void TestFrmEditTag::editsExactlyOneTag()
{
    QFETCH(QString, text);
    QFETCH(int, selStart);
    QFETCH(int, selLength);
    QFETCH(QString, caption);
    QFETCH(QString, tag);
    Opened o(text, selStart, selLength);
    QTRY_VERIFY(scanned(*o.dlg));
    QCOMPARE(o.dlg->windowTitle(), caption);
    // The selection in the document shows which tag was taken, whatever the selection was before.
    QCOMPARE(o.doc->rtfText->SelText(), tag);
    o.dlg->Command1_Click();
    // Each tag in the table is already in the written form, so a difference would mean that too
    // much or too little was replaced.
    QCOMPARE(o.text(), text);
}

void TestFrmEditTag::valuesWithQuotesStayWhole()
{
    // The heading of a page: align changed, a title with quotes, "&" and
    // "<>" added; the tag written stays one tag with both attributes.
    const QString page = "<h1 align=\"left\">Fruit shop</h1>";
    const QString written = "<h1 align=\"center\" title=\"Say &quot;hi&quot; & <go>\">Fruit shop</h1>";
    {
        Opened o(page, 5);
        QTRY_COMPARE(o.dlg->windowTitle(), QString("H1"));
        o.clickRow(0);
        // Set by code and not typed; the selected row has to follow that as well.
        o.dlg->Text2->setText("center");
        QTest::mouseClick(o.dlg->Command3, Qt::LeftButton);
        // New Attribute leaves row 0 selected. Without this click the next two lines would
        // overwrite align.
        o.clickRow(1);
        o.dlg->Combo1->setEditText("title");
        o.dlg->Text2->setText("Say \"hi\" & <go>");
        QTest::mouseClick(o.dlg->Command1, Qt::LeftButton);
        QCOMPARE(o.text(), written);
    }
    {
        // Opened again on it, the value reads as typed, and OK changes nothing.
        Opened o(written, 30);
        // Caret 30 stands just before the first &quot;, so the "<" and ">" of the quoted "<go>"
        // must not be taken for the bounds of the tag.
        QTRY_COMPARE(o.dlg->windowTitle(), QString("H1"));
        QCOMPARE(o.rows(), (QStringList{"align=center", "title=Say \"hi\" & <go>"}));
        QTest::mouseClick(o.dlg->Command1, Qt::LeftButton);
        QCOMPARE(o.text(), written);
    }
}

void TestFrmEditTag::pickerOverTheDialog()
{
    DocumentFixture f;
    frmDocument *doc = f.newDocument();
    doc->rtfText->setText("<table border=\"1\">");
    doc->rtfText->setSelStart(3);
    auto *edit = qobject_cast<frmEditTag *>(f.main->window("frmEditTag"));
    QVERIFY(edit);
    edit->show();
    // The picker looks up its names by the caption of this dialog, so the wait for TABLE has to
    // come before the picker is made.
    QTRY_COMPARE(edit->windowTitle(), QString("TABLE"));

    std::unique_ptr<QWidget> w(f.main->window("frmAttributes"));
    auto *picker = qobject_cast<frmAttributes *>(w.get());
    QVERIFY(picker);
    QCOMPARE(picker->windowTitle(), QString("Attribute"));
    QCOMPARE(picker->List2->count(), 24);
    QStringList first;
    for (int i = 0; i < 5; ++i)
        first << picker->List2->itemText(i);
    QCOMPARE(first, (QStringList{"summary", "border", "width", "height", "align"}));
    // The button is enabled while the box holds text, typed or picked, and disabled when it is
    // empty.
    QVERIFY(!picker->Command1->isEnabled());

    picker->show();
    QTest::keyClicks(picker->List2->lineEdit(), "x");
    QVERIFY(picker->Command1->isEnabled());
    QTest::keyClick(picker->List2->lineEdit(), Qt::Key_Backspace);
    QVERIFY(!picker->Command1->isEnabled());
    picker->List2->setCurrentIndex(2);
    emit picker->List2->activated(2);
    QVERIFY(picker->Command1->isEnabled());
    // Typing goes on behind the picked "width", so the answer is "width-typed": the text of the
    // box and not the entry of the list.
    QTest::keyClicks(picker->List2->lineEdit(), "-typed");
    QTest::mouseClick(picker->Command1, Qt::LeftButton);
    // The picker hands its answer over in Label2 of the dialog it was opened for.
    QCOMPARE(edit->Label2->text(), QString("width-typed"));

    // Cancel answers with the empty text, over the earlier answer.
    frmAttributes again(edit);
    again.Command2_Click();
    QCOMPARE(edit->Label2->text(), QString());

    // A caption that is not an upper-case tag of the table gives no names.
    edit->setWindowTitle("Table");
    frmAttributes mixed(edit);
    QCOMPARE(mixed.List2->count(), 0);
    // This dialog was asked for by name from the main window, so it is also given up by name,
    // while the fixture still exists.
    f.main->unloadWindow("frmEditTag");
}

// The .moc file below is needed because a class with Q_OBJECT is defined in this source file and
// not in a header.
TARNEL_TEST_MAIN(TestFrmEditTag)
#include "tst_frmedittag.moc"
