#include "app/windowarrange.h"

#include <algorithm>

namespace {

// Splits a length into n parts that add up to it exactly.
int edge(int start, int length, int i, int n)
{
    return start + int((qint64(length) * i) / n);
}

// Windows placed in lines (columns for horizontal tiling, rows for vertical),
// each line split along its length.
QList<QRect> tile(const QRect &area, int count, int minExtent, bool stacked)
{
    QList<QRect> out;
    if (count <= 0 || area.isEmpty())
        return out;
    const int along = stacked ? area.height() : area.width();
    const int perLineMax = std::max(1, along / std::max(1, minExtent));
    const int lines = (count + perLineMax - 1) / perLineMax;
    // Lines share the windows evenly; the later lines take any left over.
    const int base = count / lines;
    const int extra = count % lines;
    for (int line = 0; line < lines; ++line) {
        const int inLine = base + (line >= lines - extra ? 1 : 0);
        for (int k = 0; k < inLine; ++k) {
            if (stacked) {
                const int x0 = edge(area.left(), area.width(), line, lines);
                const int x1 = edge(area.left(), area.width(), line + 1, lines);
                const int y0 = edge(area.top(), area.height(), k, inLine);
                const int y1 = edge(area.top(), area.height(), k + 1, inLine);
                out.append(QRect(QPoint(x0, y0), QSize(x1 - x0, y1 - y0)));
            } else {
                const int y0 = edge(area.top(), area.height(), line, lines);
                const int y1 = edge(area.top(), area.height(), line + 1, lines);
                const int x0 = edge(area.left(), area.width(), k, inLine);
                const int x1 = edge(area.left(), area.width(), k + 1, inLine);
                out.append(QRect(QPoint(x0, y0), QSize(x1 - x0, y1 - y0)));
            }
        }
    }
    return out;
}

} // namespace

namespace WindowArrange {

QList<QRect> TileHorizontal(const QRect &area, int count, int minExtent)
{
    return tile(area, count, minExtent, true);
}

QList<QRect> TileVertical(const QRect &area, int count, int minExtent)
{
    return tile(area, count, minExtent, false);
}

QList<QPoint> ArrangeIcons(const QRect &area, const QSize &iconSize, int count)
{
    QList<QPoint> out;
    if (count <= 0 || iconSize.isEmpty())
        return out;
    const int perRow = std::max(1, area.width() / iconSize.width());
    for (int i = 0; i < count; ++i) {
        const int row = i / perRow;
        const int col = i % perRow;
        out.append(QPoint(area.left() + col * iconSize.width(),
                          area.top() + area.height() - (row + 1) * iconSize.height()));
    }
    return out;
}

} // namespace WindowArrange
