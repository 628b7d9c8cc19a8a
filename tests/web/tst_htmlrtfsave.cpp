// File > Save Copy As a RTF File: the picker, Cancel, no document, and a copy the folder or the disk refuses.
#include "document/tst_frmdocument_fixture.h"
#include "web/htmltortfocx.h"

#include "document/designview.h"
#include "support/filesizelimit.h"
#include "support/ordinaryuser.h"

#include <QAction>
#include <QTest>
#include <QWebEnginePage>
#include <QWebEngineScript>
#include <QWebEngineView>

// The tests drive the mnuFileSaveAll menu item from end to end: text goes into a document, h2Rtf
// converts it, and the RTF lands in the file that the scripted picker names. Answers must be
// queued before trigger(), because the whole save, prompts included, is over when trigger()
// returns and the checks follow at once.
class TestHtmlRtfSave : public QObject
{
    Q_OBJECT
private slots:
    void savesCopy();
    void cancelWritesNothing();
    void noDocument();
    void emptyDocument();
    void refusedFolderKeepsOldFile_data();
    void refusedFolderKeepsOldFile();
    void designViewEdits();
};

void TestHtmlRtfSave::savesCopy()
{
    DocumentFixture f;
    frmDocument *doc = f.newDocument();
    // One character outside ASCII and one link address, for the checks on the escape and on the
    // address below.
    doc->rtfText->setText(QString("<html><body><b>Caf\u00e9</b> <a href=\"x.html\">link</a></body></html>"));
    QAction *item = f.main->menuItem("mnuFileSaveAll");
    QVERIFY(item && item->isEnabled());
    const QString path = f.env.scratch() + "/copy.rtf";
    f.prompts.expectSaveFile(path);
    item->trigger();
    QVERIFY(f.prompts.allAnswered());
    QVERIFY(f.prompts.lastFileRequest.filter.contains("*.rtf"));
    QVERIFY(f.prompts.lastFileRequest.confirmOverwrite);

    const QByteArray rtf = TestEnv::readFile(path);
    QVERIFY(rtf.startsWith("{\\rtf1\\ansi"));
    // U+00E9 is 233, or e9 in hex, so the seven-bit file carries it as \'e9. RTF counts \fs in
    // half-points, which makes \fs24 a 12-point size.
    QVERIFY(rtf.contains("\\b1\\fs24 Caf\\'e9\\b0"));
    // A link gives its text, not its address.
    QVERIFY(rtf.contains("\\ul1\\cf4\\fs24 link\\ul0"));
    QVERIFY(!rtf.contains("x.html"));
    // The copy is no save: the document keeps its name and its state.
    QVERIFY(doc->isUntitled());
    QCOMPARE(f.main->h2Rtf->HTML(), doc->rtfText->Text());
}

void TestHtmlRtfSave::cancelWritesNothing()
{
    DocumentFixture f;
    frmDocument *doc = f.newDocument();
    doc->rtfText->setText("<b>x</b>");
    const QString old = f.env.writeFile("old.rtf", "old");
    // std::nullopt plays the person pressing Cancel in the picker.
    f.prompts.expectSaveFile(std::nullopt);
    f.main->menuItem("mnuFileSaveAll")->trigger();
    QVERIFY(f.prompts.allAnswered());
    QCOMPARE(TestEnv::readFile(old), QByteArray("old"));
    // An empty RTF() shows that no converted text is left in the converter after Cancel.
    QCOMPARE(f.main->h2Rtf->RTF(), QString());
}

void TestHtmlRtfSave::noDocument()
{
    DocumentFixture f;
    QCOMPARE(f.openCount(), 0);
    // Any prompt here would fail the test: nothing is asked, nothing written.
    f.main->menuItem("mnuFileSaveAll")->trigger();
    QVERIFY(f.prompts.asked().isEmpty());
}

// An empty page is still a page to save: the picker is asked, no message appears, and the file
// gets at least the RTF header.
void TestHtmlRtfSave::emptyDocument()
{
    DocumentFixture f;
    frmDocument *doc = f.newDocument();
    doc->rtfText->setText(QString());
    const QString path = f.env.scratch() + "/empty.rtf";
    f.prompts.expectSaveFile(path);
    f.main->menuItem("mnuFileSaveAll")->trigger();
    QVERIFY(f.prompts.allAnswered());
    QVERIFY(f.prompts.messages().isEmpty());
    QVERIFY(TestEnv::readFile(path).startsWith("{\\rtf1"));
}

void TestHtmlRtfSave::refusedFolderKeepsOldFile_data()
{
    AddRefusedWriteRows();
}

// The rows give two ways to be refused: "modes" takes away the write permissions, the other limits
// the file size. Either way there must be one message with the cause, and the old file must
// survive unchanged.
void TestHtmlRtfSave::refusedFolderKeepsOldFile()
{
    QFETCH(QString, refusal);
    QFETCH(QString, cause);
    DocumentFixture f;
    frmDocument *doc = f.newDocument();
    doc->rtfText->setText("<b>new</b>");
    const QString folder = f.env.scratch() + "/locked";
    const QString old = f.env.writeFile("locked/old.rtf", "old");
    // The other user must be able to pass through the folders above "locked", or the refusal would
    // come from them and not from the folder under test.
    for (const QString &open : {QFileInfo(f.env.scratch()).absolutePath(), f.env.scratch()})
        QCOMPARE(::chmod(QFile::encodeName(open).constData(), 0755), 0);
    const auto readOnly = QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther;
    if (refusal == "modes") {
        QVERIFY(QFile::setPermissions(old, readOnly));
        // The folder loses its write bits too, since a file can be replaced by a rename that needs
        // only the folder to be writable. The execute bits stay so that the path can still be
        // reached.
        QVERIFY(QFile::setPermissions(folder, readOnly | QFile::ExeOwner | QFile::ExeGroup | QFile::ExeOther));
    }
    f.prompts.expectSaveFile(old);
    f.prompts.expectMessage(MsgResult::Ok, old);
    // Told in a child process (the member's, or one whose files cannot grow).
    const auto save = [&] {
        // The prompts are answered in the child's own memory, so they have to be judged here and
        // handed back as one bool; the parent's copy learns nothing of them.
        f.main->menuItem("mnuFileSaveAll")->trigger();
        return f.prompts.allAnswered() && f.prompts.messages().size() == 1
               && f.prompts.messages().first().startsWith("Can't save") && f.prompts.messages().first().contains(cause);
    };
    const bool told = refusal == "modes" ? TestUsers::make().runAsMember(false, save) : RunWithFileSizeLimit(0, save);
    // Write access comes back before the next check can leave the test, so that the scratch folder
    // can be cleared away even after a failure.
    QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    QVERIFY(told);
    QCOMPARE(TestEnv::readFile(old), QByteArray("old"));
    // Hidden files are listed as well, so a half-written temporary file left behind would show up.
    QCOMPARE(QDir(folder).entryList(QDir::Files | QDir::Hidden), QStringList{"old.rtf"});
}

// An edit that exists only in the design view must reach the RTF copy.
void TestHtmlRtfSave::designViewEdits()
{
    constexpr int kWait = 30000;
    DocumentFixture f;
    frmDocument *doc = f.main->OpenFileInNewDocument(f.fixture("design/legacy.html", "legacy.html"));
    QVERIFY(doc);
    f.main->show();
    doc->Toolbar1_ButtonClick(4);
    QTRY_VERIFY_WITH_TIMEOUT(doc->Design->isReady(), kWait);
    bool done = false;
    // The script finds the text node with "meets weekly", puts the caret behind it (the phrase is
    // 12 characters, hence i + 12) and inserts through execCommand, so the page sees an edit as if
    // it were typed.
    doc->Design->view()->page()->runJavaScript(
        QStringLiteral("(function () {"
                       "  var w = document.createTreeWalker(document.body, NodeFilter.SHOW_TEXT);"
                       "  for (var n = w.nextNode(); n; n = w.nextNode()) {"
                       "    var i = n.data.indexOf('meets weekly');"
                       "    if (i < 0) continue;"
                       "    var r = document.createRange(); r.setStart(n, i + 12); r.collapse(true);"
                       "    var s = getSelection(); s.removeAllRanges(); s.addRange(r);"
                       "    return document.execCommand('insertText', false, ' on Tuesdays');"
                       "  }"
                       "  return false; })()"),
        QWebEngineScript::ApplicationWorld, [&](const QVariant &) { done = true; });
    QTRY_VERIFY_WITH_TIMEOUT(done, kWait);
    // The script's callback only tells that it ran; the view's dirty mark arrives separately and
    // needs its own wait.
    QTRY_VERIFY_WITH_TIMEOUT(doc->Design->IsDirty(), kWait);
    // The source text does not hold the edit yet, so finding it in the file proves that the save
    // fetched it from the design view.
    QVERIFY(!doc->rtfText->Text().contains("on Tuesdays"));

    const QString path = f.env.scratch() + "/design.rtf";
    f.prompts.expectSaveFile(path);
    f.main->menuItem("mnuFileSaveAll")->trigger();
    QVERIFY(f.prompts.allAnswered());
    QVERIFY(TestEnv::readFile(path).contains("meets weekly on Tuesdays"));
}

QTEST_MAIN(TestHtmlRtfSave)
#include "tst_htmlrtfsave.moc"
