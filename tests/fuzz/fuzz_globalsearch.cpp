// Replacing a text in a file's bytes: the lines around the changes come back as they were, and every break stays.
#include "commands/globalsearch.h"
#include "fuzzsupport.h"
#include "platform/textfile.h"

#include <QStringList>

namespace {

// Lines of a text with their breaks, as the replacement sees them.
QStringList linesOf(const QString &text)
{
    QStringList out;
    qsizetype start = 0;
    for (qsizetype i = 0; i < text.size();) {
        const qsizetype len = TextFile::breakAt(text, i);
        if (!len) {
            ++i;
            continue;
        }
        i += len;
        out << text.mid(start, i - start);
        start = i;
    }
    // The text after the last break, empty or not: a last line that the
    // replacement empties is still a line.
    out << text.mid(start);
    return out;
}

// The bytes read in the encoding the original file was found to have: the
// rewritten bytes are written in it, whatever they would be taken for alone.
QString decodeLike(QByteArrayView bytes, const TextFormat &format)
{
    return TextFile::decodeAs(bytes.sliced(TextFile::markBytes(format).size()), format);
}

} // namespace

// The input is the search text, a zero byte, then the file's bytes.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArrayView all(reinterpret_cast<const char *>(data), qsizetype(size));
    const qsizetype cut = all.indexOf('\0');
    if (cut < 0)
        return 0;
    const QString search = QString::fromUtf8(all.first(cut));
    const QByteArrayView bytes = all.sliced(cut + 1);
    for (bool markup : {false, true}) {
        const TextFormat format = TextFile::detect(bytes, nullptr, markup);
        const QString text = decodeLike(bytes, format);
        const QStringList before = linesOf(text);
        for (const QString &replacement : {QString(), QStringLiteral("X"), QString::fromUtf8("\xE2\x86\x92"), search}) {
            const ReplacedBytes r = ReplaceInBytes(bytes, search, replacement, markup);
            if (r.changedLines.isEmpty()) {
                FUZZ_CHECK(r.bytes == bytes);
                continue;
            }
            // A replacement that changes the code page a page names writes
            // it in that one, which may not hold every character: the
            // checks below are for the bytes kept in the file's own.
            const TextFormat written =
                TextFile::saveFormat(QString(text).replace(search, replacement, Qt::CaseInsensitive), format, markup);
            if (written.encoding != format.encoding || written.charset != format.charset)
                continue;
            FUZZ_CHECK(r.encoded);
            FUZZ_CHECK(r.bytes.startsWith(TextFile::markBytes(format)));
            const QString after = decodeLike(r.bytes, format);
            // Every break stays where it was, none is added or lost (an
            // emptied line may let a CR and the next LF read as one break).
            FUZZ_CHECK(after.count(u'\r') == before.join(QString()).count(u'\r'));
            FUZZ_CHECK(after.count(u'\n') == before.join(QString()).count(u'\n'));
            int last = 0;
            for (int n : r.changedLines) {
                FUZZ_CHECK(n > last && n <= before.size());
                last = n;
            }
            // The lines before the first change and after the last one come
            // back as they were.
            const int first = r.changedLines.first();
            FUZZ_CHECK(after.startsWith(before.mid(0, first - 1).join(QString())));
            FUZZ_CHECK(after.endsWith(before.mid(last).join(QString())));
        }
    }
    return 0;
}
