// A preset bundle's bytes: reading never yields a name outside the preset folder, and what was read writes back and reads the same.
#include "fuzzsupport.h"
#include "tools/tidypresetbundle.h"
#include "tools/tidypresets.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArrayView bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    const PresetBundle bundle = ReadPresetBundle(bytes);
    if (bundle.status == PresetBundle::Status::Refused)
        FUZZ_CHECK(bundle.records.isEmpty());
    for (const PresetRecord &r : bundle.records) {
        FUZZ_CHECK(TidyPresets::IsPlainName(r.name));
        for (const QString &line : r.lines)
            FUZZ_CHECK(line != QLatin1String("---------") && !line.contains(QLatin1Char('\n'))
                       && !line.contains(QLatin1Char('\r')));
    }
    const PresetBundle again = ReadPresetBundle(BuildPresetBundle(bundle.records));
    FUZZ_CHECK(again.status == PresetBundle::Status::Read);
    FUZZ_CHECK(again.skipped == 0);
    FUZZ_CHECK(again.records.size() == bundle.records.size());
    for (qsizetype i = 0; i < again.records.size(); ++i) {
        FUZZ_CHECK(again.records[i].name == bundle.records[i].name);
        FUZZ_CHECK(again.records[i].lines == bundle.records[i].lines);
    }
    return 0;
}
