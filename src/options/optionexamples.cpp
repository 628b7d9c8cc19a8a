/*
 * Works out example texts without keeping state: the next step follows from the text passed in, so
 * feeding results back plays the demonstration.
 */
#include "options/optionexamples.h"

QString TagCaseExample(int checkValue)
{
    return checkValue == 1 ? QStringLiteral("<html>") : QStringLiteral("<HTML>");
}

ClosingTagStep NextClosingTagStep(const QString &text, bool version2)
{
    static const char *const typed[] = {"_", "<_", "<H_", "<HT_", "<HTM_", "<HTML_", "<HTML>_"};
    constexpr int last = int(std::size(typed)) - 1;
    // Stops before the last entry so that typed[i + 1] exists; "<HT_" gives "<HTM_".
    for (int i = 0; i < last; ++i)
        if (text == QLatin1String(typed[i]))
            return {QLatin1String(typed[i + 1]), false};
    if (text == QLatin1String(typed[last])) {
        if (version2)
            return {text, true};
        return {QStringLiteral("<HTML>_</HTML>"), false};
    }
    return {text, false};
}
