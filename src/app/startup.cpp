#include "app/startup.h"

#include <QApplication>

frmMain *fMainForm = nullptr;
QString TempDirectory;
int LargeFileLimit = 0;

int Main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    return 0;
}
