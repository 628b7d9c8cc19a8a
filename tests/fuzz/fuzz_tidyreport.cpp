// Tidy's error file read into rows and totals, and a row's place: no crash, and the rows and totals agree however the report is cut and read.
#include "fuzzsupport.h"
#include "tools/tidyreport.h"
#include "widgets/sequentialfields.h"

#include <QSet>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArrayView bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    // A report tidy did not finish keeps its whole lines only, and is read
    // as the start of the whole report is.
    const QString text = TidyReportText(bytes, false);
    const QString cut = TidyReportText(bytes, true);
    FUZZ_CHECK(cut.isEmpty() || cut.endsWith(u'\n') || cut.endsWith(u'\r'));
    // A cut costs the lines before it nothing: a report that is UTF-8 to
    // its end reads the same up to the cut.
    if (QString::fromUtf8(bytes).toUtf8() == bytes)
        FUZZ_CHECK(text.startsWith(cut));

    const QStringList fields = SequentialFields(text);
    // Every field but the last ends at a comma or a line end.
    FUZZ_CHECK(fields.size() <= text.count(u',') + text.count(u'\n') + text.count(u'\r') + 1);
    const TidyReport r = ReadTidyReport(text, QStringLiteral("/run/chkdoc.txt:"));
    FUZZ_CHECK(QSet<QString>(r.messages.cbegin(), r.messages.cend()).size() == r.messages.size());
    FUZZ_CHECK(r.warnings <= r.messages.size() + r.notListed && r.errors <= r.messages.size() + r.notListed);
    for (const QString &m : r.messages) {
        FUZZ_CHECK(m.contains(QLatin1String("line"), Qt::CaseInsensitive));
        TidyRowPlace(m);
    }
    TidyRowPlace(text);

    // Read in sittings (their length taken from the input) and to a small
    // bound, the same messages are kept and counted.
    const qsizetype sitting = size ? data[0] % 17 + 1 : 1;
    TidyReportReader reader(text, QStringLiteral("/run/chkdoc.txt:"), {}, 3);
    qsizetype sittings = 0;
    while (!reader.read(sitting))
        FUZZ_CHECK(++sittings <= text.size());
    const TidyReport s = reader.report();
    FUZZ_CHECK(s.messages == r.messages.mid(0, 3));
    FUZZ_CHECK(s.messages.size() + s.notListed == r.messages.size() + r.notListed);
    FUZZ_CHECK(s.warnings == r.warnings && s.errors == r.errors);
    return 0;
}
