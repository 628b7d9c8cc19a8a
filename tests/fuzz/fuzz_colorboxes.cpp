// The colour dialog's typed values on any text: the leading-number reader, the
// arrow-key step and the colours typed boxes ask for stay finite and in range.
#include "colour/pickerstate.h"
#include "fuzzsupport.h"

#include <QtGlobal>

#include <cmath>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    EnsureApplication();
    const QString text = FuzzText(data, size);
    const double number = ColorPickerState::BoxNumber(text);
    FUZZ_CHECK(std::isfinite(number));
    for (int key : { int(Qt::Key_Up), int(Qt::Key_Down) }) {
        if (const std::optional<QString> stepped = ColorPickerState::ArrowStep(text, key, 360, QLocale::c())) {
            bool ok = false;
            const double v = QLocale::c().toDouble(*stepped, &ok);
            FUZZ_CHECK(ok && std::isfinite(v));
        }
    }
    // Three boxes out of one text: split at the first two line breaks.
    const QStringList parts = text.split(QLatin1Char('\n'));
    const QString a = parts.value(0), b = parts.value(1), c = parts.value(2);
    ColorPickerState s;
    const qint32 typed = s.TypedRGB(a, b, c);
    FUZZ_CHECK(typed >= 0 && typed <= 0xFFFFFF);
    const qint32 hsb = s.TypedHSB(a, b, c);
    FUZZ_CHECK(hsb >= 0 && hsb <= 0xFFFFFF);
    FUZZ_CHECK(s.CurrentHSB[0] >= 0 && s.CurrentHSB[0] <= 359);
    FUZZ_CHECK(s.CurrentHSB[1] >= 0 && s.CurrentHSB[1] <= 100);
    FUZZ_CHECK(s.CurrentHSB[2] >= 0 && s.CurrentHSB[2] <= 100);
    qint32 accepted = hsb;
    s.Accept(accepted);
    FUZZ_CHECK(s.Texts(QLocale::c()).hex.size() == 6);
    return 0;
}
