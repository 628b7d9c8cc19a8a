// Format HTML on any text: the results stay within a small multiple of the input.
#include "document/formathtml.h"
#include "fuzzsupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString text = FuzzText(data, size);
    FUZZ_CHECK(FormatCompact(text).size() <= text.size());
    FormatSimple(text);
    QString h = text;
    const QString out = FormatHierarchical(h);
    // Each tag gets at most a line break and a bounded indentation.
    FUZZ_CHECK(out.size() <= text.size() + 40 * (text.count(u'<') + 1));
    return 0;
}
