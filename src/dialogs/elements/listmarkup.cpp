/*
 * Picks the start and end tags by kind, then joins them round one line per item.
 */
#include "dialogs/elements/listmarkup.h"

QString BuildListMarkup(const ListChoices &c)
{
    QString start, end;
    switch (c.kind) {
    case ListKind::Bullets:
        start = QStringLiteral("<ul type=disc>");
        end = QStringLiteral("</ul>");
        break;
    case ListKind::Numbers:
        start = QStringLiteral("<ol>");
        end = QStringLiteral("</ol>");
        break;
    case ListKind::Squares:
        start = QStringLiteral("<ul TYPE=square>");
        end = QStringLiteral("</ul>");
        break;
    }
    const QString itemEnd = c.closeItems ? QStringLiteral("</li>") : QString();
    QString out = start + QStringLiteral("\r\n");
    // Item text goes in unchanged, so markup typed in an item stays markup; an empty item still
    // gets its line.
    for (const QString &item : c.items)
        out += QStringLiteral(" <li>") + item + itemEnd + QStringLiteral("\r\n");
    return out + end;
}
