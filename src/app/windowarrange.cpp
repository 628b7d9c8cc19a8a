/*
 * Computes rectangles and corner points for windows and icons from an area, a count and a size or
 * step; it moves no window itself. Both tilings share tile(), which cuts the area into lines and
 * each line into windows with edge(). NextWindow takes its answer from Cascade, so the two agree
 * on offsets and sizes. Nothing is kept between calls.
 */
#include "app/windowarrange.h"

#include <algorithm>

namespace {

// Splits a length into n parts that add up to it exactly.
int edge(int start, int length, int i, int n)
{
    // The product is taken in 64 bits so it cannot overflow before the division. Length 100 in 3
    // parts gives edges 0, 33, 66, 100: rounding moves into the widths (33, 33, 34) and neighbours
    // share an edge.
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
    // Rounds up. With 7 windows, height 300 and minExtent 80, 3 fit in a line, so there are 3
    // lines holding 2, 2 and 3 windows.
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

QList<QRect> Cascade(const QRect &area, int count, int step)
{
    QList<QRect> out;
    if (count <= 0 || area.isEmpty())
        return out;
    // The step divides below, so zero or less becomes 1.
    step = std::max(1, step);
    // An 800 by 600 area with step 20 allows offsets up to 300, so a run holds at most 16 windows;
    // a full run makes each 500 by 300.
    const int longestRun = 1 + std::min(area.width() / 2, area.height() / 2) / step;
    const int run = std::max(1, std::min(count, longestRun));
    const QSize size(area.width() - (run - 1) * step, area.height() - (run - 1) * step);
    for (int i = 0; i < count; ++i) {
        const int offset = (i % run) * step;
        out.append(QRect(area.topLeft() + QPoint(offset, offset), size));
    }
    return out;
}

QRect NextWindow(const QRect &area, int open, int step)
{
    // Lays out one window more than are open and takes the last; an empty area gives a null
    // rectangle.
    const QList<QRect> cascade = Cascade(area, std::max(0, open) + 1, step);
    return cascade.isEmpty() ? QRect() : cascade.last();
}

QPoint KeepInSight(const QRect &area, const QRect &window)
{
    // QRect::right() is the last column inside, hence the + 1. The outer max wins when the window
    // is wider than the area, which keeps its left edge in view.
    const int x = std::max(area.left(), std::min(window.left(), area.right() + 1 - window.width()));
    const int y = std::max(area.top(), std::min(window.top(), area.bottom() + 1 - window.height()));
    return QPoint(x, y);
}

QList<QPoint> ArrangeIcons(const QRect &area, const QSize &iconSize, int count)
{
    QList<QPoint> out;
    if (count <= 0 || iconSize.isEmpty())
        return out;
    // An icon wider than the area still gets a column of its own, which also keeps the divisions
    // below from dividing by zero.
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
