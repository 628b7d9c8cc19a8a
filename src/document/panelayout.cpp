/*
 * Turns a view mode and a window's inner size into rectangles for the panes and bars, and limits
 * how far a bar can be dragged, by arithmetic alone: no widget is touched and no state is kept.
 */
#include "document/panelayout.h"

namespace PaneLayouts {

PaneLayout Compute(ViewMode mode, int splitHV, double W, double H, double T)
{
    PaneLayout l;
    const double A = H - T;
    if (mode == ViewMode::Html) {
        l.changed = true;
        l.editorVisible = true;
        l.editor = QRectF(0, 0, W, A);
    } else if (mode == ViewMode::Preview) {
        l.changed = true;
        l.browserVisible = true;
        l.browser = QRectF(0, 0, W, A);
    } else if (mode == ViewMode::Design) {
        l.changed = true;
        l.designVisible = true;
        l.design = QRectF(0, 0, W, A);
    } else if (mode == ViewMode::Split) {
        l.changed = true;
        l.editorVisible = true;
        l.browserVisible = true;
        const double half = BarThickness / 2;
        if (splitHV == 0) {
            // With A = 1000 the browser takes 0 to 470, the bar 470 to 530 and the editor 530 to
            // 1000: no gap, no overlap.
            l.browser = QRectF(0, 0, W, A / 2 - half);
            l.editor = QRectF(0, A / 2 + half, W, A / 2 - half);
            l.splitH = QRectF(0, A / 2 - half, W, BarThickness);
            l.splitHPlaced = true;
            l.splitVAtLeftOnly = true;
        } else {
            l.editor = QRectF(0, 0, W / 2 - half, A);
            l.browser = QRectF(W / 2 + half, 0, W / 2 - half, A);
            // Uses H, not A: this bar also runs down through the toolbar's strip, where the panes
            // stop.
            l.splitV = QRectF(W / 2 - half, 0, BarThickness, H);
            l.splitVPlaced = true;
        }
    }
    return l;
}

double ClampBar(double proposed, double limit)
{
    // With limit 5000, 200 becomes 600 and 4800 becomes 4400.
    if (proposed < SmallestPane)
        return SmallestPane;
    if (proposed > limit - SmallestPane)
        return limit - SmallestPane;
    return proposed;
}

} // namespace PaneLayouts
