#include "tools/linkscan.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>

#include <sys/stat.h>

namespace {

bool startsWith(const QString &value, const char *prefix)
{
    return value.startsWith(QLatin1String(prefix), Qt::CaseInsensitive);
}

// A folder path cut back to its parent, with a trailing "/"; the root stays.
QString parentFolder(QString folder)
{
    while (folder.size() > 1 && folder.endsWith(QLatin1Char('/')))
        folder.chop(1);
    const qsizetype slash = folder.lastIndexOf(QLatin1Char('/'));
    return slash < 0 ? folder + QLatin1Char('/') : folder.left(slash + 1);
}

// What of a local value names the file: a "#part" or "?query" names none.
QString withoutSuffix(const QString &path)
{
    qsizetype cut = path.size();
    for (QChar c : {QLatin1Char('#'), QLatin1Char('?')}) {
        const qsizetype at = path.indexOf(c);
        if (at >= 0 && at < cut)
            cut = at;
    }
    return path.left(cut);
}

int hexValue(QChar c)
{
    if (c >= u'0' && c <= u'9')
        return c.unicode() - u'0';
    if (c >= u'a' && c <= u'f')
        return c.unicode() - u'a' + 10;
    if (c >= u'A' && c <= u'F')
        return c.unicode() - u'A' + 10;
    return -1;
}

// The byte of an escape ("%" and two hex digits) at text[i], or -1.
int escapeAt(QStringView text, qsizetype i)
{
    if (i + 2 >= text.size() || text[i] != u'%')
        return -1;
    const int high = hexValue(text[i + 1]);
    const int low = hexValue(text[i + 2]);
    return high < 0 || low < 0 ? -1 : high * 16 + low;
}

// Whether bytes are whole, well-formed UTF-8 (no cut or overlong sequence,
// no surrogate, nothing past U+10FFFF).
bool isUtf8(const QByteArray &bytes)
{
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString decoded = utf8(bytes);
    return !utf8.hasError();
}

// Whether a run of decoded bytes reads as text in a path: UTF-8, and no
// slash (an escaped one is no folder's end) or control character in it.
bool readsAsText(const QByteArray &bytes)
{
    for (char c : bytes)
        if (c == '/' || (uchar(c) < 0x20) || c == 0x7F)
            return false;
    return isUtf8(bytes);
}

// An address as a person reads it: each run of escapes that spells text
// decoded ("caf%C3%A9" is "café"); a run that does not, and a "%" with no
// two hex digits after it, stay as written.
QString readable(QStringView text)
{
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size();) {
        if (escapeAt(text, i) < 0) {
            out += text[i++];
            continue;
        }
        const qsizetype from = i;
        QByteArray run;
        for (int byte; (byte = escapeAt(text, i)) >= 0; i += 3)
            run += char(byte);
        if (readsAsText(run))
            out += QString::fromUtf8(run);
        else
            out += text.sliced(from, i - from);
    }
    return out;
}

// Whether a local address names a file that is there. Its escapes are
// decoded to the bytes of the name first, as a browser does with a file
// address; an escaped "/" or NUL names no file, as in a browser.
bool localFileExists(const QString &folder, QStringView address)
{
    QByteArray name = QFile::encodeName(folder);
    const QByteArray whole = address.toUtf8();
    for (qsizetype i = 0; i < whole.size(); ++i) {
        const char c = whole[i];
        const auto hex = [&whole](qsizetype at) { return hexValue(QLatin1Char(whole[at])); };
        if (c == '%' && i + 2 < whole.size() && hex(i + 1) >= 0 && hex(i + 2) >= 0) {
            const char byte = char(hex(i + 1) * 16 + hex(i + 2));
            if (byte == '/' || byte == '\0')
                return false;
            name += byte;
            i += 2;
        } else {
            name += c;
        }
    }
    if (isUtf8(name))
        return FileExists(QString::fromUtf8(name));
    // A name in another encoding: only the file system can spell it.
    struct stat st {};
    return ::stat(name.constData(), &st) == 0;
}

} // namespace

QString LinkRow::status() const
{
    switch (kind) {
    case Broken: return QStringLiteral("Broken");
    case Found: return QStringLiteral("OK!");
    case Url: return QStringLiteral("URL");
    case Inside: return QStringLiteral("Inside");
    case Ftp: return QStringLiteral("FTP");
    case Mail: return QStringLiteral("Mail");
    }
    return QString();
}

bool FileExists(const QString &sFile)
{
    if (sFile.isEmpty() || sFile.endsWith(QLatin1Char('/')) || sFile.contains(QChar(0)))
        return false;
    const qsizetype slash = sFile.lastIndexOf(QLatin1Char('/'));
    const QString last = sFile.mid(slash + 1);
    if (!last.contains(QLatin1Char('*')) && !last.contains(QLatin1Char('?')))
        return QFileInfo::exists(sFile);
    const QString folder = slash < 0 ? QStringLiteral(".") : (slash == 0 ? QStringLiteral("/") : sFile.left(slash));
    if (!QFileInfo(folder).isDir())
        return false;
    const QDir dir(folder, last, QDir::NoSort,
                   QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot | QDir::CaseSensitive);
    return !dir.entryList().isEmpty();
}

LinkRow ClassifyLink(const QString &value, const QString &folder)
{
    LinkRow row;
    auto spaced = [](QString s) { return s.replace(QStringLiteral("%20"), QStringLiteral(" ")); };
    if (!startsWith(value, "file://")) {
        if (startsWith(value, "http://") || startsWith(value, "https://")) {
            row.kind = LinkRow::Url;
            row.shown = spaced(value);
            return row;
        }
        if (startsWith(value, "ftp://")) {
            row.kind = LinkRow::Ftp;
            row.shown = spaced(value);
            return row;
        }
        if (value.startsWith(QLatin1Char('#'))) {
            row.kind = LinkRow::Inside;
            row.shown = spaced(value);
            return row;
        }
        if (startsWith(value, "mailto:")) {
            row.kind = LinkRow::Mail;
            row.shown = spaced(value.mid(7));
            return row;
        }
    }

    // A local file. Paths are written with "/" here, whatever the page used.
    QString rest = value;
    rest.replace(QLatin1Char('\\'), QLatin1Char('/'));
    // The folder the address starts from is a path as it stands; only what
    // the page wrote is an address, with escapes to decode.
    QString base;
    if (startsWith(rest, "file://")) {
        rest.remove(0, 7);
    } else if (rest.startsWith(QLatin1String("../"))) {
        base = folder;
        base.replace(QLatin1Char('\\'), QLatin1Char('/'));
        while (rest.startsWith(QLatin1String("../"))) {
            rest.remove(0, 3);
            base = parentFolder(base);
        }
    } else {
        base = folder;
        base.replace(QLatin1Char('\\'), QLatin1Char('/'));
        base += QLatin1Char('/');
    }
    row.shown = base + readable(rest);
    // The part before any "#" or "?" names the file (an escaped "#" or "?"
    // is part of the name).
    row.kind = localFileExists(base, withoutSuffix(rest)) ? LinkRow::Found : LinkRow::Broken;
    return row;
}

LinkScan::LinkScan(const QString &text, const QString &folder)
    : m_text(text)
    , m_folder(folder)
{
}

bool LinkScan::next(LinkRow &row)
{
    if (m_done)
        return false;
    const qsizetype at = m_text.indexOf(QLatin1String("href"), m_pos, Qt::CaseInsensitive);
    if (at < 0) {
        m_done = true;
        return false;
    }
    const qsizetype after = at + 4;
    // Whatever stands between the word and the first double quote is not
    // looked at: the value is the next double-quoted text.
    const qsizetype open = m_text.indexOf(QLatin1Char('"'), after);
    const qsizetype close = open < 0 ? -1 : m_text.indexOf(QLatin1Char('"'), open + 1);
    if (close < 0) {
        m_done = true;
        return false;
    }
    row = ClassifyLink(m_text.mid(open + 1, close - open - 1), m_folder);
    // The next search starts just past the word, so an href inside this
    // value is found as well.
    m_pos = after + 1;
    return true;
}
