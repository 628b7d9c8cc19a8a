// The attribute names the attribute popup offers for each start tag, keyed by labels such as "<TABLE>".
#pragma once

#include <QList>
#include <QString>
#include <QStringList>

class AttributeCompletionTable
{
public:
    struct Entry
    {
        QString label;      // "<", the tag name in upper case, ">"
        QStringList items;  // "name=" for attributes that take a value, bare names otherwise; repeats kept
    };

    // Every entry, in the order labels are compared.
    static const QList<Entry> &entries();

    // The items of the entry whose label equals label exactly (case matters),
    // in the entry's order; empty when no entry has that label.
    static QStringList items(const QString &label);

    // One tag for a help page: its lower-case name and its distinct attribute
    // items as the popup shows them, sorted without regard to case ("border=",
    // "nowrap"). An item ending in "=" takes a value.
    struct TagAttributes
    {
        QString tag;
        QStringList attributes;
    };
    // Every tag of the table, in table order.
    static QList<TagAttributes> tagsWithAttributes();
};
