// End to end on a real X server: the script editor opens from Tools > Tidy Tools, a script
// written and saved there rewrites the open page, and an exported bundle imports back.
#include "document/codehighlight.h"
#include "document/frmdocument.h"
#include "e2e/e2e_program.h"
#include "support/needs.h"
#include "support/scriptedprompts.h"
#include "support/testenv.h"
#include "tools/tidyscript.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QTest>

class TestTidyScriptEditor : public QObject
{
    Q_OBJECT
private slots:
    void writeRunExportImport();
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
    QVERIFY(prompts.allAnswered());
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

TARNEL_TEST_MAIN(TestTidyScriptEditor)
#include "tst_tidyscripteditor.moc"
