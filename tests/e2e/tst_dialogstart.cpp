// End to end on a real X server: a dialog's browse button opens the real file dialog in the page's folder with the dialog's own filter, the browser list's program filter shows programs without an ending, and Tools > Tidy Tools opens its script editor with no document open.
#include "dialogs/elements/frmhyperlink.h"
#include "dialogs/elements/frmsound.h"
#include "document/statelabel.h"
#include "e2e/e2e_program.h"
#include "options/frmoptions.h"
#include "platform/intervaltimer.h"
#include "support/needs.h"
#include "support/scriptedprompts.h"
#include "support/testenv.h"
#include "support/whenmodal.h"
#include "tools/tidyscript.h"
#include "widgets/fbutton.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QComboBox>
#include <QFileDialog>
#include <QLineEdit>
#include <QListView>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>

class TestDialogStart : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void browseStartsBesideThePage();
    void browserListShowsPrograms();
    void tidyToolsWithoutADocument();
};

namespace {

// What a file dialog showed: its filter, its folder, the names listed.
struct Seen
{
    QString filter;
    QString folder;
    QStringList names;
};

QStringList listed(QFileDialog *dlg)
{
    QStringList names;
    auto *view = dlg->findChild<QListView *>(QStringLiteral("listView"));
    if (!view)
        return names;
    for (int row = 0; row < view->model()->rowCount(view->rootIndex()); ++row)
        names << view->model()->index(row, 0, view->rootIndex()).data().toString();
    names.sort();
    return names;
}

// Looks at the file dialog once its list holds at least rows names, then
// picks file by typing its name as a person would (or cancels).
void inFileDialog(Seen &seen, int rows, const QString &file)
{
    whenModalOpens<QFileDialog>([&seen, rows, file](QFileDialog *dlg) {
        // What is listed is compared afterwards; the wait only gives it time.
        (void)QTest::qWaitFor([dlg, rows] { return listed(dlg).size() >= rows; }, kEventWait);
        seen.filter = dlg->selectedNameFilter();
        seen.folder = dlg->directory().absolutePath();
        seen.names = listed(dlg);
        if (file.isEmpty()) {
            dlg->reject();
            return;
        }
        auto *name = dlg->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
        if (!name)
            return;
        name->setFocus();
        name->selectAll();
        for (QChar c : file) {
            QTest::keyClicks(name, QString(c));
            QTest::qWait(100);
        }
        QTest::keyClick(name, Qt::Key_Return);
    }, true);
}

} // namespace

void TestDialogStart::init()
{
    QCOMPARE(QGuiApplication::platformName(), QString("xcb"));
}

void TestDialogStart::browseStartsBesideThePage()
{
    TestEnv env;
    PlainStartSettings();
    SaveSetting("Settings", "Mode", "Split");
    frmMain main;
    StartedPage page;
    SKIP_WITHOUT_PACKAGE(Needs::pythonDocs(), "python3-doc");
    QVERIFY(StartOnDocPage(env, main, "tutorial/appetite.html", "site/appetite.html", page));
    const QString folder = env.scratch() + "/site";
    CopyDocPage(env, "tutorial/interpreter.html", "site/interpreter.html");
    env.writeFile("site/song.wav", "RIFF");
    env.writeFile("site/notes.txt", "x");
    QCOMPARE(page.doc->Status->text(), QString("Split"));

    // Insert > Hyperlink, its folder button: the HTML filter it asks for, in
    // the page's folder; the file picked by name comes back relative.
    Seen link;
    QString address;
    whenModalOpens<frmHyperlink>([&](frmHyperlink *dlg) {
        inFileDialog(link, 2, "interpreter.html");
        QTest::mouseClick(dlg->Command4, Qt::LeftButton);
        address = dlg->AutoComplete1->currentText();
        QTest::mouseClick(dlg->Command3, Qt::LeftButton);
    }, true);
    QVERIFY(ClickMenuItem(main, "mnuInsert", "mnuInsertHyperlink"));
    QTRY_VERIFY(!QApplication::activeModalWidget());
    QCOMPARE(link.filter, QString("HyperText files (*.html *.htm)"));
    QCOMPARE(link.folder, folder);
    // The pages of the folder show, its other files not (a preview copy of
    // the page may stand beside it).
    QVERIFY(link.names.contains("appetite.html") && link.names.contains("interpreter.html"));
    QVERIFY(!link.names.contains("notes.txt") && !link.names.contains("song.wav"));
    QCOMPARE(address, QString("interpreter.html"));

    // Insert > Sound, its browse button: "Wav files" chosen, same folder.
    Seen sound;
    whenModalOpens<frmSound>([&](frmSound *dlg) {
        inFileDialog(sound, 1, QString());
        dlg->SSTab1->setCurrentIndex(0);
        QTest::mouseClick(dlg->FButton1, Qt::LeftButton);
        QTest::mouseClick(dlg->Command2, Qt::LeftButton);
    }, true);
    QVERIFY(ClickMenuItem(main, "mnuInsert", "mnuSound"));
    QTRY_VERIFY(!QApplication::activeModalWidget());
    QCOMPARE(sound.filter, QString("Wav files (*.wav)"));
    QCOMPARE(sound.folder, folder);
    QCOMPARE(sound.names, QStringList({"song.wav"}));
    fMainForm = nullptr;
}

void TestDialogStart::browserListShowsPrograms()
{
    TestEnv env;
    PlainStartSettings();
    SaveSetting("Settings", "Mode", "Split");
    const QString page = env.writeFile("site/page.html", "<html>\n<body>\n<p>one</p>\n</body>\n</html>\n");
    const QString program = env.writeFile("bin/webbrowser", "#!/bin/sh\n");
    QVERIFY(QFile::setPermissions(program, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    env.writeFile("bin/readme.txt", "x");
    frmMain main;
    QVERIFY(StartOnPage(main, page));

    Seen seen;
    QString path;
    whenModalOpens<frmOptions>([&](frmOptions *dlg) {
        QTreeWidget *tree = dlg->findChild<QTreeWidget *>();
        QList<QTreeWidgetItem *> nodes = tree ? tree->findItems("Browserlist", Qt::MatchExactly | Qt::MatchRecursive)
                                              : QList<QTreeWidgetItem *>();
        if (nodes.isEmpty())
            return;
        tree->scrollToItem(nodes.first());
        QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualItemRect(nodes.first()).center());
        // The path box names the folder to start in.
        dlg->Text4->setText(env.scratch() + "/bin/");
        inFileDialog(seen, 1, "webbrowser");
        QTest::mouseClick(dlg->FButtons[1], Qt::LeftButton);
        path = dlg->Text4->text();
        QTest::mouseClick(dlg->cmdCancel, Qt::LeftButton);
    }, true);
    main.menuItem("mnuToolsOptions")->trigger();
    QTRY_VERIFY(!QApplication::activeModalWidget());
    QCOMPARE(seen.filter, QString("Programfiles (*.exe *.com)"));
    QCOMPARE(seen.names, QStringList({"webbrowser"}));
    QCOMPARE(path, program);
    fMainForm = nullptr;
}

void TestDialogStart::tidyToolsWithoutADocument()
{
    TestEnv env;
    ScriptedPrompts prompts;
    PlainStartSettings();
    SaveSetting("Settings", "Mode", "Split");
    frmMain main;
    QVERIFY(StartOnPage(main, QString()));
    QCOMPARE(int(main.documents().size()), 0);
    main.Timer3->setInterval(300);
    QTRY_VERIFY(!main.menuItem("mnuInsert")->isEnabled());

    // Tools > Tidy Tools > Tidy Tool Script Editor, with the mouse.
    QMenuBar *bar = main.menuBar();
    QMenu *tools = main.menu("mnuTools");
    QMenu *tidy = main.menu("mnuTidy");
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(tools->menuAction()).center());
    QTRY_VERIFY(tools->isVisible());
    QVERIFY(main.menuItem("mnuTidy")->isEnabled());
    QTest::mouseClick(tools, Qt::LeftButton, {}, tools->actionGeometry(tidy->menuAction()).center());
    QTRY_VERIFY(tidy->isVisible());
    QAction *item = main.menuItem("mnuTidyTools");
    QVERIFY(item->isEnabled());
    QTest::mouseClick(tidy, Qt::LeftButton, {}, tidy->actionGeometry(item).center());
    QTRY_VERIFY(main.loadedWindow("TidyScript") && main.loadedWindow("TidyScript")->isVisible());
    auto *editor = qobject_cast<TidyScript *>(main.loadedWindow("TidyScript"));
    QVERIFY(editor);
    editor->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(editor, kEventWait));

    // A preset is written there without any page.
    editor->Commands.at(10)->trigger(); // indent
    QWidget *code = editor->Code->richControl();
    for (QChar c : QString("auto")) {
        QTest::keyClicks(code, QString(c));
        QTest::qWait(120);
    }
    prompts.expectInput(QString("Indented"));
    editor->saveas->trigger();
    QCOMPARE(TestEnv::readFile(env.programFolder() + "/Tidy/Presets/Indented"), QByteArray("indent: auto\r\n"));
    // Running it with no page says so, and changes nothing.
    prompts.expectMessage(MsgResult::Ok, "Could not execute script!");
    editor->mnuRunn->trigger();
    QVERIFY(prompts.allAnswered());
    QCOMPARE(int(main.documents().size()), 0);
    editor->close();
    fMainForm = nullptr;
}

TARNEL_TEST_MAIN(TestDialogStart)
#include "tst_dialogstart.moc"
