/*
 * Converts packed colour values to the numbers shown for them, and HSB back to a colour. Channels
 * resolves system colours and splits off the bytes; the HSB, CMYK and XYZ conversions, web-safe
 * snapping and hex text start from it, and an XYZ triple goes on to XYZToLab. Doubles become
 * integers through RoundLong, with halves going to even, while CMYK uses integer division and
 * drops fractions. No state is kept between calls: the web-safe table is made by one function and
 * passed in to another.
 */
#include "colour/colormodels.h"

#include "colour/olecolor.h"


#include <algorithm>
#include <cmath>

namespace ColorModels {

RgbBytes Channels(qint32 color)
{
    // Channels are read only after system colours are resolved.
    const quint32 v = quint32(TranslateColor(color));
    return { int(v & 0xFF), int((v >> 8) & 0xFF), int((v >> 16) & 0xFF) };
}

int ChannelByte(qint32 color, int channel)
{
    return int((quint32(TranslateColor(color)) >> (8 * channel)) & 0xFF);
}

qint32 RoundLong(double v)
{
    // nearbyint honours the default rounding mode: halves to the even neighbour.
    return qint32(std::nearbyint(v));
}

quint8 RoundByte(double v)
{
    // Clamped before narrowing, because a byte would wrap: 256 would turn into 0.
    return quint8(std::clamp(RoundLong(v), 0, 255));
}

qint32 HSBToColor(const Triple &hsb)
{
    const double H = hsb[0], S = hsb[1], B = hsb[2];
    if (S <= 0) {
        const int grey = RoundByte((B * 255) / 100);
        return MakeColor(grey, grey, grey);
    }
    const double h = H / 60, s = S / 100, v = B / 100;
    // The sector picks which channel is largest. Hue 90 at full saturation and brightness gives h
    // = 1.5, i = 1, f = 0.5, q = 0.5 and p = 0, so the colour is 128, 255, 0.
    const int i = int(std::floor(h));
    const double f = h - i;
    const double p = (1 - s) * v;
    const double q = (1 - s * f) * v;
    const double t = (1 - (1 - f) * s) * v;
    double r, g, b;
    switch (i) {
    case 0: r = v; g = t; b = p; break;
    case 1: r = q; g = v; b = p; break;
    case 2: r = p; g = v; b = t; break;
    case 3: r = p; g = q; b = v; break;
    case 4: r = t; g = p; b = v; break;
    default: r = v; g = p; b = q; break;
    }
    return MakeColor(RoundByte(r * 255), RoundByte(g * 255), RoundByte(b * 255));
}

Triple ColorToHSB(qint32 color)
{
    const RgbBytes c = Channels(color);
    const int max = std::max({ c.r, c.g, c.b });
    const int min = std::min({ c.r, c.g, c.b });
    const int delta = max - min;
    const double brightness = double(max * 100) / 255;
    // Black leaves here, before the division by max; greys leave below, before the division by
    // delta.
    if (max == 0)
        return { 0, 0, brightness };
    const double saturation = (double(delta) / max) * 100;
    if (delta == 0)
        return { 0, saturation, brightness };
    double h;
    // Red is tested first, then green: that order settles ties for the largest channel.
    if (max == c.r)
        h = double(c.g - c.b) / delta;
    else if (max == c.g)
        h = double(c.b - c.r) / delta + 2;
    else
        h = double(c.r - c.g) / delta + 4;
    double hue = h * 60;
    // Negative when red is largest and blue exceeds green: 255, 0, 128 gives about -30, stored as
    // about 330.
    if (hue < 0)
        hue += 360;
    return { hue, saturation, brightness };
}

CMYKBytes ColorToCMYK(qint32 color)
{
    const RgbBytes rgb = Channels(color);
    const qint32 c = ((255 - rgb.r) * 100) / 255;
    const qint32 m = ((255 - rgb.g) * 100) / 255;
    const qint32 y = ((255 - rgb.b) * 100) / 255;
    // Black is the share common to all three inks, so at least one ink ends at 0. Red 100, green
    // 150, blue 200 gives 60, 41, 21, then 39, 20, 0 with black 21.
    const qint32 k = MinLong(MinLong(c, m), y);
    return { quint8(c - k), quint8(m - k), quint8(y - k), quint8(k) };
}

double ExpandGamma(double c)
{
    return std::pow(c, 1 / 0.45);
}

Triple ColorToXYZ(qint32 color)
{
    const RgbBytes c = Channels(color);
    const double r = ExpandGamma(c.r / 255.0);
    const double g = ExpandGamma(c.g / 255.0);
    const double b = ExpandGamma(c.b / 255.0);
    // The weights of each row add up to the divisors in XYZToLab (0.950456, 1, 1.088754), so white
    // comes out as L 100 with a and b at 0.
    return { r * 0.412453 + g * 0.35758 + b * 0.180423,
             g * 0.71516 + r * 0.212671 + b * 0.072169,
             r * 0.019334 + g * 0.119193 + b * 0.950227 };
}

double CubeRoot(double x)
{
    return std::pow(x, 1.0 / 3);
}

Triple XYZToLab(const Triple &xyz)
{
    const double fx = CubeRoot(xyz[0] / 0.950456);
    const double fy = CubeRoot(xyz[1] / 1.0);
    const double fz = CubeRoot(xyz[2] / 1.088754);
    // The straight line takes over near L = 8, where both formulas meet; the cube root form would
    // give black -16 instead of 0.
    const double L = xyz[1] < 0.008856 ? xyz[1] * 903.3 : fy * 116 - 16;
    // a and b are kept at half the usual scale: the dialog's ranges are built on it.
    return { L, ((fx - fy) * 500) / 2, ((fy - fz) * 200) / 2 };
}

double ClampValue(double v, double lower, double upper)
{
    // Negated so that a NaN, which fails every comparison, ends at lower.
    if (!(v >= lower))
        return lower;
    if (v > upper)
        return upper;
    return v;
}

bool SameTriple(const Triple &a, const Triple &b)
{
    return a[0] == b[0] && a[1] == b[1] && a[2] == b[2];
}

Triple MakeTriple(double x, double y, double z)
{
    return { x, y, z };
}

qint32 MinLong(qint32 a, qint32 b) { return a < b ? a : b; }
qint32 MaxLong(qint32 a, qint32 b) { return a > b ? a : b; }

QString HexDigits(qint32 value, int n)
{
    if (n <= 0)
        return QString();
    // Read as unsigned, then cut to the last n digits: -1 with n = 2 gives FF.
    const QString digits = QString::number(quint32(value), 16).toUpper().rightJustified(n, '0');
    return digits.right(n);
}

WebSafeLevels MakeWebSafeTable()
{
    WebSafeLevels table {};
    for (int v = 0; v < 256; ++v)
        table[v] = quint8(((v + 25) / 51) * 51);
    return table;
}

qint32 SnapWebSafe(qint32 color, const WebSafeLevels &table)
{
    const RgbBytes c = Channels(color);
    return MakeColor(table[c.r], table[c.g], table[c.b]);
}

QString WholeText(double v)
{
    return QString::number(RoundLong(v));
}

QString OneDecimalText(double v, const QLocale &locale)
{
    double tenths = std::nearbyint(v * 10);
    // A grey's a or b may land a hair below zero; it shows as 0.0, not -0.0.
    if (tenths == 0)
        tenths = 0;
    return locale.toString(tenths / 10, 'f', 1);
}

QString HexText(qint32 color)
{
    const RgbBytes c = Channels(color);
    return HexDigits(c.r, 2) + HexDigits(c.g, 2) + HexDigits(c.b, 2);
}

} // namespace ColorModels
