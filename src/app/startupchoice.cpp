#include "app/startupchoice.h"

#include <QFile>
#include <QFileInfo>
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
    if (name.contains(QLatin1Char('"')) && QFileInfo::exists(name))
        return name;
    name.remove(QLatin1Char('"'));
    // A line of nothing but quotes and blanks names no file.
    return name.trimmed().isEmpty() ? QString() : name;
}

CommandLine CommandLineOf(int argc, char *argv[])
{
    CommandLine line;
    QStringList parts;
    for (int i = 1; i < argc; ++i) {
        const QByteArray bytes(argv[i]);
        const QString name = QFile::decodeName(bytes);
        if (QFile::encodeName(name) != bytes)
            line.undecodable = true;
        parts << name;
    }
    line.text = parts.join(QLatin1Char(' '));
    return line;
}
