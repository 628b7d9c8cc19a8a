/*
 * Drives the edit commands on a real main window and document and checks the text, caret,
 * clipboard and undo steps they leave. Most tests make a DocumentFixture, load text, place the
 * selection, start the command through its menu item with run(), and compare the result. Others
 * use the keyboard, the edit control itself, the click handlers or the toolbar dispatcher, since
 * those roads must end in the same state. The clipboard is shared by the whole application, so
 * tests that read it or paste from it set it first or fill it with a cut.
 */
#include "document/tst_frmdocument_fixture.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QPlainTextEdit>
#include <QTest>

class TestEditCommands : public QObject
{
    Q_OBJECT
private slots:
    void cutPasteAndUndo();
    void everyCopyCarriesTheFileText_data();
    void everyCopyCarriesTheFileText();
    void ctrlVRunsPasteEvenWhenItemDisabled();
    void caseAndDeleteTakeNoSnapshot();
    void convertToPlainTextUndoesInOneStep();
    void selectAllAndSelectTag();
    void nothingHappensWithoutADocument();
    void toolbarButtonsFollowTheCommands();
    void toolbarDispatcherByKey();
};

namespace {
// A disabled QAction ignores trigger(), so the item is enabled first; otherwise the command would
// silently not run. A failed QVERIFY2 leaves only this helper, and the calling test goes on with
// the failure recorded.
void run(frmMain *main, const char *item)
{
    QAction *a = main->menuItem(QLatin1String(item));
    QVERIFY2(a, item);
    a->setEnabled(true); // the menu refresh decides this in the program
    a->trigger();
}
} // namespace

void TestEditCommands::cutPasteAndUndo()
{
    DocumentFixture f;
    frmDocument *doc = f.newDocument();
    doc->rtfText->setText("<p>one two</p>");
    doc->rtfText->AddUndo();
    // Offset 3 is just past "<p>", and four characters take in the blank after "one".
    doc->rtfText->setSelection(3, 4); // "one "
    // Cleared so that the later check proves the cut itself set it.
    doc->KeyDone = false;
    run(f.main.get(), "mnuEditCut");
    QCOMPARE(QApplication::clipboard()->text(), QString("one "));
    QCOMPARE(doc->rtfText->Text(), QString("<p>two</p>"));
    QVERIFY(doc->KeyDone);
    QCOMPARE(doc->Modyfied->text(), QString("1"));

    // Offset 6 is right after "two": three characters of "<p>" plus three.
    doc->rtfText->setSelStart(6);
    run(f.main.get(), "mnuEditPaste");
    QCOMPARE(doc->rtfText->Text(), QString("<p>twoone </p>"));
    // One Undo takes back the paste and not the cut before it, and Redo then brings the pasted
    // text back.
    run(f.main.get(), "mnuEditUndo");
    QCOMPARE(doc->rtfText->Text(), QString("<p>two</p>"));
    run(f.main.get(), "mnuEditmnuEditRedo");
    QCOMPARE(doc->rtfText->Text(), QString("<p>twoone </p>"));
}

void TestEditCommands::everyCopyCarriesTheFileText_data()
{
    QTest::addColumn<QString>("road");
    QTest::addColumn<bool>("cut");
    QTest::newRow("Edit > Copy") << "menu" << false;
    QTest::newRow("Edit > Cut") << "menu" << true;
    // The edit's own copy and cut: the context menu, Ctrl+Insert, Shift+Delete.
    QTest::newRow("the edit's copy") << "edit" << false;
    QTest::newRow("the edit's cut") << "edit" << true;
}

void TestEditCommands::everyCopyCarriesTheFileText()
{
    QFETCH(QString, road);
    QFETCH(bool, cut);
    DocumentFixture f;
    frmDocument *doc = f.newDocument();
    // No-break spaces, a paragraph separator and lines ended three ways.
    const QByteArray file = QStringLiteral("<p>a\u00A0b</p>\r\n<p>c\u2029d</p>\n<p>e\u00A0f</p>\re\n").toUtf8();
    const QString path = f.env.writeFile("page.html", file);
    QVERIFY(doc->LoadDocumentFile(path));
    const QString text = doc->rtfText->Text();
    // From "b" on the first line to "e" on the third.
    doc->rtfText->setSelection(5, 23);
    QCOMPARE(doc->rtfText->SelLength(), qsizetype(23));
    // A known text goes in first, so a copy that does nothing cannot pass on what an earlier row
    // left behind.
    QApplication::clipboard()->setText("before");
    if (road == QLatin1String("menu"))
        run(f.main.get(), cut ? "mnuEditCut" : "mnuEditCopy");
    else if (cut)
        doc->rtfText->richControl()->cut();
    else
        doc->rtfText->richControl()->copy();
    // Every character as it stands, each line break as the file has it (the
    // paragraph separator as the editor holds it, so a paste brings it back).
    QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("b</p>\r\n<p>c") + text.at(16)
                                                     + QStringLiteral("d</p>\n<p>e"));
    // Offset 16 is where the file has U+2029. The editor holds a private use character there
    // (U+E000 to U+F8FF) instead, so that it does not act as a paragraph break.
    QVERIFY(text.at(16).unicode() >= 0xE000 && text.at(16).unicode() <= 0xF8FF);
    if (cut) {
        QCOMPARE(doc->rtfText->SelStart(), qsizetype(5));
        // Pasting at the place of the cut must rebuild the whole text, which shows that nothing
        // was lost on the way through the clipboard.
        doc->rtfText->setSelStart(5);
        f.main->mnuEditPaste_Click();
        QCOMPARE(doc->rtfText->Text(), text);
    } else {
        QCOMPARE(doc->rtfText->Text(), text);
        // FileText() must still give the loaded bytes with their mixed line endings, so copying
        // may not normalise the document.
        QCOMPARE(doc->rtfText->FileText(), QString::fromUtf8(file));
    }
}

void TestEditCommands::ctrlVRunsPasteEvenWhenItemDisabled()
{
    DocumentFixture f;
    frmDocument *doc = f.newDocument();
    f.main->show();
    doc->rtfText->setText("ab");
    doc->rtfText->setSelStart(1);
    QApplication::clipboard()->setText("XY");
    // Disabling the item shows that the key does not depend on the state of the menu, which a
    // shortcut on the action would.
    f.main->menuItem("mnuEditPaste")->setEnabled(false);
    QTest::keyClick(doc->rtfText->richControl(), Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(doc->rtfText->Text(), QString("aXYb"));
    QCOMPARE(doc->Modyfied->text(), QString("1"));
    // An empty clipboard replaces the selection with nothing.
    QApplication::clipboard()->clear();
    // The selection covers "aX" of "aXYb", so an empty paste leaves "Yb" rather than being
    // ignored.
    doc->rtfText->setSelection(0, 2);
    QTest::keyClick(doc->rtfText->richControl(), Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(doc->rtfText->Text(), QString("Yb"));
}

void TestEditCommands::caseAndDeleteTakeNoSnapshot()
{
    DocumentFixture f;
    frmDocument *doc = f.newDocument();
    doc->rtfText->setText("before");
    // Two texts are recorded, "before" and the link. If the case and delete commands recorded
    // their own, Undo would go back by one command only; if Undo went too far it would show
    // "before".
    doc->rtfText->AddUndo();
    doc->rtfText->setText("<a href=\"Page.html\">Link</a>");
    doc->rtfText->AddUndo();
    doc->rtfText->setSelection(0, doc->rtfText->TextLength());
    run(f.main.get(), "mnuUpper");
    QCOMPARE(doc->rtfText->Text(), QString("<A HREF=\"PAGE.HTML\">LINK</A>"));
    doc->rtfText->setSelection(0, 3);
    run(f.main.get(), "mnuLowercase");
    QCOMPARE(doc->rtfText->Text(), QString("<a HREF=\"PAGE.HTML\">LINK</A>"));
    // The three characters are "<a " with its blank, so the text left starts at HREF.
    doc->rtfText->setSelection(0, 3);
    run(f.main.get(), "mnuDelete");
    QCOMPARE(doc->rtfText->Text(), QString("HREF=\"PAGE.HTML\">LINK</A>"));
    // No snapshot of their own: Undo records the text they left (for Redo)
    // and takes the three back together, to the link.
    run(f.main.get(), "mnuEditUndo");
    QCOMPARE(doc->rtfText->Text(), QString("<a href=\"Page.html\">Link</a>"));
    run(f.main.get(), "mnuEditmnuEditRedo");
    QCOMPARE(doc->rtfText->Text(), QString("HREF=\"PAGE.HTML\">LINK</A>"));
}

void TestEditCommands::convertToPlainTextUndoesInOneStep()
{
    DocumentFixture f;
    frmDocument *doc = f.newDocument();
    const QString page = "<p>Hello <b>world</b></p>";
    doc->rtfText->setText(page);
    // Only "He" is selected, yet the check below wants no "<" anywhere: the command works on the
    // whole text, not on the selection.
    doc->rtfText->setSelection(3, 2);
    run(f.main.get(), "mnuStripTags");
    QVERIFY(!doc->rtfText->Text().contains('<'));
    run(f.main.get(), "mnuEditUndo");
    QCOMPARE(doc->rtfText->Text(), page);
}

void TestEditCommands::selectAllAndSelectTag()
{
    DocumentFixture f;
    frmDocument *doc = f.newDocument();
    doc->rtfText->setText("<p>\r\n<b>x</b></p>");
    f.main->mnuSelectAll_Click();
    QCOMPARE(doc->rtfText->SelStart(), qsizetype(0));
    QCOMPARE(doc->rtfText->SelLength(), doc->rtfText->TextLength());
    // CR LF counts as two, so "<b>" starts at 5 and offset 7 lies between "b" and ">", inside the
    // tag.
    doc->rtfText->setSelStart(7);
    f.main->mnuSelectTag_Click();
    QCOMPARE(doc->rtfText->SelText(), QString("<b>"));
}

void TestEditCommands::nothingHappensWithoutADocument()
{
    DocumentFixture f;
    QApplication::clipboard()->setText("keep");
    // run() enables each item, so the commands really start and have to cope with the missing
    // document themselves. The clipboard must survive too, as a cut or copy of nothing could empty
    // it.
    for (const char *item : {"mnuEditUndo", "mnuEditmnuEditRedo", "mnuEditCut", "mnuEditCopy", "mnuEditPaste",
                             "mnuDelete", "mnuPasteHTML", "mnuCompact", "mnuSimple", "mnuFormatHiachal",
                             "mnuLowercase", "mnuUpper", "mnuSelectAll", "mnuSelectTag", "mnuStripTags"})
        run(f.main.get(), item);
    f.main->mnuEditPaste_Click();
    QCOMPARE(QApplication::clipboard()->text(), QString("keep"));
    QCOMPARE(f.openCount(), 0);
}

void TestEditCommands::toolbarButtonsFollowTheCommands()
{
    DocumentFixture f;
    // Undo, Redo and Paste on the source and design toolbars.
    for (const char *bar : {"Picture1", "Toolbar1"})
        for (int index : {5, 6, 10}) {
            // No document is open at this point, so the buttons have to be enabled without one.
            QAction *button = f.main->ToolbarButton(QLatin1String(bar), index);
            QVERIFY(button);
            QVERIFY2(button->isEnabled(), qPrintable(QStringLiteral("%1 %2").arg(bar).arg(index)));
        }
}

void TestEditCommands::toolbarDispatcherByKey()
{
    DocumentFixture f;
    f.main->ToolbarDispatch("Bold"); // no document: nothing
    QCOMPARE(f.openCount(), 0);
    f.main->ToolbarDispatch("New");
    frmDocument *doc = f.main->ActiveForm();
    QVERIFY(doc);
    // 192 is the caret offset that the text of a new document gives. If that text changes, this
    // number and the two checks after Bold change with it.
    QCOMPARE(doc->rtfText->SelStart(), qsizetype(192));
    f.main->ToolbarDispatch("Bold");
    // The pair "<B></B>" is seven characters long and the caret goes behind the first three, 192 +
    // 3 = 195, ready for typing.
    QCOMPARE(doc->rtfText->Text().mid(192, 7), QString("<B></B>"));
    QCOMPARE(doc->rtfText->SelStart(), qsizetype(195)); // between the tags
    f.prompts.expectMessage(MsgResult::Ok, "Add 'Undo' button code.");
    f.main->ToolbarDispatch("Undo");
    QVERIFY(f.prompts.allAnswered());
}

TARNEL_TEST_MAIN(TestEditCommands)
#include "tst_editcommands.moc"
