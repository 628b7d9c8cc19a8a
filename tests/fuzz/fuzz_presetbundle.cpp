// A preset bundle's bytes: reading never yields a name outside the preset folder, what was read writes back and reads the same, and tidy is handed only lines that pass.
#include "fuzzsupport.h"
#include "tools/tidypresetbundle.h"
#include "tools/tidyconfig.h"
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
        // What tidy is handed of the preset: line for line, each one passed
        // as it stands or left out.
        const QByteArray handed = TidyConfig::ForTidy(r.lines.join(QLatin1Char('\n')).toUtf8());
        const QList<QByteArray> handedLines = handed.split('\n');
        FUZZ_CHECK(r.lines.isEmpty() || handedLines.size() == r.lines.size());
        for (const QByteArray &line : handedLines)
            FUZZ_CHECK(TidyConfig::PassesLine(QString::fromLatin1(line)));
    }
    FUZZ_CHECK(PresetBundleRefusedLines(bundle).size() <= [&] {
        qsizetype lines = 0;
        for (const PresetRecord &r : bundle.records)
            lines += r.lines.size();
        return lines;
    }());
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
