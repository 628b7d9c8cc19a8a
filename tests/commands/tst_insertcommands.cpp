// The Insert menu's own commands on a source-view document: End Tag, the
// Style items, the font items, and Comment and Hyperlink once their dialogs exist.
#include "commands/endtag.h"
#include "commands/fontlist.h"
#include "document/tst_frmdocument_fixture.h"

#include <QAction>
#include <QDialog>
#include <QLineEdit>
#include <QTest>
#include <QTimer>

class TestInsertCommands : public QObject
{
    Q_OBJECT
private slots:
    void endTag_data();
    void endTag();
    void endTagWithoutADocument();
    void wrapsTheSelection_data();
    void wrapsTheSelection();
    void commentAndHyperlinkAreBound();
    void hyperlinkOpensForANewLink();
};

namespace {

// An index of -1 means an item that is not part of a numbered group, while the font items use 0
// and up. A failed QVERIFY2 only leaves this helper: the test is marked as failed but its next
// lines still run.
void run(frmMain *main, const QString &item, int index = -1)
{
    QAction *a = main->menuItem(item, index);
    QVERIFY2(a, qPrintable(item));
    QVERIFY2(a->isEnabled(), qPrintable(item));
    a->trigger();
}

} // namespace

void TestInsertCommands::endTag_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("caret");        // -1: at the end
    QTest::addColumn<QString>("endTag");   // what the scan finds
    QTest::addColumn<QString>("document"); // the text afterwards (tag case: lower)

    // The third column is the scan's result in the case of the opening tag, the fourth is the text
    // after insertion, where the tag is lowered.
    QTest::newRow("open b") << "<b>bold" << -1 << "</b>" << "<b>bold</b>";
    QTest::newRow("attributes cut at the blank")
        << "<a href=\"Page.html\">link" << -1 << "</a>" << "<a href=\"Page.html\">link</a>";
    QTest::newRow("closed link passed over")
        << "<p><a href=\"x.html\">t</a> more" << -1 << "</p>" << "<p><a href=\"x.html\">t</a> more</p>";
    QTest::newRow("i inside b closes b again")
        << "<b><i>x</i></b>" << -1 << "</b>" << "<b><i>x</i></b></b>";
    // The skip list knows only the lower-case "br", so "<BR>" counts as an open tag. The scan
    // gives "</BR>", and the insertion then lowers it to "</br>".
    QTest::newRow("upper-case BR is no skip")
        << "<BR>line" << -1 << "</BR>" << "<BR>line</br>";
    // Names are matched by exact case, so "</p>" does not close "<P>", and a second closing tag is
    // expected.
    QTest::newRow("P and p do not pair")
        << "<P>para</p> after" << -1 << "</P>" << "<P>para</p> after</p>";
    // The tags between "<td>" and the caret need no closing tag here, so the scan must pass over
    // all five and reach "td".
    QTest::newRow("skip list and colgroup")
        << "<td><img src=\"p.gif\"><br><hr><colgroup><meta a=\"b\">x" << -1 << "</td>"
        << "<td><img src=\"p.gif\"><br><hr><colgroup><meta a=\"b\">x</td>";
    QTest::newRow("comment skipped")
        << "<p><!-- note -->x" << -1 << "</p>" << "<p><!-- note -->x</p>";
    QTest::newRow("declaration alone")
        << "<!DOCTYPE html>x" << -1 << "" << "<!DOCTYPE html>x";
    // The stretch from "< b) {c" to the next ">" is taken for a tag. Its name ends at the first
    // blank, which follows the "<" at once, so the name is empty and "</>" results.
    QTest::newRow("< in a script gives </>")
        << "<script>if (a < b) {c>d}" << -1 << "</>" << "<script>if (a < b) {c>d}</>";
    // Here no ">" follows the "<" before the caret, so it is ignored and "<script>" is found.
    QTest::newRow("< with no > is no tag")
        << "<script>if (a < b) x" << -1 << "</script>" << "<script>if (a < b) x</script>";
    // Only a blank ends a tag name. The line break does not, so the whole content of the tag is
    // repeated in the closing one.
    QTest::newRow("line break after the name")
        << "<b\r\nclass=\"x\">t" << -1 << "</b\r\nclass=\"x\">" << "<b\r\nclass=\"x\">t</b\r\nclass=\"x\">";
    // Position 4 lies between "a" and "b". Only the text before the caret counts, so the "</i>"
    // behind it does not close the tag.
    QTest::newRow("caret inside the text")
        << "<i>ab</i>" << 4 << "</i>" << "<i>a</i>b</i>";
    QTest::newRow("nothing open") << "<b>x</b>" << -1 << "" << "<b>x</b>";
    QTest::newRow("tag right before the caret") << "text<" << -1 << "" << "text<";
    // Just "<" lies before the caret, which is no complete tag, so nothing is inserted.
    QTest::newRow("caret after the first character") << "<b>" << 1 << "" << "<b>";
    QTest::newRow("empty") << "" << -1 << "" << "";
}

void TestInsertCommands::endTag()
{
    QFETCH(QString, text);
    QFETCH(int, caret);
    QFETCH(QString, endTag);
    QFETCH(QString, document);
    // Turns -1 into the text length, which is 0 for the empty row.
    const qsizetype at = caret < 0 ? text.size() : caret;
    QCOMPARE(EndTagFor(text, at), endTag);

    DocumentFixture f;
    frmDocument *doc = f.newDocument();
    doc->rtfText->setText(text);
    doc->rtfText->setSelStart(at);
    // Reset after setText, so the final check sees only what End Tag did to the flag.
    doc->Modyfied->setText("0");
    run(f.main.get(), "mnuEndTag");
    QCOMPARE(doc->rtfText->Text(), document);
    // Only an insertion marks the document.
    QCOMPARE(doc->Modyfied->text(), QString(endTag.isEmpty() ? "0" : "1"));
}

// Calls the handlers directly instead of through run, which insists on an enabled item. With no
// document they must return without asking anything.
void TestInsertCommands::endTagWithoutADocument()
{
    DocumentFixture f;
    f.main->mnuEndTag_Click();
    f.main->mnuFontName_Click(0);
    QVERIFY(f.prompts.asked().isEmpty());
}

void TestInsertCommands::wrapsTheSelection_data()
{
    QTest::addColumn<QString>("item");
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("tagCase");
    QTest::addColumn<QString>("document");

    // The stored tag case is "1" for lower and "2" for upper.
    QTest::newRow("Address lower") << "mnuAdress" << -1 << "1" << "a <address>Sel</address> z";
    QTest::newRow("Address upper") << "mnuAdress" << -1 << "2" << "a <ADDRESS>Sel</ADDRESS> z";
    QTest::newRow("Code") << "mnuCode" << -1 << "1" << "a <code>Sel</code> z";
    QTest::newRow("Preformat") << "mnuPreformat" << -1 << "1" << "a <pre>Sel</pre> z";
    QTest::newRow("Heading 1") << "h1" << -1 << "1" << "a <h1>Sel</h1> z";
    QTest::newRow("Heading 6 upper") << "h6" << -1 << "2" << "a <H6>Sel</H6> z";
    QTest::newRow("Normal") << "mnuNormal" << -1 << "1" << "a <p>Sel</p> z";
    // The font's name keeps its case whatever the tag case.
    QTest::newRow("font lower") << "mnuFontName" << 0 << "1" << "a <font face=\"Big Caslon\">Sel</font> z";
    QTest::newRow("font upper") << "mnuFontName" << 1 << "2" << "a <FONT FACE=\"arial\">Sel</FONT> z";
}

// Selects "Sel" in "a Sel z", runs the item and expects the tags directly around the selection,
// with the blanks outside.
void TestInsertCommands::wrapsTheSelection()
{
    QFETCH(QString, item);
    QFETCH(int, index);
    QFETCH(QString, tagCase);
    QFETCH(QString, document);
    DocumentFixture f;
    SaveSetting("Editor", "TagCase", tagCase);
    // A fixed list takes the place of the installed fonts. It is given as arial, Big Caslon, but
    // the rows expect Big Caslon at index 0 and arial at 1, in line with an order by character
    // code, where "B" precedes "a".
    FontList::setSource([] { return QStringList{"arial", "Big Caslon"}; });
    f.main->FillFontList();
    // The source is set through a static call and would outlast this test, so it is cleared as
    // soon as the menu has been filled.
    FontList::setSource({});
    frmDocument *doc = f.newDocument();
    doc->rtfText->setText("a Sel z");
    doc->rtfText->setSelection(2, 3);
    doc->Modyfied->setText("0");
    run(f.main.get(), item, index);
    QCOMPARE(doc->rtfText->Text(), document);
    QCOMPARE(doc->Modyfied->text(), QString("1"));
}

namespace {

// Stand-ins for the two dialogs: they record what they were shown with and close at once.
struct SeenDialog
{
    int shown = 0;
    // Starts as true, so a later false must have been read from a dialog.
    bool editT = true;
    QString text1;
};
SeenDialog g_comment, g_hyperlink;

QWidget *makeDialog(SeenDialog *seen, bool withLinkText)
{
    auto *dlg = new QDialog;
    // Starts in the state opposite to a new link, so the command itself has to clear the flag
    // before the dialog shows.
    dlg->setProperty("EditT", true);
    QLineEdit *text1 = nullptr;
    if (withLinkText) {
        text1 = new QLineEdit("as the dialog fills it", dlg);
        // The object name is how code outside this function can reach the field to fill in the
        // link text.
        text1->setObjectName("Text1");
    }
    // Recorded once exec() shows it.
    auto *t = new QTimer(dlg);
    // The timer repeats, so it also catches a second showing of the same dialog. Ticks while the
    // dialog is hidden return at once, and reject() hides it, so one showing is counted once. As a
    // child of the dialog the timer is deleted with it.
    t->setInterval(10);
    QObject::connect(t, &QTimer::timeout, dlg, [dlg, seen, text1] {
        if (!dlg->isVisible())
            return;
        ++seen->shown;
        seen->editT = dlg->property("EditT").toBool();
        seen->text1 = text1 ? text1->text() : QString();
        dlg->reject();
    });
    t->start();
    return dlg;
}

} // namespace

void TestInsertCommands::commentAndHyperlinkAreBound()
{
    DocumentFixture f;
    f.newDocument();
    // Both dialogs are built: their items are bound and on.
    QVERIFY(f.main->hasCommand("mnuInsertComment"));
    QVERIFY(f.main->menuItem("mnuInsertComment")->isEnabled());
    QVERIFY(f.main->hasCommand("mnuInsertHyperlink"));
    QVERIFY(f.main->menuItem("mnuInsertHyperlink")->isEnabled());
    // The Style button of the source toolbar comes on with its items.
    QVERIFY(f.main->ToolbarButton("Picture1", 22)->isEnabled());
    // The tooltip confirms that index 22 really is the Style button.
    QCOMPARE(f.main->ToolbarButton("Picture1", 22)->toolTip(), QString("Style"));
}

void TestInsertCommands::hyperlinkOpensForANewLink()
{
    // Registered before the fixture builds its main window. Qt Test runs the slots in declaration
    // order, so the binding test before this one still saw the dialogs as they were registered by
    // default.
    frmMain::registerWindow("frmComment", [](frmMain *) { return makeDialog(&g_comment, false); });
    frmMain::registerWindow("frmHyperlink", [](frmMain *) { return makeDialog(&g_hyperlink, true); });
    DocumentFixture f;
    frmDocument *doc = f.newDocument();
    doc->rtfText->setText("see this page");
    run(f.main.get(), "mnuInsertComment");
    QCOMPARE(g_comment.shown, 1);

    // No selection: the link text stays as the dialog fills it.
    doc->rtfText->setSelStart(3);
    run(f.main.get(), "mnuInsertHyperlink");
    QCOMPARE(g_hyperlink.shown, 1);
    QVERIFY(!g_hyperlink.editT);
    QCOMPARE(g_hyperlink.text1, QString("as the dialog fills it"));

    // A selection becomes the link text, and the flag is set back to a new link.
    f.main->window("frmHyperlink")->setProperty("EditT", true);
    // Four characters from position 4 of "see this page" are "this".
    doc->rtfText->setSelection(4, 4);
    run(f.main.get(), "mnuInsertHyperlink");
    QCOMPARE(g_hyperlink.shown, 2);
    QVERIFY(!g_hyperlink.editT);
    QCOMPARE(g_hyperlink.text1, QString("this"));
    QCOMPARE(doc->rtfText->Text(), QString("see this page"));
}

TARNEL_TEST_MAIN(TestInsertCommands)
#include "tst_insertcommands.moc"
