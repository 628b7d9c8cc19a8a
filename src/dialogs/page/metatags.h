// The meta tags of a page: finding them, the rows the meta dialog builds and shows, and the write-back by position.
#pragma once

#include "dialogs/page/sourceedit.h"

#include <QList>
#include <QString>
#include <QStringList>

// One meta tag as it stands in the text: from its "<" through the first ">"
// after it, in the page's own case and spacing.
struct MetaTag
{
    qsizetype start = 0;
    qsizetype length = 0;
    QString text;
};

// Every "<meta" (any case, so any tag name beginning with meta) that has a
// ">" after it, in page order. The next search starts after the ">" found, so
// no two tags share a character and each can be rewritten on its own.
QList<MetaTag> ScanMetaTags(const QString &text);

// The row for the boxes, as typed but for a double quote, written as &quot;:
// <meta name="N" content="C"> or <meta http-equiv="N" content="C">.
QString BuildMetaRow(bool httpEquiv, const QString &name, const QString &content);

// What a row shows in the boxes. A row holding "http-equiv" anywhere (any
// case) is an http-equiv row. A missing attribute shows the whole row, as the
// attribute reader gives it.
struct MetaRowFields
{
    bool httpEquiv = false;
    QString name;
    QString content;
};
MetaRowFields ReadMetaRow(const QString &row);

// The edits that write rows back over the old tags: row k replaces old tag k
// (an old tag without a row is removed), from the last tag to the first;
// rows beyond the old tags follow the last old tag, each after CR LF, or
// replace the selection (selStart, selLength) when the page had none. Tags
// whose text stays the same get no edit, so unchanged rows change nothing.
QList<SourceEdit> MetaWriteBack(const QList<MetaTag> &old, const QStringList &rows,
                                qsizetype selStart, qsizetype selLength);
