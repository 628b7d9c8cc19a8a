#include "support/startprogram.h"

#include "app/frmmain.h"
#include "app/startup.h"
#include "platform/settingsstore.h"

#include <QTest>

bool StartWithPage(frmMain &main, const QString &path)
{
    SaveSetting("Options", "Show Tips at Startup", "0");
    SaveSetting("Settings", "Startup", "6");
    SaveSetting("Settings", "Mode", "HTML");
    fMainForm = &main;
    main.MDIForm_Load(nullptr, path);
    main.showAsStored();
    // Xvfb runs no window manager: the window asks for the focus itself.
    main.activateWindow();
    return QTest::qWaitForWindowActive(&main);
}
