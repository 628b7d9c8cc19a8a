// Finding text without regard to letter case, as the Search layer and its hit list do it, and the hit list's items.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

// Every position where what occurs in text, ascending, overlapping ones
// included ("aa" in "aaa" gives 0 and 1). One pass over one copy of the text;
// an empty what occurs nowhere.
QList<qsizetype> FindAllHits(const QString &text, const QString &what);

// The hit list's item for a position: "Char: 12".
QString HitItemText(qsizetype position);
QStringList HitItemTexts(const QList<qsizetype> &positions);
// The position an item names; nothing when the text after "Char: " is no
// whole number of zero or more.
std::optional<qsizetype> HitItemPosition(const QString &item);

// text with every occurrence of what replaced by with, left to right in one
// pass; text a replacement brings in is not searched again. An empty what
// leaves the text as it is.
QString ReplaceAllIgnoringCase(const QString &text, const QString &what, const QString &with);

// Where a dragged window edge goes along one axis (all in twips): flush to the
// screen's near edge when it comes within 200 of it, flush to the far edge when
// its far side comes within 200 of that, else where the drag puts it.
double SnapToScreenEdge(double position, double size, double screenStart, double screenSize);
