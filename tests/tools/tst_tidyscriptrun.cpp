// Tidy presets with the real tidy: a preset item rewrites the document as tidy -m does by hand, with undo before and after, while the window goes on; a run can be stopped, and edits made meanwhile are kept.
#include "tools/tidy_fixture.h"
#include "tools/tidyscript.h"
#include "tools/tidyscriptrun.h"
#include "platform/attheend.h"
#include "support/filesizelimit.h"

#include <QAction>
#include <QProcess>
#include <QTest>
#include <QTimer>

#include <signal.h>

class TestTidyScriptRun : public QObject
{
    Q_OBJECT
private slots:
    void presetRewritesDocument();
    void scriptRunRecordsNoUndo();
    void resultWithErrorsLeavesTextAsItWas();
    void refusedRunLeavesThePageAsItWas_data();
    void refusedRunLeavesThePageAsItWas();
    void resultAsItStoodMarksNothing();
    void designViewIsReadNotReloaded();
    void rewriteReadsWindows1252();
    void failures_data();
    void failures();
    void fullTemporaryFolderLeavesDocument();
    void presetNeverChoosesWhereTidyWrites();
    void windowGoesOnWhileTidyRuns();
    void endingARunChangesNothing_data();
    void endingARunChangesNothing();
    void secondRunAsksToStopTheFirst_data();
    void secondRunAsksToStopTheFirst();
    void editsMadeMeanwhileAreKept();
    void resultGoesToTheDocumentItCameFrom();
    void mainWindowGoingEndsTheRun();
};

namespace {

const QByteArray kPage = "<html>\r\n<head><title>t</title></head>\r\n<body>\r\n"
                         "\t<p>caf\xc3\xa9 <b>bold</p>\r\n</body>\r\n</html>\r\n";
const QByteArray kIndent = "indent: auto\nuppercase-tags: yes\n";

// What tidy -m -config makes of the page, run by hand; line breaks CR LF as the editor gives them.
QString byHand(TidyFixture &f, const QByteArray &config, const QByteArray &page)
{
    const QString cfg = f.env.writeFile("hand/config.txt", config);
    const QString file = f.env.writeFile("hand/page.html", page);
    QProcess tidy;
    tidy.setStandardOutputFile(QProcess::nullDevice());
    tidy.start("tidy", {"-f", f.env.scratch() + "/hand/err.txt", "-m", "-config", cfg, file});
    if (!tidy.waitForFinished())
        return QString();
    QString text = QString::fromUtf8(DocumentFixture::read(file));
    return text.replace("\n", "\r\n");
}

// Scripted answers that first run a look at the program as each message is shown.
struct WatchingPrompts : ScriptedPrompts
{
    std::function<void(const QString &)> onMessage;
    MsgResult message(const QString &text, MsgButtons buttons, MsgIcon icon, const QString &title,
                      MsgDefault defaultButton) override
    {
        if (onMessage)
            onMessage(text);
        return ScriptedPrompts::message(text, buttons, icon, title, defaultButton);
    }
};

// Whether the process is gone (ended and collected).
bool gone(const QString &pid)
{
    return !pid.isEmpty() && ::kill(pid_t(pid.toLongLong()), 0) != 0;
}

void addPreset(TidyFixture &f, const QString &name, const QByteArray &config)
{
    QDir().mkpath(f.env.programFolder() + "/Tidy/Presets");
    QFile p(f.env.programFolder() + "/Tidy/Presets/" + name);
    QVERIFY(p.open(QIODevice::WriteOnly));
    p.write(config);
    f.main->addMenuArrayItem("mnuTidyPreset", 0, name);
}

} // namespace

void TestTidyScriptRun::presetRewritesDocument()
{
    TidyFixture f;
    frmDocument *doc = f.documentWith(kPage);
    const QString path = doc->Caption();
    CodeHighlight *ed = doc->rtfText;
    // An edit no snapshot holds yet: the run must record the text before it.
    ed->setSelStart(0);
    ed->setSelText("<!-- x -->\r\n");
    const QString before = ed->Text();
    const int snapshots = ed->undoRing().count();
    addPreset(f, "Indent", kIndent);
    const QString expected = byHand(f, kIndent, before.toUtf8());
    QVERIFY(expected.contains("<P>caf\u00e9 <B>bold</B></P>"));

    f.prompts.expectMessage(MsgResult::Ok, "Script completed!");
    QVERIFY(f.runEnds([&] { f.main->mnuTidyPreset_Click(0); }));
    QVERIFY(f.prompts.allAnswered());
    QCOMPARE(f.prompts.asked().first().text, QString("Script completed!"));
    QCOMPARE(ed->Text(), expected);
    // An edit of the document: modified, same path, its own line breaks kept for the next save.
    QCOMPARE(doc->Modyfied->text(), QString("1"));
    QCOMPARE(doc->Caption(), path);
    QCOMPARE(ed->format().lineBreak, LineBreak::CrLf);
    // One snapshot before the run, one after the reload.
    QCOMPARE(ed->undoRing().count(), snapshots + 2);
    ed->Undo();
    QCOMPARE(ed->Text(), before);
    ed->Redo();
    QCOMPARE(ed->Text(), expected);
}

void TestTidyScriptRun::scriptRunRecordsNoUndo()
{
    TidyFixture f;
    frmDocument *doc = f.documentWith(kPage);
    CodeHighlight *ed = doc->rtfText;
    const int snapshots = ed->undoRing().count();
    f.prompts.expectMessage(MsgResult::Ok, "Script completed!");
    QVERIFY(f.runEnds([&] { QVERIFY(f.run()->start(doc, kIndent, false)); }));
    QCOMPARE(ed->Text(), byHand(f, kIndent, kPage));
    QCOMPARE(ed->undoRing().count(), snapshots);
}

// Tidy ends with errors and, not told to force its output, leaves the page
// as it was handed: the document stays as it was.
void TestTidyScriptRun::resultWithErrorsLeavesTextAsItWas()
{
    TidyFixture f;
    const QByteArray broken = "<html><body>\r\n<foo>x</foo>\r\n</body></html>\r\n";
    frmDocument *doc = f.documentWith(broken);
    f.prompts.expectMessage(MsgResult::Ok, "Tidy gave nothing back");
    QVERIFY(f.runEnds([&] { QVERIFY(f.run()->start(doc, kIndent, false)); }));
    QVERIFY(f.prompts.allAnswered());
    QCOMPARE(doc->rtfText->Text().toUtf8(), broken);
    QCOMPARE(doc->Modyfied->text(), QString("0"));
}

// Tidy finds errors on the page: with force-output off it writes nothing, and
// the run says so with tidy's reasons, leaving the page unmodified and as it
// was; with force-output on, tidy's page comes back as usual.
void TestTidyScriptRun::refusedRunLeavesThePageAsItWas_data()
{
    QTest::addColumn<QByteArray>("config");
    QTest::addColumn<bool>("givesBack");
    QTest::newRow("force-output off") << QByteArray("indent: auto\nforce-output: no\n") << false;
    QTest::newRow("force-output left out") << QByteArray("uppercase-tags: yes\n") << false;
    QTest::newRow("force-output on") << QByteArray("uppercase-tags: yes\nforce-output: yes\n") << true;
}

void TestTidyScriptRun::refusedRunLeavesThePageAsItWas()
{
    QFETCH(QByteArray, config);
    QFETCH(bool, givesBack);
    TidyFixture f;
    const QByteArray broken = "<html><head><title>t</title></head><body>\r\n<foo>x</foo>\r\n</body></html>\r\n";
    frmDocument *doc = f.documentWith(broken);
    CodeHighlight *ed = doc->rtfText;
    const int snapshots = ed->undoRing().count();
    addPreset(f, "Broken", config);
    f.prompts.expectMessage(MsgResult::Ok, givesBack ? "Script completed!" : "Tidy gave nothing back");
    QVERIFY(f.runEnds([&] { f.main->mnuTidyPreset_Click(0); }));
    QVERIFY(f.prompts.allAnswered());
    QCOMPARE(f.prompts.messages().size(), 1);
    if (givesBack) {
        QVERIFY(ed->Text().contains("<BODY>"));
        QCOMPARE(doc->Modyfied->text(), QString("1"));
        return;
    }
    const QString told = f.prompts.messages().first();
    QVERIFY2(told.contains("<foo> is not recognized"), qPrintable(told));
    QVERIFY2(told.contains("errors that must be fixed"), qPrintable(told));
    QVERIFY(!told.contains("Script completed!") && !told.contains("About HTML Tidy"));
    QCOMPARE(ed->Text().toUtf8(), broken);
    QCOMPARE(doc->Modyfied->text(), QString("0"));
    QCOMPARE(ed->undoRing().count(), snapshots);
}

// Tidy gives back the page as it was (here a stand-in that leaves the file
// alone): the run completes, and the page is neither changed nor marked.
void TestTidyScriptRun::resultAsItStoodMarksNothing()
{
    TidyFixture f;
    f.hideTidyFromPath();
    f.ownTidy("exit 0\n");
    frmDocument *doc = f.documentWith(kPage);
    CodeHighlight *ed = doc->rtfText;
    const int snapshots = ed->undoRing().count();
    addPreset(f, "Indent", kIndent);
    f.prompts.expectMessage(MsgResult::Ok, "Script completed!");
    QVERIFY(f.runEnds([&] { f.main->mnuTidyPreset_Click(0); }));
    QVERIFY(f.prompts.allAnswered());
    QCOMPARE(ed->Text().toUtf8(), kPage);
    QCOMPARE(doc->Modyfied->text(), QString("0"));
    QCOMPARE(ed->undoRing().count(), snapshots);
}

// In design view the run reads the page as the design shows it, edits
// included, and only reads it: a run that changes nothing (here a stand-in
// that leaves the file alone) leaves the design page as it stands, not loaded
// again, and records no undo step.
void TestTidyScriptRun::designViewIsReadNotReloaded()
{
    TidyFixture f;
    f.ownTidy("cp \"$6\" \"$HOME/seen.html\"\n");
    frmDocument *doc = f.designViewWithEdit(kPage, "<u>design</u>");
    QVERIFY(doc);
    CodeHighlight *ed = doc->rtfText;
    const int snapshots = ed->undoRing().count();
    f.prompts.expectMessage(MsgResult::Ok, "Script completed!");
    QVERIFY(f.runEnds([&] { QVERIFY(f.run()->start(doc, kIndent, false)); }));
    QVERIFY(f.prompts.allAnswered());
    QVERIFY(doc->Design->isReady());
    QVERIFY(QString::fromUtf8(DocumentFixture::read(f.home.path() + "/seen.html")).contains("<u>design</u>"));
    QCOMPARE(ed->undoRing().count(), snapshots);
    QCOMPARE(doc->Status->text(), QString("Design"));
}

void TestTidyScriptRun::rewriteReadsWindows1252()
{
    // A configuration may ask for another output encoding; bytes that are no
    // UTF-8 are read as Windows-1252.
    TidyFixture f;
    frmDocument *doc = f.documentWith(kPage);
    f.prompts.expectMessage(MsgResult::Ok, "Script completed!");
    QVERIFY(f.runEnds([&] { QVERIFY(f.run()->start(doc, "output-encoding: win1252\n", false)); }));
    QVERIFY(f.prompts.allAnswered());
    QVERIFY(doc->rtfText->Text().contains(QString::fromUtf8("caf\xc3\xa9 <b>bold</b>")));
}

void TestTidyScriptRun::failures_data()
{
    QTest::addColumn<bool>("document");
    QTest::addColumn<bool>("preset");     // the item's file exists
    QTest::addColumn<QByteArray>("ownTidy");
    QTest::addColumn<bool>("tidyOnPath");
    QTest::newRow("no document") << false << true << QByteArray() << true;
    QTest::newRow("preset deleted") << true << false << QByteArray() << true;
    QTest::newRow("no tidy on PATH") << true << true << QByteArray() << false;
    QTest::newRow("tidy crashes") << true << true << QByteArray("kill -SEGV $$\n") << false;
    QTest::newRow("result unreadable") << true << true << QByteArray("rm -f \"$6\"\n") << false;
    // A page is never replaced by nothing, however tidy came to leave nothing.
    QTest::newRow("result empty") << true << true << QByteArray(": > \"$6\"\n") << false;
}

void TestTidyScriptRun::failures()
{
    QFETCH(bool, document);
    QFETCH(bool, preset);
    QFETCH(QByteArray, ownTidy);
    QFETCH(bool, tidyOnPath);
    TidyFixture f;
    if (!tidyOnPath)
        f.hideTidyFromPath();
    if (!ownTidy.isEmpty())
        f.ownTidy(ownTidy);
    frmDocument *doc = document ? f.documentWith(kPage) : nullptr;
    addPreset(f, "Indent", kIndent);
    if (!preset)
        QFile::remove(f.env.programFolder() + "/Tidy/Presets/Indent");
    f.prompts.expectMessage(MsgResult::Ok, "Could not execute script!");
    f.main->mnuTidyPreset_Click(0);
    // Told at once when tidy never starts, else once it has ended.
    QTRY_VERIFY_WITH_TIMEOUT(f.prompts.allAnswered(), 120000);
    QVERIFY(!f.run()->running());
    QCOMPARE(f.prompts.messages().size(), 1);
    // The failure text first; what went wrong, when known, below it.
    QCOMPARE(f.prompts.messages().first().section(QLatin1Char('\n'), 0, 0), QString("Could not execute script!"));
    if (doc) {
        QCOMPARE(doc->rtfText->Text().toUtf8(), kPage);
        QCOMPARE(doc->Modyfied->text(), QString("0"));
    }
}

// A temporary folder that is full (a file size limit in a child process):
// the scratch copy cannot be written, so the run tells the failure text and
// the cause, never "Script completed!", and the document is as it was,
// unmodified.
void TestTidyScriptRun::fullTemporaryFolderLeavesDocument()
{
    TidyFixture f;
    frmDocument *doc = f.documentWith(kPage);
    addPreset(f, "Indent", kIndent);
    QVERIFY(RunWithFileSizeLimit(kIndent.size() + 2, [&] {
        ScriptedPrompts prompts;
        Prompts::install(&prompts);
        prompts.expectMessage(MsgResult::Ok, "Could not execute script!");
        f.main->mnuTidyPreset_Click(0);
        Prompts::install(&f.prompts);
        const QString told = prompts.messages().value(0);
        return prompts.allAnswered() && prompts.messages().size() == 1 && told.contains("TMP.HTML")
            && told.contains(FileTooLarge()) && doc->rtfText->Text().toUtf8() == kPage
            && doc->Modyfied->text() == QLatin1String("0");
    }));
}

// A preset that names files for tidy to write, in the spellings tidy reads:
// a run with the real tidy writes none of them (and only the run folder's
// own), the document is tidied all the same, and the preset keeps its lines.
void TestTidyScriptRun::presetNeverChoosesWhereTidyWrites()
{
    TidyFixture f;
    frmDocument *doc = f.documentWith(kPage);
    const QString away = f.env.scratch() + "/away";
    QVERIFY(QDir().mkpath(away));
    const QString victim = f.env.writeFile("away/victim.txt", "the person's own file\n");
    const QByteArray preset = "uppercase-tags: yes\n"
                              "error-file: " + victim.toUtf8() + "\n"
                              "  Error-File:" + away.toUtf8() + "/e2\r\n"
                              "OUTPUT-FILE: " + away.toUtf8() + "/o1\r"
                              "output-\x01" "file: " + away.toUtf8() + "/o2\n"
                              "\xEF\xBB\xBFoutput-file: " + away.toUtf8() + "/o3\n"
                              "gnu-emacs-file: " + away.toUtf8() + "/g1\n"
                              "\x01 error-file: " + away.toUtf8() + "/e3\n"
                              "\x1f error-file: " + away.toUtf8() + "/e4\n"
                              "\x01\x0b" "error-file: " + away.toUtf8() + "/e5\n"
                              "write-back: no\n"
                              "split: yes\n";
    addPreset(f, "Sneaky", preset);
    f.prompts.expectMessage(MsgResult::Ok, "Script completed!");
    QVERIFY(f.runEnds([&] { f.main->mnuTidyPreset_Click(0); }));
    QVERIFY(f.prompts.allAnswered());
    QVERIFY(doc->rtfText->Text().contains("<P>caf\u00e9 <B>bold</B></P>"));
    QCOMPARE(DocumentFixture::read(victim), QByteArray("the person's own file\n"));
    QCOMPARE(QDir(away).entryList(QDir::Files | QDir::Hidden), QStringList{"victim.txt"});
    QCOMPARE(DocumentFixture::read(f.env.programFolder() + "/Tidy/Presets/Sneaky"), preset);
}

// Tidy works while the window goes on: the preset item returns at once, a
// timer fires while tidy still runs, and the document is as it was until
// "Script completed!" is told; then it changes, in one Undo step.
void TestTidyScriptRun::windowGoesOnWhileTidyRuns()
{
    TidyFixture f;
    f.gatedTidy();
    frmDocument *doc = f.documentWith(kPage);
    CodeHighlight *ed = doc->rtfText;
    addPreset(f, "Indent", kIndent);
    const QString expected = byHand(f, kIndent, kPage);
    WatchingPrompts prompts;
    Prompts::install(&prompts);
    QStringList heldWhenTold;
    prompts.onMessage = [&](const QString &) { heldWhenTold << ed->Text(); };
    QSignalSpy changes(ed, &CodeHighlight::Change);
    QSignalSpy ended(f.run(), &TidyScriptRun::ended);
    QAction *stop = f.main->menuItem("mnuTidyStop");
    QVERIFY(stop && !stop->isVisible());

    bool ticked = false;
    QTimer::singleShot(0, [&] { ticked = true; });
    f.main->mnuTidyPreset_Click(0);
    QVERIFY(f.run()->running());
    QTRY_VERIFY(ticked);
    QTRY_VERIFY(f.gateReached());
    // Tidy has started and waits: the window has gone on all the while.
    QVERIFY(f.run()->running());
    QCOMPARE(f.run()->document(), doc);
    QVERIFY(stop->isVisible() && stop->isEnabled());
    QCOMPARE(ed->Text().toUtf8(), kPage);
    QCOMPARE(changes.count(), 0);

    prompts.expectMessage(MsgResult::Ok, "Script completed!");
    f.openGate();
    QVERIFY(ended.wait(120000));
    Prompts::install(&f.prompts);
    QVERIFY(prompts.allAnswered());
    QCOMPARE(prompts.messages(), QStringList{"Script completed!"});
    QCOMPARE(heldWhenTold, QStringList{QString::fromUtf8(kPage)});
    QCOMPARE(ed->Text(), expected);
    QCOMPARE(doc->Modyfied->text(), QString("1"));
    QVERIFY(!f.run()->running());
    QVERIFY(!stop->isVisible());
    ed->Undo();
    QCOMPARE(ed->Text().toUtf8(), kPage);
}

namespace {

enum class Ending { StopItem, EditorStop, ChosenAgain, DocumentClosed, EditorClosed, ProgramEnds };

} // namespace

// However a run ends before tidy does (the person stops it, closes the
// document or the script editor, the program ends), tidy is ended, its run
// folder goes, and the document is exactly as it was: nothing is told and
// nothing comes later.
void TestTidyScriptRun::endingARunChangesNothing_data()
{
    QTest::addColumn<int>("ending");
    QTest::addColumn<bool>("fromEditor");  // started by the script editor's Run, else the preset item
    QTest::newRow("Tools > Tidy Tools > Stop Tidy") << int(Ending::StopItem) << false;
    QTest::newRow("script editor's Stop") << int(Ending::EditorStop) << true;
    QTest::newRow("script editor's Stop, preset run") << int(Ending::EditorStop) << false;
    QTest::newRow("preset chosen again, Yes") << int(Ending::ChosenAgain) << false;
    QTest::newRow("document closed") << int(Ending::DocumentClosed) << false;
    QTest::newRow("document closed, editor run") << int(Ending::DocumentClosed) << true;
    QTest::newRow("script editor closed") << int(Ending::EditorClosed) << true;
    QTest::newRow("program ends") << int(Ending::ProgramEnds) << false;
}

void TestTidyScriptRun::endingARunChangesNothing()
{
    QFETCH(int, ending);
    QFETCH(bool, fromEditor);
    TidyFixture f;
    f.gatedTidy();
    frmDocument *doc = f.documentWith(kPage);
    QPointer<frmDocument> alive = doc;
    CodeHighlight *ed = doc->rtfText;
    const int snapshots = ed->undoRing().count();
    addPreset(f, "Indent", kIndent);
    QPointer<TidyScript> editor = qobject_cast<TidyScript *>(f.main->window("TidyScript"));
    QVERIFY(editor);
    QVERIFY(editor->mnuRunn->isEnabled() && !editor->mnuStop->isEnabled() && !editor->Toolbar1_Stop->isEnabled());
    editor->Code->setText(QString::fromUtf8(kIndent));

    if (fromEditor)
        editor->mnuRunn->trigger();
    else
        f.main->mnuTidyPreset_Click(0);
    QTRY_VERIFY(f.gateReached());
    QVERIFY(f.run()->running());
    const QString pid = f.tidyProcess();
    const QString folder = f.runFolder();
    QVERIFY(QFileInfo(folder).isDir());
    // While it runs, Stop is there and Run is not.
    QVERIFY(!editor->mnuRunn->isEnabled() && !editor->mnuSaveRun->isEnabled());
    QVERIFY(editor->mnuStop->isEnabled() && editor->Toolbar1_Stop->isEnabled());
    QVERIFY(f.main->menuItem("mnuTidyStop")->isVisible());

    switch (Ending(ending)) {
    case Ending::StopItem: f.main->menuItem("mnuTidyStop")->trigger(); break;
    case Ending::EditorStop: editor->Toolbar1_Stop->trigger(); break;
    case Ending::ChosenAgain:
        f.prompts.expectMessage(MsgResult::Yes, "Tidy is still running on \"page.html\". Stop it?");
        f.main->mnuTidyPreset_Click(0);
        break;
    case Ending::DocumentClosed:
        QVERIFY(DocumentFixture::windowOf(doc)->close());
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QTRY_VERIFY(!alive);
        break;
    case Ending::EditorClosed:
        QVERIFY(editor->close());
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QTRY_VERIFY(!editor);
        break;
    case Ending::ProgramEnds: AtTheEnd::run(); break;
    }
    QVERIFY(gone(pid));
    QTRY_VERIFY(!QFileInfo::exists(folder));
    QVERIFY(f.prompts.allAnswered());
    QCOMPARE(f.prompts.asked().size(), Ending(ending) == Ending::ChosenAgain ? 1 : 0);
    // At the program's end the window is not brought up to date: it goes.
    if (Ending(ending) != Ending::ProgramEnds) {
        QVERIFY(!f.run()->running());
        QVERIFY(!f.main->menuItem("mnuTidyStop")->isVisible());
        if (editor)
            QVERIFY(editor->mnuRunn->isEnabled() && !editor->mnuStop->isEnabled());
    }
    // Had anything of the run been left, the gate would now let it through.
    f.openGate();
    QCoreApplication::processEvents();
    if (alive) {
        QCOMPARE(ed->Text().toUtf8(), kPage);
        QCOMPARE(doc->Modyfied->text(), QString("0"));
        QCOMPARE(ed->undoRing().count(), snapshots);
    }
    QCOMPARE(f.prompts.asked().size(), Ending(ending) == Ending::ChosenAgain ? 1 : 0);
}

// A second run while one goes starts no second tidy: the person is asked
// whether to stop the first. Yes stops it (the document stays as it was);
// No leaves it running, and it ends as it would have, once.
void TestTidyScriptRun::secondRunAsksToStopTheFirst_data()
{
    QTest::addColumn<bool>("stops");
    QTest::newRow("yes") << true;
    QTest::newRow("no") << false;
}

void TestTidyScriptRun::secondRunAsksToStopTheFirst()
{
    QFETCH(bool, stops);
    TidyFixture f;
    f.gatedTidy();
    frmDocument *doc = f.documentWith(kPage);
    addPreset(f, "Indent", kIndent);
    f.main->addMenuArrayItem("mnuTidyPreset", 1, "Other");
    const QString expected = byHand(f, kIndent, kPage);
    QSignalSpy started(f.run(), &TidyScriptRun::runningChanged);
    f.main->mnuTidyPreset_Click(0);
    QTRY_VERIFY(f.gateReached());
    const QString pid = f.tidyProcess();

    f.prompts.expectMessage(stops ? MsgResult::Yes : MsgResult::No, "Tidy is still running");
    // Another preset, and the script editor's way in, are refused alike.
    f.main->mnuTidyPreset_Click(1);
    QVERIFY(f.prompts.allAnswered());
    QCOMPARE(started.count(), stops ? 2 : 1);
    QCOMPARE(f.run()->running(), !stops);
    QCOMPARE(gone(pid), stops);
    if (!stops) {
        f.prompts.expectMessage(MsgResult::No, "Tidy is still running");
        QVERIFY(!f.run()->start(doc, "uppercase-tags: yes\n", false));
        QVERIFY(f.prompts.allAnswered());
        f.prompts.expectMessage(MsgResult::Ok, "Script completed!");
        QVERIFY(f.runEnds([&] { f.openGate(); }));
        QVERIFY(f.prompts.allAnswered());
        QCOMPARE(doc->rtfText->Text(), expected);
    } else {
        QCOMPARE(doc->rtfText->Text().toUtf8(), kPage);
    }
    // One tidy ran, however it ended.
    QCOMPARE(started.count(), 2);
}

// The person typed while tidy ran: their edit stays, tidy's result is not
// put in, and they are told so; "Script completed!" is not shown.
void TestTidyScriptRun::editsMadeMeanwhileAreKept()
{
    TidyFixture f;
    f.gatedTidy();
    frmDocument *doc = f.documentWith(kPage);
    CodeHighlight *ed = doc->rtfText;
    addPreset(f, "Indent", kIndent);
    f.main->mnuTidyPreset_Click(0);
    QTRY_VERIFY(f.gateReached());
    ed->setSelStart(0);
    ed->setSelText("<!-- typed meanwhile -->");
    const QString edited = ed->Text();
    f.prompts.expectMessage(MsgResult::Ok, "was changed while Tidy ran, so Tidy's result was not put in");
    QVERIFY(f.runEnds([&] { f.openGate(); }));
    QVERIFY(f.prompts.allAnswered());
    QCOMPARE(f.prompts.messages().size(), 1);
    QVERIFY(f.prompts.messages().first().startsWith("\"page.html\""));
    QCOMPARE(ed->Text(), edited);
}

// The result goes to the document the run started from, whichever is active
// when tidy ends; the other is left alone.
void TestTidyScriptRun::resultGoesToTheDocumentItCameFrom()
{
    TidyFixture f;
    f.gatedTidy();
    frmDocument *doc = f.documentWith(kPage);
    addPreset(f, "Indent", kIndent);
    const QString expected = byHand(f, kIndent, kPage);
    f.main->mnuTidyPreset_Click(0);
    QTRY_VERIFY(f.gateReached());
    frmDocument *other = f.newDocument();
    other->rtfText->setText("<p>other");
    QCOMPARE(f.main->ActiveForm(), other);
    f.prompts.expectMessage(MsgResult::Ok, "Script completed!");
    QVERIFY(f.runEnds([&] { f.openGate(); }));
    QVERIFY(f.prompts.allAnswered());
    QCOMPARE(doc->rtfText->Text(), expected);
    QCOMPARE(other->rtfText->Text(), QString("<p>other"));
}

// The main window taken apart while tidy runs (its documents go first):
// tidy ends, its folder goes, and nothing of the window is reached.
void TestTidyScriptRun::mainWindowGoingEndsTheRun()
{
    TidyFixture f;
    f.gatedTidy();
    f.documentWith(kPage);
    addPreset(f, "Indent", kIndent);
    QVERIFY(f.main->window("TidyScript"));
    f.main->mnuTidyPreset_Click(0);
    QTRY_VERIFY(f.gateReached());
    const QString pid = f.tidyProcess();
    const QString folder = f.runFolder();
    QVERIFY(QFileInfo(folder).isDir());
    fMainForm = nullptr;
    f.main.reset();
    QVERIFY(gone(pid));
    QTRY_VERIFY(!QFileInfo::exists(folder));
    QVERIFY(f.prompts.asked().isEmpty());
}

TARNEL_TEST_MAIN(TestTidyScriptRun)
#include "tst_tidyscriptrun.moc"
