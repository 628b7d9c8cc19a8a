/*
 * Computes each cell's colour and position from its index alone, so no table has to be kept in
 * step.
 */
#include "colour/palettecells.h"

namespace PaletteCells {

namespace {

Cell coloured(int r, int g, int b)
{
    Cell c;
    c.coloured = true;
    c.red = r;
    c.green = g;
    c.blue = b;
    c.text = QStringLiteral("#%1%2%3")
                 .arg(r, 2, 16, QLatin1Char('0'))
                 .arg(g, 2, 16, QLatin1Char('0'))
                 .arg(b, 2, 16, QLatin1Char('0'))
                 .toUpper();
    return c;
}

} // namespace

Cell at(int index)
{
    // Index 40 splits into steps 1, 0 and 4 of 51, giving #3300CC.
    if (index >= 0 && index < 216)
        return coloured(51 * (index / 36), 51 * ((index / 6) % 6), 51 * (index % 6));
    if (index >= 216 && index < 232) {
        const int grey = 17 * (index - 216);
        return coloured(grey, grey, grey);
    }
    if (index == 232)
        return coloured(255, 255, 255);
    // Index 233 and anything out of range end here.
    return Cell();
}

QPoint place(int index)
{
    return QPoint(index % Columns, index / Columns);
}

} // namespace PaletteCells
