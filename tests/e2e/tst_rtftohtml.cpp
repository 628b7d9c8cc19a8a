// End to end on a real X server: Tools > Convert RTF to HTML opens RTF that pandoc wrote on Linux from real pages and inserts it into a page as HTML that keeps every word.
#include "document/codehighlight.h"
#include "document/frmdocument.h"
#include "document/statelabel.h"
#include "e2e/e2e_program.h"
#include "platform/rtfbox.h"
#include "support/needs.h"
#include "support/pagewords.h"
#include "support/scriptedprompts.h"
#include "support/testenv.h"
#include "support/whenmodal.h"
#include "web/frmrtf.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QMenu>
#include <QMenuBar>
#include <QProcess>
#include <QPushButton>
#include <QStandardPaths>
#include <QTest>

// Both tests let pandoc write the RTF, start the program on another page and queue a callback that
// works the modal dialog once the menu opens it. Afterwards they cut the inserted part out of the
// editor's text and require the rest to equal the original page, so an insertion that also changed
// or replaced something fails.
class TestRtfToHtml : public QObject
{
    Q_OBJECT
private slots:
    void insertPandocRtf();
    void everyWordOfARealPage();
};

// Triggers the dialog's open action directly and judges the HTML by a few markers, not word by
// word.
void TestRtfToHtml::insertPandocRtf()
{
    QCOMPARE(QGuiApplication::platformName(), QString("xcb"));
    const QString pandoc = QStandardPaths::findExecutable("pandoc");
    SKIP_WITHOUT_PACKAGE(!pandoc.isEmpty(), "pandoc");
    TestEnv env;
    ScriptedPrompts prompts;
    PlainStartSettings();
    SaveSetting("Editor", "TagCase", "1");

    const QString source = CopyDocPage(env, "tutorial/appetite.html", "in/appetite.html");
    QVERIFY(!source.isEmpty());
    const QString rtf = env.scratch() + "/appetite.rtf";
    QProcess run;
    // With -s pandoc writes a complete RTF document, header included, instead of a bare fragment.
    run.start(pandoc, {"-s", "-f", "html", "-t", "rtf", source, "-o", rtf});
    QVERIFY(run.waitForFinished(60000));
    QCOMPARE(run.exitCode(), 0);

    frmMain main;
    StartedPage page;
    QVERIFY(StartOnDocPage(env, main, "about.html", "site/about.html", page));
    frmDocument *doc = page.doc;
    // The HTML goes in at the caret, so this same offset is where the text is cut apart below.
    doc->rtfText->setSelStart(page.body);

    prompts.expectOpenFile(rtf);
    whenModalOpens<frmRTF>([](frmRTF *dlg) {
        dlg->mnuOpen->trigger();
        QVERIFY(dlg->Check1->isChecked());
        QVERIFY(dlg->RTF->isReadOnly());
        QVERIFY(dlg->RTF->toPlainText().contains("Whetting Your Appetite"));
        // A font name belongs to the RTF header's font table, so finding it here would mean the
        // header was read as text.
        QVERIFY(!dlg->RTF->toPlainText().contains("Helvetica"));
        QTest::mouseClick(dlg->Command1, Qt::LeftButton);
    }, true);
    QVERIFY(ClickMenuItem(main, "mnuTools", "mnuRTF2HTML"));
    QTRY_VERIFY(!QApplication::activeModalWidget());
    // A failed QVERIFY inside the callback leaves only the callback, so the failure has to be
    // picked up here to stop the test.
    if (QTest::currentTestFailed())
        return;

    const QString text = doc->rtfText->Text();
    // The growth in length is the length of the insertion: if 1000 characters became 1300 and the
    // caret was at 200, the insertion is the 300 characters from 200 to 499.
    const QString inserted = text.mid(page.body, text.size() - page.original.size());
    QCOMPARE(text.left(page.body) + text.mid(page.body + inserted.size()), page.original);
    QVERIFY(inserted.contains("Whetting Your Appetite"));
    QVERIFY(inserted.contains("<br>"));
    QVERIFY(inserted.contains("<b>"));
    // RTF control words begin with a backslash, so one in the HTML would be markup that leaked
    // through.
    QVERIFY(!inserted.contains("\\"));
    QVERIFY(!inserted.contains("Helvetica"));
    QVERIFY(doc->isModified());
    QVERIFY(prompts.allAnswered());
}

// In Split view, RTF that pandoc wrote from a real page with tables, lists
// and examples, opened through the window's own menu and inserted: the HTML
// shows every word pandoc reads in the RTF, in order, none glued.
void TestRtfToHtml::everyWordOfARealPage()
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

    const QString source = CopyDocPage(env, "library/string.html", "in/string.html");
    QVERIFY(!source.isEmpty());
    const QString rtf = env.scratch() + "/string.rtf";
    QVERIFY(PageWords::Run("pandoc", {"-s", "-f", "html", "-t", "rtf", source, "-o", rtf}));
    // \cell ends a table cell in RTF, so this makes sure the input really holds a table.
    QVERIFY(TestEnv::readFile(rtf).contains("\\cell"));

    frmMain main;
    StartedPage page;
    QVERIFY(StartOnDocPage(env, main, "about.html", "site/about.html", page));
    frmDocument *doc = page.doc;
    // Shows that the Mode setting, saved before the window was built, took effect.
    QCOMPARE(doc->Status->text(), QString("Split"));
    // Just past the first '>' at or after page.body: a '>' at 250 gives 251.
    const qsizetype at = page.original.indexOf(u'>', page.body) + 1;
    doc->rtfText->setSelStart(at);

    prompts.expectOpenFile(rtf);
    whenModalOpens<frmRTF>([](frmRTF *dlg) {
        // File > Open Document with the mouse, as a person would.
        QTest::qWait(200);
        QTest::mouseClick(dlg->menuBar, Qt::LeftButton, {},
                          dlg->menuBar->actionGeometry(dlg->mnuFile->menuAction()).center());
        // The menu has to be on screen before an entry in it can be clicked.
        QTRY_VERIFY(dlg->mnuFile->isVisible());
        QTest::qWait(200);
        QTest::mouseClick(dlg->mnuFile, Qt::LeftButton, {}, dlg->mnuFile->actionGeometry(dlg->mnuOpen).center());
        QTRY_VERIFY(dlg->Check1->isChecked());
        QVERIFY(dlg->RTF->toPlainText().contains("Common string operations"));
        QTest::qWait(250);
        QTest::mouseClick(dlg->Command1, Qt::LeftButton);
    }, true);
    QVERIFY(ClickMenuItem(main, "mnuTools", "mnuRTF2HTML"));
    QTRY_VERIFY_WITH_TIMEOUT(!QApplication::activeModalWidget(), 30000);
    if (QTest::currentTestFailed())
        return;
    QVERIFY(prompts.allAnswered());

    const QString text = doc->rtfText->Text();
    const QString inserted = text.mid(at, text.size() - page.original.size());
    QCOMPARE(text.left(at) + text.mid(at + inserted.size()), page.original);
    QVERIFY(doc->isModified());

    const QString htmlPath = env.scratch() + "/inserted.html";
    QFile out(htmlPath);
    QVERIFY(out.open(QIODevice::WriteOnly));
    out.write(inserted.toUtf8());
    out.close();
    const QString reading = env.scratch() + "/rtf.html";
    // Pandoc's own reading of the same RTF is the reference the inserted HTML is measured against.
    QVERIFY(PageWords::Run("pandoc", PageWords::PandocHtmlArguments(rtf, "rtf", reading)));
    // The order of the paths matters: at(0) is pandoc's reading, at(1) the inserted HTML.
    const std::optional<QList<QStringList>> shown = PageWords::HtmlShownWords({reading, htmlPath});
    QVERIFY(shown);
    const QStringList want = PageWords::LetterWords(shown->at(0).join(u' '));
    const QStringList have = PageWords::LetterWords(shown->at(1).join(u' '));
    // Keeps the comparison from passing emptily, as nothing can be missing from an empty list.
    QVERIFY(want.size() > 1000);
    QString context;
    const QString missing = PageWords::FirstMissingInOrder(want, have, &context, true);
    QVERIFY2(missing.isEmpty(), qPrintable(missing + " -- " + context));
    fMainForm = nullptr;
}

// The Q_OBJECT class is defined in a .cpp file, so its moc output is included after it.
TARNEL_QTEST_MAIN(TestRtfToHtml)
#include "tst_rtftohtml.moc"
