// Test helper for end-to-end runs: the main window started as the program starts it, with a file on the command line.
#pragma once

#include "app/frmmain.h"
#include "app/startup.h"
#include "platform/settingsstore.h"

#include <QTest>

// The settings of a quiet start: no tip of the day, nothing opened but the
// named file, new documents in source view. Set before the main window exists.
struct E2ESettings
{
    E2ESettings()
    {
        SaveSetting("Options", "Show Tips at Startup", "0");
        SaveSetting("Settings", "Startup", "6");
        SaveSetting("Settings", "Mode", "HTML");
    }
};

struct E2EMain : E2ESettings
{
    frmMain main;

    ~E2EMain() { fMainForm = nullptr; }

    // Loads the main window with path on its command line, shows it and makes
    // it active; false when it never became active. Xvfb runs no window
    // manager, so the window asks for the focus itself.
    bool start(const QString &path)
    {
        fMainForm = &main;
        main.MDIForm_Load(nullptr, path);
        main.showAsStored();
        main.activateWindow();
        return QTest::qWaitForWindowActive(&main);
    }
};
