// Tidy's error file read into rows and totals, and a row's place: no crash, and the rows and totals agree.
#include "fuzzsupport.h"
#include "tools/tidyreport.h"
#include "widgets/sequentialfields.h"

#include <QSet>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString text = FuzzText(data, size);
    const QStringList fields = SequentialFields(text);
    // Every field but the last ends at a comma or a line end.
    FUZZ_CHECK(fields.size() <= text.count(u',') + text.count(u'\n') + text.count(u'\r') + 1);
    const TidyReport r = ReadTidyReport(text, QStringLiteral("/run/chkdoc.txt:"));
    FUZZ_CHECK(QSet<QString>(r.messages.cbegin(), r.messages.cend()).size() == r.messages.size());
    FUZZ_CHECK(r.warnings <= r.messages.size() && r.errors <= r.messages.size());
    for (const QString &m : r.messages) {
        FUZZ_CHECK(m.contains(QLatin1String("line"), Qt::CaseInsensitive));
        TidyRowPlace(m);
    }
    TidyRowPlace(text);
    return 0;
}
