/*
 * Holds the process-wide prompt service, parent window and folder callback in function-local
 * statics, and works out where a file dialog starts.
 */
#include "platform/prompts.h"

#include "platform/qtprompts.h"

#include <QPointer>
#include <QWidget>

namespace {
Prompts *&installed()
{
    static Prompts *p = nullptr;
    return p;
}
QPointer<QWidget> &parentRef()
{
    // QPointer turns null when the window is destroyed, so later dialogs get no parent instead of
    // a dangling one.
    static QPointer<QWidget> w;
    return w;
}
std::function<QString()> &folderRef()
{
    static std::function<QString()> f;
    return f;
}
} // namespace

Prompts &Prompts::instance()
{
    static QtPrompts real;
    return installed() ? *installed() : real;
}

void Prompts::install(Prompts *prompts)
{
    installed() = prompts;
}

void Prompts::setParentWindow(QWidget *w)
{
    parentRef() = w;
}

QWidget *Prompts::parentWindow()
{
    return parentRef().data();
}

void Prompts::setDocumentFolder(std::function<QString()> folder)
{
    folderRef() = std::move(folder);
}

QString Prompts::documentFolder()
{
    return folderRef() ? folderRef()() : QString();
}

// With documentFolder "/w", "a.html" gives "/w/a.html", while "/x/a.html" contains a slash and
// comes back unchanged.
QString DialogStartPath(const FileDialogRequest &req, const QString &documentFolder)
{
    if (documentFolder.isEmpty())
        return req.fileName;
    if (req.fileName.isEmpty())
        return documentFolder;
    if (!req.fileName.contains(QLatin1Char('/')))
        return documentFolder + QLatin1Char('/') + req.fileName;
    return req.fileName;
}
