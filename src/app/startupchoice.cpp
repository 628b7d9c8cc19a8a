#include "app/startupchoice.h"

#include <QStringList>

StartupAction DecodeStartupChoice(const QString &setting)
{
    bool ok = false;
    const int value = setting.trimmed().toInt(&ok);
    if (!ok || value < 0 || value > 255)
        return StartupAction::Nothing;
    switch (value) {
    case 1: return StartupAction::OpenDialog;
    case 2: return StartupAction::LastDocument;
    case 3: return StartupAction::NewHtml;
    case 4: return StartupAction::NewSimpleHtml;
    case 5: return StartupAction::Blank;
    default: return StartupAction::Nothing;
    }
}

QString CommandLineFileName(const QString &commandLine)
{
    if (commandLine.isEmpty() || commandLine == QLatin1String("-StartFirst"))
        return QString();
    QString name = commandLine.trimmed();
    name.remove(QLatin1Char('"'));
    // A line of nothing but quotes and blanks names no file.
    return name.trimmed().isEmpty() ? QString() : name;
}

QString CommandLineText(int argc, char *argv[])
{
    QStringList parts;
    for (int i = 1; i < argc; ++i)
        parts << QString::fromLocal8Bit(argv[i]);
    return parts.join(QLatin1Char(' '));
}
