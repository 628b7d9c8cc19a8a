// End to end on a real X server: File > Save Copy As a RTF File writes a real documentation page as RTF that unrtf and pandoc read back.
#include "document/codehighlight.h"
#include "document/frmdocument.h"
#include "document/statelabel.h"
#include "e2e/e2e_program.h"
#include "platform/windows1252.h"
#include "support/needs.h"
#include "support/pagewords.h"
#include "support/scriptedprompts.h"
#include "support/testenv.h"

#include <QApplication>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTest>

class TestSaveRtf : public QObject
{
    Q_OBJECT
private slots:
    void saveCopyOfPage();
    void pandocReadsThePagesText();
};

void TestSaveRtf::saveCopyOfPage()
{
    QCOMPARE(QGuiApplication::platformName(), QString("xcb"));
    const QString unrtf = QStandardPaths::findExecutable("unrtf");
    SKIP_WITHOUT_PACKAGE(!unrtf.isEmpty(), "unrtf");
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

// In Split view, a page full of character references and links saved as RTF
// through the menu: pandoc reads back every word pandoc reads in the page,
// in order, and no reference, head text or link address.
void TestSaveRtf::pandocReadsThePagesText()
{
    QCOMPARE(QGuiApplication::platformName(), QString("xcb"));
    SKIP_WITHOUT_PACKAGE(PageWords::HavePandoc(), "pandoc");
    SKIP_WITHOUT_PACKAGE(PageWords::HavePython(), "python3");
    TestEnv env;
    ScriptedPrompts prompts;
    PlainStartSettings();
    SaveSetting("Settings", "Mode", "Split");
    // Real pages are coloured whole, as the person would have them.
    SaveSetting("Settings", "LargeFile", "1000000");

    frmMain main;
    StartedPage page;
    QVERIFY(StartOnDocPage(env, main, "tutorial/introduction.html", "site/introduction.html", page));
    QCOMPARE(page.doc->Status->text(), QString("Split"));
    QVERIFY(page.original.contains("&gt;&gt;&gt;"));
    QVERIFY(page.original.contains("&#8212;"));
    QTest::qWait(300);
    const QString rtf = env.scratch() + "/out/introduction.rtf";
    QDir().mkpath(env.scratch() + "/out");
    prompts.expectSaveFile(rtf);
    QVERIFY(ClickMenuItem(main, "mnuFile", "mnuFileSaveAll"));
    QTRY_VERIFY(prompts.allAnswered());
    QTRY_VERIFY(QFile::exists(rtf));
    QVERIFY(prompts.messages().isEmpty());
    QCOMPARE(page.doc->rtfText->Text(), page.original);

    const QString pageFile = page.doc->Caption();
    const QString pageReading = env.scratch() + "/page.html";
    const QString rtfReading = env.scratch() + "/rtf.html";
    QVERIFY(PageWords::RunAll("pandoc", {PageWords::PandocHtmlArguments(pageFile, "html", pageReading),
                                         PageWords::PandocHtmlArguments(rtf, "rtf", rtfReading)}));
    const std::optional<QList<QStringList>> shown = PageWords::HtmlShownWords({pageReading, rtfReading});
    QVERIFY(shown);
    const QStringList want = PageWords::LetterWords(shown->at(0).join(u' '));
    const QStringList have = PageWords::LetterWords(shown->at(1).join(u' '));
    QVERIFY(want.size() > 1000);
    QString context;
    const QString missing = PageWords::FirstMissingInOrder(want, have, &context);
    QVERIFY2(missing.isEmpty(), qPrintable(missing + " -- " + context));

    const std::optional<QString> plain = PageWords::PandocPlain(rtf, "rtf");
    QVERIFY(plain);
    QVERIFY(plain->contains(">>> 17 / 3"));
    QVERIFY(!plain->contains(QRegularExpression("&(#[0-9]+|[A-Za-z]+);")));
    for (const char *notText : {"_static", "pygments", "DOCUMENTATION_OPTIONS", "interpreter.html", "https://"})
        QVERIFY2(!plain->contains(QLatin1String(notText)), notText);
    // Examples keep their lines; emphasis is italic.
    const QByteArray bytes = TestEnv::readFile(rtf);
    QVERIFY(bytes.contains("\\line "));
    QVERIFY(bytes.contains("\\i1"));
    fMainForm = nullptr;
}

TARNEL_QTEST_MAIN(TestSaveRtf)
#include "tst_savertf.moc"
