/*
 * Splits the command line kept in the settings into program and arguments, hands them to the
 * launcher, and reports either kind of failure in a message box with its own number.
 */
#include "web/ftpcommand.h"

#include "platform/launcher.h"
#include "platform/prompts.h"
#include "platform/settingsstore.h"

#include <QProcess>

namespace {

// Numbers the message gives with its description, one per kind of failure.
constexpr int kNoCommandLine = 5;
constexpr int kNotStarted = 53;

void TellFailure(const QString &description, int number)
{
    MsgBox(QStringLiteral("Error: ") + description + QStringLiteral("\r\nErrornumber: ")
               + QString::number(number),
           MsgButtons::OkOnly, MsgIcon::Critical);
}

} // namespace

bool RunFtpCommand()
{
    // For example, "my ftp" -v gives the program my ftp and the single argument -v.
    const QStringList parts = QProcess::splitCommand(GetSetting("Settings", "FTP", ""));
    if (parts.isEmpty() || parts.first().isEmpty()) {
        TellFailure(QStringLiteral("No FTP program is set."), kNoCommandLine);
        return false;
    }
    QString error;
    if (!Launcher::instance().start(parts.first(), parts.mid(1), &error)) {
        // The launcher's own reason is preferred; the fixed sentence stands in when it gives none.
        TellFailure(error.isEmpty() ? QStringLiteral("The FTP program could not be started.") : error,
                    kNotStarted);
        return false;
    }
    return true;
}
