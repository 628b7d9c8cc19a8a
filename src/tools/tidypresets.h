// The Tidy preset folder: listing, writing, deleting and reading presets by name.
#pragma once

#include <QString>
#include <QStringList>

#include <optional>

namespace TidyPresets {

// The folder the presets live in (no trailing separator).
QString Folder();

// The preset names in the folder, sorted without regard to case; one empty
// name when the folder holds none (as the preset chooser lists them).
QStringList Names(const QString &folder);

// A name that stays a file of the folder itself: not empty, not "." or "..",
// and without "/" or "\".
bool IsPlainName(const QString &name);

// Writes text as the preset name, followed by one line break (CR LF), as
// UTF-8 through the atomic writer, creating the folder when it is missing.
// False, with the cause in *error, when the name is not plain or the file
// could not be written; the old preset is then left as it was.
bool Write(const QString &folder, const QString &name, const QString &text, QString *error = nullptr);

// Writes the lines of a preset, each followed by CR LF. False as Write.
bool WriteLines(const QString &folder, const QString &name, const QStringList &lines, QString *error = nullptr);

// The lines of a preset file, read as UTF-8 when valid, else Windows-1252.
// Empty optional when the file cannot be read, is a link (the name comes
// from the folder's listing) or is beyond a preset's bound; *errorNumber gets
// the system's error number then (EFBIG for one beyond the bound).
std::optional<QStringList> ReadLines(const QString &folder, const QString &name, int *errorNumber = nullptr);

// Deletes a preset; false when the name is not plain or nothing was deleted.
bool Remove(const QString &folder, const QString &name);

// The lines of a text: breaks are CR LF, LF or CR; a break at the very end
// starts no further line, so "a\r\nb\r\n" and "a\r\nb" are both two lines.
QStringList SplitLines(const QString &text);

} // namespace TidyPresets
