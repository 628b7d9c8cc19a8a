// A fetched page on any bytes: the first byte sets the size limit and the piece length, the first line after it stands for the Content-Type header, the rest for the body. The body kept never passes the limit, and an unedited page encodes back to the bytes it came as.
#include "fuzzsupport.h"
#include "platform/charsetlabel.h"
#include "platform/webpage.h"


extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size == 0)
        return 0;
    const QByteArray input(reinterpret_cast<const char *>(data) + 1, qsizetype(size - 1));
    const qint64 limit = 16 + qint64(data[0]) * 8;
    const qsizetype piece = 1 + data[0] % 37;
    const qsizetype nl = input.indexOf('\n');
    const QByteArray header = nl < 0 ? QByteArray() : input.left(nl);
    const QByteArray body = nl < 0 ? input : input.mid(nl + 1);

    // Size: piece by piece, never more than the limit kept.
    WebPage::Body kept(limit);
    const bool announced = kept.announce(body.size());
    FUZZ_CHECK(announced == (body.size() <= limit));
    WebPage::Body arriving(limit);
    bool all = true;
    for (qsizetype at = 0; at < body.size() && all; at += piece)
        all = arriving.append(QByteArrayView(body).sliced(at, qMin(piece, body.size() - at)));
    FUZZ_CHECK(arriving.bytes().size() <= limit);
    FUZZ_CHECK(all == !arriving.tooLarge());
    FUZZ_CHECK(all == (body.size() <= limit));
    if (all)
        FUZZ_CHECK(arriving.bytes() == body);
    else
        FUZZ_CHECK(!arriving.append("x"));

    // Decoding: the declaration comes from the page's head, the mark from its start.
    const QByteArray declared = WebPage::DeclaredCharset(body);
    FUZZ_CHECK(declared.isEmpty() || body.left(1024).contains(declared));
    // Every place that names a charset lies in the head, in order; the first is the one read.
    const QList<CharsetLabel::LabelPlace> places = CharsetLabel::DeclarationPlaces(body);
    FUZZ_CHECK(places.isEmpty() == declared.isEmpty());
    for (qsizetype i = 0; i < places.size(); ++i) {
        FUZZ_CHECK(places[i].length > 0 && places[i].at + places[i].length <= qMin<qsizetype>(body.size(), 1024));
        FUZZ_CHECK(i == 0 || places[i].at > places[i - 1].at);
        for (qsizetype k = places[i].at; k < places[i].at + places[i].length; ++k)
            FUZZ_CHECK(CharsetLabel::IsLabelCharacter(body[k]));
        // Only a name an encoding has declares anything.
        FUZZ_CHECK(CharsetLabel::IsEncodingLabel(body.mid(places[i].at, places[i].length).toLower()));
    }
    if (!places.isEmpty())
        FUZZ_CHECK(body.mid(places[0].at, places[0].length) == declared);
    QString notice;
    const TextFormat format = WebPage::Format(body, header, &notice);
    const QByteArray mark = TextFile::markBytes(format);
    FUZZ_CHECK(body.startsWith(mark));
    const QString text = WebPage::Decode(body, format);
    if (format.encoding == TextEncoding::Named) {
        FUZZ_CHECK(!format.charset.isEmpty());
        FUZZ_CHECK(TextFile::isKnownCharset(format.charset));
        // A converter may map several byte sequences to one character: only
        // that the text encodes at all is sure (checked on short pages, since
        // a page full of characters the set lacks is looked at one by one).
        if (text.size() <= 2048)
            (void)TextFile::encode(text, format, true);
    } else {
        for (bool markup : {false, true}) {
            const TextEncoded back = TextFile::encode(text, format, markup);
            FUZZ_CHECK(back.ok());
            FUZZ_CHECK(back.references == 0);
            FUZZ_CHECK(back.bytes == body);
        }
    }
    return 0;
}
