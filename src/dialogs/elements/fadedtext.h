// Colour gradients over text: one font element per character, and the colour-text conversions they use.
#pragma once

#include <QString>
#include <QtGlobal>

// Colour values hold red in the lowest byte, then green, then blue
// (red + 256 * green + 65536 * blue). Colour texts are "#RRGGBB".

struct ColorBytes
{
    quint32 red = 0, green = 0, blue = 0;
};

// The faded markup of text from colour1 towards colour2: the first character
// is one step away from colour1, the last one step short of colour2, with
// text.length() + 1 steps in all. Empty text gives empty markup.
QString GenerateCode(const QString &text, quint32 color1, quint32 color2);

// "#" and two upper-case hexadecimal digits each for red, green and blue.
QString RGB2HTML(quint32 rgbColor);

// The value of a colour text: an optional leading "#", then pairs of
// hexadecimal digits from the left for red, green and blue. A pair that is no
// hexadecimal number counts 0; a text of more than six digits reads as 0.
quint32 HTML2RGB(const QString &hexColor);

// True for "#" followed by six hexadecimal digits (":" is let through too).
bool LegalHex(const QString &value);

// The value of a hexadecimal text, digits in either case; 0 for an empty text,
// a text longer than 255 characters or one with any other character.
quint64 Hex2Dec(const QString &hex);

ColorBytes RGB2Bytes(quint32 rgbColor);
ColorBytes HTML2Bytes(const QString &hexColor);
