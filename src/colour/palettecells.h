// The palette popup's grid: which colour each of its 234 cells carries and
// where the cell stands.
#pragma once

#include <QPoint>
#include <QString>

namespace PaletteCells {

constexpr int Count = 234;
constexpr int Columns = 18;
constexpr int Rows = 13;
// The last cell carries no colour: it keeps the window colour and no text.
constexpr int Blank = 233;

struct Cell
{
    bool coloured = false;
    int red = 0, green = 0, blue = 0;
    // "#RRGGBB", empty for the blank cell.
    QString text;
};

// Cells 0 to 215 are the 6 x 6 x 6 web colours (red slowest, blue fastest),
// 216 to 231 sixteen greys from black to white, 232 white, 233 blank.
Cell at(int index);
// Column and row of a cell in the grid.
QPoint place(int index);

} // namespace PaletteCells
