/*
 * Enters the web windows and the Tools > FTP command into the shell's registries. Each window name
 * goes in with a small function that makes the widget for a given main window, and the command
 * registry gets a function that ties the menu command to RunFtpCommand.
 */
#include "web/windows.h"

#include "shell/commandregistry.h"
#include "shell/mainwindow.h"
#include "shell/windowregistry.h"
#include "web/frmbrowser.h"
#include "web/frmcheckupdates.h"
#include "web/frmencoding.h"
#include "web/frmhistory.h"
#include "web/frmrtf.h"
#include "web/frmsitewizard.h"
#include "web/frmwizard.h"
#include "web/ftpcommand.h"
#include "web/openurl.h"

void RegisterWebWindows(WindowRegistry &windows)
{
    // The factory hands back a plain pointer from new, with the main window passed to the
    // constructor.
    windows.add("frmRTF", [](MainWindow *m) -> QWidget * { return new frmRTF(m); });
    windows.add("OpenUrl", [](MainWindow *m) -> QWidget * { return new OpenUrl(m); });
    windows.add("frmCheckUpdates", [](MainWindow *m) -> QWidget * { return new frmCheckUpdates(m); });
    windows.add("frmWizard", [](MainWindow *m) -> QWidget * { return new frmWizard(m); });
    windows.add("frmSiteWizard", [](MainWindow *m) -> QWidget * { return new frmSiteWizard(m); });
    windows.add("frmBrowser", [](MainWindow *m) -> QWidget * { return new frmBrowser(m); });
    windows.add("frmHistory", [](MainWindow *m) -> QWidget * { return new frmHistory(m); });
    windows.add("frmEncoding", [](MainWindow *m) -> QWidget * { return new frmEncoding(m); });
}

void RegisterWebCommands(CommandRegistry &commands)
{
    // Tools > FTP starts the FTP program the settings name.
    commands.addWiring([](MainWindow &main) { main.setCommand(QStringLiteral("mnuFTP"), [] { RunFtpCommand(); }); });
}
