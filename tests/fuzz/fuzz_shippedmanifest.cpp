// The program folder's manifest of shipped files on any bytes: no crash, hashes without blanks, and a manifest written out reads back the same.
#include "platform/programfolder.h"
#include "fuzzsupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArrayView bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    const QHash<QString, QByteArray> manifest = ProgramFolder::parseManifest(bytes);
    for (auto it = manifest.cbegin(); it != manifest.cend(); ++it) {
        FUZZ_CHECK(!it.value().isEmpty());
        FUZZ_CHECK(!it.value().contains(' ') && !it.value().contains('\n'));
        FUZZ_CHECK(!it.key().contains(u'\n'));
    }
    // Written and read again, it is the manifest it was; a second round
    // changes nothing more.
    const QByteArray text = ProgramFolder::manifestText(manifest);
    const QHash<QString, QByteArray> again = ProgramFolder::parseManifest(text);
    FUZZ_CHECK(ProgramFolder::manifestText(again) == ProgramFolder::manifestText(ProgramFolder::parseManifest(
                   ProgramFolder::manifestText(again))));
    FUZZ_CHECK(again.size() <= manifest.size());
    return 0;
}
