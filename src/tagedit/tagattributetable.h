// The attribute names the tag editors offer for each tag: one fixed table of 98 tags.
#pragma once

#include <QString>
#include <QStringList>
#include <optional>

class QComboBox;
class QListWidget;

// The attribute names of one tag, in the table's order, duplicates kept; no
// value for a tag the table does not hold. The name is matched exactly and
// the table's names are upper case, so "td" holds nothing while "TD" does.
std::optional<QStringList> TagAttributeNames(const QString &tagName);

// Every tag of the table, upper case, in alphabetical order.
QStringList TagAttributeTableTags();

// Empties the list and fills it with the attribute names of the tag, in the
// table's order (a sorted list puts them in its own order). A tag the table
// does not hold leaves the list as it was. Returns whether the tag was found.
// An editable combo box ends with an empty edit field, so filling it never
// looks like a pick.
bool FillTagAttributes(const QString &tagName, QComboBox *box);
bool FillTagAttributes(const QString &tagName, QListWidget *list);
