// Twips and the blue-green-red colour values the program stores.
#pragma once

#include <QColor>
#include <QtGlobal>

namespace Units {

constexpr double TwipsPerPixel = 15.0;

inline int twipsToPixels(double twips) { return qRound(twips / TwipsPerPixel); }
inline double pixelsToTwips(int pixels) { return pixels * TwipsPerPixel; }

// A colour value is red + 256 * green + 65536 * blue. Values with the high bit
// set name a system colour (0x80000000 + index) and are translated here.
QColor colorFromValue(quint32 value);
quint32 valueFromColor(const QColor &c);

} // namespace Units
