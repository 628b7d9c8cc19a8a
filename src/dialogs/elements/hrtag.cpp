/*
 * Builds the tag in one pass, appending each choice that is set to a growing string, with typed
 * values quoted by QuotedAttributeValue.
 */
#include "dialogs/elements/hrtag.h"

#include "document/tagreader.h"

QString BuildHrTag(const HrChoices &c)
{
    QString tag = QStringLiteral("<hr ");
    // The percent sign goes inside the quotes, so 50 with percent chosen gives width="50%"; with
    // no width the percent choice has no effect.
    if (!c.width.isEmpty())
        tag += QStringLiteral("width=") + QuotedAttributeValue(c.width + (c.percent ? QStringLiteral("%") : QString()))
               + QLatin1Char(' ');
    if (!c.size.isEmpty())
        tag += QStringLiteral("size=") + QuotedAttributeValue(c.size) + QLatin1Char(' ');
    if (!c.color.isEmpty())
        tag += QStringLiteral("color=") + QuotedAttributeValue(c.color) + QLatin1Char(' ');
    if (c.noShade)
        tag += QStringLiteral("Noshade ");
    // A centred rule is what a browser draws anyway, so it is not written.
    if (!c.align.isEmpty() && c.align.compare(QLatin1String("center"), Qt::CaseInsensitive) != 0)
        tag += QStringLiteral("align=") + QuotedAttributeValue(c.align);
    return tag + QStringLiteral(">");
}
