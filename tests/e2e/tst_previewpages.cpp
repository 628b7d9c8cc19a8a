// End to end on a real X server: the preview and the design view show a real page with its images and style sheets while nothing is ever written beside it; only View page in browser writes a copy, in the program's own temporary folder; copies an earlier run left are removed at start.
#include "document/codehighlight.h"
#include "document/designview.h"
#include "document/frmdocument.h"
#include "document/previewbrowser.h"
#include "document/statelabel.h"
#include "e2e/e2e_program.h"
#include "e2e/e2e_screen.h"
#include "platform/programfolder.h"
#include "support/fakelauncher.h"
#include "support/needs.h"
#include "support/scriptedprompts.h"
#include "support/testenv.h"

#include <QAction>
#include <QApplication>
#include <QDirIterator>
#include <QLockFile>
#include <QPlainTextEdit>
#include <QToolBar>
#include <QWebEnginePage>
#include <QWebEngineScript>
#include <QWebEngineView>
#include <memory>

namespace {

constexpr int kWait = 30000;

// Every file below folder, relative to it, sorted.
QStringList filesIn(const QString &folder)
{
    QStringList out;
    QDirIterator it(folder, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
    while (it.hasNext())
        out << QDir(folder).relativeFilePath(it.next());
    out.sort();
    return out;
}

// Copies a folder of python3-doc (relative to its html folder) into the scratch folder.
bool CopyDocFolder(const TestEnv &env, const QString &name)
{
    const QString from = QStringLiteral("/usr/share/doc/python3-doc/html/") + name;
    QDirIterator it(from, QDir::Files, QDirIterator::Subdirectories);
    bool any = false;
    while (it.hasNext()) {
        const QString file = it.next();
        const QString to = env.scratch() + QLatin1Char('/') + name + QLatin1Char('/') + QDir(from).relativeFilePath(file);
        QDir().mkpath(QFileInfo(to).absolutePath());
        // Symbolic links of the package (jquery) are followed: the copy holds the file.
        any = QFile::copy(QFileInfo(file).canonicalFilePath(), to) || any;
    }
    return any;
}

// What python3-doc's two style sheets (one addressed with a query, one
// importing others) do to the page in view: the sidebar's place and the
// colour of a keyword in code.
QString DocSheetsEffect(QWebEngineView *view)
{
    return RunInPage(view, "(function () {"
                           " var side = document.querySelector('div.sphinxsidebar'), code = document.querySelector('.highlight .k');"
                           " return (side ? getComputedStyle(side).position : 'no sidebar') + ' '"
                           " + (code ? getComputedStyle(code).color : 'no code'); })()")
        .toString();
}
const QString kDocSheetsApplied = QStringLiteral("sticky rgb(0, 128, 0)");

// Whether the picture of the logging HOWTO shows in view.
bool DocPictureShows(QWebEngineView *view)
{
    return RunInPage(view, "(function(){var i=document.querySelector('img[src$=\"logging_flow.png\"]');"
                           "return !!i && i.complete && i.naturalWidth > 0;})()")
        .toBool();
}

// Whether the screen shows a keyword in the page's code in the green
// python3-doc's style sheets give it.
bool DocKeywordShowsGreen(const QWidget *pane, QWebEngineView *view)
{
    const QRect box = BoxOf(view, ".highlight .k");
    return !box.isEmpty() && PixelsOf(OnScreen(pane), box, QColor(0, 128, 0), 40) >= 5;
}

// The answer of a script run among the page's own scripts.
QVariant RunAmongPageScripts(QWebEngineView *view, const QString &script)
{
    auto answer = std::make_shared<QVariant>();
    auto done = std::make_shared<bool>(false);
    view->page()->runJavaScript(script, QWebEngineScript::MainWorld, [answer, done](const QVariant &v) {
        *answer = v;
        *done = true;
    });
    (void)QTest::qWaitFor([done] { return *done; }, kWait);
    return *answer;
}

void ClickToolbarButton(frmDocument *doc, int index)
{
    QAction *a = doc->Toolbar1->actions().at(index - 1);
    QTest::mouseClick(doc->Toolbar1->widgetForAction(a), Qt::LeftButton);
}

} // namespace

class TestPreviewPages : public QObject
{
    Q_OBJECT
private slots:
    void realPageShowsWithItsFilesAndNothingBesideIt();
    void installedPageShowsThroughItsFolderLink();
    void phpSourceIsNeverWrittenBesideThePage();
    void copiesOfAnEarlierRunAreRemovedAtStart();
};

void TestPreviewPages::realPageShowsWithItsFilesAndNothingBesideIt()
{
    QCOMPARE(QGuiApplication::platformName(), QString("xcb"));
    TestEnv env;
    ScriptedPrompts prompts;
    PlainStartSettings();
    SaveSetting("Settings", "Bigfile", "False"); // the too-large-to-colour notice is told elsewhere
    SaveSetting("Settings", "Mode", "Split");
    SaveSetting("Auto", "Refresh", "1");
    SaveSetting("Auto", "RefreshNumber", "300");
    const QString page = CopyDocPage(env, "howto/logging.html", "howto/logging.html");
    SKIP_WITHOUT_PACKAGE(Needs::pythonDocs(), "python3-doc");
    QVERIFY(!page.isEmpty());
    QVERIFY(CopyDocFolder(env, "_static"));
    QVERIFY(CopyDocFolder(env, "_images"));
    const QStringList before = filesIn(env.scratch());
    frmMain main;
    QVERIFY(StartOnPage(main, page));
    // Room for the page to show what the test compares on the screen.
    main.resize(1400, 1000);
    frmDocument *doc = main.ActiveForm();
    QVERIFY(doc);
    QCOMPARE(doc->Status->text(), QString("Split"));
    QTRY_VERIFY_WITH_TIMEOUT(doc->WebBrowser1->loadCount() > 0, kWait);

    // A word typed into the title, at a person's pace.
    const qsizetype at = doc->rtfText->Text().indexOf("Logging HOWTO<a");
    QVERIFY(at > 0);
    doc->rtfText->setSelStart(at);
    main.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&main, kEventWait));
    doc->rtfText->SetFocus();
    QPlainTextEdit *rich = doc->rtfText->richControl();
    QTRY_VERIFY_WITH_TIMEOUT(rich->hasFocus(), kEventWait);
    const int loads = doc->WebBrowser1->loadCount();
    TypeSlowly(rich, "Typed ", 150);
    QVERIFY(doc->isModified());
    QTRY_VERIFY_WITH_TIMEOUT(doc->WebBrowser1->loadCount() > loads, kWait);
    QWebEngineView *view = doc->WebBrowser1->view();
    QVERIFY(view);
    QTRY_VERIFY_WITH_TIMEOUT(RunInPage(view, "document.querySelector('h1').textContent").toString().startsWith("Typed Logging HOWTO"),
                             kWait);
    // The picture beside the page and its style sheets (one addressed with a
    // query, as the package writes it) load as from the page's own folder.
    QTRY_VERIFY_WITH_TIMEOUT(DocPictureShows(view), kWait);
    // (Their rules are another origin's: what they do shows.)
    QTRY_COMPARE_WITH_TIMEOUT(DocSheetsEffect(view), kDocSheetsApplied, kWait);
    // Its scripts run, jQuery's included (the copy holds the file).
    QTRY_VERIFY_WITH_TIMEOUT(RunInPage(view, "!!document.getElementById('sidebarbutton')").toBool(), kWait);
    // On the screen: the title as typed, the picture, the keyword's colour.
    VERIFY_SCREEN_WITHIN(ShowsAsItsCopy(doc->WebBrowser1, view, "h1"), kWait);
    VERIFY_SCREEN_WITHIN(ShowsPicture(doc->WebBrowser1, view, "img[src$=\"logging_flow.png\"]",
                                      env.scratch() + "/_images/logging_flow.png"),
                         kWait);
    VERIFY_SCREEN_WITHIN(DocKeywordShowsGreen(doc->WebBrowser1, view), kWait);
    QCOMPARE(filesIn(env.scratch()), before);

    // Preview, design view and back: still nothing beside the page.
    ClickToolbarButton(doc, 3);
    QCOMPARE(doc->Status->text(), QString("Preview"));
    QTRY_VERIFY_WITH_TIMEOUT(doc->WebBrowser1->view()
                                 && RunInPage(doc->WebBrowser1->view(), "document.querySelector('h1').textContent")
                                        .toString()
                                        .startsWith("Typed Logging HOWTO"),
                             kWait);
    ClickToolbarButton(doc, 4);
    QCOMPARE(doc->Status->text(), QString("Design"));
    QTRY_VERIFY_WITH_TIMEOUT(doc->Design->isReady(), kWait);
    // The design view finds the picture beside the page too.
    QTRY_VERIFY_WITH_TIMEOUT(DocPictureShows(doc->Design->view()), kWait);
    QCOMPARE(filesIn(env.scratch()), before);
    ClickToolbarButton(doc, 1);
    QCOMPARE(doc->Status->text(), QString("Split"));
    QCOMPARE(filesIn(env.scratch()), before);

    // Closing without saving leaves the folder as it was.
    prompts.expectMessage(MsgResult::No, "Do you want save");
    QVERIFY(qobject_cast<QWidget *>(doc->parent())->close());
    QTRY_VERIFY(prompts.allAnswered());
    QCOMPARE(filesIn(env.scratch()), before);
    fMainForm = nullptr;
}

void TestPreviewPages::installedPageShowsThroughItsFolderLink()
{
    QCOMPARE(QGuiApplication::platformName(), QString("xcb"));
    // Debian's python3-doc as installed: its html folder is a link, its
    // jQuery and underscore.js are links out of it to the system's copies.
    const QString page = "/usr/share/doc/python3-doc/html/howto/logging.html";
    SKIP_WITHOUT_PACKAGE(Needs::pythonDocs(), "python3-doc");
    QVERIFY(QFileInfo::exists(page));
    TestEnv env;
    ScriptedPrompts prompts;
    PlainStartSettings();
    SaveSetting("Settings", "Bigfile", "False"); // the too-large-to-colour notice is told elsewhere
    SaveSetting("Settings", "Mode", "Split");
    frmMain main;
    QVERIFY(StartOnPage(main, page));
    main.resize(1400, 1000);
    frmDocument *doc = main.ActiveForm();
    QVERIFY(doc);
    QCOMPARE(doc->Status->text(), QString("Split"));
    QTRY_VERIFY_WITH_TIMEOUT(doc->WebBrowser1->view() && doc->WebBrowser1->loadCount() > 0, kWait);
    QWebEngineView *view = doc->WebBrowser1->view();
    // Style sheets (through "../" and the folder link), the picture and the
    // package's own scripts ...
    QTRY_COMPARE_WITH_TIMEOUT(DocSheetsEffect(view), kDocSheetsApplied, kWait);
    QTRY_VERIFY_WITH_TIMEOUT(DocPictureShows(view), kWait);
    // ... show on the screen ...
    VERIFY_SCREEN_WITHIN(ShowsPicture(doc->WebBrowser1, view, "img[src$=\"logging_flow.png\"]",
                                      "/usr/share/doc/python3-doc/html/_images/logging_flow.png"),
                         kWait);
    VERIFY_SCREEN_WITHIN(DocKeywordShowsGreen(doc->WebBrowser1, view), kWait);
    QTRY_VERIFY_WITH_TIMEOUT(RunAmongPageScripts(view, "typeof DOCUMENTATION_OPTIONS === 'object'"
                                                       " && typeof Documentation === 'object'").toBool(),
                             kWait);
    // ... but not the scripts its links take from outside its folders.
    QCOMPARE(RunAmongPageScripts(view, "typeof jQuery + ' ' + typeof (window._ && window._.VERSION)").toString(),
             QString("undefined undefined"));

    ClickToolbarButton(doc, 4);
    QCOMPARE(doc->Status->text(), QString("Design"));
    QTRY_VERIFY_WITH_TIMEOUT(doc->Design->isReady(), kWait);
    QTRY_COMPARE_WITH_TIMEOUT(DocSheetsEffect(doc->Design->view()), kDocSheetsApplied, kWait);
    QTRY_VERIFY_WITH_TIMEOUT(DocPictureShows(doc->Design->view()), kWait);
    ClickToolbarButton(doc, 1);
    QCOMPARE(doc->Status->text(), QString("Split"));
    fMainForm = nullptr;
}

void TestPreviewPages::phpSourceIsNeverWrittenBesideThePage()
{
    QCOMPARE(QGuiApplication::platformName(), QString("xcb"));
    TestEnv env;
    ScriptedPrompts prompts;
    PlainStartSettings();
    SaveSetting("Settings", "Bigfile", "False"); // the too-large-to-colour notice is told elsewhere
    SaveSetting("Settings", "Mode", "Split");
    SaveSetting("Auto", "Refresh", "1");
    SaveSetting("Auto", "RefreshNumber", "300");
    SaveSetting("Browser1", "Path", "/usr/bin/some-browser");
    const QString page = env.writeFile("shop/shop.php", "<html><head><title>Shop</title></head><body>\n"
                                                        "<?php $secret = 'pass-word'; echo 'Hello'; ?>\n"
                                                        "<p>Prices</p></body></html>\n");
    frmMain main;
    QVERIFY(StartOnPage(main, page));
    frmDocument *doc = main.ActiveForm();
    QVERIFY(doc);
    QCOMPARE(doc->Status->text(), QString("Split"));
    QTRY_VERIFY_WITH_TIMEOUT(doc->WebBrowser1->loadCount() > 0, kWait);
    doc->rtfText->setSelStart(doc->rtfText->Text().indexOf("Prices"));
    doc->rtfText->SetFocus();
    QTRY_VERIFY_WITH_TIMEOUT(doc->rtfText->richControl()->hasFocus(), kEventWait);
    const int loads = doc->WebBrowser1->loadCount();
    TypeSlowly(doc->rtfText->richControl(), "New ", 150);
    QTRY_VERIFY_WITH_TIMEOUT(doc->WebBrowser1->loadCount() > loads, kWait);
    // The preview shows the page as HTML.
    QTRY_COMPARE_WITH_TIMEOUT(RunInPage(doc->WebBrowser1->view(), "document.title").toString(), QString("Shop"), kWait);
    QCOMPARE(filesIn(env.scratch() + "/shop"), QStringList{"shop.php"});

    ClickToolbarButton(doc, 4);
    QTRY_VERIFY_WITH_TIMEOUT(doc->Design->isReady(), kWait);
    QCOMPARE(filesIn(env.scratch() + "/shop"), QStringList{"shop.php"});

    // View page in browser: the copy goes to the program's own temporary
    // folder, with the page's folder as its base address.
    FakeLauncher launcher;
    main.menuItem("mnuBrowser", 0)->trigger();
    QCOMPARE(launcher.calls.size(), 1);
    const QString copy = doc->Banen->text();
    QVERIFY(copy.startsWith(ProgramFolder::resolve("Temp") + "/Browser/"));
    const QByteArray written = TestEnv::readFile(copy);
    QVERIFY(written.contains("<base href=\"file://" + env.scratch().toUtf8() + "/shop/\">"));
    QVERIFY(written.contains("pass-word"));
    QCOMPARE(filesIn(env.scratch() + "/shop"), QStringList{"shop.php"});
    // The file on disk is still the person's, unsaved edits and all.
    QVERIFY(!TestEnv::readFile(page).contains("New "));

    prompts.expectMessage(MsgResult::No, "Do you want save");
    QVERIFY(qobject_cast<QWidget *>(doc->parent())->close());
    QTRY_VERIFY(prompts.allAnswered());
    QCOMPARE(filesIn(env.scratch() + "/shop"), QStringList{"shop.php"});
    fMainForm = nullptr;
}

void TestPreviewPages::copiesOfAnEarlierRunAreRemovedAtStart()
{
    QCOMPARE(QGuiApplication::platformName(), QString("xcb"));
    TestEnv env;
    ScriptedPrompts prompts;
    PlainStartSettings();
    SaveSetting("Settings", "Bigfile", "False"); // the too-large-to-colour notice is told elsewhere
    // A run that ended abnormally left its copy and its lock (its process is gone).
    const QString folder = ProgramFolder::resolve("Temp") + "/Browser";
    const QString left = folder + "/run-4000000-0/1/page.html";
    QDir().mkpath(QFileInfo(left).absolutePath());
    {
        QFile copy(left);
        QVERIFY(copy.open(QIODevice::WriteOnly));
        copy.write("<p>old</p>");
        QFile lock(folder + "/run-4000000-0.lock");
        QVERIFY(lock.open(QIODevice::WriteOnly));
        lock.write("4000000\ntarnel\n" + QSysInfo::machineHostName().toUtf8() + "\n");
    }
    const QString page = CopyDocPage(env, "tutorial/appetite.html", "site/appetite.html");
    SKIP_WITHOUT_PACKAGE(Needs::pythonDocs(), "python3-doc");
    QVERIFY(!page.isEmpty());
    frmMain main;
    QVERIFY(StartOnPage(main, page));
    QVERIFY(!QFileInfo::exists(left));
    QVERIFY(!QFileInfo::exists(folder + "/run-4000000-0"));
    QVERIFY(!QFileInfo::exists(folder + "/run-4000000-0.lock"));
    fMainForm = nullptr;
}

TARNEL_TEST_MAIN(TestPreviewPages)
#include "tst_previewpages.moc"
