// Where a document window puts its editor, design view, preview and splitter bars for a view mode, in twips.
#pragma once

#include "shell/viewmode.h"

#include <QRectF>

struct PaneLayout
{
    // Which panes show; a pane whose rect is null keeps its old place.
    bool editorVisible = false, designVisible = false, browserVisible = false;
    bool changed = false; // false: the mode names no layout (Other, "PreviewW"), nothing moves
    QRectF editor, design, browser, splitH, splitV;
    bool splitHPlaced = false, splitVPlaced = false;
    bool splitVAtLeftOnly = false; // horizontal split: the vertical bar only goes to left 0
};

namespace PaneLayouts {

constexpr double BarThickness = 60;
constexpr double SmallestPane = 600;   // while dragging
constexpr double SwitchBelow = 700;    // a pane lower than this at release switches the view
constexpr double EditorDragAllowance = 395;

// W, H: inner size of the window; T: height of the document toolbar along the bottom.
// splitHV: 0 horizontal (browser above the editor), any other number vertical.
PaneLayout Compute(ViewMode mode, int splitHV, double W, double H, double T);

// Keeps a dragged bar position between SmallestPane and limit - SmallestPane.
double ClampBar(double proposed, double limit);

} // namespace PaneLayouts
