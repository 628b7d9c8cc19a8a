// The colour models of the colour dialog: RGB, HSB, CMYK, XYZ and Lab conversions,
// web-safe snapping and the texts of the dialog's value boxes.
#pragma once

#include <QLocale>
#include <QString>
#include <QtGlobal>

#include <array>

// Three 64-bit numbers: hue, saturation, brightness; or X, Y, Z; or L, a, b.
using Triple = std::array<double, 3>;

// Cyan, magenta, yellow, black in whole percent.
struct CMYKBytes
{
    quint8 c = 0, m = 0, y = 0, k = 0;
    bool operator==(const CMYKBytes &) const = default;
};

using WebSafeLevels = std::array<quint8, 256>;

namespace ColorModels {

// The red, green and blue bytes of a colour value, system colours resolved first.
struct RgbBytes
{
    int r = 0, g = 0, b = 0;
};
RgbBytes Channels(qint32 color);
// The byte of one channel: 0 red, 1 green, 2 blue.
int ChannelByte(qint32 color, int channel);
constexpr qint32 MakeColor(int r, int g, int b) { return r + 256 * g + 65536 * b; }

// Doubles become integers rounding halves to the even neighbour (127.5 -> 128,
// 76.5 -> 76), the way the dialog's numbers have always come out.
qint32 RoundLong(double v);
quint8 RoundByte(double v);

qint32 HSBToColor(const Triple &hsb);
Triple ColorToHSB(qint32 color);
CMYKBytes ColorToCMYK(qint32 color);
Triple ColorToXYZ(qint32 color);
double ExpandGamma(double c);
Triple XYZToLab(const Triple &xyz);
double CubeRoot(double x);
double ClampValue(double v, double lower, double upper);
bool SameTriple(const Triple &a, const Triple &b);
Triple MakeTriple(double x, double y, double z);
qint32 MinLong(qint32 a, qint32 b);
qint32 MaxLong(qint32 a, qint32 b);
QString HexDigits(qint32 value, int n);

// Entry v is the web-safe level (0, 51, ..., 255) nearest to v.
WebSafeLevels MakeWebSafeTable();
// Each of red, green and blue replaced by its table entry.
qint32 SnapWebSafe(qint32 color, const WebSafeLevels &table);

// Box texts: a whole number for hue, saturation and brightness; one decimal
// with the user's decimal separator for Lab; six digits in red, green, blue order.
QString WholeText(double v);
QString OneDecimalText(double v, const QLocale &locale = QLocale::system());
QString HexText(qint32 color);

} // namespace ColorModels
