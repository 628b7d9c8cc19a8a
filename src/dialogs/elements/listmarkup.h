// Markup of the list dialog: a bulleted, numbered or square-bulleted list of items.
#pragma once

#include <QString>
#include <QStringList>

enum class ListKind { Bullets, Numbers, Squares };

struct ListChoices
{
    ListKind kind = ListKind::Bullets;
    QStringList items;      // in list order, texts as typed
    bool closeItems = false; // end every item with "</li>"
};

// The start tag, a line break, one " <li>" line per item (each ending in a
// line break) and the end tag, with no line break after it. An empty list
// still gives the start tag, a line break and the end tag.
QString BuildListMarkup(const ListChoices &c);
