// How the benches print a figure: one a line, "name: value unit", flushed at once.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <algorithm>
#include <cstdio>
#include <limits>

inline double Median(QList<double> v)
{
    if (v.isEmpty())
        return 0;
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

inline void PrintFigure(const QString &name, double value, const char *unit, int decimals)
{
    std::printf("%s: %.*f %s\n", qPrintable(name), decimals, value, unit);
    std::fflush(stdout);
}

// a over b, each side counted at floor at least: under the floor a measure
// is as good as nothing (a letter on screen under 20 ms is there at once),
// so both sides are lifted to it alike. Lifting only b would let any a under
// the floor read as within a bound, however many times b it took. Not a
// number when b and the floor are both nothing.
inline double RatioOver(double a, double b, double floor = 0)
{
    const double below = std::max(b, floor);
    return below > 0 ? std::max(a, floor) / below : std::numeric_limits<double>::quiet_NaN();
}

// a over b as a figure, each side counted at floor at least; where a floor
// applies, the ratio of the measures as taken beside it:
// "name: 1.00 x (raw 1.17 x)". A bound the name states judges the first.
inline void PrintRatio(const QString &name, double a, double b, double floor = 0, int decimals = 2)
{
    if (floor <= 0) {
        PrintFigure(name, RatioOver(a, b), "x", decimals);
        return;
    }
    std::printf("%s: %.*f x (raw %.*f x)\n", qPrintable(name), decimals, RatioOver(a, b, floor), decimals,
                RatioOver(a, b));
    std::fflush(stdout);
}

// Each of v in whole ms, blank between: "12 15 13".
inline QString EachMs(const QList<double> &v)
{
    QStringList out;
    for (double ms : v)
        out << QString::number(ms, 'f', 0);
    return out.join(QLatin1Char(' '));
}

// Each ratio of v to two places, blank between: "0.84 0.91".
inline QString EachRatio(const QList<double> &v)
{
    QStringList out;
    for (double r : v)
        out << QString::number(r, 'f', 2);
    return out.join(QLatin1Char(' '));
}

// The smallest, the median and the largest of v in whole ms: "12/15/19".
inline QString MinMedianMax(const QList<double> &v)
{
    if (v.isEmpty())
        return QStringLiteral("-");
    const auto [least, most] = std::minmax_element(v.cbegin(), v.cend());
    return QStringLiteral("%1/%2/%3").arg(*least, 0, 'f', 0).arg(Median(v), 0, 'f', 0).arg(*most, 0, 'f', 0);
}
