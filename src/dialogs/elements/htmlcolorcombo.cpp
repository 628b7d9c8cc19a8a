/*
 * One table of names and values feeds everything here: the name list, the lookup of a colour by
 * name, and the combo box, whose constructor walks the list and paints a swatch for each colour.
 */
#include "dialogs/elements/htmlcolorcombo.h"

#include <QIcon>
#include <QLineEdit>
#include <QPainter>
#include <QPixmap>

namespace {

struct NamedColour
{
    const char *name;
    // No alpha byte is kept; QColor::fromRgb ignores alpha, so the colours come out opaque.
    QRgb rgb;
};

const NamedColour kColours[] = {
    {"Aqua", 0x00FFFF},   {"Black", 0x000000}, {"Blue", 0x0000FF},   {"Fuchsia", 0xFF00FF},
    {"Gray", 0x808080},   {"Green", 0x008000}, {"Lime", 0x00FF00},   {"Maroon", 0x800000},
    {"Navy", 0x000080},   {"Olive", 0x808000}, {"Purple", 0x800080}, {"Red", 0xFF0000},
    {"Silver", 0xC0C0C0}, {"Teal", 0x008080},  {"White", 0xFFFFFF},  {"Yellow", 0xFFFF00},
};

} // namespace

const QStringList &HtmlColorNames()
{
    // Built on the first call and kept, so the returned reference stays valid.
    static const QStringList names = [] {
        QStringList out;
        for (const NamedColour &c : kColours)
            out << QString::fromLatin1(c.name);
        return out;
    }();
    return names;
}

QColor HtmlColorValue(const QString &name)
{
    for (const NamedColour &c : kColours)
        if (name.compare(QLatin1String(c.name), Qt::CaseInsensitive) == 0)
            return QColor::fromRgb(c.rgb);
    return QColor();
}

HtmlColorCombo::HtmlColorCombo(QWidget *parent)
    : QComboBox(parent)
{
    setEditable(true);
    // Typed text is written as it stands; it never becomes a new item.
    setInsertPolicy(QComboBox::NoInsert);
    const int side = qMax(12, fontMetrics().height() - 2);
    setIconSize(QSize(side, side));
    for (const QString &name : HtmlColorNames())
        addItem(swatch(HtmlColorValue(name), side), name);
    // Adding the first item to an empty combo box selects it, so the choice is cleared after
    // filling.
    setCurrentIndex(-1);
    lineEdit()->clear();
}

QIcon HtmlColorCombo::swatch(const QColor &colour, int side)
{
    QPixmap pm(side, side);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    // With side 16 the fill covers pixels 1 to 14; drawRect paints one pixel beyond its given
    // size, so the frame lands on 0 and 15.
    p.fillRect(1, 1, side - 2, side - 2, colour);
    p.setPen(QColor(0x40, 0x40, 0x40));
    p.drawRect(0, 0, side - 1, side - 1);
    return QIcon(pm);
}
