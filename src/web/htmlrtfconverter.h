// The HTML-to-RTF converter: a page's markup as a rich-text document with its own font and colour tables.
#pragma once

#include <QString>
#include <QStringList>

// The HTML as an RTF document. Keeps bold, italic and underline, the faces,
// sizes and colours of FONT tags, background colours as highlighting, line
// and paragraph breaks, simple tables and links; all other markup is dropped
// and the text between the tags stays (text before the first tag and after
// the last one is not converted). Characters outside ASCII stay as they are:
// the file writer turns them into escapes. Empty only when the conversion
// failed.
QString HtmlToRtf(const QString &html);

// The row definition of the table whose tag starts at position (0-based):
// one border width for the row's edges, 2952-twip cells, as many as the
// table's rows hold on average.
QString TableRowToRtf(const QString &html, qsizetype position);

// Table tags in a text, whatever their letter case and attributes.
qsizetype CountCells(const QString &text);
qsizetype CountRows(const QString &text);

// An HTML font size ("1" to "7", or a number) in half-points, kept between
// 0 and 32767.
int HtmlSizeToHalfPoints(const QString &size);

// The colour channels of "RRGGBB" text, 0 where the two digits are no hexadecimal number.
int RedFromHex(const QString &colour);
int GreenFromHex(const QString &colour);
int BlueFromHex(const QString &colour);

// The index of the first entry equal to the text, 0 when there is none.
int FindInArray(const QStringList &list, const QString &text);

// The whole file as Windows-1252 text; an unreadable file gives what could be read.
QString ReadFileText(const QString &path);
