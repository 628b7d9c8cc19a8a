// Internet shortcut files of any content: no crash, and the address found is never empty and never longer than the file.
#include "fuzzsupport.h"
#include "tagedit/internetshortcut.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString text = FuzzText(data, size);
    if (const std::optional<QString> address = InternetShortcutAddress(text)) {
        FUZZ_CHECK(!address->isEmpty());
        FUZZ_CHECK(address->size() <= text.size());
    }
    return 0;
}
