#include "app/startup.h"

#include "app/frmmain.h"
#include "app/frmsplash.h"
#include "app/startupchoice.h"
#include "document/firstscreenprobe.h"
#include "platform/programfolder.h"

#include <QApplication>

frmMain *fMainForm = nullptr;

int Main(int argc, char *argv[])
{
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Tarnel"));
    const QString commandLine = CommandLineText(argc, argv);

    ProgramFolder::seed();
    FirstScreenProbe::installIfAsked();

    auto *splash = new frmSplash;
    splash->show();
    splash->repaint();
    QCoreApplication::processEvents();

    fMainForm = new frmMain;
    fMainForm->MDIForm_Load(splash, commandLine);

    splash->close();
    delete splash;
    fMainForm->showAsStored();

    const int rc = app.exec();
    delete fMainForm;
    fMainForm = nullptr;
    return rc;
}
