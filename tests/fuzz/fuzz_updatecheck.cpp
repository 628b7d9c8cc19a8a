// Published version files on any bytes, and list rows of any text: the verdict's line is one short
// line, the running version and nothing else matches, and a row shows no more than its bounds.
#include "fuzzsupport.h"
#include "web/updatecheck.h"
#include "widgets/wrappingitemdelegate.h"

#include <QFont>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    EnsureApplication();
    const QString text = FuzzText(data, size);
    const UpdateCheck::Verdict v = UpdateCheck::Judge(text);
    FUZZ_CHECK(v.lines.size() == 4);
    FUZZ_CHECK(v.newer == (text != UpdateCheck::RunningVersion() + QLatin1Char('\n')));
    const QString &newest = v.lines.at(2);
    FUZZ_CHECK(newest.startsWith(QStringLiteral("Newest version is ")));
    FUZZ_CHECK(!newest.contains(QLatin1Char('\n')));
    FUZZ_CHECK(newest.size() <= 18 + 65);

    // The first byte picks a width.
    const int width = size ? int(data[0]) : 1;
    const WrappingItemDelegate::Shown shown = WrappingItemDelegate::shown(QFont(), text, width);
    FUZZ_CHECK(shown.cut || shown.text == text);
    FUZZ_CHECK(shown.text.size() <= WrappingItemDelegate::MaxShownCharacters + 64);
    FUZZ_CHECK(shown.height >= 0);
    return 0;
}
