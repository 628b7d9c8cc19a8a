// Windows-1252 text: the code page of the language and tips files beside the program.
#pragma once

#include <QByteArray>
#include <QString>

namespace Windows1252 {

// Every byte maps to one character; the five bytes the code page leaves
// undefined come through as the C1 control of the same number.
QString decode(const QByteArray &bytes);

// Characters outside the code page become "?".
QByteArray encode(const QString &text);

} // namespace Windows1252
