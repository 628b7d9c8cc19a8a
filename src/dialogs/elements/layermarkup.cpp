#include "dialogs/elements/layermarkup.h"

#include "dialogs/elements/typednumber.h"

#include <QStringList>

long long LayerCssPixels(long long twips)
{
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
    const QChar q = QLatin1Char('"');
    QString out = QStringLiteral("<div id=") + q + c.id + q;
    if (!c.title.isEmpty())
        out += QStringLiteral(" title=") + q + c.title + q;
    if (!c.align.isEmpty())
        out += QStringLiteral(" align=") + q + c.align + q;
    out += QStringLiteral(" style=") + q;
    out += QStringLiteral("height:") + QString::number(LayerCssPixels(c.heightTwips)) + QLatin1Char(';');
    out += QStringLiteral("width:") + QString::number(LayerCssPixels(c.widthTwips)) + QLatin1Char(';');
    out += c.visible ? QStringLiteral("visibility:visible;") : QStringLiteral("visibility:hidden;");
    if (!c.position.isEmpty())
        out += QStringLiteral(" position:") + c.position + QLatin1Char(';');
    if (!c.top.isEmpty())
        out += QStringLiteral(" top:") + c.top + QLatin1Char(';');
    if (!c.left.isEmpty())
        out += QStringLiteral(" left:") + c.left + QLatin1Char(';');
    if (!c.background.isEmpty())
        out += QStringLiteral(" background-color:") + c.background + QLatin1Char(';');
    if (!c.borderWidth.isEmpty() || !c.borderStyle.isEmpty() || !c.borderColor.isEmpty()) {
        out += QStringLiteral("border:");
        out += c.borderWidth;
        if (!c.borderStyle.isEmpty())
            out += QLatin1Char(' ') + c.borderStyle;
        if (!c.borderColor.isEmpty())
            out += QLatin1Char(' ') + c.borderColor;
        out += QLatin1Char(';');
    }
    out += q + QLatin1Char('>') + c.content + QStringLiteral("</div>");
    return out;
}
