// How the benches print a figure: one a line, "name: value unit", flushed at once.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <algorithm>
#include <cstdio>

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

// Each of v in whole ms, blank between: "12 15 13".
inline QString EachMs(const QList<double> &v)
{
    QStringList out;
    for (double ms : v)
        out << QString::number(ms, 'f', 0);
    return out.join(QLatin1Char(' '));
}
