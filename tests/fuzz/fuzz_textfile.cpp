// Reading bytes as a user's text file and writing them back unedited gives the same bytes, whether they are a page or not; a page made to name UTF-8 names nothing else first.
#include "fuzzsupport.h"
#include "platform/charsetlabel.h"
#include "platform/textfile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArrayView bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    const TextRead r = TextFile::decode(bytes);
    for (bool markup : {false, true}) {
        const TextEncoded e = TextFile::encode(r.text, r.format, markup);
        FUZZ_CHECK(e.ok());
        FUZZ_CHECK(e.references == 0);
        FUZZ_CHECK(e.bytes == bytes);
    }
    // Saved unedited, a page or not, the text keeps the format it was read in.
    for (bool page : {false, true}) {
        const TextRead p = TextFile::decode(bytes, page);
        const TextFormat saved = TextFile::saveFormat(p.text, p.format, page);
        FUZZ_CHECK(saved == p.format);
        FUZZ_CHECK(TextFile::encode(p.text, saved, page).bytes == bytes);
    }
    // A page's declarations made to name UTF-8: each change stands where its
    // line and column say, and the first declaration, in the first 1024
    // characters or further on in the head, names UTF-8 (or the part of it
    // the 1024th character leaves).
    {
        QString page = FuzzText(data, size);
        const QList<TextChange> changes = TextFile::utf8Declaration(page);
        qsizetype last = -1;
        for (const TextChange &c : changes) {
            FUZZ_CHECK(c.at > last && c.length > 0 && c.at + c.length <= page.size());
            last = c.at;
            qsizetype at = 0;
            for (qsizetype line = 0; line < c.line; ++line) {
                qsizetype n = 0;
                while (at < page.size() && !(n = TextFile::breakAt(page, at)))
                    ++at;
                FUZZ_CHECK(n > 0);
                at += n;
            }
            FUZZ_CHECK(at + c.column == c.at);
        }
        TextFile::applyChanges(page, changes);
        QByteArray oneByteEach(page.size(), Qt::Uninitialized);
        for (qsizetype i = 0; i < page.size(); ++i)
            oneByteEach[i] = page[i].unicode() < 0x80 ? char(page[i].unicode()) : char(0x80);
        const QByteArray first = CharsetLabel::DeclaredCharset(oneByteEach).toLower();
        FUZZ_CHECK(first.isEmpty() || CharsetLabel::IsUtf8Label(first) || QByteArray("utf-8").startsWith(first));
    }
    // Any text encodes in Windows-1252 for markup, or says where it cannot.
    TextFormat cp;
    cp.encoding = TextEncoding::Windows1252;
    const QString text = FuzzText(data, size);
    const TextEncoded e = TextFile::encode(text, cp, true);
    FUZZ_CHECK(e.ok() ? !e.bytes.isEmpty() || text.isEmpty() : e.failedAt < text.size());
    for (qsizetype max : {1, 3, 64}) {
        const qsizetype n = TextFile::pieceLength(bytes, max);
        FUZZ_CHECK(n > 0 || bytes.isEmpty());
        FUZZ_CHECK(n <= bytes.size());
    }
    return 0;
}
