// The meta dialog's reading of a page and its write-back, and the body tag the
// background dialog writes, on any text: tags found are what the text holds,
// never overlap, and writing the rows read back changes nothing.
#include "dialogs/page/backgroundpicture.h"
#include "dialogs/page/metatags.h"
#include "fuzzsupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString text = FuzzText(data, size);

    const QList<MetaTag> tags = ScanMetaTags(text);
    QStringList rows;
    qsizetype end = 0;
    for (const MetaTag &t : tags) {
        FUZZ_CHECK(t.start >= end);
        FUZZ_CHECK(text.mid(t.start, t.length) == t.text);
        FUZZ_CHECK(t.text.startsWith(u'<') && t.text.endsWith(u'>'));
        end = t.start + t.length;
        rows << t.text;
        // Showing a row reads it without ever failing.
        ReadMetaRow(t.text);
    }
    FUZZ_CHECK(MetaWriteBack(tags, rows, 0, 0).isEmpty());

    // Each row replaced by a fixed one: every tag, and only the tags, change.
    QStringList fixed(rows.size(), QStringLiteral("<meta x>"));
    const QString written = ApplySourceEdits(text, MetaWriteBack(tags, fixed, 0, 0));
    FUZZ_CHECK(ScanMetaTags(written).size() >= tags.size());
    // Dropping every row removes exactly the tags' text.
    qsizetype removed = 0;
    for (const MetaTag &t : tags)
        removed += t.length;
    FUZZ_CHECK(ApplySourceEdits(text, MetaWriteBack(tags, {}, 0, 0)).size() == text.size() - removed);

    const SourceEdit body = BodyBackgroundEdit(text, QStringLiteral("a b.gif"), 0, 0);
    FUZZ_CHECK(body.start >= 0 && body.start + body.length <= text.size());
    FUZZ_CHECK(body.text.startsWith(QLatin1String("<body"), Qt::CaseInsensitive));
    return 0;
}
