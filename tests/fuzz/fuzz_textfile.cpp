// Reading bytes as a user's text file and writing them back unedited gives the same bytes.
#include "fuzzsupport.h"
#include "platform/textfile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArrayView bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    const TextRead r = TextFile::decode(bytes);
    for (bool markup : {false, true}) {
        const TextEncoded e = TextFile::encode(r.text, r.format, markup);
        FUZZ_CHECK(e.ok());
        FUZZ_CHECK(e.references == 0);
        FUZZ_CHECK(e.bytes == bytes);
    }
    // Any text encodes in Windows-1252 for markup, or says where it cannot.
    TextFormat cp;
    cp.encoding = TextEncoding::Windows1252;
    const QString text = FuzzText(data, size);
    const TextEncoded e = TextFile::encode(text, cp, true);
    FUZZ_CHECK(e.ok() ? !e.bytes.isEmpty() || text.isEmpty() : e.failedAt < text.size());
    for (qsizetype max : {1, 3, 64}) {
        const qsizetype n = TextFile::pieceLength(bytes, max);
        FUZZ_CHECK(n > 0 || bytes.isEmpty());
        FUZZ_CHECK(n <= bytes.size());
    }
    return 0;
}
