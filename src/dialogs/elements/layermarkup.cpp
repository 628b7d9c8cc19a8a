/*
 * Turns the wizard's choices into one div. Optional attributes and CSS parts are appended only
 * when set, while size and visibility are always written. The CSS parts gather in a single style
 * string that is quoted as a whole at the end.
 */
#include "dialogs/elements/layermarkup.h"

#include "dialogs/elements/typednumber.h"
#include "document/tagreader.h"

#include <QStringList>

long long LayerCssPixels(long long twips)
{
    // The default box of 4005 by 6000 twips gives a height of 222 and a width of 333: 4005 / 18 is
    // 222.5, which goes to the even 222.
    return RoundHalfEven(double(twips) / 18.0);
}

long long WholePixelTwips(long long twips)
{
    return RoundHalfEven(double(twips) / 15.0) * 15;
}

const QStringList &LayerBorderStyles()
{
    static const QStringList styles = {
        QStringLiteral("None"),  QStringLiteral("Dotted"), QStringLiteral("Dashed"),
        QStringLiteral("Solid"), QStringLiteral("Double"), QStringLiteral("Groove"),
        QStringLiteral("Ridge"), QStringLiteral("Inset"),  QStringLiteral("Outset"),
    };
    return styles;
}

QString BuildLayerTag(const LayerChoices &c)
{
    QString out = QStringLiteral("<div id=") + QuotedAttributeValue(c.id);
    if (!c.title.isEmpty())
        out += QStringLiteral(" title=") + QuotedAttributeValue(c.title);
    if (!c.align.isEmpty())
        out += QStringLiteral(" align=") + QuotedAttributeValue(c.align);
    QString style = QStringLiteral("height:") + QString::number(LayerCssPixels(c.heightTwips)) + QLatin1Char(';');
    style += QStringLiteral("width:") + QString::number(LayerCssPixels(c.widthTwips)) + QLatin1Char(';');
    style += c.visible ? QStringLiteral("visibility:visible;") : QStringLiteral("visibility:hidden;");
    if (!c.position.isEmpty())
        style += QStringLiteral(" position:") + c.position + QLatin1Char(';');
    if (!c.top.isEmpty())
        style += QStringLiteral(" top:") + c.top + QLatin1Char(';');
    if (!c.left.isEmpty())
        style += QStringLiteral(" left:") + c.left + QLatin1Char(';');
    if (!c.background.isEmpty())
        style += QStringLiteral(" background-color:") + c.background + QLatin1Char(';');
    // One part is enough to write the border: 2px, Solid and Red give "border:2px Solid Red;", a
    // colour alone gives "border: Red;".
    if (!c.borderWidth.isEmpty() || !c.borderStyle.isEmpty() || !c.borderColor.isEmpty()) {
        style += QStringLiteral("border:");
        style += c.borderWidth;
        if (!c.borderStyle.isEmpty())
            style += QLatin1Char(' ') + c.borderStyle;
        if (!c.borderColor.isEmpty())
            style += QLatin1Char(' ') + c.borderColor;
        style += QLatin1Char(';');
    }
    // Quoting the finished style keeps a double quote typed in any part from ending the attribute;
    // the content goes in unchanged, so markup in it stays markup.
    out += QStringLiteral(" style=") + QuotedAttributeValue(style) + QLatin1Char('>') + c.content + QStringLiteral("</div>");
    return out;
}
