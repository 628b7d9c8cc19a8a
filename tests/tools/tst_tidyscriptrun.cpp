// Tidy presets with the real tidy: a preset item rewrites the document as tidy -m does by hand, with undo before and after.
#include "tools/tidy_fixture.h"
#include "tools/tidyscriptrun.h"
#include "support/filesizelimit.h"

#include <QAction>
#include <QProcess>
#include <QTest>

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
    f.main->mnuTidyPreset_Click(0);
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
    QVERIFY(RunTidyScript(doc, kIndent, false));
    QCOMPARE(ed->Text(), byHand(f, kIndent, kPage));
    QCOMPARE(ed->undoRing().count(), snapshots);
}

void TestTidyScriptRun::resultWithErrorsLeavesTextAsItWas()
{
    TidyFixture f;
    const QByteArray broken = "<html><body>\n<foo>x</foo>\n</body></html>\n";
    const TidyRewrite r = RewriteWithTidy(kIndent, QString::fromUtf8(broken));
    QVERIFY(r.ok);
    QCOMPARE(r.exitCode, 2);
    QCOMPARE(r.text, QString::fromUtf8(broken));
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
    f.main->mnuTidyPreset_Click(0);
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
    f.main->mnuTidyPreset_Click(0);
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
    QVERIFY(RunTidyScript(doc, kIndent, false));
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
    const TidyRewrite r = RewriteWithTidy("output-encoding: win1252\n", QString::fromUtf8(kPage));
    QVERIFY(r.ok);
    QVERIFY(r.text.contains(QString::fromUtf8("caf\xc3\xa9")));
    QVERIFY(!r.text.contains('\r'));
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
    QVERIFY(f.prompts.allAnswered());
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
    f.main->mnuTidyPreset_Click(0);
    QVERIFY(f.prompts.allAnswered());
    QVERIFY(doc->rtfText->Text().contains("<P>caf\u00e9 <B>bold</B></P>"));
    QCOMPARE(DocumentFixture::read(victim), QByteArray("the person's own file\n"));
    QCOMPARE(QDir(away).entryList(QDir::Files | QDir::Hidden), QStringList{"victim.txt"});
    QCOMPARE(DocumentFixture::read(f.env.programFolder() + "/Tidy/Presets/Sneaky"), preset);
}

TARNEL_TEST_MAIN(TestTidyScriptRun)
#include "tst_tidyscriptrun.moc"
