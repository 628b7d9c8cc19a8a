#include "commands/fontlist.h"

#include "platform/fontfamilies.h"

#include <algorithm>

namespace {

// Fonts nearly every visitor's machine has, so a page may name them.
const char *const kWebFonts[] = {
    "book antiqua", "bookman old style", "century gothic", "comic sans ms", "courier new",
    "courier", "estrangelo edessa", "franklin gothic medium", "gautami", "garamond", "georgia",
    "impact", "latha", "lucida console", "Lucida Sans Unicode", "mangal", "marlett",
    "microsoft sans serif", "mv boli", "palatino linotype", "ms sans serif", "palantino", "raavi",
    "schruti", "sylfaen", "symbol", "tahoma", "trebuchet ms", "tunga", "verdana", "webdings",
};

// Generic families that stand for no font of their own.
const char *const kNoIcon[] = {"modern", "roman", "script"};

FontList::Source &source()
{
    static FontList::Source s;
    return s;
}

bool sameText(const QString &a, const char *b)
{
    return a.compare(QLatin1String(b), Qt::CaseInsensitive) == 0;
}

} // namespace

namespace FontList {

QStringList installed()
{
    return FontFamilies::installed();
}

void setSource(Source s)
{
    source() = std::move(s);
}

QStringList names()
{
    // A page names a family, never its maker: whatever the source, a face
    // written from this list is one a browser can find.
    return FontFamilies::withoutFoundries(source() ? source()() : installed());
}

FontIcon iconFor(const QString &name)
{
    if (name.startsWith(QLatin1String("arial"), Qt::CaseInsensitive)
        || name.startsWith(QLatin1String("times new roman"), Qt::CaseInsensitive))
        return FontIcon::Web;
    for (const char *web : kWebFonts)
        if (sameText(name, web))
            return FontIcon::Web;
    for (const char *generic : kNoIcon)
        if (sameText(name, generic))
            return FontIcon::None;
    return FontIcon::Plain;
}

QStringList sorted(QStringList names)
{
    // QString's own order compares UTF-16 code units, not the locale.
    std::sort(names.begin(), names.end());
    return names;
}

QList<FontListEntry> build(const QStringList &names)
{
    QList<FontListEntry> entries;
    for (const QString &name : sorted(names))
        entries.append({name, iconFor(name)});
    return entries;
}

} // namespace FontList
