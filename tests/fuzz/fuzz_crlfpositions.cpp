// The CR LF position layer over any text: positions translate both ways and agree with the text.
#include "document/crlfpositions.h"
#include "fuzzsupport.h"

#include <QTextDocument>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    EnsureApplication();
    QTextDocument doc;
    doc.setPlainText(FuzzText(data, qMin<size_t>(size, 4096)));
    const QString crlf = CrLfPositions::toCrLf(doc.toRawText());
    FUZZ_CHECK(CrLfPositions::length(&doc) == crlf.size());
    const qsizetype last = doc.characterCount() - 1;
    for (qsizetype p = 0; p <= last; ++p) {
        const qsizetype q = CrLfPositions::fromDocument(&doc, p);
        FUZZ_CHECK(q >= 0 && q <= crlf.size());
        FUZZ_CHECK(CrLfPositions::toDocument(&doc, q) == p);
    }
    return 0;
}
