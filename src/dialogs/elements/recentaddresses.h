// Files.dat, the recently used addresses shared by the dialogs that build links and references: reading and rewriting it.
#pragma once

#include <QString>
#include <QStringList>

// One entry per line, each line ended by CR LF, in the order of the list the
// last writer held. Every reader drops an entry equal to the one read just
// before it, so the repeats a sorted list leaves side by side (and an empty
// first entry) go. Each dialog filters the entries into its own lists and
// hands the whole list back on OK.
namespace RecentAddresses {

// The file in the program folder.
QString path();

// The entries of a file's text, repeats dropped: read field by field
// (SequentialFields), so a line holding commas gives one entry per piece
// unless the entry stands between double quotes.
QStringList parse(const QString &text);

// The entries of the file; none, silently, when it is missing or unreadable.
// Read as UTF-8 when the bytes are valid UTF-8, else as Windows-1252.
QStringList read();

// The line (without its line break) that reads back as the entry: between
// double quotes when it holds a comma or a line break and no double quote.
QString lineFor(const QString &entry);

// Whether the entry can be written at all: an entry that opens a double quote
// it never closes would read on to the end of the file and swallow every
// entry after it.
bool writable(const QString &entry);

// The whole file for a list of entries: each writable entry's line and CR LF.
QString fileText(const QStringList &entries);

// Replaces the file with the entries, as UTF-8, all or nothing: a failed write
// leaves the old file as it was and returns false, with the cause in *error.
bool rewrite(const QStringList &entries, QString *error = nullptr);

// rewrite, telling the person when it fails (naming the file and the cause):
// what the dialogs' OK buttons call.
bool rewriteAndTell(const QStringList &entries);

} // namespace RecentAddresses
