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
    SaveSetting("Options", "Show Tips at Startup", "0");
    SaveSetting("Settings", "Bigfile", "False");
    SaveSetting("Settings", "Startup", "5");
    SaveSetting("Settings", "Mode", mode);
    SaveSetting("Settings", "WindowState", "2");
}

FreshUser::~FreshUser()
{
    SettingsStore::setFolder(QString());
    ProgramFolder::setPath(QString());
}

std::unique_ptr<frmMain> startWindow()
{
    auto main = std::make_unique<frmMain>();
    fMainForm = main.get();
    PreviewBrowser::holdWebEngine();
    main->MDIForm_Load(nullptr, QString());
    main->showAsStored();
    main->activateWindow();
    ReleasePreviewsAfterFirstScreen(main.get());
    return main;
}
