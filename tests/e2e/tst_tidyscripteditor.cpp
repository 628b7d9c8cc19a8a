// End to end on a real X server: the script editor opens from Tools > Tidy Tools, a script
// written and saved there rewrites the open page, and an exported bundle imports back; while
// tidy works on a large page the program answers and Stop ends the run.
#include "document/codehighlight.h"
#include "document/frmdocument.h"
#include "e2e/e2e_program.h"
#include "e2e/e2e_screen.h"
#include "support/needs.h"
#include "support/scriptedprompts.h"
#include "support/testenv.h"
#include "tools/tidyscript.h"
#include "tools/tidyscriptrun.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QProcess>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTest>
#include <QToolBar>

#include <signal.h>

class TestTidyScriptEditor : public QObject
{
    Q_OBJECT
private slots:
    void writeRunExportImport();
    void programAnswersWhileTidyRuns_data();
    void programAnswersWhileTidyRuns();
};

void TestTidyScriptEditor::writeRunExportImport()
{
    QCOMPARE(QGuiApplication::platformName(), QString("xcb"));
    TestEnv env;
    const QString path = CopyDocPage(env, "copyright.html", "copyright.html");
    SKIP_WITHOUT_PACKAGE(Needs::pythonDocs(), "python3-doc");
    QVERIFY(!path.isEmpty());
    QTemporaryDir home;
    qputenv("HOME", home.path().toLocal8Bit());
    qunsetenv("HTML_TIDY");
    ScriptedPrompts prompts;
    PlainStartSettings();

    frmMain main;
    QVERIFY(StartOnPage(main, path));
    CodeHighlight *page = main.ActiveForm()->rtfText;
    QVERIFY(!page->Text().contains("<BODY"));

    // Tools > Tidy Tools > Tidy Tool Script Editor, with the mouse.
    QMenuBar *bar = main.menuBar();
    QMenu *tools = main.menu("mnuTools");
    QMenu *tidy = main.menu("mnuTidy");
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(tools->menuAction()).center());
    QTRY_VERIFY(tools->isVisible());
    QTest::mouseClick(tools, Qt::LeftButton, {}, tools->actionGeometry(tidy->menuAction()).center());
    QTRY_VERIFY(tidy->isVisible());
    QAction *item = main.menuItem("mnuTidyTools");
    QTest::mouseClick(tidy, Qt::LeftButton, {}, tidy->actionGeometry(item).center());
    QTRY_VERIFY(main.loadedWindow("TidyScript"));
    auto *editor = qobject_cast<TidyScript *>(main.loadedWindow("TidyScript"));
    QVERIFY(editor);
    QTRY_VERIFY(editor->isVisible());
    editor->activateWindow();

    // An option from the Command menu, its value typed, saved under a new name.
    editor->Commands.at(28)->trigger();  // uppercase-tags
    QTest::keyClicks(editor->Code->richControl(), "yes");
    QCOMPARE(editor->Code->Text(), QString("uppercase-tags: yes"));
    QVERIFY(editor->ScriptChanged());
    prompts.expectInput(QString("Upper"));
    editor->saveas->trigger();
    const QString preset = env.programFolder() + "/Tidy/Presets/Upper";
    QCOMPARE(TestEnv::readFile(preset), QByteArray("uppercase-tags: yes\r\n"));

    prompts.expectMessage(MsgResult::Ok, "Script completed!");
    editor->mnuSaveRun->trigger();
    QTRY_VERIFY_WITH_TIMEOUT(prompts.allAnswered(), 120000);
    QVERIFY(page->Text().contains("<BODY"));

    // The bundle carries the preset out and back.
    const QString bundle = env.scratch() + "/presets.tps";
    prompts.expectSaveFile(bundle);
    editor->mnuExportPreset->trigger();
    QVERIFY(QFile::remove(preset));
    prompts.expectOpenFile(bundle);
    editor->mnuImport->trigger();
    QVERIFY(prompts.allAnswered());
    QCOMPARE(TestEnv::readFile(preset), QByteArray("uppercase-tags: yes\r\n"));
    QCOMPARE(editor->Preset->currentText(), QString("Upper"));
    QCOMPARE(editor->Code->Text(), QString("uppercase-tags: yes\r\n"));
    QVERIFY(editor->close());
    fMainForm = nullptr;
}

namespace {

// Opens a menu of w's menu bar with the mouse and clicks its item, as a
// person would; false when the menu never showed.
bool ClickThrough(QMenuBar *bar, QMenu *menu, QAction *item)
{
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(menu->menuAction()).center());
    if (!QTest::qWaitFor([menu] { return menu->isVisible(); }, kEventWait))
        return false;
    QTest::qWait(400);
    QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(item).center());
    return true;
}

// What the screen shows in a rectangle of global coordinates.
QImage ScreenAt(const QRect &area)
{
    return QGuiApplication::primaryScreen()->grabWindow(0, area.x(), area.y(), area.width(), area.height()).toImage();
}

} // namespace

// The page of the report: 26,000 lines of unclosed inline tags, which tidy
// takes minutes over with indent: yes. Run from the script editor, tidy works
// while the program answers at a person's pace: the main window's menu opens
// and is drawn, the editor's status bar says tidy runs, and the editor's Stop
// ends tidy, the page unchanged. A smaller page of the same lines runs to
// its end: "Script completed!", then the page is tidied.
void TestTidyScriptEditor::programAnswersWhileTidyRuns_data()
{
    QTest::addColumn<int>("lines");
    QTest::addColumn<bool>("stopped");
    QTest::newRow("26,000 lines, stopped") << 26000 << true;
    QTest::newRow("300 lines, completed") << 300 << false;
}

void TestTidyScriptEditor::programAnswersWhileTidyRuns()
{
    QFETCH(int, lines);
    QFETCH(bool, stopped);
    QCOMPARE(QGuiApplication::platformName(), QString("xcb"));
    TestEnv env;
    QByteArray page;
    for (int n = 1; n <= lines; ++n)
        page += "<b><i><span><font>t" + QByteArray::number(n) + "\n";
    const QString path = env.writeFile("inline.html", page);
    QTemporaryDir home;
    qputenv("HOME", home.path().toLocal8Bit());
    qunsetenv("HTML_TIDY");
    ScriptedPrompts prompts;
    PlainStartSettings();

    // The large page is shown uncoloured, and the person is told so first.
    if (stopped)
        prompts.expectMessage(MsgResult::Ok, "This is very large!");
    frmMain main;
    QVERIFY(StartOnPage(main, path));
    QTRY_VERIFY_WITH_TIMEOUT(prompts.allAnswered(), kEventWait);
    frmDocument *doc = main.ActiveForm();
    CodeHighlight *ed = doc->rtfText;
    const QString original = ed->Text();
    QVERIFY(original.startsWith("<b><i><span><font>t1"));

    // The script editor from the menu, the script typed, Run from its menu.
    QMenu *tools = main.menu("mnuTools");
    QMenu *tidy = main.menu("mnuTidy");
    QMenuBar *bar = main.menuBar();
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(tools->menuAction()).center());
    QTRY_VERIFY(tools->isVisible());
    QTest::qWait(400);
    QTest::mouseClick(tools, Qt::LeftButton, {}, tools->actionGeometry(tidy->menuAction()).center());
    QTRY_VERIFY(tidy->isVisible());
    QTest::qWait(400);
    QTest::mouseClick(tidy, Qt::LeftButton, {}, tidy->actionGeometry(main.menuItem("mnuTidyTools")).center());
    QTRY_VERIFY(main.loadedWindow("TidyScript"));
    auto *editor = qobject_cast<TidyScript *>(main.loadedWindow("TidyScript"));
    QTRY_VERIFY(editor->isVisible());
    editor->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(editor, kEventWait));
    editor->Code->setText(QString());
    editor->Code->richControl()->setFocus();
    TypeSlowly(editor->Code->richControl(), "indent: yes");
    QCOMPARE(editor->Code->Text(), QString("indent: yes"));
    QWidget *stopButton = editor->Toolbar1->widgetForAction(editor->Toolbar1_Stop);
    QVERIFY(stopButton && !stopButton->isEnabled());
    TidyScriptRun *run = TidyScriptRun::of(&main);
    QVERIFY(run && !run->running());

    if (!stopped)
        prompts.expectMessage(MsgResult::Ok, "Script completed!");
    QVERIFY(ClickThrough(editor->menuBar(), editor->mnuRun, editor->mnuRunn));
    if (!stopped) {
        QTRY_VERIFY_WITH_TIMEOUT(prompts.allAnswered(), 120000);
        QTRY_VERIFY(!run->running());
        // The page is tidy's now, in one step Undo takes back.
        // Tidy wraps the page in a document of its own and joins the lines.
        QVERIFY2(ed->Text().contains("<body>") && ed->Text().contains("<font>t1 <b><i><span><font>t2"),
                 qPrintable(ed->Text().left(400)));
        QCOMPARE(doc->Modyfied->text(), QString("1"));
        ed->Undo();
        QCOMPARE(ed->Text(), original);
        QVERIFY(editor->mnuRunn->isEnabled());
        fMainForm = nullptr;
        return;
    }

    // Tidy works on the page; the program answers a person meanwhile.
    QVERIFY(run->running());
    const QProcess *process = run->findChild<QProcess *>();
    QVERIFY(process && process->state() == QProcess::Running);
    const qint64 pid = process->processId();
    QTRY_VERIFY(stopButton->isEnabled());
    QVERIFY(!editor->mnuRunn->isEnabled());
    QTRY_VERIFY(DarkPixels(OnScreen(editor->lblRunning), editor->lblRunning->rect()) > 20);
    QVERIFY(editor->lblRunning->text().contains("Tidy is running on \"inline.html\""));
    QTest::qWait(1000);

    // The main window's Tools menu opens and is drawn where it drops down.
    const QPoint under = bar->mapToGlobal(bar->actionGeometry(tools->menuAction()).bottomLeft());
    const QRect drop(under + QPoint(4, 4), QSize(120, 80));
    const QImage before = ScreenAt(drop);
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(tools->menuAction()).center());
    QTRY_VERIFY(tools->isVisible());
    VERIFY_SCREEN_WITHIN(ScreenAt(drop) != before, kEventWait);
    QTest::qWait(600);
    QTest::keyClick(tools, Qt::Key_Escape);
    QTRY_VERIFY(!tools->isVisible());
    // All that while tidy went on, and the page stayed as it was.
    QVERIFY(run->running());
    QCOMPARE(::kill(pid_t(pid), 0), 0);
    QCOMPARE(ed->Text(), original);
    QTest::qWait(600);

    // Stop, on the editor's toolbar, with the mouse.
    editor->activateWindow();
    QTest::mouseClick(stopButton, Qt::LeftButton);
    QVERIFY(!run->running());
    QVERIFY(::kill(pid_t(pid), 0) != 0);
    QCOMPARE(ed->Text(), original);
    QCOMPARE(doc->Modyfied->text(), QString("0"));
    QCOMPARE(prompts.asked().size(), 1);
    QVERIFY(editor->lblRunning->text().isEmpty());
    QTRY_COMPARE(DarkPixels(OnScreen(editor->lblRunning), editor->lblRunning->rect()), 0);
    QVERIFY(!stopButton->isEnabled() && editor->mnuRunn->isEnabled());
    fMainForm = nullptr;
}

TARNEL_TEST_MAIN(TestTidyScriptEditor)
#include "tst_tidyscripteditor.moc"
