// Color.dat, the page colour schemes a person saved: one line per scheme, its description and five colour values.
#pragma once

#include <QString>
#include <QStringList>
#include <array>
#include <optional>

// A line reads "description|background|text|link|visited| active " and ends
// with CR LF; the values are colours with blue, green and red bytes written as
// decimal numbers. The file is read item by item with the sequential reader
// (an item ends at a comma or a line end), so a description holding a comma
// reads back split, and only ever appended to.
namespace ColorSchemeFile {

// Background, text, link, visited link, active link.
using Colours = std::array<quint32, 5>;
// The colours a lookup found; a slot no matching line gave stays empty.
using FoundColours = std::array<std::optional<quint32>, 5>;

// The file in the program folder.
QString path();

// The descriptions of the stored schemes in file order: the text before the
// first "|" of every item that has one.
QStringList descriptions(const QString &fileText);
// The same for the file; none when it is missing or cannot be read.
QStringList readDescriptions();

// The colours of every item whose description is exactly the one given,
// applied in file order so the last such line wins slot by slot. A value that
// is not a colour number leaves its slot as an earlier line left it.
FoundColours lookup(const QString &fileText, const QString &description);
// The same on the file; nothing found when it is missing or cannot be read.
FoundColours lookupInFile(const QString &description);

// The line for a scheme, CR LF included.
QString lineFor(const QString &description, const Colours &colours);

// Appends a scheme's line. The whole file is written anew through the atomic writer,
// so a failed save keeps the old file; a file marked read only is left alone.
// False when nothing was saved, with the cause in *error (left empty for a
// file marked read only).
bool append(const QString &description, const Colours &colours, QString *error = nullptr);

// What a failed save tells the person: the file and the cause, or, without
// a cause, that the file may be marked read only.
QString saveFailureText(const QString &cause = QString());

} // namespace ColorSchemeFile
