// Colour texts and the faded and wave builders on any text: no crash, colours stay in range.
#include "dialogs/elements/fadedtext.h"
#include "dialogs/elements/wavetext.h"
#include "fuzzsupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    // Parts split at the first two NUL bytes: start colour, end colour, text.
    const QString all = FuzzText(data, size);
    const QStringList parts = all.split(QChar(0));
    const QString from = parts.value(0);
    const QString to = parts.value(1);
    const QString text = parts.size() > 2 ? parts.mid(2).join(QChar(0)) : all;

    const quint32 start = HTML2RGB(from);
    const quint32 end = HTML2RGB(to);
    FUZZ_CHECK(start <= 0xFFFFFF && end <= 0xFFFFFF);
    FUZZ_CHECK(RGB2HTML(start).size() == 7);
    Hex2Dec(text);
    if (LegalHex(from))
        FUZZ_CHECK(from.size() == 7);

    const QString faded = GenerateCode(text, start, end);
    FUZZ_CHECK(text.isEmpty() == faded.isEmpty());
    // Every element's colour is six hexadecimal digits (looked at only where
    // the text itself holds no markup to confuse the scan).
    if (!text.contains(QLatin1Char('<'))) {
        static const QString open = QStringLiteral("<font color=\"#");
        qsizetype at = 0;
        while ((at = faded.indexOf(open, at)) >= 0) {
            at += open.size();
            const QString digits = faded.mid(at, 6);
            FUZZ_CHECK(LegalHex(QLatin1Char('#') + digits) && faded.mid(at + 6, 2) == QStringLiteral("\">"));
            at += 6;
        }
    }
    const QString wave = BuildWaveText(text.left(512), from.left(2));
    FUZZ_CHECK(wave.endsWith(QStringLiteral("</font>")));
    return 0;
}
