// What of a Tidy configuration reaches tidy: only lines that plainly set an option known to write no file.
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringList>
#include <QStringView>

// A preset is the person's text and stays as written; only the copy handed
// to tidy is sifted. Tidy reads its configuration loosely (it drops control
// characters, then skips blanks, before an option's name), so instead of
// guessing which lines tidy would read as an option that writes a file
// (error-file, output-file, write-back), tidy is handed only the lines that
// anyone reads the same way: an option this program knows to write nothing,
// its name written plainly, or a line that sets nothing at all. Tidy is told
// where to write by the program alone, inside a run folder of its own, so a
// preset from a shared bundle can never make tidy write over a file of the
// person's.
namespace TidyConfig {

// Whether tidy is let have an option of this name, any letter case: one it
// (or an earlier release) knows, that makes it write no file of its own.
bool IsPassedOption(QStringView name);

// The options the script editor's Command menu offers, in its order; each
// is one tidy is handed (IsPassedOption).
QStringList OfferedOptions();

// Whether a configuration line (its break left out) is handed to tidy: a
// blank line; a comment ('#' or '/' after blanks); a line without ':', which
// sets nothing; or a name of letters, digits and hyphens after blanks, then
// blanks and ':', naming a passed option. No control character anywhere
// (tabs aside), nothing but ASCII before the ':'.
bool PassesLine(QStringView line);

// The lines of a text (CR LF, LF or CR breaks) that are not handed to tidy,
// as written.
QStringList RefusedLines(const QString &text);

// A line as the person is shown it: control characters (tabs aside) written
// as \xNN and invisible format marks as \uNNNN, so a line that only looks
// harmless shows what it holds.
QString Shown(QStringView line);

// The configuration tidy is handed: a byte-order mark at its start and the
// bytes of every line that is not passed are left out, the line breaks and
// every other byte stay as they are. Read a byte a character, as tidy does.
QByteArray ForTidy(QByteArrayView configuration);

} // namespace TidyConfig
