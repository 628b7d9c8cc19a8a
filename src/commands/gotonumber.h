// Reading the Goto dialog's number box: blanks, an optional sign, decimal digits, blanks.
#pragma once

#include <QString>

struct GotoNumber
{
    enum class Kind {
        Number,     // value holds it
        NotANumber, // empty, letters, a fraction, a sign without digits ...
        TooLarge,   // digits that a 32-bit signed whole number cannot hold
    };
    Kind kind = Kind::NotANumber;
    qint32 value = 0;

    static GotoNumber parse(const QString &text);
};
