#include "tagedit/projectlink.h"

#include "document/textutils.h"
#include "shell/mainwindow.h"

QString LinkFromProjectFolder(const QString &file)
{
    const QString base = MainWindow::mainForm() ? MainWindow::mainForm()->projectFolder() : QString();
    const QString relative = RelativePath(file, base);
    // A relative link comes with its last character twice; a path that could
    // not be made relative (another drive) comes back whole.
    return relative == file ? file : relative.chopped(1);
}
