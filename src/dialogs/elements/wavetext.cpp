/*
 * Wraps the text in one font element and puts a relative-size start tag before each character,
 * leaving the end tags to the tail, so bigs and smalls must count each tag opened.
 */
#include "dialogs/elements/wavetext.h"

QString BuildWaveText(const QString &text, const QString &sizeText)
{
    const int start = sizeText.toInt();
    int count = start;
    bool up = true;
    int bigs = 0;
    int smalls = 0;
    QString result = QStringLiteral("<font size=\"") + sizeText + QStringLiteral("\">");
    for (qsizetype i = 0; i < text.size();) {
        // A pair of surrogates is one character: the element never splits it.
        const qsizetype size =
            text.at(i).isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate() ? 2 : 1;
        const QString ch = text.mid(i, size);
        i += size;
        if (up) {
            ++count;
            result += QStringLiteral("<big>") + ch;
            // From size 2 the count climbs 3, 4, 5 and turns at 2 + 5 = 7, then falls to 1, where
            // 2 - 1 = 1 turns it up again.
            if (start + count == 7)
                up = false;
            ++bigs;
        } else {
            --count;
            result += QStringLiteral("<small>") + ch;
            if (start - count == 1)
                up = true;
            ++smalls;
        }
    }
    result += QStringLiteral("</big>").repeated(bigs);
    result += QStringLiteral("</small>").repeated(smalls);
    result += QStringLiteral("</font>");
    return result;
}
