// The comma-separated field reader of sequential text files, as the Tidy error file, preset bundles and Files.dat are read.
#pragma once

#include <QString>
#include <QStringList>

// Splits a text into fields the way the sequential reader hands them out one
// by one: a field ends at a comma or at a line end (CR LF, LF or CR); leading
// blanks and tabs are skipped; a field that begins with a double quote runs to
// the closing quote, the quotes are dropped and whatever follows up to the
// next comma or line end is discarded (a quoted field may span line breaks).
// An empty line, or the end of a line right after a comma, gives an empty field.
QStringList SequentialFields(const QString &text);
