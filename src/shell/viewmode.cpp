/*
 * Translates between status texts and view modes; the comparison is exact and case-sensitive, so
 * "html" reads as Other.
 */
#include "shell/viewmode.h"

ViewMode ViewModeFromText(const QString &text)
{
    if (text == QLatin1String("HTML"))
        return ViewMode::Html;
    if (text == QLatin1String("Design"))
        return ViewMode::Design;
    if (text == QLatin1String("Preview"))
        return ViewMode::Preview;
    if (text == QLatin1String("Split"))
        return ViewMode::Split;
    return ViewMode::Other;
}

QString ViewModeText(ViewMode mode)
{
    switch (mode) {
    case ViewMode::Html: return QStringLiteral("HTML");
    case ViewMode::Design: return QStringLiteral("Design");
    case ViewMode::Preview: return QStringLiteral("Preview");
    case ViewMode::Split: return QStringLiteral("Split");
    // Leaves the switch for the empty text below. With no default label, compilers can warn about
    // a mode added without a case.
    case ViewMode::Other: break;
    }
    return QString();
}
