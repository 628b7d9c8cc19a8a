// The keywords analysis and tag placement on any page text: no crash, candidates distinct and sorted, the place inside the text.
#include "dialogs/page/keywordanalysis.h"
#include "fuzzsupport.h"

#include <algorithm>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString text = FuzzText(data, size);
    const QStringList words = KeywordCandidates(text);
    FUZZ_CHECK(std::is_sorted(words.begin(), words.end()));
    FUZZ_CHECK(std::adjacent_find(words.begin(), words.end()) == words.end());
    for (const QString &w : words)
        FUZZ_CHECK(!w.isEmpty() && !w.contains(u',') && !w.startsWith(u' ') && !w.endsWith(u' '));
    const KeywordsTagPlace place = FindKeywordsTagPlace(text);
    FUZZ_CHECK(place.start >= 0 && place.length >= 0 && place.start + place.length <= text.size());
    return 0;
}
