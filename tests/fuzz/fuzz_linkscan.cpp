// The link walk and the compress passes on any page text: no crash, rows only for hrefs, text never longer.
#include "fuzzsupport.h"
#include "tools/compresspasses.h"
#include "tools/linkscan.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString text = FuzzText(data, size);
    // A folder that is not there: local lookups stay cheap and find nothing of the machine's.
    LinkScan scan(text, QStringLiteral("/nonexistent-tarnel-site/pages"));
    const qsizetype hrefs = text.count(QStringLiteral("href"), Qt::CaseInsensitive);
    qsizetype rows = 0;
    LinkRow row;
    while (scan.next(row)) {
        ++rows;
        FUZZ_CHECK(row.kind >= LinkRow::Broken && row.kind <= LinkRow::Mail);
        FUZZ_CHECK(!row.status().isEmpty());
    }
    FUZZ_CHECK(rows <= hrefs);
    FUZZ_CHECK(!scan.next(row));

    // Every pass keeps or shortens the text, so the percentage never passes 100.
    CompressRun run(text, CompressOptions());
    run.runAll();
    FUZZ_CHECK(run.text().size() <= text.size());
    FUZZ_CHECK(run.percent() <= 100);
    return 0;
}
