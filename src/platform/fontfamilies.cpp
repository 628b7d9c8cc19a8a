/*
 * Reduces Qt's font list to bare family names by cutting each trailing maker and dropping the
 * repeats this creates.
 */
#include "platform/fontfamilies.h"

#include <QFontDatabase>
#include <QSet>

namespace FontFamilies {

QString familyOnly(const QString &name)
{
    // Qt writes the maker last, after one blank: "Family [maker]".
    if (!name.endsWith(u']'))
        return name;
    const qsizetype open = name.lastIndexOf(QLatin1String(" ["));
    // Nothing before the bracket, or an earlier closing one, leaves the name whole: "A [b] c]"
    // stays.
    if (open <= 0 || name.indexOf(u']', open) != name.size() - 1)
        return name;
    return name.left(open);
}

QStringList withoutFoundries(const QStringList &names)
{
    QStringList out;
    QSet<QString> shown;
    for (const QString &name : names) {
        const QString family = familyOnly(name);
        // Only a shortened name can be dropped; plain repeats pass.
        if (family.size() != name.size() && shown.contains(family))
            continue;
        shown.insert(family);
        out.append(family);
    }
    return out;
}

QStringList installed()
{
    return withoutFoundries(QFontDatabase::families());
}

} // namespace FontFamilies
