// The colouring engine over any text, in each language: runs stay inside the text, in order.
#include "app/startup.h"
#include "document/highlightengine.h"
#include "document/keywordtables.h"
#include "fuzzsupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size == 0)
        return 0;
    static HighlightEngine engines[5];
    static bool loaded = [] {
        for (int l = 0; l < 5; ++l) {
            KeywordTables::Load(engines[l], l);
            engines[l].setLanguage(l);
        }
        return true;
    }();
    (void)loaded;
    // The first byte picks the language, the rest is the text.
    const HighlightEngine &e = engines[data[0] % 5];
    const QString text = FuzzText(data + 1, size - 1);
    const HighlightResult r = e.Colour(text);
    FUZZ_CHECK(r.text.size() == text.size());
    qsizetype end = 0;
    for (const ColourRun &run : r.runs) {
        FUZZ_CHECK(run.start >= end && run.length > 0);
        FUZZ_CHECK(run.start + run.length <= text.size());
        FUZZ_CHECK(run.colour >= 0 && run.colour <= 4);
        end = run.start + run.length;
    }
    return 0;
}
