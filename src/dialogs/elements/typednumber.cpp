#include "dialogs/elements/typednumber.h"

#include <cmath>

long long RoundHalfEven(double value)
{
    // nearbyint rounds by the current mode, which is to nearest-even unless
    // someone changed it; do it by hand so the result never depends on that.
    const double floor = std::floor(value);
    const double diff = value - floor;
    double out = floor;
    if (diff > 0.5 || (diff == 0.5 && std::fmod(floor, 2.0) != 0.0))
        out = floor + 1.0;
    return static_cast<long long>(out);
}

std::optional<int> ReadTypedNumber(const QString &text, int low, int high)
{
    bool ok = false;
    const double value = text.trimmed().toDouble(&ok);
    // toDouble takes "inf" and "nan"; neither is a number a person means here.
    if (!ok || !std::isfinite(value))
        return std::nullopt;
    // Out of range before rounding as well, so a huge value never reaches
    // the conversion to a whole number.
    if (value < double(low) - 1.0 || value > double(high) + 1.0)
        return std::nullopt;
    const long long rounded = RoundHalfEven(value);
    if (rounded < low || rounded > high)
        return std::nullopt;
    return int(rounded);
}
