// The settings the Options dialog shows: their keys, defaults and text coding, read and written as one set.
#pragma once

#include "document/localhost.h"

#include <QString>
#include <array>
#include <optional>

// A check box value as stored: 0 unchecked, 1 checked, 2 greyed.
using CheckValue = int;

// Every value of the Options dialog. Reading fills each member from its key
// (the dialog's default when the key is absent or, for a key that must be a
// number, holds none); writing stores them back, each in its coding.
struct OptionSettings
{
    // Settings/Startup: 1 to 6, 0 for no choice (nothing is written then).
    int startup = 3;
    // Settings/Color: 1 dropdown palette, 2 colour dialog, 3 the platform's dialog.
    int colorPicker = 1;
    // Settings/LocalHost, kept under the program folder's application name.
    QString localHost;
    // Settings/Value and Settings/DoValue: value-list delay and value completion.
    QString valueDelay = QStringLiteral("500");
    CheckValue doValue = 1;
    CheckValue wordWrap = 0;   // Editor/WordWrap
    CheckValue tagCase = 1;    // Editor/TagCase
    // Editor/FontName and Editor/FontSize. Read: the stored texts. Write: the
    // entries picked in the lists; an empty name, or a size other than "8" to
    // "20", leaves its key alone.
    QString fontName = QStringLiteral("Courier New");
    QString fontSize = QStringLiteral("10");
    // Colors/Background, Tag, Comment, Table, Special, in that order
    // (colour values, red in the low byte).
    std::array<quint32, 5> colors{0xFFFFFF, 0x800000, 0x8000, 0x8080, 0x808080};
    // Language/Syntax: 1 HTML, 2 Visual Basic, 3 Java, 4 plain text; 0 for no
    // choice (nothing is written, the editor keeps its language).
    int syntax = 1;
    CheckValue giveCorrectCase = 1;   // Language/GiveCorrectCase
    CheckValue autoSave = 0;          // Auto/Save
    CheckValue autoTag = 1;           // Auto/Tag
    QString tagDuration = QStringLiteral("1");            // Auto/TagDuration
    CheckValue tagInsertGT = 0;       // Auto/TagInsertGT
    CheckValue autoAttribute = 1;     // Auto/Attribute
    QString attributeDuration = QStringLiteral("1000");   // Auto/AttributeDuration
    CheckValue closeTag = 1;          // Auto/Closetag
    int closeTagVersion = 2;          // Auto/ClosetagVersion: 1 or 2
    CheckValue refresh = 1;           // Auto/Refresh
    QString refreshNumber = QStringLiteral("1000");       // Auto/RefreshNumber
    // Browser1-Browser4/Name and Path.
    std::array<QString, 4> browserName;
    std::array<QString, 4> browserPath;
};

OptionSettings ReadOptionSettings();
// Writes every key of the set, Settings/LocalHost under LocalHostAppName().
void WriteOptionSettings(const OptionSettings &s);

// Stored texts read as the numbers the dialog needs; nullopt when the text is
// no number or does not fit (the caller then takes the key's default).
std::optional<int> ReadInt16(const QString &text);
std::optional<qint32> ReadInt32(const QString &text);
std::optional<double> ReadDouble(const QString &text);

// The editor language (CodeHighlight::Language) a colouring choice of 1-4
// stands for; -1 for anything else.
int EditorLanguageFor(int syntax);

// Whether a delay box holds a number from 1 to 10000 (fractions included).
bool ValidMilliseconds(const QString &text);
