// The toolbox's fixed list of named character references: each item is the character, " - " and its reference.
#pragma once

#include <QString>
#include <QStringList>

class SpecialCharacters
{
public:
    // The 91 items in the order the list is designed with, such as "© - &copy;".
    // The no-break space shows an ordinary blank: its item is "  - &nbsp;".
    // A list box that sorts shows them in its own order; lookups do not depend on it.
    static const QStringList &items();

    // The reference of an item: everything after its first " - " ("&copy;"),
    // empty when the item holds no " - ".
    static QString reference(const QString &item);
};
