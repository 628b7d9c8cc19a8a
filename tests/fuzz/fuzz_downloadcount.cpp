// The download count on any page text: no crash, the scan only moves forward, lines and sizes agree with the count.
#include "fuzzsupport.h"
#include "tools/downloadcount.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString text = FuzzText(data, size);
    // Every path measures by its length, so listing and adding up are both
    // exercised without touching the disk.
    DownloadCount count(text, QStringLiteral("/site/pages"), 10,
                        [](const QString &path) -> std::optional<qint64> {
                            if (path.contains(QLatin1Char('x')))
                                return std::nullopt;
                            return path.size();
                        });
    const qsizetype srcs = text.count(QStringLiteral("src"), Qt::CaseInsensitive);
    qsizetype last = 0;
    qint64 listed = 0;
    int lines = 0;
    for (;;) {
        FUZZ_CHECK(count.position() >= last && count.position() <= text.size() + 1);
        last = count.position();
        const DownloadCount::Step step = count.step();
        if (step != DownloadCount::Step::Found) {
            FUZZ_CHECK(count.step() == step);
            break;
        }
        if (!count.line().isEmpty()) {
            ++lines;
            FUZZ_CHECK(count.line().startsWith(QLatin1Char(' ') + QString::number(count.count()) + QLatin1Char(')')));
        }
    }
    listed = count.dependencies();
    FUZZ_CHECK(count.count() <= srcs);
    FUZZ_CHECK(lines <= count.count());
    FUZZ_CHECK(count.total() == 10 + listed);

    for (const QString &reference : text.split(QLatin1Char('"')))
        (void)ReferencePath(reference, QStringLiteral("/site/pages"));
    const ShownValue shown = TransferTime(double(count.total()) * 8, 14400);
    FUZZ_CHECK(shown.caption.endsWith(QLatin1String(" sec.")) || shown.caption.endsWith(QLatin1String(" min.")));
    return 0;
}
