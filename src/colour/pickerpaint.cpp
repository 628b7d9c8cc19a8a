/*
 * Turns the current colour into marker positions and paints the dialog from a PickerPaintInput,
 * keeping no state between calls. PaintPicker lays down background, frames and pictures first and
 * the ring and arrows last, so that the markers stay on top.
 */
#include "colour/pickerpaint.h"

#include <QPainter>

// Rows count downwards while values grow upwards, hence the subtractions from the maximum. In Hue
// mode with all sizes 258, hue 120, saturation 50 and brightness 75 give dx 12850 / 100 = 128, dy
// 6425 / 100 = 64 and dyb 61423 / 359 = 171.
MarkerOffsets MarkerOffsetsFor(PickerMode mode, qint32 color, const Triple &hsb, int W, int H, int BH)
{
    using ColorModels::RoundLong;
    const auto [R, G, B] = ColorModels::Channels(color);
    const double Hue = hsb[0], Sat = hsb[1], Bri = hsb[2];
    // The HSB products are rounded before the integer division; RGB stays integer.
    switch (mode) {
    case PickerMode::Hue:
        return { RoundLong((W - 1) * Sat) / 100, RoundLong((100 - Bri) * (H - 1)) / 100,
                 RoundLong((359 - Hue) * (BH - 1)) / 359 };
    case PickerMode::Saturation:
        return { RoundLong((W - 1) * Hue) / 359, RoundLong((100 - Bri) * (H - 1)) / 100,
                 RoundLong((100 - Sat) * (BH - 1)) / 100 };
    case PickerMode::Brightness:
        return { RoundLong((W - 1) * Hue) / 359, RoundLong((100 - Sat) * (H - 1)) / 100,
                 RoundLong((100 - Bri) * (BH - 1)) / 100 };
    case PickerMode::Red:
        return { ((W - 1) * G) / 255, ((255 - B) * (H - 1)) / 255, ((255 - R) * (BH - 1)) / 255 };
    case PickerMode::Green:
        return { ((W - 1) * R) / 255, ((255 - B) * (H - 1)) / 255, ((255 - G) * (BH - 1)) / 255 };
    case PickerMode::Blue:
        break;
    }
    return { ((W - 1) * R) / 255, ((255 - G) * (H - 1)) / 255, ((255 - B) * (BH - 1)) / 255 };
}

// Full green has luminance 149.7 and gets a black ring; full red has 76.2 and gets a white one.
qint32 CircleColor(qint32 color)
{
    const auto [R, G, B] = ColorModels::Channels(color);
    const double luminance = G * 0.587 + R * 0.299 + B * 0.114;
    return luminance > 127 ? 0 : 0xFFFFFF;
}

StdPicture MakeArrowPicture()
{
    cMemDC dc;
    dc.Init(29, 7);
    // Magenta marks what ExtractIcon is to make transparent, so the triangles must not use it.
    dc.Cls(0xFF00FF);
    // The surface's own pen (black, one pixel); the end point stays undrawn.
    for (int i = 0; i <= 3; ++i) {
        dc.DrawLine(i, i, i, 7 - i);
        dc.DrawLine(28 - i, i, 28 - i, 7 - i);
    }
    return dc.ExtractIcon(0xFF00FF).value_or(StdPicture());
}

void PaintPicker(HDC painter, const PickerPaintInput &in)
{
    using ColorModels::RoundLong;
    cMemDC dc;
    dc.Init(in.clientWidth, in.clientHeight, nullptr, painter);
    dc.Cls(in.background);

    // Frames start two pixels outside the picture: one for the sunken edge, one for the black
    // line.
    const int L = in.field.x() - 2, T = in.field.y() - 2;
    dc.DrawEdge(L, T, L + in.W + 4, T + in.H + 4, BDR_SUNKENOUTER, BF_RECT);
    dc.FrameRect(L + 1, T + 1, L + in.W + 3, T + in.H + 3, 0);
    if (in.fieldPicture)
        dc.PaintPicture(*in.fieldPicture, L + 2, T + 2);

    const int Lb = in.bar.x() + 5 - 2, Tb = in.bar.y() - 2;
    dc.DrawEdge(Lb, Tb, Lb + 20, Tb + in.BH + 4, BDR_SUNKENOUTER, BF_RECT);
    dc.FrameRect(Lb + 1, Tb + 1, Lb + 19, Tb + in.BH + 3, 0);
    if (in.barPicture)
        dc.PaintPicture(*in.barPicture, Lb + 2, Tb + 2);

    const int ax = in.bar.x() + 5 - 7;
    const MarkerOffsets m = MarkerOffsetsFor(in.mode, in.color, in.hsb, in.W, in.H, in.BH);
    // The arrows are seven rows high with their tips in row 3, so moving up by 3 puts the tips on
    // the marked row.
    const int x = in.field.x() + m.dx, y = in.field.y() + m.dy, ay = in.bar.y() + m.dyb - 3;
    // The ring is not clipped: near the border it runs over the frame.
    dc.DrawEllipse(x - 7, y - 7, x + 7, y + 7, CircleColor(in.color));
    if (in.arrows)
        dc.PaintPicture(*in.arrows, ax, ay);
    dc.Destroy();
}
