/*
 * Presses toolbar buttons with documents open and reads the effect from the document.
 * DocumentFixture supplies the main window, the scripted prompts and newDocument; the buttons act
 * on the open document, whose rtfText holds the source text and whose Design holds the view
 * switches. Tests put text in place first, then trigger the button's action or call the click
 * handler with its index. TagCase and Color are saved before the click, because they steer what it
 * does.
 */
#include "app/toolbartable.h"
#include "document/designview.h"
#include "document/tst_frmdocument_fixture.h"

#include <QAction>
#include <QApplication>
#include <QTest>
#include <QToolBar>

// The toolbar buttons on real documents.
class TestToolbarDocument : public QObject
{
    Q_OBJECT
private slots:
    void newDocumentButtons_data();
    void newDocumentButtons();
    void tagPairWrapsTheSelection_data();
    void tagPairWrapsTheSelection();
    void colourButtonWithSystemPicker();
    void colourButtonCancelled();
    void bordersAndDetailsToggle();
};

void TestToolbarDocument::newDocumentButtons_data()
{
    QTest::addColumn<QString>("toolbar");
    QTest::addColumn<int>("snapshots");
    // This bar asks for the skeleton's snapshot twice; a text already recorded
    // is not recorded again, so no Undo step would change nothing.
    QTest::newRow("NoWindows") << "NoWindows" << 1;
    QTest::newRow("Picture1") << "Picture1" << 1;
    QTest::newRow("Toolbar1") << "Toolbar1" << 1;
}

void TestToolbarDocument::newDocumentButtons()
{
    QFETCH(QString, toolbar);
    QFETCH(int, snapshots);
    DocumentFixture f;
    if (toolbar != "NoWindows")
        f.newDocument(); // the other two bars show only with a document
    const int before = f.openCount();
    f.main->ToolbarButton(toolbar, 1)->trigger();
    QCOMPARE(f.openCount(), before + 1);
    frmDocument *doc = f.main->ActiveForm();
    QVERIFY(doc->rtfText->Text().startsWith("<!DOCTYPE") || doc->rtfText->Text().startsWith("<"));
    // 192 is the caret's place inside the new document's skeleton; text added to the skeleton
    // ahead of it moves this number.
    QCOMPARE(doc->rtfText->SelStart(), qsizetype(192));
    QCOMPARE(doc->rtfText->undoRing().count(), snapshots);
    QVERIFY(!doc->isModified());
}

void TestToolbarDocument::tagPairWrapsTheSelection_data()
{
    QTest::addColumn<int>("button");
    QTest::addColumn<QString>("result");
    QTest::newRow("Bold") << 12 << "a <B>word</B> here";
    QTest::newRow("Italic") << 13 << "a <I>word</I> here";
    // The table holds this pair in lower case; TagCase 2 raises the attribute name as well as the
    // tag name and leaves the value right alone.
    QTest::newRow("Align Right") << 18 << "a <DIV ALIGN=\"right\">word</DIV> here";
    QTest::newRow("Larger Font") << 20 << "a <BIG>word</BIG> here";
}

void TestToolbarDocument::tagPairWrapsTheSelection()
{
    QFETCH(int, button);
    QFETCH(QString, result);
    DocumentFixture f;
    SaveSetting("Editor", "TagCase", "2"); // upper-case tag names, values as typed
    frmDocument *doc = f.newDocument();
    doc->rtfText->setText("a word here");
    // Counting from 0, the selected word fills offsets 2 to 5: start 2, length 4.
    doc->rtfText->setSelStart(2);
    doc->rtfText->setSelLength(4);
    QVERIFY(f.main->ToolbarButton("Picture1", button)->isEnabled());
    f.main->ToolbarButton("Picture1", button)->trigger();
    QCOMPARE(doc->rtfText->Text(), result);
    QVERIFY(doc->isModified());
}

void TestToolbarDocument::colourButtonWithSystemPicker()
{
    DocumentFixture f;
    SaveSetting("Settings", "Color", "3");
    frmDocument *doc = f.newDocument();
    doc->rtfText->setText("color=");
    doc->rtfText->setSelStart(6);
    f.prompts.expectColor(QColor(0x12, 0xAB, 0xEF));
    f.main->Picture1_ButtonClick(25);
    QVERIFY(f.prompts.allAnswered());
    // The caret at 6 stands behind the equals sign, and the colour goes in there as red, green and
    // blue in capital hex digits.
    QCOMPARE(doc->rtfText->Text(), QString("color=#12ABEF"));
}

void TestToolbarDocument::colourButtonCancelled()
{
    DocumentFixture f;
    SaveSetting("Settings", "Color", "3");
    frmDocument *doc = f.newDocument();
    doc->rtfText->setText("color=");
    // Puts the change mark back to 0 after the setup text, so that the isModified check below
    // speaks for the button alone.
    doc->Modyfied->setText("0");
    f.prompts.expectColor(std::nullopt);
    f.main->Picture1_ButtonClick(25);
    QCOMPARE(doc->rtfText->Text(), QString("color="));
    QVERIFY(!doc->isModified());
    // A Color setting that is no number ends the button quietly.
    SaveSetting("Settings", "Color", "blue");
    // The one scripted answer is used up by now, so a prompt here would find none waiting.
    f.main->Picture1_ButtonClick(25);
    QVERIFY(f.prompts.allAnswered());
}

void TestToolbarDocument::bordersAndDetailsToggle()
{
    DocumentFixture f;
    frmDocument *doc = f.newDocument();
    QAction *borders = f.main->ToolbarButton("Toolbar1", 27);
    QAction *details = f.main->ToolbarButton("Toolbar1", 28);
    // Start values are read, not assumed, and each button is pressed twice, so a false start goes
    // to true and back. View and check mark are compared after each press, as they must not drift
    // apart.
    const bool b0 = doc->Design->ShowBorders();
    const bool d0 = doc->Design->ShowDetails();
    borders->trigger();
    QCOMPARE(doc->Design->ShowBorders(), !b0);
    QCOMPARE(borders->isChecked(), !b0);
    borders->trigger();
    QCOMPARE(doc->Design->ShowBorders(), b0);
    QCOMPARE(borders->isChecked(), b0);
    details->trigger();
    QCOMPARE(doc->Design->ShowDetails(), !d0);
    QCOMPARE(details->isChecked(), !d0);
    details->trigger();
    QCOMPARE(doc->Design->ShowDetails(), d0);
    QCOMPARE(details->isChecked(), d0);
}

TARNEL_TEST_MAIN(TestToolbarDocument)
#include "tst_toolbar_document.moc"
