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

// The highest system-colour index the table above knows.
constexpr quint32 LastSystemColorIndex = 30;

// True for a plain colour and for a system colour of a known index; other
// values (palette indexes, unknown system indexes) name no colour.
bool isColorValue(quint32 value);

} // namespace Units
