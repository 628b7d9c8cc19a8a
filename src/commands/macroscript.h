// Macro script: a macro's text read as the text pieces and bracketed commands the player carries out.
#pragma once

#include "commands/keynotation.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <optional>

// Why a macro cannot play on: a number and a description, as the error
// question shows them.
struct MacroFault
{
    enum Code : int {
        BadArgument = 5,     // a missing "]" or closing quote, bad key notation, no program
        Overflow = 6,        // a number too large to be one
        NotANumber = 13,
        NotStarted = 53,     // a file that cannot be read, a program that cannot be started
        EmptyFile = 62,
        BadValue = 380,      // a number out of the command's range
    };
    int number = 0;
    QString description;

    bool operator==(const MacroFault &) const = default;
};

// One step of a macro: a text to put at the caret or a command.
struct MacroStep
{
    enum class Kind {
        Text,
        FindNext,
        SelectAll,
        SelectTag,
        ShowHideToolbox,
        RefreshBrowser,
        Beep,
        End,
        Cut,
        Copy,
        Paste,
        TableWizard,
        NewDoc,
        NewHtml,
        MoveCursor,
        SearchFor,
        SelectionLength,
        SendKey,
        InsertTag,
        ReplaceAll,
        Run,
        Wait,
    };

    Kind kind = Kind::Text;
    // Text: what goes in. SearchFor, InsertTag: the argument. ReplaceAll:
    // the text to find. Run: the program.
    QString text;
    // ReplaceAll: the replacement.
    QString with;
    // Run: the program's arguments.
    QStringList arguments;
    // MoveCursor: the offset, or the distance with direction +1 or -1;
    // SelectionLength: the length; Wait: the milliseconds.
    qint64 number = 0;
    int direction = 0;
    // SendKey: the keystrokes.
    QList<KeyStroke> keys;

    bool operator==(const MacroStep &) const = default;
};

// The steps of a macro, as far as it reads; a fault stops the reading and the
// steps before it still play.
struct MacroScriptRead
{
    QList<MacroStep> steps;
    std::optional<MacroFault> fault;
};

// A macro is its file's text: text pieces go in at the caret; the characters
// from a "[" to the next "]" are one command. Commands are compared in lower
// case and most arguments reach their command in lower case; the command line
// of [Run] keeps its case, since file names are case-sensitive here. A
// bracketed text that is no command goes in as text, lower-cased, brackets
// and all.
class MacroScript
{
public:
    // The macro text of a macro file's text: all of it less one final line
    // break. An empty file is a fault.
    static std::optional<QString> macroText(const QString &fileText, MacroFault *fault = nullptr);

    // The steps of a macro text.
    static MacroScriptRead read(QStringView macroText);

    // One command: the text between "[" and "]" as written. A text that is no
    // command gives a Text step; a command whose argument does not read
    // gives the fault.
    static MacroStep command(QStringView written, std::optional<MacroFault> *fault);

    // A whole number as the commands take it: blanks around it allowed, a
    // fraction going to the nearest whole number (halves to the even one).
    // Empty optional with the fault for a text that is no number or one
    // beyond 32 bits.
    static std::optional<qint64> wholeNumber(QStringView text, MacroFault *fault = nullptr);

    // The longest wait a macro may ask for, in milliseconds.
    static constexpr qint64 kLongestWait = 65535;
};
