/*
 * Computes the pixels of two-dimensional colour fields and one-dimensional colour bars, and turns
 * them into pictures. There are two routes. One fills a byte buffer, three bytes a pixel, whose
 * row 0 is the bottom of the picture; BufferPicture then draws it. The other lists one-pixel-thin
 * gradient strips measured from the top, which GradientPicture paints one after another. Web-safe
 * levels apply to the buffer route only, and a null table means colours stay as computed. No state
 * is shared between calls, but a buffer must be read with the width it was built for.
 */
#include "colour/colorfields.h"

#include "colour/cmemdc.h"

#include <cstring>

namespace ColorFields {

namespace {

using ColorModels::Channels;

// Builds a buffer row by row: each row is put together in a scratch row and
// moved into place with one copy.
class Buffer
{
public:
    // The data starts zeroed, so row padding and rows that are not committed stay 0. A negative
    // height counts as 0.
    Buffer(int width, int height, const WebSafeLevels *web)
        : m_width(width), m_stride(RowStride(width * 3)), m_web(web)
        , m_data(qsizetype(m_stride) * qMax(height, 0), '\0'), m_row(qsizetype(width) * 3, '\0')
    {
    }
    // x is not checked and must lie in 0 to width - 1.
    void set(int x, int r, int g, int b)
    {
        // Mapping happens last, on finished channel values; the & 0xFF keeps each index inside 0
        // to 255.
        if (m_web) {
            r = (*m_web)[r & 0xFF];
            g = (*m_web)[g & 0xFF];
            b = (*m_web)[b & 0xFF];
        }
        // Bytes go in as blue, green, red, the order of a 24-bit DIB and the reverse of a colour
        // value, whose low byte is red.
        char *p = m_row.data() + qsizetype(x) * 3;
        p[0] = char(b);
        p[1] = char(g);
        p[2] = char(r);
    }
    void fill(int r, int g, int b)
    {
        for (int x = 0; x < m_width; ++x)
            set(x, r, g, b);
    }
    // The scratch row is not cleared afterwards, so a pixel not set again carries its colour into
    // the next row.
    void commit(int y)
    {
        std::memcpy(m_data.data() + qsizetype(y) * m_stride, m_row.constData(), size_t(m_row.size()));
    }
    QByteArray take() { return std::move(m_data); }

private:
    int m_width;
    // Must stay declared before m_data, whose initialiser reads it; members are initialised in
    // declaration order.
    qint32 m_stride;
    const WebSafeLevels *m_web;
    QByteArray m_data;
    QByteArray m_row;
};

// The fixed value is a percentage: saturation in saturation mode, with brightness growing by row,
// and brightness otherwise, with saturation growing. A fixed value of 50 becomes 1020 of 2040
// units.
QByteArray hueSectors(bool saturationMode, double fixed, int W, int H, const WebSafeLevels *web)
{
    Buffer buf(W, H, web);
    // Integer arithmetic in units of 1/2040 (8 x 255).
    const int whole = ColorModels::RoundLong(fixed * 2040) / 100;
    // Each of the six hue sectors gets n columns, so a multiple of six is covered exactly. Below
    // six columns n is 0 and the inner loop, with its division by n, does not run.
    const int n = W / 6;
    for (int y = 0; y < H; ++y) {
        const int grows = H > 1 ? (y * 2040) / (H - 1) : 0;
        const int s = saturationMode ? whole : grows;
        const int v = saturationMode ? grows : whole;
        const int high = v / 8;
        const int low = ((2040 - s) * v) / 16320;
        for (int x = 0; x < n; ++x) {
            // f runs from 0 towards 256 across a sector, taking rise from low to nearly high. With
            // n = 42, x = 21 and s = v = 2040, f is 128, high 255, low 0 and rise 127.
            const int f = (x * 256) / n;
            const int rise = int((qint64(522240 - (256 - f) * s) * v) / 4177920);
            // Every second sector mirrors the one before it.
            buf.set(x, high, rise, low);
            buf.set(2 * n - 1 - x, rise, high, low);
            buf.set(2 * n + x, low, high, rise);
            buf.set(4 * n - 1 - x, low, rise, high);
            buf.set(4 * n + x, rise, low, high);
            buf.set(6 * n - 1 - x, high, low, rise);
        }
        buf.commit(y);
    }
    return buf.take();
}

template<typename RowColour>
QByteArray bar(int BH, const WebSafeLevels *web, RowColour colourOfRow)
{
    Buffer buf(BarWidth, BH, web);
    for (int y = 0; y < BH; ++y) {
        const ColorModels::RgbBytes c = Channels(colourOfRow(y));
        buf.fill(c.r, c.g, c.b);
        buf.commit(y);
    }
    return buf.take();
}

// The fraction of the way up a bar of BH rows that row y stands at.
double upBar(int y, int BH)
{
    // A single row would divide by zero, so it counts as the bottom.
    return BH > 1 ? double(y) / (BH - 1) : 0.0;
}

GradientVertex vertex(int x, int y, qint32 color)
{
    // A byte of a colour goes over as that byte times 256.
    const ColorModels::RgbBytes c = Channels(color);
    GradientVertex v;
    v.x = x;
    v.y = y;
    v.red = ToSignedWord(c.r * 256);
    v.green = ToSignedWord(c.g * 256);
    v.blue = ToSignedWord(c.b * 256);
    return v;
}

// Each column has one hue and blends downwards to black, or to zero saturation in brightness mode.
// Hue stops at 359 because 360 would be the red of column 0 again.
QList<GradientStrip> hueColumns(bool saturationMode, double fixed, int W, int H)
{
    QList<GradientStrip> strips;
    strips.reserve(W);
    for (int x = 0; x < W; ++x) {
        const double hue = W > 1 ? 359.0 * x / (W - 1) : 0.0;
        GradientStrip s;
        s.vertical = true;
        if (saturationMode) {
            s.v0 = vertex(x, 0, ColorModels::HSBToColor({ hue, fixed, 100 }));
            s.v1 = vertex(x + 1, H, ColorModels::HSBToColor({ hue, fixed, 0 }));
        } else {
            s.v0 = vertex(x, 0, ColorModels::HSBToColor({ hue, 100, fixed }));
            s.v1 = vertex(x + 1, H, ColorModels::HSBToColor({ hue, 0, fixed }));
        }
        strips.append(s);
    }
    return strips;
}

// The 8-bit colour a gradient vertex stands for: the high byte of each channel.
qint32 vertexColour(const GradientVertex &v)
{
    // Going through quint16 undoes the signed wrap: -256 becomes 65280, whose high byte is 255.
    return (quint16(v.red) >> 8) | ((quint16(v.green) >> 8) << 8) | ((quint16(v.blue) >> 8) << 16);
}

} // namespace

// Rounds a byte count up to a multiple of four, as DIB rows require: three pixels take 9 bytes and
// get 12, while 12 stays 12.
qint32 RowStride(qint32 n)
{
    return (n + 3) & ~3;
}

// Expects 0 to 65535 and keeps the same 16 bits, so 32512 is unchanged and 65280 becomes -256.
qint16 ToSignedWord(qint32 v)
{
    return qint16(v < 32768 ? v : v - 65536);
}

// A null or empty picture does not fit. Sizes are stored in HIMETRIC, so they are converted before
// being compared, and both must be less than one pixel off.
bool PictureFits(const StdPicture *picture, int width, int height)
{
    if (!picture || picture->Type == StdPicture::None)
        return false;
    return qAbs(HimetricToPixels(picture->Width) - width) < 1 && qAbs(HimetricToPixels(picture->Height) - height) < 1;
}

QByteArray HueField(const Triple &hsb, int W, int H, const WebSafeLevels *web)
{
    const ColorModels::RgbBytes pure = Channels(ColorModels::HSBToColor({ hsb[0], 100, 100 }));
    Buffer buf(W, H, web);
    // Either size below 2 would make the divisor zero, so the buffer goes back all black.
    if (W < 2 || H < 2)
        return buf.take();
    // Each channel blends from white at the left to the pure hue at the right, scaled by height,
    // with a single division so rounding happens once. For W = H = 256 and c = 0, the top row at p
    // = 51 has q = 204 and gives 204.
    const int divisor = (H - 1) * (W - 1);
    // Saturation grows to the right, brightness upward.
    auto channel = [&](int c, int y, int q) { return (y * (c * (W - 1) + q * (255 - c))) / divisor; };
    for (int y = 0; y < H; ++y) {
        for (int p = 0; p < W; ++p) {
            const int q = W - 1 - p;
            buf.set(p, channel(pure.r, y, q), channel(pure.g, y, q), channel(pure.b, y, q));
        }
        buf.commit(y);
    }
    return buf.take();
}

QByteArray SaturationField(double sat, int W, int H, const WebSafeLevels *web)
{
    return hueSectors(true, sat, W, H, web);
}

QByteArray BrightnessField(double bri, int W, int H, const WebSafeLevels *web)
{
    return hueSectors(false, bri, W, H, web);
}

QByteArray RGBField(int value, int channel, int W, int H, const WebSafeLevels *web)
{
    Buffer buf(W, H, web);
    for (int y = 0; y < H; ++y) {
        const int up = H > 1 ? (y * 255) / (H - 1) : 0;
        for (int x = 0; x < W; ++x) {
            const int across = W > 1 ? (x * 255) / (W - 1) : 0;
            // The fixed channel leaves two free: the lower-numbered one grows to the right and the
            // other upward. Any channel besides 0 and 1 is treated as blue.
            switch (channel) {
            case 0: buf.set(x, value, across, up); break;
            case 1: buf.set(x, across, value, up); break;
            default: buf.set(x, across, up, value); break;
            }
        }
        buf.commit(y);
    }
    return buf.take();
}

QByteArray HueBar(int BH, const WebSafeLevels *web)
{
    return bar(BH, web, [BH](int y) { return ColorModels::HSBToColor({ 359 * upBar(y, BH), 100, 100 }); });
}

QByteArray SaturationBar(double hue, double bri, int BH, const WebSafeLevels *web)
{
    return bar(BH, web, [=](int y) { return ColorModels::HSBToColor({ hue, 100 * upBar(y, BH), bri }); });
}

QByteArray BrightnessBar(double hue, double sat, int BH, const WebSafeLevels *web)
{
    return bar(BH, web, [=](int y) { return ColorModels::HSBToColor({ hue, sat, 100 * upBar(y, BH) }); });
}

QByteArray RGBBar(int channel, int BH, const WebSafeLevels *web)
{
    return bar(BH, web, [=](int y) {
        // The level is shifted into its channel's byte, so level 128 of channel 1 gives 0x8000.
        // Channels outside 0 to 2 are clamped to the nearest.
        const int level = BH > 1 ? (y * 255) / (BH - 1) : 0;
        return qint32(level) << (8 * qBound(0, channel, 2));
    });
}

qint32 BufferPixel(const QByteArray &buffer, int width, int x, int y)
{
    const qsizetype at = qsizetype(y) * RowStride(width * 3) + qsizetype(x) * 3;
    // The x test keeps reads out of the padding and the next row. No height is passed, so the
    // buffer's size bounds y; the pointer is formed only after these checks.
    if (x < 0 || y < 0 || x >= width || at + 2 >= buffer.size())
        return NoColor;
    const auto *p = reinterpret_cast<const uchar *>(buffer.constData()) + at;
    return p[2] | (p[1] << 8) | (p[0] << 16);
}

QList<GradientStrip> HueFieldGradient(const Triple &hsb, int W, int H)
{
    QList<GradientStrip> strips;
    strips.reserve(H);
    for (int y = 0; y < H; ++y) {
        // Rows count from the top here, so brightness starts at 100 and falls, opposite to the
        // buffer fields.
        const double bri = H > 1 ? 100 - 100.0 * y / (H - 1) : 100;
        GradientStrip s;
        s.v0 = vertex(0, y, ColorModels::HSBToColor({ hsb[0], 0, bri }));
        s.v1 = vertex(W, y + 1, ColorModels::HSBToColor({ hsb[0], 100, bri }));
        strips.append(s);
    }
    return strips;
}

QList<GradientStrip> SaturationFieldGradient(double sat, int W, int H)
{
    return hueColumns(true, sat, W, H);
}

QList<GradientStrip> BrightnessFieldGradient(double bri, int W, int H)
{
    return hueColumns(false, bri, W, H);
}

QList<GradientStrip> RGBFieldGradient(int value, int channel, int W, int H)
{
    QList<GradientStrip> strips;
    strips.reserve(H);
    // The fixed and vertical channels reach 65025 (255 x 255), the horizontal one 65280.
    const qint16 fixed = ToSignedWord(value * 255);
    for (int y = 0; y < H; ++y) {
        const qint16 level = ToSignedWord(H > 1 ? ((H - 1 - y) * 65025) / (H - 1) : 0);
        GradientStrip s;
        s.v0.x = 0;
        s.v0.y = y;
        s.v1.x = W;
        s.v1.y = y + 1;
        // The two ends of a strip differ only in the horizontal channel, 0 at the left and 65280
        // at the right.
        for (auto [v, across] : { std::pair<GradientVertex *, qint16>{ &s.v0, qint16(0) },
                                  std::pair<GradientVertex *, qint16>{ &s.v1, ToSignedWord(65280) } }) {
            switch (channel) {
            case 0: v->red = fixed; v->green = across; v->blue = level; break;
            case 1: v->green = fixed; v->red = across; v->blue = level; break;
            default: v->blue = fixed; v->red = across; v->green = level; break;
            }
        }
        strips.append(s);
    }
    return strips;
}

// Width and height must match the buffer. If it is too short, SetDIBits draws nothing and the
// picture shows the surface as Init left it.
StdPicture BufferPicture(const QByteArray &buffer, int width, int height)
{
    cMemDC dc;
    dc.Init(width, height);
    // The surface is drawn at its own size, so no stretch mode comes into play.
    dc.SetDIBits(0, 0, width, height, buffer, SRCCOPY);
    return dc.Image().value_or(StdPicture());
}

StdPicture GradientPicture(const QList<GradientStrip> &strips, int width, int height)
{
    cMemDC dc;
    dc.Init(width, height);
    for (const GradientStrip &s : strips)
        dc.FillGradient(s.v0.x, s.v0.y, s.v1.x, s.v1.y, vertexColour(s.v0), vertexColour(s.v1), s.vertical);
    return dc.Image().value_or(StdPicture());
}

} // namespace ColorFields
