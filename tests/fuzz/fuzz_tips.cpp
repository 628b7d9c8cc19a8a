// TIPS.TXT on any bytes: no crash, no tip holding a line break, and the tips joined again give the file's text back.
#include "app/frmtip.h"
#include "fuzzsupport.h"
#include "platform/windows1252.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArrayView bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    const QStringList tips = frmTip::TipLines(bytes);
    for (const QString &tip : tips)
        FUZZ_CHECK(!tip.contains(u'\r') && !tip.contains(u'\n'));
    // Every character of the file is in a tip, each break one line end.
    QString text = Windows1252::decode(bytes);
    text.replace(QLatin1String("\r\n"), QLatin1String("\n")).replace(u'\r', u'\n');
    if (text.endsWith(u'\n'))
        text.chop(1);
    FUZZ_CHECK(tips.join(u'\n') == text);
    FUZZ_CHECK(tips.isEmpty() == bytes.isEmpty());
    // Going from any tip to the next stays among the tips.
    for (int current : {0, 1, int(tips.size()), int(tips.size()) + 1, -5}) {
        const int next = frmTip::NextTip(current, int(tips.size()));
        FUZZ_CHECK(next >= 1 && (tips.size() < 2 || next <= tips.size()));
    }
    return 0;
}
