/*
 * Turns a browser menu item into a program and one argument, then runs the pair through the
 * launcher. Building only reads settings and starts nothing.
 */
#include "app/browsercommand.h"

#include "platform/launcher.h"
#include "platform/prompts.h"
#include "platform/settingsstore.h"

BrowserCommand BuildBrowserCommand(int item, const QString &caption, const QString &path)
{
    BrowserCommand c;
    // Items count from 0 and the settings sections from 1, so item 0 reads Browser1.
    c.program = GetSetting(QStringLiteral("Browser%1").arg(item + 1), "Path", "No browser");
    // With no browser chosen yet the first item still shows the page: in the
    // desktop's default browser.
    if (item == 0 && (c.program.trimmed().isEmpty() || c.program == QLatin1String("No browser")))
        c.program = QStringLiteral("xdg-open");
    QString target = path;
    if (caption.toLower() == QLatin1String("opera"))
        target.replace(QLatin1Char(' '), QLatin1String("%20"));
    c.arguments << QStringLiteral("file://") + target;
    return c;
}

QString BrowserErrorText()
{
    return QStringLiteral("Can't execute file! Check if the path is correct. To fix this problem go to the "
                          "options dialog, choose the General node, and then click on Browserlist");
}

bool StartBrowser(const BrowserCommand &command)
{
    if (Launcher::instance().start(command.program, command.arguments))
        return true;
    MsgBox(BrowserErrorText(), MsgButtons::OkOnly, MsgIcon::Critical);
    return false;
}
