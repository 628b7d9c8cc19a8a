// The hyperlink dialog's readers on any text: shortcut files, a page's anchors, a selected link tag; no crash, and what they give comes from the text.
#include "dialogs/elements/hyperlinkmarkup.h"
#include "fuzzsupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    EnsureApplication();
    const QString text = FuzzText(data, size);

    const QString address = ShortcutFileAddress(text);
    FUZZ_CHECK(address.isEmpty() || text.contains(address));

    for (const QString &anchor : FindAnchors(text)) {
        FUZZ_CHECK(!anchor.contains(u'"'));
        FUZZ_CHECK(text.contains(QLatin1Char('"') + anchor + QLatin1Char('"')));
    }

    const LinkPrefill fill = ScanLinkTag(text);
    FUZZ_CHECK(fill.found || fill.address.isEmpty());
    FUZZ_CHECK(!fill.isMail || fill.address.startsWith(QLatin1String("mailto"), Qt::CaseInsensitive));

    // Setting the address never loses the link: the new start tag reads back.
    const QString relinked = RelinkedStartTag(text, QStringLiteral("new.html"));
    FUZZ_CHECK(relinked.contains(QLatin1String("=\"new.html\"")));
    return 0;
}
