#include "platform/textfile.h"

#include "platform/atomicfile.h"
#include "platform/windows1252.h"

#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>

#include <algorithm>
#include <vector>

namespace {

const char kBom[] = "\xEF\xBB\xBF";

struct Utf8Check
{
    bool valid = true;
    bool sawSequence = false;  // at least one well-formed multi-byte sequence
};

// Well-formed UTF-8 as the Unicode standard has it: no overlong forms, no
// surrogates, nothing past U+10FFFF.
Utf8Check checkUtf8(QByteArrayView b)
{
    Utf8Check r;
    const qsizetype n = b.size();
    qsizetype i = 0;
    while (i < n) {
        const uchar c = uchar(b[i]);
        if (c < 0x80) {
            ++i;
            continue;
        }
        int more = 0;
        uchar lo = 0x80, hi = 0xBF;
        if (c >= 0xC2 && c <= 0xDF) {
            more = 1;
        } else if (c >= 0xE0 && c <= 0xEF) {
            more = 2;
            if (c == 0xE0)
                lo = 0xA0;
            else if (c == 0xED)
                hi = 0x9F;
        } else if (c >= 0xF0 && c <= 0xF4) {
            more = 3;
            if (c == 0xF0)
                lo = 0x90;
            else if (c == 0xF4)
                hi = 0x8F;
        } else {
            r.valid = false;
            ++i;
            continue;
        }
        bool good = i + more < n;
        for (int k = 1; good && k <= more; ++k) {
            const uchar t = uchar(b[i + k]);
            good = k == 1 ? (t >= lo && t <= hi) : (t >= 0x80 && t <= 0xBF);
        }
        if (good) {
            r.sawSequence = true;
            i += more + 1;
        } else {
            r.valid = false;
            ++i;
        }
        if (!r.valid && r.sawSequence)
            break;  // the answer cannot change any more
    }
    return r;
}

// Parts of markup in which a character reference is not read back as the
// character: comments, scripts, styles and server blocks. Sorted, as
// [start, end) pairs.
std::vector<std::pair<qsizetype, qsizetype>> literalRegions(QStringView t)
{
    std::vector<std::pair<qsizetype, qsizetype>> out;
    const qsizetype n = t.size();
    auto startsWith = [&](qsizetype i, QLatin1StringView s) {
        return t.mid(i).startsWith(s, Qt::CaseInsensitive);
    };
    auto endOf = [&](qsizetype from, QLatin1StringView close) {
        const qsizetype e = t.indexOf(close, from, Qt::CaseInsensitive);
        return e < 0 ? n : e + close.size();
    };
    qsizetype i = 0;
    while ((i = t.indexOf(u'<', i)) >= 0) {
        qsizetype end = -1;
        if (startsWith(i, QLatin1StringView("<!--"))) {
            end = endOf(i + 4, QLatin1StringView("-->"));
        } else if (startsWith(i, QLatin1StringView("<?"))) {
            end = endOf(i + 2, QLatin1StringView("?>"));
        } else if (startsWith(i, QLatin1StringView("<%"))) {
            end = endOf(i + 2, QLatin1StringView("%>"));
        } else {
            for (const char *name : {"script", "style"}) {
                const QLatin1StringView open(name);
                if (!startsWith(i + 1, open))
                    continue;
                const qsizetype after = i + 1 + open.size();
                if (after < n && !(t[after].isSpace() || t[after] == u'>' || t[after] == u'/'))
                    continue;
                const QString close = QStringLiteral("</") + open;
                const qsizetype e = t.indexOf(close, after, Qt::CaseInsensitive);
                end = e < 0 ? n : e;
                break;
            }
        }
        if (end < 0) {
            ++i;
            continue;
        }
        out.emplace_back(i, end);
        i = end;
    }
    return out;
}

} // namespace

std::optional<TextRead> TextFile::read(const QString &path, QString *error)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) {
        if (error)
            *error = f.errorString();
        return std::nullopt;
    }
    const QByteArray bytes = f.readAll();
    if (f.error() != QFileDevice::NoError) {
        if (error)
            *error = f.errorString();
        return std::nullopt;
    }
    return decode(bytes);
}

TextRead TextFile::decode(QByteArrayView bytes)
{
    TextRead r;
    r.format = detect(bytes, &r.notice);
    r.text = decodeAs(bytes.sliced(r.format.byteOrderMark ? 3 : 0), r.format.encoding);
    r.format.lineBreak = dominantBreak(r.text);
    return r;
}

TextFormat TextFile::detect(QByteArrayView bytes, QString *notice)
{
    TextFormat f;
    f.byteOrderMark = bytes.startsWith(QByteArrayView(kBom, 3));
    const Utf8Check u = checkUtf8(bytes);
    f.encoding = u.valid ? TextEncoding::Utf8 : TextEncoding::Windows1252;
    if (!u.valid)
        f.byteOrderMark = false;
    if (notice) {
        notice->clear();
        if (!u.valid && u.sawSequence)
            *notice = QStringLiteral("Opened as Windows-1252: the file is not valid UTF-8 throughout, "
                                     "although parts of it are.");
    }
    return f;
}

QString TextFile::decodeAs(QByteArrayView bytes, TextEncoding encoding)
{
    if (encoding == TextEncoding::Windows1252)
        return Windows1252::decode(bytes);
    // Keep every U+FEFF: the caller has taken off the file's own mark.
    QStringDecoder dec(QStringDecoder::Utf8, QStringDecoder::Flag::ConvertInitialBom);
    return dec.decode(bytes);
}

qsizetype TextFile::pieceLength(QByteArrayView bytes, qsizetype maxLength)
{
    qsizetype cut = qMin(maxLength, bytes.size());
    if (cut == bytes.size())
        return cut;
    // Back off to the start of a UTF-8 sequence ...
    qsizetype lead = cut;
    while (lead > 0 && cut - lead < 3 && (uchar(bytes[lead]) & 0xC0) == 0x80)
        --lead;
    if ((uchar(bytes[lead]) & 0xC0) != 0x80)
        cut = lead;
    // ... and never between CR and LF.
    if (cut > 0 && bytes[cut - 1] == '\r' && bytes[cut] == '\n')
        --cut;
    return cut > 0 ? cut : qMin(maxLength, bytes.size());
}

TextEncoded TextFile::encode(QStringView text, const TextFormat &format, bool markup)
{
    TextEncoded r;
    if (format.encoding == TextEncoding::Utf8) {
        if (format.byteOrderMark)
            r.bytes = QByteArray(kBom, 3);
        r.bytes += text.toUtf8();
        return r;
    }
    QByteArray out(text.size(), Qt::Uninitialized);
    qsizetype o = 0;
    std::optional<std::vector<std::pair<qsizetype, qsizetype>>> literal;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        const int b = Windows1252::byteOf(c);
        if (b >= 0) {
            out[o++] = char(b);
            continue;
        }
        if (markup && !literal)
            literal = literalRegions(text);
        const bool readsBack = markup
            && std::none_of(literal->begin(), literal->end(),
                            [i](const auto &reg) { return i >= reg.first && i < reg.second; });
        if (!readsBack) {
            r.failedAt = i;
            return r;
        }
        char32_t code = c;
        if (QChar::isHighSurrogate(c) && i + 1 < text.size() && text[i + 1].isLowSurrogate())
            code = QChar::surrogateToUcs4(c, text[++i].unicode());
        const QByteArray ref = "&#" + QByteArray::number(uint(code)) + ';';
        out.resize(out.size() + ref.size());
        std::copy(ref.begin(), ref.end(), out.begin() + o);
        o += ref.size();
        ++r.references;
    }
    out.truncate(o);
    r.bytes = out;
    return r;
}

bool TextFile::isMarkupFile(const QString &path)
{
    static const QStringList suffixes = {
        QStringLiteral("htm"),  QStringLiteral("html"), QStringLiteral("shtml"), QStringLiteral("shtm"),
        QStringLiteral("xhtml"), QStringLiteral("xht"), QStringLiteral("hta"),   QStringLiteral("xml"),
        QStringLiteral("asp"),  QStringLiteral("aspx"), QStringLiteral("php"),   QStringLiteral("phtml"),
        QStringLiteral("jsp"),  QStringLiteral("cfm"),  QStringLiteral("cfml")};
    return suffixes.contains(QFileInfo(path).suffix(), Qt::CaseInsensitive);
}

bool TextFile::write(const QString &path, QByteArrayView bytes, QString *error)
{
    return AtomicFile::writeWhole(path, bytes, error);
}

bool TextFile::save(const QString &path, QStringView text, const TextFormat &format, QString *error)
{
    const TextEncoded enc = encode(text, format, isMarkupFile(path));
    if (!enc.ok()) {
        if (error)
            *error = QStringLiteral("Windows-1252 has no place for the character at %1.").arg(enc.failedAt);
        return false;
    }
    return write(path, enc.bytes, error);
}

QString TextFile::breakText(LineBreak lineBreak)
{
    switch (lineBreak) {
    case LineBreak::CrLf: return QStringLiteral("\r\n");
    case LineBreak::Cr: return QStringLiteral("\r");
    case LineBreak::Lf: break;
    }
    return QStringLiteral("\n");
}

qsizetype TextFile::breakAt(QStringView text, qsizetype i, LineBreak *kind)
{
    if (i >= text.size())
        return 0;
    if (text[i] == u'\n') {
        if (kind)
            *kind = LineBreak::Lf;
        return 1;
    }
    if (text[i] != u'\r')
        return 0;
    const bool pair = i + 1 < text.size() && text[i + 1] == u'\n';
    if (kind)
        *kind = pair ? LineBreak::CrLf : LineBreak::Cr;
    return pair ? 2 : 1;
}

LineBreak TextFile::dominantBreak(QStringView text, LineBreak fallback)
{
    qsizetype count[3] = {0, 0, 0};
    for (qsizetype i = 0; i < text.size();) {
        LineBreak k;
        const qsizetype len = breakAt(text, i, &k);
        if (len) {
            ++count[int(k)];
            i += len;
        } else {
            ++i;
        }
    }
    if (count[0] + count[1] + count[2] == 0)
        return fallback;
    if (count[0] >= count[1] && count[0] >= count[2])
        return LineBreak::CrLf;
    return count[1] >= count[2] ? LineBreak::Lf : LineBreak::Cr;
}
