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
    // (Bytes that begin like UTF-16 but are none may be cut at a break
    // byte that UTF-16 reads inside a character.)
    if (!bytes.startsWith("\xFF\xFE") && !bytes.startsWith("\xFE\xFF"))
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
    // bound, from the text or from the bytes (a piece may end inside a
    // character), the same messages are kept and counted.
    const qsizetype sitting = size ? data[0] % 17 + 1 : 1;
    const bool cutShort = size && (data[0] & 0x20);
    const TidyReport fromText = ReadTidyReport(cutShort ? cut : text, QStringLiteral("/run/chkdoc.txt:"));
    TidyReportReader fromBytes(QByteArray(bytes.data(), bytes.size()), cutShort, QStringLiteral("/run/chkdoc.txt:"), {}, 3);
    TidyReportReader inSittings(text, QStringLiteral("/run/chkdoc.txt:"), {}, 3);
    for (TidyReportReader *reader : {&fromBytes, &inSittings}) {
        const TidyReport &whole = reader == &fromBytes ? fromText : r;
        qsizetype sittings = 0;
        while (!reader->read(sitting))
            FUZZ_CHECK(++sittings <= 2 * (qsizetype(size) + text.size()) + 2);
        const TidyReport s = reader->report();
        FUZZ_CHECK(s.messages == whole.messages.mid(0, 3));
        FUZZ_CHECK(s.messages.size() + s.notListed == whole.messages.size() + whole.notListed);
        FUZZ_CHECK(s.warnings == whole.warnings && s.errors == whole.errors);
    }
    return 0;
}
