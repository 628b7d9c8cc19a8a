// The colour dialog's field and bar pictures: the plain renderers that fill
// 24-bit bottom-up pixel buffers, the gradient renderers that describe one-pixel
// strips, and the small routines that turn either into pictures.
#pragma once

#include "colour/colormodels.h"
#include "colour/stdobjects.h"

#include <QByteArray>
#include <QList>

#include <memory>

namespace ColorFields {

// The bar picture is always this many pixels wide.
constexpr int BarWidth = 16;

// Bytes in a buffer row: n rounded up to a multiple of four.
qint32 RowStride(qint32 n);
// The 16 bits of v (0..65535) read as a signed value.
qint16 ToSignedWord(qint32 v);
// A picture whose size in pixels differs from width and height by less than one.
bool PictureFits(const StdPicture *picture, int width, int height);

// Plain renderers. Each returns a zero-started buffer of RowStride(width * 3)
// bytes per row, rows bottom-up, pixels blue-green-red. With web set every
// channel byte is replaced by its web-safe level.
QByteArray HueField(const Triple &hsb, int W, int H, const WebSafeLevels *web = nullptr);
QByteArray SaturationField(double sat, int W, int H, const WebSafeLevels *web = nullptr);
QByteArray BrightnessField(double bri, int W, int H, const WebSafeLevels *web = nullptr);
// channel: 0 red, 1 green, 2 blue; value is that channel's byte.
QByteArray RGBField(int value, int channel, int W, int H, const WebSafeLevels *web = nullptr);
QByteArray HueBar(int BH, const WebSafeLevels *web = nullptr);
QByteArray SaturationBar(double hue, double bri, int BH, const WebSafeLevels *web = nullptr);
QByteArray BrightnessBar(double hue, double sat, int BH, const WebSafeLevels *web = nullptr);
QByteArray RGBBar(int channel, int BH, const WebSafeLevels *web = nullptr);

// The colour of a buffer's pixel (column x, row y counted from the bottom).
qint32 BufferPixel(const QByteArray &buffer, int width, int x, int y);

// A gradient corner: 16-bit channels as the gradient call takes them.
struct GradientVertex
{
    int x = 0, y = 0;
    qint16 red = 0, green = 0, blue = 0, alpha = 0;
};
// One strip: vertex 0 the upper-left, vertex 1 the lower-right corner (right
// and bottom edges left out), shaded across (horizontal) or down (vertical).
struct GradientStrip
{
    GradientVertex v0, v1;
    bool vertical = false;
};

// Gradient renderers: strips counted from the top-left corner.
QList<GradientStrip> HueFieldGradient(const Triple &hsb, int W, int H);
QList<GradientStrip> SaturationFieldGradient(double sat, int W, int H);
QList<GradientStrip> BrightnessFieldGradient(double bri, int W, int H);
QList<GradientStrip> RGBFieldGradient(int value, int channel, int W, int H);

// Pictures: the buffer copied onto a new surface, or the strips filled on one.
StdPicture BufferPicture(const QByteArray &buffer, int width, int height);
StdPicture GradientPicture(const QList<GradientStrip> &strips, int width, int height);

} // namespace ColorFields
