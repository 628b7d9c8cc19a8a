#include "dialogs/elements/hrtag.h"

QString BuildHrTag(const HrChoices &c)
{
    QString tag = QStringLiteral("<hr ");
    if (!c.width.isEmpty())
        tag += QStringLiteral("width=\"") + c.width + (c.percent ? QStringLiteral("%") : QString())
               + QStringLiteral("\" ");
    if (!c.size.isEmpty())
        tag += QStringLiteral("size=\"") + c.size + QStringLiteral("\" ");
    if (!c.color.isEmpty())
        tag += QStringLiteral("color=\"") + c.color + QStringLiteral("\" ");
    if (c.noShade)
        tag += QStringLiteral("Noshade ");
    // A centred rule is what a browser draws anyway, so it is not written.
    if (!c.align.isEmpty() && c.align.compare(QLatin1String("center"), Qt::CaseInsensitive) != 0)
        tag += QStringLiteral("align=\"") + c.align + QStringLiteral("\"");
    return tag + QStringLiteral(">");
}
