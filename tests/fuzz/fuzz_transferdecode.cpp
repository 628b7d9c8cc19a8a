// Fetched pages on any bytes: the first line stands for the Content-Type header, the rest for the body; decoding never crashes and the charset read comes from the header.
#include "fuzzsupport.h"
#include "platform/transferclient.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray input(reinterpret_cast<const char *>(data), qsizetype(size));
    const qsizetype nl = input.indexOf('\n');
    const QByteArray header = nl < 0 ? input : input.left(nl);
    const QByteArray body = nl < 0 ? QByteArray() : input.mid(nl + 1);

    const QByteArray charset = CharsetOfContentType(header);
    FUZZ_CHECK(charset.isEmpty() || header.contains(charset));
    const QString text = DecodeTransferText(body, header);
    // Without a header an ASCII page (no byte-order mark, no declaration of
    // a wider encoding) reads back byte for byte.
    const QString plain = DecodeTransferText(body, QByteArray());
    bool ascii = true;
    for (char c : body)
        ascii = ascii && uchar(c) < 0x80 && c != 0;
    if (ascii && !body.toLower().contains("charset") && !body.toLower().contains("encoding"))
        FUZZ_CHECK(plain == QString::fromLatin1(body));
    (void)text;
    return 0;
}
