// What opens at start: the command-line file or the start-up choice setting.
#pragma once

#include <QList>
#include <QString>

enum class StartupAction { OpenDialog, LastDocument, NewHtml, NewSimpleHtml, Blank, Nothing };

// The start-up choice stored in Settings/Startup ("1" to "6"); anything that is
// not a whole number from 0 to 255, and every number outside 1 to 5, opens nothing.
StartupAction DecodeStartupChoice(const QString &setting);

// The command line the program was started with.
struct CommandLine
{
    CommandLine() = default;
    CommandLine(const QString &line)
        : text(line)
    {
    }
    CommandLine(const char *line)
        : text(QString::fromUtf8(line))
    {
    }
    // The arguments joined by blanks, each decoded as the file system decodes
    // names.
    QString text;
    // An argument's bytes are no name in the file system's encoding (UTF-8):
    // decoded, they spell other bytes, so the file they name cannot be
    // reached, nor written back under its name.
    bool undecodable = false;

    // Each argument on its own (none for a line made from one text, which
    // is one name).
    struct Argument
    {
        QString text;
        bool undecodable = false;
    };
    QList<Argument> arguments;
};

// A file a command line names.
struct NamedFile
{
    QString name;              // as CommandLineFileName reads it
    bool undecodable = false;  // see CommandLine::undecodable
};

// The command line of main's arguments.
CommandLine CommandLineOf(int argc, char *argv[]);

// The file named on the command line, blanks at both ends removed: the name
// as it stands when a file of that name exists (a name may hold double
// quotes), else with every double quote removed (a path the shell left in
// quotes). Empty when the command line names no file, including the bare
// "-StartFirst".
QString CommandLineFileName(const QString &commandLine);

// The files a command line names, in its order: each argument names a file
// of its own (tarnel a.html b.html opens two), except where the arguments
// joined by blanks name a file that is there while they do not each name
// one (a name with blanks that a launcher did not quote): that one file.
// A line made from one text names at most one file, CommandLineFileName's.
QList<NamedFile> CommandLineFiles(const CommandLine &commandLine);
