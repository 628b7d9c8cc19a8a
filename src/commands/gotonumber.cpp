/*
 * Turns a typed text into a 32-bit signed number in one pass from left to right, with the range
 * judged last. A text that breaks the form returns early with the default NotANumber, however
 * large its digits are.
 */
#include "commands/gotonumber.h"

#include <limits>

namespace {
bool isBlank(QChar c) { return c == QLatin1Char(' ') || c == QLatin1Char('\t'); }
bool isDigit(QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); }
} // namespace

GotoNumber GotoNumber::parse(const QString &text)
{
    GotoNumber result;
    qsizetype i = 0;
    const qsizetype n = text.size();
    while (i < n && isBlank(text[i]))
        ++i;
    bool negative = false;
    if (i < n && (text[i] == QLatin1Char('+') || text[i] == QLatin1Char('-'))) {
        negative = text[i] == QLatin1Char('-');
        ++i;
    }
    const qsizetype digitsStart = i;
    // Accumulate in 64 bits and stop growing once past the 32-bit range, so
    // that any number of digits is read without overflow.
    constexpr qint64 limit = qint64(std::numeric_limits<qint32>::max()) + 1;
    qint64 magnitude = 0;
    while (i < n && isDigit(text[i])) {
        // Tested before multiplying, so magnitude ends at 2147483648 * 10 + 9 = 21474836489 at
        // most; later digits are skipped and the value stays out of range.
        if (magnitude <= limit)
            magnitude = magnitude * 10 + (text[i].unicode() - '0');
        ++i;
    }
    if (i == digitsStart)
        return result;
    while (i < n && isBlank(text[i]))
        ++i;
    if (i != n)
        return result;
    const qint64 value = negative ? -magnitude : magnitude;
    // The range is lopsided: "-2147483648" is a Number, while "2147483648" is TooLarge.
    if (value > std::numeric_limits<qint32>::max() || value < std::numeric_limits<qint32>::min()) {
        result.kind = Kind::TooLarge;
        return result;
    }
    result.kind = Kind::Number;
    result.value = qint32(value);
    return result;
}
