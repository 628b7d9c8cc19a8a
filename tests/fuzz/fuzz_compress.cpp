// Compress Source on any page: the pieces give the page back, tags read are written back as they were, and a run never lengthens the page.
#include "fuzzsupport.h"
#include "tools/compressmarkup.h"
#include "tools/compresspasses.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString page = FuzzText(data, qMin<size_t>(size, 16384));
    const StyleFacts facts = PageStyleFacts(page);
    const QVector<MarkupPiece> pieces = SplitMarkup(page, facts);
    FUZZ_CHECK(JoinMarkup(pieces) == page);
    for (const MarkupPiece &piece : pieces) {
        if (piece.kind != MarkupPiece::Tag)
            continue;
        FUZZ_CHECK(piece.text.startsWith(u'<'));
        if (const std::optional<MarkupTag> tag = ParseTag(piece.text))
            FUZZ_CHECK(tag->write() == piece.text);
    }

    CompressOptions options;
    // The first byte picks the boxes, so every mix of them is tried.
    const uchar boxes = size > 0 ? data[0] : 0xFF;
    options.removeLineBreaks = boxes & 1;
    options.removeExtraSpaces = boxes & 2;
    options.simplifyTags = boxes & 4;
    options.removeUnnecessaryTags = boxes & 8;
    options.removeUnusedTags = boxes & 16;
    CompressRun run(page, options);
    run.runAll();
    FUZZ_CHECK(run.finished());
    FUZZ_CHECK(run.text().size() <= page.size());
    const int percent = run.percent();
    FUZZ_CHECK(page.isEmpty() ? percent == -1 : (percent >= 0 && percent <= 100));
    return 0;
}
