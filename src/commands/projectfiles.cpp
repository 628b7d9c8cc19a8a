/*
 * Turns a file name into the HTML that inserts it: the name's ending picks image tag or link, and
 * both pass the name through QuotedAttributeValue.
 */
#include "commands/projectfiles.h"

#include "document/tagreader.h"

namespace ProjectFiles {

bool IsPicture(const QString &name)
{
    const QString lower = name.toLower();
    return lower.endsWith(QLatin1String("gif")) || lower.endsWith(QLatin1String("jpg"))
        || lower.endsWith(QLatin1String("png")) || lower.endsWith(QLatin1String("jpeg"));
}

QString Markup(const QString &name, const QString &selection)
{
    if (IsPicture(name))
        return QStringLiteral("<img src = ") + QuotedAttributeValue(name) + QLatin1Char('>');
    // The selection goes in unescaped, so tags inside it stay tags.
    return QStringLiteral("<A href = ") + QuotedAttributeValue(name) + QLatin1Char('>') + selection + QStringLiteral("</A>");
}

} // namespace ProjectFiles
