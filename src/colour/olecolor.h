// Resolving the program's 32-bit colour values (plain or system) to plain red-green-blue.
#pragma once

#include <QtGlobal>

// -1 is "no colour" where drawing takes optional colours.
constexpr qint32 NoColor = -1;

// -1 stays -1; a plain value comes back unchanged; a system colour becomes its
// current value; anything else (palette indexes, unknown system indexes) gives 0.
qint32 TranslateColor(qint32 clrColor);
