// The installed fonts as the format bar's font list and the Insert > Font items show them: order and icon.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

enum class FontIcon { Plain, Web, None };

struct FontListEntry
{
    QString name;
    FontIcon icon = FontIcon::Plain;
};

namespace FontList {

// Where the font names come from: the installed screen fonts unless a test
// put its own names in. Either way names() gives families alone, each family
// that several makers ship once (FontFamilies::withoutFoundries).
using Source = std::function<QStringList()>;
QStringList installed();
void setSource(Source source);   // an empty source restores the installed fonts
QStringList names();

// The icon of a font: a web font when the name starts with "arial" or
// "times new roman" or is one of the common web fonts, none for the three
// generic families, plain for every other; case is ignored throughout.
FontIcon iconFor(const QString &name);

// The names in ascending order of their character codes, so every name that
// starts with a capital comes before every one that starts with a small
// letter; a name given twice stays twice.
QStringList sorted(QStringList names);

// The sorted names, each with its icon.
QList<FontListEntry> build(const QStringList &names);

} // namespace FontList
