// A page saved as RTF: the converter and the file writer on any text; the document always comes out well formed and 7-bit.
#include "fuzzsupport.h"
#include "platform/rtffilewriter.h"
#include "web/htmlrtfconverter.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString html = FuzzText(data, qMin<size_t>(size, 16384));
    const QString rtf = HtmlToRtf(html);
    FUZZ_CHECK(rtf.startsWith(QLatin1String("{\\rtf1\\ansi\\deff0{\\fonttbl")) && rtf.endsWith(u'}'));
    FUZZ_CHECK(rtf == HtmlToRtf(html));

    // Groups balance: nothing from the page opens or closes one unescaped.
    int depth = 0;
    for (qsizetype i = 0; i < rtf.size(); ++i) {
        const QChar c = rtf.at(i);
        if (c == u'\\') {
            ++i;
        } else if (c == u'{') {
            ++depth;
        } else if (c == u'}') {
            --depth;
            FUZZ_CHECK(depth >= 0);
            FUZZ_CHECK(depth > 0 || i == rtf.size() - 1);
        }
    }
    FUZZ_CHECK(depth == 0);

    const QByteArray bytes = RtfFileBytes(rtf);
    for (const char b : bytes)
        FUZZ_CHECK(uchar(b) < 0x80);

    const int halfPoints = HtmlSizeToHalfPoints(html.left(64));
    FUZZ_CHECK(halfPoints >= 0 && halfPoints <= 32767);
    return 0;
}
