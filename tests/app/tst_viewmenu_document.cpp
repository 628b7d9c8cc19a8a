/*
 * Runs the View, Tools and Window menus against real documents in a main window supplied by
 * DocumentFixture. The tests trigger menu items or emit a menu's aboutToShow, then read the result
 * from the document's fields, the marks, the bars or the tab strip. The browser tests go further:
 * the document's text is written to a copy, its path is kept in Banen, and a FakeLauncher records
 * the program and address. The launcher has to be created before the browser item is triggered.
 * The design view loads in its own time, so tests that need its content wait for it.
 */
#include "app/viewmodemenu.h"
#include "document/designview.h"
#include "document/previewbrowser.h"
#include "document/tst_frmdocument_fixture.h"
#include "platform/intervaltimer.h"
#include "support/fakelauncher.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QListWidget>
#include <QMenu>
#include <QTabBar>
#include <QTest>
#include <QToolBar>

namespace {
// Milliseconds, as an upper limit for the design view. The waiting macros go on as soon as their
// condition holds, so only a failing run takes the full 30 seconds.
constexpr int kWait = 30000;
}

// The View, Tools and Window menus on real documents.
class TestViewMenuDocument : public QObject
{
    Q_OBJECT
private slots:
    void openingTheMenuMarksTheMode();
    void modeItemsSwitchTheView();
    void refreshBrowserArmsTheReload();
    void splitItemsSetTheOrientation();
    void browserOnTheSourceView();
    void browserOnTheDesignView();
    void browserWithoutPathShowsTheMessage();
    void browserWithACopyThatCannotBeWritten_data();
    void browserWithACopyThatCannotBeWritten();
    void firstBrowserWithoutChoiceUsesTheDesktop();
    void documentsFillTheTabsAndWindowMenu();
    void noDocumentStateAfterTheLastCloses();
    void documentBarShowsTabsAndKeepsTheWindowSize();

private:
    // Puts the marks into a known state that may disagree with the document's mode. setChecked
    // does not emit triggered, so the view is not switched by a command waiting for that signal.
    static void markOnly(frmMain *main, const QString &item)
    {
        for (const QString &i : ViewModeMenuItems())
            main->menuItem(i)->setChecked(i == item);
    }
    // Joins the names of the checked items, so comparing with a single name also proves that no
    // second item is marked. No mark at all gives an empty string.
    static QString marked(frmMain *main)
    {
        QString m;
        for (const QString &i : ViewModeMenuItems())
            if (main->menuItem(i)->isChecked())
                m += i;
        return m;
    }
};

void TestViewMenuDocument::openingTheMenuMarksTheMode()
{
    DocumentFixture f;
    frmDocument *doc = f.newDocument();
    // The document starts in HTML, so the Design mark set next is wrong on purpose and opening the
    // menu has to correct it.
    QCOMPARE(doc->Status->text(), QString("HTML"));
    markOnly(f.main.get(), "mnuDesignMode");
    emit f.main->menu("mnuView")->aboutToShow();
    QCOMPARE(marked(f.main.get()), QString("mnuHtmlMode"));
    // A passing "PreviewW" leaves the marks as they were.
    doc->Status->setText("PreviewW");
    markOnly(f.main.get(), "mnuSplitMode");
    emit f.main->menu("mnuView")->aboutToShow();
    QCOMPARE(marked(f.main.get()), QString("mnuSplitMode"));
}

void TestViewMenuDocument::modeItemsSwitchTheView()
{
    DocumentFixture f;
    frmDocument *doc = f.main->OpenFileInNewDocument(f.fixture("page.html"));
    f.main->show();
    doc->rtfText->setSelStart(20);
    f.main->menuItem("mnuDesignMode")->trigger();
    QCOMPARE(doc->Status->text(), QString("Design"));
    // The selection start set in the source view, 20, is carried into Sted on the switch to
    // Design.
    QCOMPARE(doc->Sted, qsizetype(20));
    // Each mode has its own bar: Picture1 for the source, Picture2 for Design and Picture3 for
    // Preview. Switching has to hide the old one as well as show the new one.
    QVERIFY(f.main->Picture1->isHidden());
    QVERIFY(!f.main->Picture2->isHidden());
    // The trigger returns before the design view has loaded, so the test waits here before it
    // leaves the mode again.
    QTRY_VERIFY_WITH_TIMEOUT(doc->Design->isReady(), kWait);
    f.main->menuItem("mnuHtmlMode")->trigger();
    QCOMPARE(doc->Status->text(), QString("HTML"));
    QVERIFY(!f.main->Picture1->isHidden());
    f.main->menuItem("mnuPreviewMode")->trigger();
    QCOMPARE(doc->Status->text(), QString("Preview"));
    QVERIFY(!f.main->Picture3->isHidden());
    emit f.main->menu("mnuView")->aboutToShow();
    QCOMPARE(marked(f.main.get()), QString("mnuPreviewMode"));
    // The preview bar's server button shows the address field and reloads.
    f.main->ToolbarButton("Toolbar3", 2)->trigger();
    // Button 2 shows the address field and button 1 hides it. Both leave the document in Preview,
    // so the reload must not end in another mode.
    QVERIFY(!f.main->Combo2->isHidden());
    QCOMPARE(doc->Status->text(), QString("Preview"));
    f.main->ToolbarButton("Toolbar3", 1)->trigger();
    QVERIFY(f.main->Combo2->isHidden());
    QCOMPARE(doc->Status->text(), QString("Preview"));
    // The two stepping operations.
    f.main->StepViewMode();
    // Preview steps to HTML, and the toggle then goes to Design and back. These are the same
    // answers that NextViewMode and DesignToggledMode give for those modes.
    QCOMPARE(doc->Status->text(), QString("HTML"));
    f.main->ToggleDesignMode();
    QCOMPARE(doc->Status->text(), QString("Design"));
    f.main->ToggleDesignMode();
    QCOMPARE(doc->Status->text(), QString("HTML"));
}

void TestViewMenuDocument::refreshBrowserArmsTheReload()
{
    DocumentFixture f;
    frmDocument *doc = f.newDocument();
    // Both flags are cleared first, so finding them set afterwards proves that the command did it.
    PreviewDirty = false;
    doc->KeyDone = false;
    f.main->menuItem("mnuViewRefresh")->trigger();
    QVERIFY(PreviewDirty);
    QVERIFY(doc->KeyDone);
    // The command arms the reload instead of doing it at once; what can be checked here is the
    // timer's interval of 50.
    QCOMPARE(doc->Refresher->Interval(), 50);
}

void TestViewMenuDocument::splitItemsSetTheOrientation()
{
    DocumentFixture f;
    frmDocument *doc = f.newDocument();
    f.main->menuItem("mnuSplitV")->trigger();
    // The document keeps the orientation as text, "1" for vertical and "0" for horizontal, and the
    // menu mark has to agree with it.
    QCOMPARE(doc->SplitHV->text(), QString("1"));
    QVERIFY(f.main->menuItem("mnuSplitV")->isChecked());
    f.main->menuItem("mnuSplitH")->trigger();
    QCOMPARE(doc->SplitHV->text(), QString("0"));
    QVERIFY(f.main->menuItem("mnuSplitH")->isChecked());
}

void TestViewMenuDocument::browserOnTheSourceView()
{
    DocumentFixture f;
    SaveSetting("Browser1", "Path", "/usr/bin/some-browser");
    frmDocument *doc = f.main->OpenFileInNewDocument(f.fixture("page.html", "My Pages/page.html"));
    // Changed in the editor and not saved. The copy read at the end has to hold this text, after a
    // UTF-8 byte order mark and a base tag, and not what page.html holds on disk.
    doc->rtfText->setText("<p>edited</p>");
    FakeLauncher launcher;
    // The caption "Opera" selects the address form with %20 for spaces, which the expected
    // argument below repeats.
    f.main->menuItem("mnuBrowser", 0)->setText("Opera");
    f.main->menuItem("mnuBrowser", 0)->trigger();
    QVERIFY(f.prompts.asked().isEmpty());
    // The copy lies in the program's own temporary folder, never beside the page.
    const QString copy = doc->Banen->text();
    // Banen holds the full path of the copy once the browser has been asked for.
    QVERIFY(copy.startsWith(f.env.programFolder() + "/Temp/Browser/"));
    QCOMPARE(QFileInfo(copy).fileName(), QString("page.html"));
    // The folder still holds just the page itself, so nothing was written next to it.
    QCOMPARE(QDir(f.env.scratch() + "/My Pages").entryList(QDir::Files), QStringList{"page.html"});
    QCOMPARE(launcher.calls.size(), 1);
    QCOMPARE(launcher.calls[0].program, QString("/usr/bin/some-browser"));
    QCOMPARE(launcher.calls[0].arguments,
             QStringList{"file://" + QString(copy).replace(' ', "%20")});
    // The page's folder is its base address, so its links and images still load.
    QCOMPARE(DocumentFixture::read(copy),
             QByteArray("\xEF\xBB\xBF<base href=\"file://") + f.env.scratch().toUtf8()
                 + "/My%20Pages/\"><p>edited</p>");
}

void TestViewMenuDocument::browserOnTheDesignView()
{
    DocumentFixture f;
    // Section Browser2 belongs to menu item 1, as the sections count from 1 and the items from 0.
    SaveSetting("Browser2", "Path", "/usr/bin/other");
    frmDocument *doc = f.main->OpenFileInNewDocument(f.fixture("page.html"));
    f.main->show();
    doc->rtfText->setText("<html><body><p>designed</p></body></html>");
    f.main->menuItem("mnuDesignMode")->trigger();
    QTRY_VERIFY_WITH_TIMEOUT(doc->Design->isReady(), kWait);
    // Being ready is not enough: the view's own HTML must already contain the text, or the copy
    // could be taken from a page still without it.
    QTRY_VERIFY_WITH_TIMEOUT(doc->Design->DocumentHTML().contains("designed"), kWait);
    FakeLauncher launcher;
    f.main->menuItem("mnuBrowser", 1)->trigger();
    const QString copy = doc->Banen->text();
    QCOMPARE(launcher.calls.size(), 1);
    // This item's caption is not "Opera", so the path goes into the address unchanged.
    QCOMPARE(launcher.calls[0].arguments, QStringList{"file://" + copy});
    // The design view's page is what the browser gets.
    QVERIFY(DocumentFixture::read(copy).contains("designed"));
    // As in the source view, no copy appears in the page's folder.
    QCOMPARE(QDir(f.env.scratch()).entryList(QDir::Files), QStringList{"page.html"});
    // The copy goes with the window.
    f.prompts.expectMessage(MsgResult::No, "Do you want save");
    // The text was edited, so closing asks whether to save. Answering No lets the window close,
    // and with it the copy has to disappear.
    QVERIFY(f.windowOf(doc)->close());
    QVERIFY(!QFileInfo::exists(copy));
}

void TestViewMenuDocument::browserWithoutPathShowsTheMessage()
{
    DocumentFixture f;
    f.main->OpenFileInNewDocument(f.fixture("page.html"));
    FakeLauncher launcher;
    launcher.succeed = false;
    f.prompts.expectMessage(MsgResult::Ok, "Can't execute file!");
    // Item 2 has no saved path. The launcher is still called once, with "No browser" as the
    // program, and its failure brings up the message.
    f.main->menuItem("mnuBrowser", 2)->trigger();
    QVERIFY(f.prompts.allAnswered());
    QCOMPARE(launcher.calls.size(), 1);
    QCOMPARE(launcher.calls[0].program, QString("No browser"));
}

void TestViewMenuDocument::browserWithACopyThatCannotBeWritten_data()
{
    QTest::addColumn<QString>("mode");
    QTest::newRow("split view") << "Split";
    QTest::newRow("source view") << "HTML";
}

void TestViewMenuDocument::browserWithACopyThatCannotBeWritten()
{
    QFETCH(QString, mode);
    // The document opens in the row's mode, so the failure is tested from both views that show the
    // source.
    DocumentFixture f(mode);
    SaveSetting("Browser1", "Path", "/usr/bin/some-browser");
    // A file of the person's where the old copy used to lie is never touched.
    const QString beside = f.env.scratch() + "/site/page_.html";
    const QString page = f.fixture("page.html", "site/page.html");
    {
        // The inner block closes the file at its end, so its text is on disk before the document
        // is opened.
        QFile foreign(beside);
        QVERIFY(foreign.open(QIODevice::WriteOnly));
        foreign.write("somebody else's page");
    }
    frmDocument *doc = f.main->OpenFileInNewDocument(page);
    QVERIFY(f.prompts.asked().isEmpty());
    // The program's temporary folder has no room for the copies: a file
    // stands where their folder would be.
    QDir().mkpath(f.env.programFolder() + "/Temp");
    {
        // Opening for writing creates an empty file of this name, which keeps a folder of the same
        // name from being made. The Temp folder above it has to exist first, because QFile does
        // not create folders.
        QFile blocker(f.env.programFolder() + "/Temp/Browser");
        QVERIFY(blocker.open(QIODevice::WriteOnly));
    }

    FakeLauncher launcher;
    // The second round makes sure that a failed attempt leaves nothing behind that would silence
    // the message or let the browser start the next time.
    for (int round = 0; round < 2; ++round) {
        // One message, naming the copy's folder, each time the browser is
        // asked for; no browser starts and nothing blames the browser's path.
        f.prompts.expectMessage(MsgResult::Ok, "could not be written");
        f.main->menuItem("mnuBrowser", 0)->trigger();
        QVERIFY(f.prompts.allAnswered());
        // asked() keeps the messages of both rounds, so the last one is the message of this round.
        QVERIFY(f.prompts.asked().last().text.contains(f.env.programFolder() + "/Temp/Browser"));
    }
    QVERIFY(launcher.calls.isEmpty());
    for (const auto &asked : f.prompts.asked())
        QVERIFY(!asked.text.contains("Can't execute file"));
    QCOMPARE(DocumentFixture::read(beside), QByteArray("somebody else's page"));
    // Banen stays empty when the copy fails, so it does not name a file that was never written.
    QVERIFY(doc->Banen->text().isEmpty());
}

void TestViewMenuDocument::firstBrowserWithoutChoiceUsesTheDesktop()
{
    DocumentFixture f;
    f.main->OpenFileInNewDocument(f.fixture("page.html"));
    FakeLauncher launcher;
    // No path is saved for Browser1, and item 0 then uses the desktop's opener without a message,
    // unlike the other browser items.
    f.main->menuItem("mnuBrowser", 0)->trigger();
    QCOMPARE(launcher.calls.size(), 1);
    QCOMPARE(launcher.calls[0].program, QString("xdg-open"));
    QCOMPARE(launcher.calls[0].arguments, QStringList{"file://" + f.main->ActiveForm()->Banen->text()});
    QVERIFY(f.prompts.asked().isEmpty());
}

void TestViewMenuDocument::documentsFillTheTabsAndWindowMenu()
{
    DocumentFixture f;
    f.main->show();
    // Both files are called index.html on purpose: the tabs show just the file name, so the two
    // documents can be told apart only by position and by the folder shown in the Window menu.
    frmDocument *a = f.main->OpenFileInNewDocument(f.fixture("page.html", "one/index.html"));
    frmDocument *b = f.main->OpenFileInNewDocument(f.fixture("page.html", "two/index.html"));
    QCOMPARE(f.main->TabStrip1->count(), 2);
    QCOMPARE(f.main->TabStrip1->tabText(0), QString("index.html"));
    QCOMPARE(f.main->TabStrip1->tabText(1), QString("index.html"));
    // The document opened last becomes the active one, and the tab strip and List9 both have to
    // follow.
    QCOMPARE(f.main->TabStrip1->currentIndex(), 1);
    QCOMPARE(f.main->List9->currentRow(), 1);
    // Emitting the tab's click signal stands for a mouse click. Tabs and List9 rows use the same
    // order, so index 0 is the first document and row 1 the second.
    emit f.main->TabStrip1->tabBarClicked(0);
    QCOMPARE(f.main->ActiveForm(), a);
    f.main->List9_Click(1);
    QCOMPARE(f.main->ActiveForm(), b);

    // The Window menu lists both windows below its items.
    QMenu *window = f.main->menu("mnuWindow");
    emit window->aboutToShow();
    QStringList listed;
    for (QAction *act : window->actions())
        if (act->text().contains("index.html"))
            listed << act->text();
    QCOMPARE(listed.size(), 2);
    QVERIFY(listed[0].endsWith("one/index.html"));
    // Opening the menu again does not list them twice.
    emit window->aboutToShow();
    int count = 0;
    // The comparison counts as 0 or 1, so the sum is the number of entries naming the file.
    for (QAction *act : window->actions())
        count += act->text().contains("index.html");
    QCOMPARE(count, 2);

    f.main->menuItem("mnuWindowNewWindow")->trigger();
    QCOMPARE(f.openCount(), 3);
    QCOMPARE(f.main->TabStrip1->count(), 3);
    // The new window has no file yet, so its tab shows a name beginning with "Document".
    QVERIFY(f.main->TabStrip1->tabText(2).startsWith("Document"));
}

void TestViewMenuDocument::noDocumentStateAfterTheLastCloses()
{
    DocumentFixture f;
    f.main->show();
    frmDocument *doc = f.newDocument();
    // Waited for rather than checked at once, because the panel for the empty state may change
    // only after pending events have run.
    QTRY_VERIFY(f.main->NoWindows->isHidden());
    QVERIFY(f.main->menuItem("mnuView")->isEnabled());
    QVERIFY(f.main->menuItem("mnuFileSave")->isEnabled());
    QVERIFY(f.windowOf(doc)->close());
    QTRY_VERIFY(!f.main->NoWindows->isHidden());
    QCOMPARE(f.main->TabStrip1->count(), 0);
    // Without a document the whole View menu goes grey, not just the items in it, and saving is
    // off as well.
    QVERIFY(!f.main->menuItem("mnuView")->isEnabled());
    QVERIFY(!f.main->menuItem("mnuFileSave")->isEnabled());
    QVERIFY(f.main->Picture1->isHidden());
    // Button 1 of the empty state's bar opens a document, which has to bring back the tab and the
    // View menu.
    f.main->ToolbarButton("NoWindows", 1)->trigger();
    QTRY_VERIFY(f.main->NoWindows->isHidden());
    QVERIFY(f.main->menuItem("mnuView")->isEnabled());
    QCOMPARE(f.main->TabStrip1->count(), 1);
}

void TestViewMenuDocument::documentBarShowsTabsAndKeepsTheWindowSize()
{
    DocumentFixture f;
    f.main->resize(1000, 700);
    f.main->show();
    // The strip's sizes are measured below, so the window has to be on screen and laid out first.
    QVERIFY(QTest::qWaitForWindowExposed(f.main.get()));
    f.newDocument();
    frmDocument *doc = f.newDocument();
    f.main->Timer3_Timer();
    f.main->menuItem("mnuTabs")->trigger();
    QTRY_COMPARE(f.main->TabStrip1->count(), 2);
    // Both tabs show at once, not just the scroll arrows.
    QTRY_VERIFY(f.main->TabStrip1->tabRect(1).bottom() < f.main->TabStrip1->height());
    // Taken after the tabs have settled, so a difference at the end can come only from the mode
    // changes in the loop.
    const QSize size = f.main->size();
    // Each change gets 30 ms of running events, so a layout change it causes is carried out before
    // the next one. Three rounds let a small growth per change add up.
    for (int i = 0; i < 3; ++i) {
        doc->Status->setText("Design");
        QTest::qWait(30);
        doc->Status->setText("HTML");
        QTest::qWait(30);
    }
    QCOMPARE(f.main->size(), size);
    QVERIFY(f.main->TabStrip1->tabRect(1).bottom() < f.main->TabStrip1->height());
}

TARNEL_TEST_MAIN(TestViewMenuDocument)
#include "tst_viewmenu_document.moc"
