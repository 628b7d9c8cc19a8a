// The HTML scanner, the tag reader, the tag finder and the Edit Tag routing on any text: no crash, and what they report stays inside the text.
#include "commands/edittagroute.h"
#include "fuzzsupport.h"
#include "tagedit/kestohtmlparser.h"
#include "document/tagreader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString text = FuzzText(data, size);

    KestoHTMLParser parser;
    qsizetype begins = 0;
    QObject::connect(&parser, &KestoHTMLParser::HTMLTagBegin, [&](const QString &) { ++begins; });
    parser.ParseHTML(text);
    // Every start of a tag needs a "<" of its own.
    FUZZ_CHECK(begins <= text.count(u'<'));

    for (qsizetype from = text.indexOf(u'<'); from >= 0; from = text.indexOf(u'<', from + 1)) {
        const auto tag = ReadStartTag(text, from);
        if (!tag)
            continue;
        FUZZ_CHECK(tag->length >= 2 && from + tag->length <= text.size());
        FUZZ_CHECK(text.at(from + tag->length - 1) == u'>');
        const QString written = WriteStartTag(tag->name, tag->attributes, tag->closing);
        FUZZ_CHECK(written.startsWith(u'<') && written.endsWith(u'>'));
    }
    // The tag at any caret holds the caret, runs from a "<" to a ">" and
    // stays within the finder's reach.
    for (qsizetype caret = 0; caret <= qMin<qsizetype>(text.size(), 300); ++caret) {
        const auto found = FindTagAtCaret(text, caret);
        if (!found)
            continue;
        const auto [start, length] = *found;
        FUZZ_CHECK(start >= 0 && start < caret && start + length <= text.size() && start + length > caret);
        FUZZ_CHECK(text.at(start) == u'<' && text.at(start + length - 1) == u'>');
        FUZZ_CHECK(caret - start <= 201 && start + length <= caret + 200);
    }
    TagKindName(text);
    RouteEditTag(text, [](const QString &) { return true; });
    TitleTextRange(text, 0, qMin<qsizetype>(text.size(), 7));
    return 0;
}
