/*
 * Works out what to open at start: the stored choice becomes an action, and main's arguments
 * become a list of named files. CommandLineOf decodes the arguments and also joins them into one
 * text; CommandLineFiles then weighs these two readings, passing each name through
 * CommandLineFileName. Where they differ, what exists on disk decides.
 */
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

QList<NamedFile> CommandLineFiles(const CommandLine &commandLine)
{
    const QString joined = CommandLineFileName(commandLine.text);
    // With at most one argument the joined text is the whole name. A line made from one text has
    // no arguments and is answered here too.
    if (commandLine.arguments.size() <= 1)
        return joined.isEmpty() ? QList<NamedFile>() : QList<NamedFile>{{joined, commandLine.undecodable}};
    QList<NamedFile> each;
    bool allThere = true;
    for (const CommandLine::Argument &argument : commandLine.arguments) {
        const QString name = CommandLineFileName(argument.text);
        if (name.isEmpty())
            continue;
        allThere = allThere && QFileInfo::exists(name);
        each.append({name, argument.undecodable});
    }
    // The arguments my and page.html join to "my page.html", which wins if it exists and either
    // part does not. If the joined name is missing as well, the separate names are returned,
    // missing ones included.
    if (!allThere && !joined.isEmpty() && QFileInfo::exists(joined))
        return {{joined, commandLine.undecodable}};
    return each;
}

CommandLine CommandLineOf(int argc, char *argv[])
{
    CommandLine line;
    QStringList parts;
    for (int i = 1; i < argc; ++i) {
        const QByteArray bytes(argv[i]);
        const QString name = QFile::decodeName(bytes);
        // Bytes that are invalid in the encoding do not survive decoding and encoding back, so a
        // difference marks the name.
        const bool undecodable = QFile::encodeName(name) != bytes;
        line.undecodable = line.undecodable || undecodable;
        line.arguments.append({name, undecodable});
        parts << name;
    }
    line.text = parts.join(QLatin1Char(' '));
    return line;
}
