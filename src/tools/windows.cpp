#include "tools/windows.h"

#include "document/frmdocument.h"
#include "platform/programfolder.h"
#include "platform/textfile.h"
#include "shell/commandregistry.h"
#include "shell/mainwindow.h"
#include "shell/windowregistry.h"
#include "tools/builtincheckers.h"
#include "tools/form30.h"
#include "tools/frmchecklinks.h"
#include "tools/frmcompress.h"
#include "tools/frmoverview.h"
#include "tools/mainwindowchecks.h"
#include "tools/tidychecker.h"
#include "tools/tidyscript.h"
#include "tools/tidyscriptrun.h"

#include <QAction>
#include <QFile>

namespace {

// Tools > Tidy Tools, preset item index: rewrites the active document with
// the item's file. Chosen again while tidy runs, it offers to stop that run.
void RunTidyPresetItem(MainWindow &main, int index)
{
    TidyScriptRun *run = TidyScriptRun::of(&main);
    if (run->running())
        return run->offerStop();
    frmDocument *doc = main.ActiveForm();
    QAction *item = main.menuItem(QStringLiteral("mnuTidyPreset"), index);
    if (!doc || !item)
        return TidyScriptFailed();
    // Presets are opaque to the program: the file goes to tidy byte for byte.
    // The name comes from the folder's listing: no link at it is followed.
    QString error;
    bool refused = false;
    const std::optional<FileBytes> preset =
        TextFile::readPlain(ProgramFolder::resolve(QStringLiteral("Tidy/Presets")) + QLatin1Char('/') + item->text(),
                            ReadBound::Preset, &error, &refused, LinkAtName::Refuse);
    if (!preset)
        return TidyScriptFailed(refused ? QStringLiteral("'%1': %2").arg(item->text(), error) : QString());
    run->start(doc, preset->bytes, true);
}

// The main window's side of the rewrite: Tools > Tidy Tools > Stop Tidy is
// there while tidy runs, whichever window started it.
void WireTidyRun(MainWindow &main)
{
    TidyScriptRun *run = TidyScriptRun::of(&main);
    main.setCommand(QStringLiteral("mnuTidyStop"), [run] { run->stop(); });
    // The item itself holds the connection: a run its document's close ends
    // while the main window is taken apart reaches nothing of the window.
    if (QAction *stop = main.menuItem(QStringLiteral("mnuTidyStop")))
        QObject::connect(run, &TidyScriptRun::runningChanged, stop, &QAction::setVisible);
}

} // namespace

void RegisterToolWindows(WindowRegistry &windows)
{
    windows.add("frmCompress", [](MainWindow *m) -> QWidget * { return new frmCompress(m); });
    windows.add("TidyScript", [](MainWindow *m) -> QWidget * { return new TidyScript(m); });
    windows.add("frmCheckLinks", [](MainWindow *m) -> QWidget * { return new frmCheckLinks(m); });
    windows.add("frmOverView", [](MainWindow *m) -> QWidget * { return new frmOverView(m); });
    windows.add("Form30", [](MainWindow *m) -> QWidget * { return new Form30(m); });
}

void RegisterToolCommands(CommandRegistry &commands)
{
    // The Error Checker layer's Check! button and results list.
    commands.addWiring([](MainWindow &main) { new TidyChecker(&main); });
    commands.addWiring(&WireTidyRun);
    commands.addCommand(QStringLiteral("mnuTidyPreset"), &RunTidyPresetItem);
    commands.addCommand(QStringLiteral("ErrorChecking"), [](MainWindow &main, int) {
        MainWindowChecks host(main);
        RunErrorChecking(host);
    });
    commands.addCommand(QStringLiteral("ErrorCheck"), [](MainWindow &main, int) {
        MainWindowChecks host(main);
        RunErrorCheck(host);
    });
    commands.addFunction(QStringLiteral("GetTag"), &GetTagName);
}
