// Painting the colour dialog: the field and bar pictures in sunken frames, the
// ring on the field at the current colour and the arrows beside the bar.
#pragma once

#include "colour/cmemdc.h"
#include "colour/pickerpictures.h"

#include <QPoint>

// Where the markers stand, in pixels from the top-left corner of the field
// (dx, dy) and of the bar picture (dyb).
struct MarkerOffsets
{
    int dx = 0, dy = 0, dyb = 0;
    bool operator==(const MarkerOffsets &) const = default;
};

MarkerOffsets MarkerOffsetsFor(PickerMode mode, qint32 color, const Triple &hsb, int W, int H, int BH);
// Black on light colours, white on dark ones, by the colour's luminance.
qint32 CircleColor(qint32 color);
// Two black triangles, 29 x 7 pixels, pointing in at the bar; the rest transparent.
StdPicture MakeArrowPicture();

// Everything a paint of the dialog reads.
struct PickerPaintInput
{
    int clientWidth = 0, clientHeight = 0;
    qint32 background = 0;
    QPoint field; // imgRect's left and top
    QPoint bar;   // imgBar's left and top
    int W = 258, H = 258, BH = 258;
    PicturePtr fieldPicture, barPicture;
    const StdPicture *arrows = nullptr;
    PickerMode mode = PickerMode::Hue;
    qint32 color = 0;
    Triple hsb {};
};

// Draws the whole dialog onto dc: background, frames, pictures and markers.
void PaintPicker(HDC dc, const PickerPaintInput &in);
