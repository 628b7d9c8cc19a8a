// Format HTML: the simple, compact and hierarchical re-layouts of a piece of source.
#pragma once

#include <QString>

// A tag found by NextTag: its text from "<" through ">", the 0-based position
// of its "<" and the distance from "<" to ">".
struct TagRecord
{
    QString text;
    qsizetype position = -1;
    qsizetype length = 0;
};

// Every occurrence replaced, left to right, never overlapping; an empty search changes nothing.
QString ReplaceAll(const QString &text, const QString &search, const QString &replacement);
// " >" to ">", "< " to "<", "> <" to "><"; changes text and returns it.
QString &TightenTagSpaces(QString &text);
// One line, runs of blanks and tabs shortened, blanks beside tags removed.
QString FormatCompact(const QString &text);
// Compact, then every tag that touches the one before starts a new line.
QString FormatSimple(const QString &text);
// One tag per line, indented one blank per level; also left in text.
QString FormatHierarchical(QString &text);
QString IndentTags(const QString &text);
// The first tag whose "<" lies after the 0-based position start (start -1 searches the whole text).
TagRecord NextTag(const QString &text, qsizetype start);
// "a" for <a href=...>, "/td" for </td>, "!--" for a comment, "br/" for <br/>.
QString TagName(const TagRecord &tag);
