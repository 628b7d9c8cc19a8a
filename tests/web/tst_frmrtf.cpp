// The Rich Text to HTML window on real document windows: opening, locking, inserting and typed text.
#include "document/tst_frmdocument_fixture.h"
#include "platform/rtfbox.h"
#include "support/whenmodal.h"
#include "web/frmrtf.h"

#include <QAction>
#include <QCheckBox>
#include <QMenuBar>
#include <QPushButton>
#include <QTest>

// Runs the Rich Text to HTML window from its menu item and follows text from a file or the
// keyboard through the RTF box into the active document. Opening a file fills and locks the box,
// the check box switches the lock, and Insert converts the content, puts it at the caret and
// closes the window. The window is modal, so each test hands its steps to OpenRtfWindow as a
// callback, and answers to file prompts are queued before that. Results in the document are read
// after the window has returned.
class TestFrmRtf : public QObject
{
    Q_OBJECT
private slots:
    void shape();
    void openLocksTheBox();
    void cancelChangesNothing();
    void unreadableFileIsTold();
    void lockedTogglesReadOnly();
    void insertConvertsAndCloses();
    void typedTextConverts();
    void insertWithoutDocumentCloses();
};

namespace {

// One space after a control word ends that word and is not text: "Bold\b0  and" has two spaces and
// gives "Bold and". Likewise \cf1 picks the first colour after the empty entry, red 255,0,0, and
// \'e9 is the code page 1252 byte for é.
const char kRtf[] =
    "{\\rtf1\\ansi\\ansicpg1252\\deff0\\deflang1033{\\fonttbl{\\f0\\fswiss\\fcharset0 Arial;}}\r\n"
    "{\\colortbl ;\\red255\\green0\\blue0;}\r\n"
    "\\viewkind4\\uc1\\pard\\b\\f0\\fs17 Bold\\b0  and \\cf1 red\\cf0  caf\\'e9\\par\r\n"
    "}\r\n";

// Returns the path even when the file could not be opened for writing; such a failure shows up
// later, when the window tries to read it.
QString WriteFile(DocumentFixture &f, const QString &name, const QByteArray &bytes)
{
    const QString path = f.env.scratch() + "/" + name;
    QFile file(path);
    if (file.open(QIODevice::WriteOnly))
        file.write(bytes);
    return path;
}

// The callback is registered first because trigger() does not return until the modal window is
// done.
void OpenRtfWindow(DocumentFixture &f, std::function<void(frmRTF *)> act)
{
    whenModalOpens<frmRTF>(std::move(act));
    f.main->menuItem("mnuRTF2HTML")->trigger();
}

} // namespace

void TestFrmRtf::shape()
{
    DocumentFixture f;
    bool seen = false;
    OpenRtfWindow(f, [&seen](frmRTF *dlg) {
        seen = true;
        QCOMPARE(dlg->windowTitle(), QString("Rich Text to HTML"));
        QCOMPARE(dlg->objectName(), QString("frmRTF"));
        QCOMPARE(dlg->Command1->text(), QString("&Insert"));
        QCOMPARE(dlg->Command2->text(), QString("&Exit"));
        QCOMPARE(dlg->Check1->text(), QString("Locked"));
        QCOMPARE(dlg->mnuFile->title(), QString("&File"));
        QCOMPARE(dlg->mnuOpen->text(), QString("Open Document"));
        QCOMPARE(dlg->mnuClose->text(), QString("Close"));
        QVERIFY(dlg->findChild<RtfBox *>("RTF"));
        QVERIFY(dlg->findChild<QFrame *>("Line1"));
        QVERIFY(dlg->findChild<QFrame *>("Line2"));
        // Before a file is opened the box takes typing.
        QVERIFY(!dlg->Check1->isChecked());
        QVERIFY(!dlg->RTF->isReadOnly());
        dlg->mnuClose->trigger();
        QVERIFY(!dlg->isVisible());
    });
    QVERIFY(seen);
}

void TestFrmRtf::openLocksTheBox()
{
    DocumentFixture f;
    const QString path = WriteFile(f, "letter.rtf", kRtf);
    f.prompts.expectOpenFile(path);
    OpenRtfWindow(f, [&f](frmRTF *dlg) {
        auto *open = dlg->findChild<QAction *>("mnuOpen");
        QVERIFY(open);
        open->trigger();
        QCOMPARE(f.prompts.lastFileRequest.filter, QString("Rich Text Files (*.rtf);;Text files (*.txt)"));
        // The closing \par of the sample adds no empty line to the box.
        QCOMPARE(dlg->RTF->toPlainText(), QString::fromUtf8("Bold and red café"));
        QVERIFY(dlg->RTF->isReadOnly());
        QVERIFY(dlg->Check1->isChecked());
        dlg->Command2->click();
    });
    QVERIFY(f.prompts.allAnswered());
}

void TestFrmRtf::cancelChangesNothing()
{
    DocumentFixture f;
    // nullopt stands for a cancelled file dialog; the typed text, the unlocked state and the open
    // window must all survive it.
    f.prompts.expectOpenFile(std::nullopt);
    OpenRtfWindow(f, [](frmRTF *dlg) {
        QTest::keyClicks(dlg->RTF, "typed");
        dlg->mnuOpen->trigger();
        QCOMPARE(dlg->RTF->toPlainText(), QString("typed"));
        QVERIFY(!dlg->RTF->isReadOnly());
        QVERIFY(!dlg->Check1->isChecked());
        QVERIFY(dlg->isVisible());
    });
    QVERIFY(f.prompts.allAnswered());
}

void TestFrmRtf::unreadableFileIsTold()
{
    DocumentFixture f;
    const QString missing = f.env.scratch() + "/gone.rtf";
    // The file is never created, so the open fails after the choice and one message naming
    // "gone.rtf" is expected.
    f.prompts.expectOpenFile(missing).expectMessage(MsgResult::Ok, "gone.rtf");
    OpenRtfWindow(f, [](frmRTF *dlg) {
        QTest::keyClicks(dlg->RTF, "kept");
        dlg->mnuOpen->trigger();
        QCOMPARE(dlg->RTF->toPlainText(), QString("kept"));
        QVERIFY(!dlg->RTF->isReadOnly());
        QVERIFY(!dlg->Check1->isChecked());
    });
    QVERIFY(f.prompts.allAnswered());
}

void TestFrmRtf::lockedTogglesReadOnly()
{
    DocumentFixture f;
    OpenRtfWindow(f, [](frmRTF *dlg) {
        dlg->Check1->click();
        QVERIFY(dlg->Check1->isChecked());
        QVERIFY(dlg->RTF->isReadOnly());
        // Locked, the box drops these keys and stays empty; the same kind of typing goes in once
        // it is unlocked again.
        QTest::keyClicks(dlg->RTF, "no");
        QCOMPARE(dlg->RTF->toPlainText(), QString());
        dlg->Check1->click();
        QVERIFY(!dlg->RTF->isReadOnly());
        QTest::keyClicks(dlg->RTF, "yes");
        QCOMPARE(dlg->RTF->toPlainText(), QString("yes"));
    });
}

void TestFrmRtf::insertConvertsAndCloses()
{
    DocumentFixture f;
    frmDocument *doc = f.newDocument();
    doc->FillText("<p></p>");
    // Puts the caret after the three characters of "<p>", so the converted text must land between
    // the two tags.
    doc->rtfText->setSelStart(3);
    const QString path = WriteFile(f, "letter.rtf", kRtf);
    f.prompts.expectOpenFile(path);
    // Starts as true so that a callback that never ran fails the test as well.
    bool stillOpen = true;
    OpenRtfWindow(f, [&stillOpen](frmRTF *dlg) {
        dlg->mnuOpen->trigger();
        dlg->Command1->click();
        stillOpen = dlg->isVisible();
    });
    QVERIFY(!stillOpen);
    // \b and \b0 become a <b> pair, \cf1 becomes a font tag with 255,0,0 written as #FF0000, and
    // the last \par leaves no <br> before "</p>".
    QCOMPARE(doc->rtfText->Text(),
             QString::fromUtf8("<p><b>Bold</b> and <font color=\"#FF0000\">red</font> café</p>"));
    QVERIFY(doc->isModified());
}

void TestFrmRtf::typedTextConverts()
{
    DocumentFixture f;
    frmDocument *doc = f.newDocument();
    OpenRtfWindow(f, [](frmRTF *dlg) {
        QTest::keyClicks(dlg->RTF, "a<b & ");
        // é is sent as the text of an unknown key, as it is not an ASCII character that keyClicks
        // can map to a key.
        QTest::sendKeyEvent(QTest::Click, dlg->RTF, Qt::Key_unknown, QString::fromUtf8("é"), Qt::NoModifier);
        QTest::keyClicks(dlg->RTF, " {x}");
        QTest::keyClick(dlg->RTF, Qt::Key_Return);
        QTest::keyClicks(dlg->RTF, "second");
        dlg->Command1->click();
    });
    // "<" and "&" are escaped and Return becomes <br>, while the braces, which are group marks in
    // RTF, must come through as plain text.
    QCOMPARE(doc->rtfText->Text(), QString::fromUtf8("a&lt;b &amp; é {x}<br>second"));
}

void TestFrmRtf::insertWithoutDocumentCloses()
{
    DocumentFixture f;
    QCOMPARE(f.openCount(), 0);
    bool stillOpen = true;
    OpenRtfWindow(f, [&stillOpen](frmRTF *dlg) {
        // With no document there is nowhere to insert; Insert must still close the window and must
        // not create a document.
        QTest::keyClicks(dlg->RTF, "text");
        dlg->Command1->click();
        stillOpen = dlg->isVisible();
    });
    QVERIFY(!stillOpen);
    QCOMPARE(f.openCount(), 0);
}

QTEST_MAIN(TestFrmRtf)
#include "tst_frmrtf.moc"
