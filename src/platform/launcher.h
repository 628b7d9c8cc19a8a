// Starts other programs from a program path and an argument list, never through a shell.
#pragma once

#include <QString>
#include <QStringList>

class Launcher
{
public:
    virtual ~Launcher() = default;
    // Starts the program detached. On failure returns false and, when given,
    // fills error with a text fit for a message box.
    virtual bool start(const QString &program, const QStringList &arguments, QString *error = nullptr);

    static Launcher &instance();
    // Installs another launcher (tests record the calls); nullptr restores the real one.
    static void install(Launcher *launcher);
};
