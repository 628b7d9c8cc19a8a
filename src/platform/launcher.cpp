/*
 * Starts programs detached through one replaceable object: callers reach it by instance(), which
 * answers the installed launcher or else the built-in one.
 */
#include "platform/launcher.h"

#include <QFileInfo>
#include <QProcess>

namespace {
Launcher *&installed()
{
    static Launcher *l = nullptr;
    return l;
}
} // namespace

bool Launcher::start(const QString &program, const QStringList &arguments, QString *error)
{
    if (program.trimmed().isEmpty()) {
        if (error)
            *error = QStringLiteral("No program given.");
        return false;
    }
    QProcess p;
    p.setProgram(program);
    p.setArguments(arguments);
    qint64 pid = 0;
    // True tells only that the program started; it runs on after p is gone.
    if (!p.startDetached(&pid)) {
        if (error)
            *error = p.errorString();
        return false;
    }
    return true;
}

Launcher &Launcher::instance()
{
    static Launcher real;
    return installed() ? *installed() : real;
}

void Launcher::install(Launcher *launcher)
{
    // Only the pointer is kept, so the launcher must outlive its installation.
    installed() = launcher;
}
