// Numbers typed into the layer's spin boxes and the sound's balance question,
// on any text: no crash, and what is taken lies in range and is the nearest
// whole number to what was typed.
#include "dialogs/elements/typednumber.h"
#include "fuzzsupport.h"

#include <QString>

#include <cmath>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString text = QString::fromUtf8(reinterpret_cast<const char *>(data), qsizetype(size));
    for (auto [low, high] : {std::pair{0, 32767}, std::pair{-10000, 10000}}) {
        const std::optional<int> got = ReadTypedNumber(text, low, high);
        if (!got)
            continue;
        FUZZ_CHECK(*got >= low && *got <= high);
        bool ok = false;
        const double typed = text.trimmed().toDouble(&ok);
        FUZZ_CHECK(ok && std::fabs(typed - *got) <= 0.5);
    }
    return 0;
}
