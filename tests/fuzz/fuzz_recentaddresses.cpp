// Files.dat on any text: no crash, no repeat side by side, and every list read and written again reads back the same.
#include "dialogs/elements/hyperlinkmarkup.h"
#include "dialogs/elements/recentaddresses.h"
#include "fuzzsupport.h"

namespace {

QString withoutLeadingBlanks(const QString &s)
{
    qsizetype i = 0;
    while (i < s.size() && (s.at(i) == u' ' || s.at(i) == u'\t'))
        ++i;
    return s.mid(i);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString text = FuzzText(data, size);
    const QStringList entries = RecentAddresses::parse(text);
    for (qsizetype i = 0; i < entries.size(); ++i) {
        FUZZ_CHECK(i == 0 ? !entries.at(i).isEmpty() : entries.at(i) != entries.at(i - 1));
        // Whatever the reader gives can be written, and reads back as one
        // entry: whole when it is written quoted, else without leading blanks.
        const QString &e = entries.at(i);
        FUZZ_CHECK(RecentAddresses::writable(e));
        const QString line = RecentAddresses::lineFor(e);
        const QStringList back = RecentAddresses::parse(line + QStringLiteral("\r\n"));
        const bool quoted = line.size() == e.size() + 2 && line.startsWith(u'"');
        const QString expected = quoted ? e : withoutLeadingBlanks(e);
        FUZZ_CHECK(expected.isEmpty() ? back.isEmpty() : back == QStringList{expected});
    }
    // A rewritten file reads back as the list, side-by-side repeats dropped.
    const QString file = RecentAddresses::fileText(entries);
    FUZZ_CHECK(RecentAddresses::parse(file) == RecentAddresses::parse(RecentAddresses::fileText(RecentAddresses::parse(file))));

    // The hyperlink dialog's split and the list it writes back.
    const HyperlinkRecent recent = SplitRecentAddresses(entries);
    FUZZ_CHECK(recent.addresses.size() + recent.mails.size() == entries.size());
    const QStringList written = RecentAddressesToWrite(recent.addresses, recent.mails, text.left(40));
    FUZZ_CHECK(written.size() >= recent.addresses.size() + 1);
    return 0;
}
