// The HTML-to-RTF converter: a page's markup as a rich-text document with its own font and colour tables.
#pragma once

#include <QString>
#include <QStringList>

// The HTML as an RTF document holding the page's text as a browser shows it:
// character references read, white space collapsed (kept in preformatted
// text), nothing of the head, scripts, style sheets or comments, link texts
// without their addresses, a picture's alternative text in brackets. Keeps
// bold (b, strong), italic (i, em, cite, var, dfn) and underline, the faces,
// sizes and colours of FONT tags, background colours as highlighting,
// paragraphs, line breaks, list markers and tables (one row definition per
// row). Characters outside ASCII stay as they are: the file writer turns them
// into escapes. Empty only when the conversion failed.
QString HtmlToRtf(const QString &html);

// The row definition of the table whose tag starts at position (0-based):
// one border width for the row's edges, 2952-twip cells, as many as the
// table's rows hold on average.
QString TableRowToRtf(const QString &html, qsizetype position);

// A row definition: the border width for the row's edges, and cells
// 2952 twips wide.
QString RowToRtf(int border, int cells);

// The BORDER of a table tag; 0 when it has none or it is no number.
int TableBorder(const QString &tableTag);

// Data and header cells / rows in a text, whatever their letter case and attributes.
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

// The whole file as Windows-1252 text; a file that cannot be read, or is no
// plain file, gives an empty text.
QString ReadFileText(const QString &path);
