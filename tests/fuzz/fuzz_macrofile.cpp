// A macro file's bytes read and written back keep every character, and what is written is UTF-8 with CR LF breaks only.
#include "fuzzsupport.h"
#include "commands/macrofiles.h"

#include <QUtf8StringView>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArrayView bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    const QString text = MacroFiles::decode(bytes);
    FUZZ_CHECK(!text.contains(QLatin1Char('\r')));
    const QByteArray written = MacroFiles::encode(text);
    for (qsizetype i = 0; i < written.size(); ++i) {
        if (written[i] == '\r')
            FUZZ_CHECK(i + 1 < written.size() && written[i + 1] == '\n');
        if (written[i] == '\n')
            FUZZ_CHECK(i > 0 && written[i - 1] == '\r');
    }
    FUZZ_CHECK(QUtf8StringView(written).isValidUtf8());
    FUZZ_CHECK(MacroFiles::decode(written) == text);
    FUZZ_CHECK(MacroFiles::encode(MacroFiles::decode(written)) == written);

    // The same bytes taken as a file name and as a typed macro name.
    const QString name = FuzzText(data, size);
    if (MacroFiles::isMacroFileName(name, true))
        FUZZ_CHECK(name.size() > 4 && name.right(4).compare(QLatin1String(".mac"), Qt::CaseInsensitive) == 0);
    if (!MacroFiles::refusedName(name) && !name.isEmpty()) {
        const QString fileName = MacroFiles::fileNameFor(name);
        FUZZ_CHECK(MacroFiles::isMacroFileName(fileName, true));
        FUZZ_CHECK(MacroFiles::isMacroFileName(fileName, false) == (name != QLatin1String(" ")));
    }
    return 0;
}
