// The Global Search and Replace window driven through its controls, with scripted prompts.
#include "commands/globalsearchpicture.h"
#include "commands/globalsearchwindow.h"
#include "commands/tst_globalsearch_fixture.h"
#include "document/tst_frmdocument_fixture.h"
#include "platform/intervaltimer.h"
#include "support/whenmodal.h"

#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

// Each test builds a DocumentFixture, opens the window on its main window and works the controls
// or calls the window's slots directly. Results are read back from the report list, the scripted
// prompts and the files on disk. An expected prompt has to be scripted before the action that
// raises it, because a run asks its questions and finishes before the click returns. The helpers
// below open the window, fill its boxes and collect the report rows.
class TestGlobalSearchWindow : public QObject
{
    Q_OBJECT
private slots:
    void initialState();
    void replaceFollowsSearchBox();
    // Qt Test pairs this with run() by name: it builds the table first, then calls run() once for
    // each row.
    void run_data();
    void run();
    void failedFileIsReported();
    void runBlocksReplaceAndClose();
    void browseFolder();
    void reportToggle();
    void escapeAndEnter();
    void openedFromEditMenu();
};

namespace {

// The window is shown without blocking, so the test can go on driving it. The caller ends its
// life, either with delete or by closing it.
frmGlobalSearch *open(DocumentFixture &fx)
{
    auto *dlg = new frmGlobalSearch(fx.main.get());
    dlg->show();
    return dlg;
}

// An empty pattern leaves Combo1 on its current entry, which is "*.*" in a freshly opened window.
void fill(frmGlobalSearch *dlg, const QString &search, const QString &replacement, const QString &folder,
          const QString &pattern = QString())
{
    dlg->txtContaining->setPlainText(search);
    dlg->txtREplace->setPlainText(replacement);
    dlg->txtFolder->setText(folder);
    if (!pattern.isEmpty())
        dlg->Combo1->setCurrentText(pattern);
    // The tick is made by hand so that the Replace button follows the new search text at once,
    // without waiting for the 50 ms timer.
    dlg->Timer1_Timer();
}

// Rows come back from top to bottom with blank ones included, so a comparison checks their order
// as well as their text.
QStringList reportOf(const frmGlobalSearch *dlg)
{
    QStringList lines;
    for (int i = 0; i < dlg->List1->count(); ++i)
        lines << dlg->List1->item(i)->text();
    return lines;
}

} // namespace

void TestGlobalSearchWindow::initialState()
{
    DocumentFixture fx;
    frmGlobalSearch *dlg = open(fx);
    QCOMPARE(dlg->windowTitle(), QString("Global Search and Replace"));
    QVERIFY(dlg->txtContaining->toPlainText().isEmpty());
    QVERIFY(dlg->txtREplace->toPlainText().isEmpty());
    QVERIFY(dlg->txtFolder->text().isEmpty());
    QStringList items;
    for (int i = 0; i < dlg->Combo1->count(); ++i)
        items << dlg->Combo1->itemText(i);
    QCOMPARE(items, QStringList({"*.*", "*.asp", "*.css", "*.htm", "*.html", "*.shtml", "*.txt"}));
    QCOMPARE(dlg->Combo1->currentText(), QString("*.*"));
    QVERIFY(dlg->Combo1->isEditable());
    QVERIFY(!dlg->cmdStart->isEnabled());
    QCOMPARE(dlg->cmdStart->text(), QString("&Replace"));
    QCOMPARE(dlg->Command1->text(), QString("&Close"));
    QCOMPARE(dlg->Timer1->Interval(), 50);
    // The folder box and the progress bar take turns being visible, as do Image3 and Image4. These
    // checks need the window to be shown, since isVisible() is false for children of a hidden
    // window.
    QVERIFY(dlg->txtFolder->isVisible());
    QVERIFY(!dlg->prg->isVisible());
    QVERIFY(!dlg->List1->isVisible());
    QVERIFY(dlg->Image3->isVisible());
    QVERIFY(!dlg->Image4->isVisible());
    QCOMPARE(dlg->Image1->toolTip(), QString("Browse Folders"));
    QCOMPARE(dlg->Image3->toolTip(), QString("View Report"));
    QCOMPARE(dlg->Image4->toolTip(), QString("Hide report"));
    delete dlg;
}

void TestGlobalSearchWindow::replaceFollowsSearchBox()
{
    DocumentFixture fx;
    frmGlobalSearch *dlg = open(fx);
    QTest::keyClicks(dlg->txtContaining, "a");
    // The button changes on a timer tick rather than on the keystroke, so the check has to keep
    // the event loop turning until it holds.
    QTRY_VERIFY(dlg->cmdStart->isEnabled());
    dlg->txtContaining->clear();
    QTRY_VERIFY(!dlg->cmdStart->isEnabled());
    // With the button off nothing runs, whatever is in the other boxes.
    QTemporaryDir dir;
    WriteFixture(dir, "a.html", "x\n");
    dlg->txtFolder->setText(dir.path());
    // The slot is called directly because a mouse click on a disabled button would never reach it;
    // this way the slot's own refusal is tested.
    dlg->cmdStart_Click();
    QVERIFY(reportOf(dlg).isEmpty());
    QVERIFY(fx.prompts.asked().isEmpty());
    delete dlg;
}

void TestGlobalSearchWindow::run_data()
{
    QTest::addColumn<QString>("search");
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<bool>("slash");
    // Counts files, not hits or report rows: the first row of the table has three report lines but
    // only 2 files.
    QTest::addColumn<int>("found");
    QTest::addColumn<QStringList>("changed");

    QTest::newRow("two pages")
        << "TITLE" << "*.html" << false << 2
        << QStringList({"In file: 'a.html', In line: '2',  Was 'TITLE', Now 'Name'",
                        "In file: 'a.html', In line: '4',  Was 'TITLE', Now 'Name'",
                        "In file: 'b.html', In line: '1',  Was 'TITLE', Now 'Name'"});
    // "b.*" is not among the listed patterns, so this also covers typing into the editable box. It
    // leaves a.html out, hence 1 file.
    QTest::newRow("folder with its slash, typed pattern")
        << "title" << "b.*" << true << 1
        << QStringList({"In file: 'b.html', In line: '1',  Was 'title', Now 'Name'"});
    QTest::newRow("nothing found") << "absent" << "*.*" << false << 0 << QStringList{};
    // No fixture has "title" followed by a line break and "x". The closing message must still
    // repeat the search text with its break and report 0 files.
    QTest::newRow("line break in the search") << "title\nx" << "*.*" << false << 0 << QStringList{};
}

void TestGlobalSearchWindow::run()
{
    QFETCH(QString, search);
    QFETCH(QString, pattern);
    QFETCH(bool, slash);
    QFETCH(int, found);
    QFETCH(QStringList, changed);

    DocumentFixture fx;
    QTemporaryDir dir;
    // This file has CRLF line ends and the next has no line end at all. Both must survive a
    // replacement byte for byte.
    const QByteArray a("<html>\r\n<title>x</title>\r\n<body>\r\n<h1>Title</h1>\r\n</body>\r\n");
    const QByteArray b("<title>b</title>");
    WriteFixture(dir, "a.html", a);
    WriteFixture(dir, "b.html", b);
    WriteFixture(dir, "c.css", "title {}\n");
    const QString folder = dir.path() + (slash ? "/" : "");

    frmGlobalSearch *dlg = open(fx);
    fill(dlg, search, "Name", folder, pattern);
    QVERIFY(dlg->cmdStart->isEnabled());
    fx.prompts.expectMessage(MsgResult::Ok, search + " replaced in " + QString::number(found) + " files ");
    QTest::mouseClick(dlg->cmdStart, Qt::LeftButton);
    QVERIFY(fx.prompts.allAnswered());
    // Comparing the whole list also proves that no second message was shown.
    QCOMPARE(fx.prompts.messages(), QStringList{search + " replaced in " + QString::number(found) + " files "});

    // The heading repeats the folder exactly as entered, with its trailing slash if there was one,
    // followed by a blank row.
    const QStringList expected = QStringList{"Searching through " + folder, ""} + changed
        + QStringList{"---------", "Text in " + QString::number(found) + " files"};
    QCOMPARE(reportOf(dlg), expected);
    QCOMPARE(dlg->prg->value(), 0);
    QVERIFY(dlg->txtFolder->isVisible());
    QVERIFY(!dlg->prg->isVisible());
    QVERIFY(dlg->cmdStart->isEnabled());
    QVERIFY(dlg->Command1->isEnabled());
    // The css file never matches these patterns, whatever it holds.
    QCOMPARE(TestEnv::readFile(dir.filePath("c.css")), QByteArray("title {}\n"));
    if (found == 2) {
        // "title" and "Title" both become "Name": the replacement goes in as typed and does not
        // copy the case of the hit.
        QCOMPARE(TestEnv::readFile(dir.filePath("a.html")),
                 QByteArray("<html>\r\n<Name>x</Name>\r\n<body>\r\n<h1>Name</h1>\r\n</body>\r\n"));
        QCOMPARE(TestEnv::readFile(dir.filePath("b.html")), QByteArray("<Name>b</Name>"));
    } else if (found == 0) {
        QCOMPARE(TestEnv::readFile(dir.filePath("a.html")), a);
        QCOMPARE(TestEnv::readFile(dir.filePath("b.html")), b);
    }
    delete dlg;
}

void TestGlobalSearchWindow::failedFileIsReported()
{
    // A Windows-1252 text file cannot take the arrow: that file fails with
    // the real cause (not a read-only file), is left as it was, still counts
    // as holding the text, but not as replaced in.
    DocumentFixture fx;
    QTemporaryDir dir;
    // The byte E9 followed by a line break is not valid UTF-8, so the file cannot pass for UTF-8,
    // where the arrow would have a place.
    const QByteArray notes("old caf\xE9\n");
    WriteFixture(dir, "notes.txt", notes);
    WriteFixture(dir, "page.html", "old\n");
    frmGlobalSearch *dlg = open(fx);
    fill(dlg, "old", QString::fromUtf8("→"), dir.path());
    const QString failure = "Tarnel can't edit the file 'notes.txt': The file's encoding has no place for a "
                            "character of the replacement.";
    // Order matters here: the failure is announced during the run and the summary comes after it.
    // The summary counts 1 file while the report's last row counts 2.
    fx.prompts.expectMessage(MsgResult::Ok, failure);
    fx.prompts.expectMessage(MsgResult::Ok, "old replaced in 1 files ");
    dlg->cmdStart_Click();
    QVERIFY(fx.prompts.allAnswered());
    QCOMPARE(fx.prompts.messages().first(), failure);
    QCOMPARE(reportOf(dlg), QStringList({"Searching through " + dir.path(), "", "Error: " + failure,
                                         QString::fromUtf8("In file: 'page.html', In line: '1',  Was 'old', Now '→'"),
                                         "---------", "Text in 2 files"}));
    QCOMPARE(TestEnv::readFile(dir.filePath("notes.txt")), notes);
    // Hidden files are listed too, so a temporary or backup file left behind by the failed write
    // would show up.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList({"notes.txt", "page.html"}));
    delete dlg;
}

void TestGlobalSearchWindow::runBlocksReplaceAndClose()
{
    DocumentFixture fx;
    QTemporaryDir dir;
    WriteFixture(dir, "a.html", "old\n");
    WriteFixture(dir, "b.html", "old\n");
    // The QPointer turns null when the window is destroyed, which the last check of this test
    // waits for.
    QPointer<frmGlobalSearch> dlg = open(fx);
    fill(dlg, "old", "new", dir.path());

    // Runs inside the first pump of the run.
    bool checked = false;
    // A zero timer fires only when events are processed, so this body runs only if the run itself
    // lets events through.
    QTimer::singleShot(0, dlg, [&] {
        // Set first, because a failing QVERIFY leaves just the lambda; the flag then still tells
        // that the body was reached.
        checked = true;
        QVERIFY(dlg->running());
        // The search box is filled, so an ordinary tick would enable the button; during a run it
        // must stay off.
        dlg->Timer1_Timer();
        QVERIFY(!dlg->cmdStart->isEnabled());
        QVERIFY(!dlg->Command1->isEnabled());
        QVERIFY(dlg->prg->isVisible());
        QVERIFY(!dlg->txtFolder->isVisible());
        QVERIFY(!dlg->close());
        QTest::keyClick(dlg, Qt::Key_Escape);
        QVERIFY(dlg->isVisible());
        // A second click while the first run lasts starts nothing.
        dlg->cmdStart_Click();
    });
    fx.prompts.expectMessage(MsgResult::Ok, "old replaced in 2 files ");
    dlg->cmdStart_Click();
    QVERIFY(checked);
    QVERIFY(fx.prompts.allAnswered());
    // Each run writes one heading, so a count of 1 shows that the nested click added no second
    // run.
    QCOMPARE(reportOf(dlg).count("Searching through " + dir.path()), 1);
    QVERIFY(!dlg->running());
    QVERIFY(dlg->Command1->isEnabled());
    QTest::mouseClick(dlg->Command1, Qt::LeftButton);
    QTRY_VERIFY(!dlg);
}

void TestGlobalSearchWindow::browseFolder()
{
    DocumentFixture fx;
    frmGlobalSearch *dlg = open(fx);
    dlg->txtFolder->setText("/kept");

    // Press and release open the dialog once; cancelling keeps the text.
    fx.prompts.expectFolder(std::nullopt);
    QTest::mousePress(dlg->Image1, Qt::RightButton);
    QVERIFY(!dlg->Image1->isVisible());
    QVERIFY(dlg->Image2->isVisible());
    // The release is sent to both pictures, since the press swapped one for the other. Together
    // they must open a single folder dialog.
    QTest::mouseRelease(dlg->Image1, Qt::RightButton);
    QTest::mouseRelease(dlg->Image2, Qt::RightButton);
    QVERIFY(dlg->Image1->isVisible());
    QCOMPARE(fx.prompts.asked().size(), 1);
    QCOMPARE(fx.prompts.asked().first().text, QString("Select folder:"));
    QCOMPARE(dlg->txtFolder->text(), QString("/kept"));

    fx.prompts.expectFolder(QString("/home/site"));
    QTest::mouseClick(dlg->Image1, Qt::LeftButton);
    QCOMPARE(dlg->txtFolder->text(), QString("/home/site"));
    QVERIFY(fx.prompts.allAnswered());
    // A release on the pressed look without a press first does nothing.
    QTest::mouseRelease(dlg->Image2, Qt::LeftButton);
    // Still two: the cancelled dialog and the answered one.
    QCOMPARE(fx.prompts.asked().size(), 2);
    delete dlg;
}

void TestGlobalSearchWindow::reportToggle()
{
    DocumentFixture fx;
    frmGlobalSearch *dlg = open(fx);
    const int hidden = dlg->height();
    QTest::mouseClick(dlg->Image3, Qt::LeftButton);
    QVERIFY(dlg->List1->isVisible());
    QVERIFY(dlg->Image4->isVisible());
    QVERIFY(!dlg->Image3->isVisible());
    // Half the list's height is a loose bound that shows the window grew without tying the test to
    // exact layout sizes. Hiding the report must restore the exact height.
    QVERIFY(dlg->height() > hidden + dlg->List1->height() / 2);
    QTest::mouseClick(dlg->Image4, Qt::LeftButton);
    QVERIFY(!dlg->List1->isVisible());
    QVERIFY(dlg->Image3->isVisible());
    QCOMPARE(dlg->height(), hidden);
    delete dlg;
}

void TestGlobalSearchWindow::escapeAndEnter()
{
    DocumentFixture fx;
    QPointer<frmGlobalSearch> dlg = open(fx);
    dlg->activateWindow();
    dlg->txtContaining->setFocus();
    QTest::keyClicks(dlg->txtContaining, "one");
    // Return in this box has to insert a line break, as search text may span lines, and not act as
    // a press on a button.
    QTest::keyClick(dlg->txtContaining, Qt::Key_Return);
    QTest::keyClicks(dlg->txtContaining, "two");
    QCOMPARE(dlg->txtContaining->toPlainText(), QString("one\ntwo"));
    // In a plain Qt dialog, Return would press the default button and Escape would close the
    // window. Here neither may start a run or close it.
    QTest::keyClick(dlg->txtFolder, Qt::Key_Return);
    QTest::keyClick(dlg->txtFolder, Qt::Key_Escape);
    QVERIFY(dlg && dlg->isVisible());
    QVERIFY(fx.prompts.asked().isEmpty());
    delete dlg;
}

void TestGlobalSearchWindow::openedFromEditMenu()
{
    DocumentFixture fx;
    fx.newDocument();
    QAction *item = fx.main->menuItem("mnuEditSearchandReplace");
    QVERIFY(item);
    QCOMPARE(item->text(), QString("Global Search and Replace"));
    bool opened = false;
    // The hook has to be in place before the menu item is triggered, because a modal window holds
    // trigger() until it is closed. The lambda notes its findings in a flag and then closes the
    // window itself.
    whenModalOpens<frmGlobalSearch>([&](frmGlobalSearch *dlg) {
        opened = dlg->isModal() && dlg->parentWidget() == fx.main.get();
        QTest::mouseClick(dlg->Command1, Qt::LeftButton);
    });
    item->trigger();
    QVERIFY(opened);
    // Unloaded on close: the next opening starts afresh.
    QTRY_VERIFY(!fx.main->loadedWindow("frmGlobalSearch"));
}

TARNEL_TEST_MAIN(TestGlobalSearchWindow)
#include "tst_globalsearchwindow.moc"
