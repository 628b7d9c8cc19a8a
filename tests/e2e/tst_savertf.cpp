// End to end on a real X server: File > Save Copy As a RTF File writes a real documentation page as RTF that unrtf reads back.
#include "document/codehighlight.h"
#include "document/frmdocument.h"
#include "e2e/e2e_program.h"
#include "platform/windows1252.h"
#include "support/scriptedprompts.h"
#include "support/testenv.h"

#include <QApplication>
#include <QProcess>
#include <QStandardPaths>
#include <QTest>

class TestSaveRtf : public QObject
{
    Q_OBJECT
private slots:
    void saveCopyOfPage();
};

void TestSaveRtf::saveCopyOfPage()
{
    QCOMPARE(QGuiApplication::platformName(), QString("xcb"));
    const QString unrtf = QStandardPaths::findExecutable("unrtf");
    if (unrtf.isEmpty())
        QSKIP("needs unrtf");
    TestEnv env;
    ScriptedPrompts prompts;
    PlainStartSettings();

    frmMain main;
    StartedPage page;
    QVERIFY(StartOnDocPage(env, main, "download.html", "site/download.html", page));
    const QString rtf = env.scratch() + "/out/download.rtf";
    QDir().mkpath(env.scratch() + "/out");
    prompts.expectSaveFile(rtf);
    QVERIFY(ClickMenuItem(main, "mnuFile", "mnuFileSaveAll"));
    QTRY_VERIFY(prompts.allAnswered());
    QTRY_VERIFY(QFile::exists(rtf));
    QVERIFY(prompts.messages().isEmpty());
    // A copy: the page keeps its own file, text and state.
    QCOMPARE(page.doc->rtfText->Text(), page.original);
    QVERIFY(page.doc->Caption().endsWith("download.html"));

    QProcess run;
    run.start(unrtf, {"--text", rtf});
    QVERIFY(run.waitForFinished(60000));
    QCOMPARE(run.exitCode(), 0);
    const QString text = Windows1252::decode(run.readAllStandardOutput());
    QVERIFY(text.contains("Download Python 3.11.2 Documentation"));
    QVERIFY(text.contains("PDF (A4 paper size)"));
}

QTEST_MAIN(TestSaveRtf)
#include "tst_savertf.moc"
