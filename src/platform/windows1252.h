// Windows-1252 text: the code page of older pages and of the language and tips files beside the program.
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

namespace Windows1252 {

// Every byte maps to one character; the five bytes the code page leaves
// undefined come through as the C1 control of the same number.
QString decode(QByteArrayView bytes);

// The byte of a character, -1 when the code page has none for it.
int byteOf(char16_t c);

// Characters outside the code page become "?".
QByteArray encode(const QString &text);

} // namespace Windows1252
