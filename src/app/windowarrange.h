// Geometry of the Window menu's arrangements of document windows inside the document area.
#pragma once

#include <QList>
#include <QPoint>
#include <QRect>
#include <QSize>

namespace WindowArrange {

// Tile Horizontal: the windows one above the other, each as wide as the
// area. When the strips would be lower than minExtent, further columns are
// opened, so no window is squeezed below it. The rectangles cover the area
// without gaps or overlaps, in window order.
QList<QRect> TileHorizontal(const QRect &area, int count, int minExtent = 80);

// Tile Vertical: the windows side by side, each as high as the area; further
// rows are opened when the strips would be narrower than minExtent.
QList<QRect> TileVertical(const QRect &area, int count, int minExtent = 80);

// Arrange Icons: the top-left corners of minimized windows of iconSize laid in
// rows from the bottom-left corner of the area, left to right, then upwards.
QList<QPoint> ArrangeIcons(const QRect &area, const QSize &iconSize, int count);

// Cascade: the windows stepped down and to the right by step, each as large as
// the area less the steps of its run, so all lie inside the area and every
// title bar shows. A run ends before a window would be smaller than half the
// area; the next window starts again at the top-left corner.
QList<QRect> Cascade(const QRect &area, int count, int step);

// A new window beside open ones that are not maximized: where a cascade of
// them all would put the last, so it has a usable size inside the area and
// its title bar lies below the one before it.
QRect NextWindow(const QRect &area, int open, int step);

// The top-left corner that moves a window into the area: as much of it as fits
// shows, its top-left corner first.
QPoint KeepInSight(const QRect &area, const QRect &window);

} // namespace WindowArrange
