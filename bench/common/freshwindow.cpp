/*
 * Points the program folder and the settings at a home of their own, writes the few settings a
 * bench relies on, and builds the main window on top of them in the bench's own process. Both
 * places are set through static calls, so a FreshUser has to stand before startWindow runs. The
 * event loop is run by the caller, through settle or waitFor.
 */
#include "common/freshwindow.h"

#include "app/frmmain.h"
#include "app/startup.h"
#include "document/previewbrowser.h"
#include "platform/programfolder.h"
#include "platform/settingsstore.h"

void settle(int ms)
{
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < ms)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
}

FreshUser::FreshUser(const QString &mode, const QString &home)
{
    const QString at = home.isEmpty() ? folder.path() : home;
    ProgramFolder::setPath(at + QStringLiteral("/program"));
    ProgramFolder::seed();
    SettingsStore::setFolder(at + QStringLiteral("/settings"));
    // Written only where they differ and on disk before anything is
    // measured: a home kept from an earlier start is not written again.
    const auto keep = [](const char *section, const char *key, const QString &value) {
        if (GetSetting(section, key, QString()) != value)
            SaveSetting(section, key, value);
    };
    keep("Options", "Show Tips at Startup", QStringLiteral("0"));
    keep("Settings", "Bigfile", QStringLiteral("False"));
    keep("Settings", "Startup", QStringLiteral("5"));
    keep("Settings", "Mode", mode);
    keep("Settings", "WindowState", QStringLiteral("2"));
    SettingsStore::sync();
}

FreshUser::~FreshUser()
{
    SettingsStore::setFolder(QString());
    ProgramFolder::setPath(QString());
}

std::unique_ptr<frmMain> startWindow()
{
    auto main = std::make_unique<frmMain>();
    // Set before the load, so that code run by it can already reach the window. The pointer does
    // not own: the caller's unique_ptr does.
    fMainForm = main.get();
    PreviewBrowser::holdWebEngine();
    main->MDIForm_Load(nullptr, QString());
    main->showAsStored();
    main->activateWindow();
    ReleasePreviewsAfterFirstScreen(main.get());
    return main;
}
