// Key notation of [Send Key]: any text reads or is refused with a reason, never past the stroke limit, and braced characters type themselves.
#include "fuzzsupport.h"
#include "commands/keynotation.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString text = FuzzText(data, size);
    QString why;
    const std::optional<QList<KeyStroke>> keys = KeyNotation::parse(text, &why);
    if (keys)
        FUZZ_CHECK(keys->size() <= KeyNotation::kMaxStrokes);
    else
        FUZZ_CHECK(!why.isEmpty());

    // Every character in braces is typed as itself, one key each.
    QString braced;
    for (const QChar c : text)
        braced += QLatin1Char('{') + c + QLatin1Char('}');
    if (text.size() <= KeyNotation::kMaxStrokes) {
        const std::optional<QList<KeyStroke>> typed = KeyNotation::parse(braced);
        FUZZ_CHECK(typed && typed->size() == text.size());
        for (qsizetype i = 0; i < text.size(); ++i) {
            const QChar c = text[i];
            if (c != QLatin1Char('\n') && c != QLatin1Char('\r'))
                FUZZ_CHECK(typed->at(i).text == QString(c));
        }
    }
    return 0;
}
