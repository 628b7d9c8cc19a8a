#include "platform/textfile.h"

#include "platform/atomicfile.h"
#include "platform/charsetlabel.h"
#include "platform/folderwalk.h"
#include "platform/windows1252.h"

#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>
#include <QStringEncoder>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstring>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

const char kBom[] = "\xEF\xBB\xBF";

// The byte order a UTF-16 byte-order mark at the start of bytes names.
std::optional<TextEncoding> utf16Mark(QByteArrayView b)
{
    if (b.size() < 2)
        return std::nullopt;
    if (uchar(b[0]) == 0xFF && uchar(b[1]) == 0xFE)
        return TextEncoding::Utf16LE;
    if (uchar(b[0]) == 0xFE && uchar(b[1]) == 0xFF)
        return TextEncoding::Utf16BE;
    return std::nullopt;
}

char16_t unitAt(QByteArrayView b, qsizetype i, bool little)
{
    const uchar lo = uchar(b[i + (little ? 0 : 1)]);
    const uchar hi = uchar(b[i + (little ? 1 : 0)]);
    return char16_t(lo | (hi << 8));
}

QString decodeUtf16(QByteArrayView b, bool little)
{
    QString out(b.size() / 2, Qt::Uninitialized);
    QChar *o = out.data();
    for (qsizetype i = 0; i + 1 < b.size(); i += 2)
        *o++ = QChar(unitAt(b, i, little));
    return out;
}

QByteArray encodeUtf16(QStringView text, bool little)
{
    QByteArray out(text.size() * 2, Qt::Uninitialized);
    char *o = out.data();
    for (QChar c : text) {
        const char16_t u = c.unicode();
        *o++ = char(little ? (u & 0xFF) : (u >> 8));
        *o++ = char(little ? (u >> 8) : (u & 0xFF));
    }
    return out;
}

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

// Whether a character reference at a place in a text reads back as the
// character: only in markup, and there outside the literal parts. Those are
// found at the first question, so a text whose every character has its place
// is never scanned for them.
class ReferencePlaces
{
public:
    ReferencePlaces(QStringView text, bool markup) : m_text(text), m_markup(markup) {}

    bool readsBack(qsizetype at)
    {
        if (!m_markup)
            return false;
        if (!m_literal)
            m_literal = literalRegions(m_text);
        // The regions are sorted and apart: only the last one starting at or
        // before the place can hold it.
        const auto after = std::upper_bound(m_literal->begin(), m_literal->end(), at,
                                            [](qsizetype i, const auto &reg) { return i < reg.first; });
        return after == m_literal->begin() || at >= std::prev(after)->second;
    }

private:
    QStringView m_text;
    bool m_markup;
    std::optional<std::vector<std::pair<qsizetype, qsizetype>>> m_literal;
};

// The numeric character reference that stands for a character.
QByteArray referenceTo(char32_t code)
{
    return "&#" + QByteArray::number(uint(code)) + ';';
}

// Whether a character set's converter has a place for one character (one
// code point: a surrogate pair whole).
bool holds(const QByteArray &charset, QStringView character)
{
    QStringEncoder enc(charset.constData(), QStringConverter::Flag::Stateless);
    // The encoder works when its result is taken, not when it is asked.
    const QByteArray bytes = enc.encode(character);
    return !bytes.isEmpty() && !enc.hasError();
}

// The text in a named character set, with character references for what it
// has no place for, where they read back (as for Windows-1252).
TextEncoded encodeNamed(QStringView text, const QByteArray &charset, bool markup)
{
    TextEncoded r;
    {
        QStringEncoder whole(charset.constData());
        if (!whole.isValid()) {
            if (!text.isEmpty())
                r.failedAt = 0;
            return r;
        }
        QByteArray bytes = whole.encode(text);
        if (!whole.hasError()) {
            r.bytes = std::move(bytes);
            return r;
        }
    }
    // Some character has no place: the runs that do go in as they are, the
    // others one by one as references.
    ReferencePlaces places(text, markup);
    QByteArray out;
    qsizetype runStart = 0;
    auto flush = [&](qsizetype end) {
        if (end > runStart) {
            QStringEncoder enc(charset.constData(), QStringConverter::Flag::Stateless);
            out += enc.encode(text.sliced(runStart, end - runStart));
        }
    };
    for (qsizetype i = 0; i < text.size();) {
        const qsizetype len = QChar::isHighSurrogate(text[i].unicode()) && i + 1 < text.size()
                && text[i + 1].isLowSurrogate() ? 2 : 1;
        const QStringView character = text.sliced(i, len);
        if (holds(charset, character)) {
            i += len;
            continue;
        }
        if (!places.readsBack(i)) {
            r.failedAt = i;
            return r;
        }
        flush(i);
        const char32_t code = len == 2 ? QChar::surrogateToUcs4(character[0], character[1])
                                       : char32_t(character[0].unicode());
        out += referenceTo(code);
        ++r.references;
        i += len;
        runStart = i;
    }
    flush(text.size());
    r.bytes = std::move(out);
    return r;
}

// The code page a page names for itself (its meta charset or XML
// declaration), as it is written there; empty when it names none, or names a
// Unicode encoding, which the bytes themselves tell.
QByteArray codePageDeclared(QByteArrayView bytes)
{
    const QByteArray declared = CharsetLabel::DeclaredCharset(bytes).trimmed();
    const QByteArray label = declared.toLower();
    if (label.isEmpty() || label.startsWith("utf-") || label.startsWith("utf8")
        || label.startsWith("unicode") || label.startsWith("x-unicode"))
        return QByteArray();
    return declared;
}

// Whether a named character set reads the characters of ASCII as ASCII, so a
// declaration written in ASCII can stand in it at all.
bool asciiCompatible(const QByteArray &charset)
{
    QByteArray probe("\t\n\r");
    for (char c = 0x20; c < 0x7F; ++c)
        probe += c;
    QStringDecoder dec(charset.constData(), QStringConverter::Flag::Stateless);
    const QString text = dec.decode(probe);
    return !dec.hasError() && text == QString::fromLatin1(probe);
}

// The format of the code page a page declares, when its bytes read in it and
// go back unchanged; empty otherwise (an unknown name, a character set that is
// no extension of ASCII, bytes it has no characters for).
std::optional<TextFormat> readableAs(const QByteArray &declared, QByteArrayView bytes)
{
    std::optional<TextFormat> f = TextFile::codePage(declared);
    if (!f)
        return std::nullopt;
    if (f->encoding == TextEncoding::Windows1252)
        return f;  // every byte has its character there, and back
    if (f->encoding != TextEncoding::Named || !asciiCompatible(f->charset))
        return std::nullopt;
    QStringDecoder dec(f->charset.constData(), QStringConverter::Flag::Stateless);
    const QString text = dec.decode(bytes);
    if (dec.hasError())
        return std::nullopt;
    QStringEncoder enc(f->charset.constData(), QStringConverter::Flag::Stateless);
    const QByteArray back = enc.encode(text);
    if (enc.hasError() || back != bytes)
        return std::nullopt;
    return f;
}

// The format of the code page a page names, when a read takes the page in
// it: one of Windows-1252's labels, or a character set a converter knows
// that reads ASCII as ASCII. Empty otherwise (UTF-8, UTF-16, a name nothing
// knows, a set a declaration in ASCII cannot stand in).
std::optional<TextFormat> codePageNamed(const QByteArray &label)
{
    std::optional<TextFormat> f = TextFile::codePage(label);
    if (f && f->encoding == TextEncoding::Named && !asciiCompatible(f->charset))
        return std::nullopt;
    return f;
}

// The start of a text that can hold its pre-scanned declaration: at most
// as many characters as a read looks at bytes, since each takes one byte at
// least.
QStringView headOf(QStringView text)
{
    return text.first(qMin(text.size(), CharsetLabel::DeclarationReach));
}

// Whether a page's start, one byte a character, holds all a read looks at
// for its declaration: one found, or the head ended without one.
bool declarationSettled(QByteArrayView bytes)
{
    return !CharsetLabel::DeclarationPlaces(bytes, true).isEmpty() || !CharsetLabel::InHeadDeclaration(bytes).ranOut;
}

// The characters of a page's text one byte each (a character beyond ASCII
// a byte that is in no name nor tag), as far as a read looks for its
// declaration: the first 1024, and on through the page's head while those
// name none. A place in the bytes is the same in the text.
QByteArray declarationBytes(QStringView text)
{
    for (qsizetype n = CharsetLabel::DeclarationReach;; n *= 4) {
        const QStringView head = text.first(qMin(text.size(), n));
        QByteArray bytes(head.size(), Qt::Uninitialized);
        for (qsizetype i = 0; i < head.size(); ++i)
            bytes[i] = head[i].unicode() < 0x80 ? char(head[i].unicode()) : char(0x80);
        if (head.size() == text.size() || declarationSettled(bytes))
            return bytes;
    }
}

// The names in the head of a page's text that name a charset other than
// UTF-8, each with the name of UTF-8 that replaces it (its line and column
// not counted). A declaration ends inside the head (a tag the head cuts
// declares nothing), so no name runs past it.
QList<TextChange> otherCharsetNames(QStringView text)
{
    const QByteArray bytes = declarationBytes(text);
    QList<TextChange> names;
    for (const CharsetLabel::LabelPlace &place : CharsetLabel::DeclarationPlaces(bytes)) {
        const QByteArray label = text.sliced(place.at, place.length).toLatin1();
        if (CharsetLabel::IsUtf8Label(label.toLower()))
            continue;
        // The name as the page writes names: in small letters where it did.
        const bool small = label == label.toLower();
        names.append(TextChange{place.at, 0, 0, place.length, small ? QStringLiteral("utf-8") : QStringLiteral("UTF-8")});
    }
    return names;
}

QString systemSays(int err)
{
    return QString::fromLocal8Bit(std::strerror(err));
}

// Why what stands at a name is not read, said by what it is.
QString notPlain(mode_t mode)
{
    if (S_ISFIFO(mode))
        return QStringLiteral("It is a pipe, not a plain file: it was not read.");
    if (S_ISSOCK(mode))
        return QStringLiteral("It is a socket, not a plain file: it was not read.");
    if (S_ISCHR(mode) || S_ISBLK(mode))
        return QStringLiteral("It is a device, not a plain file: it was not read.");
    if (S_ISDIR(mode))
        return QStringLiteral("It is a folder, not a plain file.");
    return QStringLiteral("It is not a plain file.");
}

struct BoundInfo
{
    qint64 bytes;
    const char *what;  // the file, as the refusal names it
};

BoundInfo boundInfo(ReadBound bound)
{
    constexpr qint64 MB = qint64(1) << 20;
    switch (bound) {
    case ReadBound::Document:
        return {64 * MB, "a document"};
    case ReadBound::Template:
        return {16 * MB, "a template"};
    case ReadBound::Picture:
        return {64 * MB, "a picture"};
    case ReadBound::ClipboardList:
        return {16 * MB, "a clipboard file"};
    case ReadBound::Macro:
        return {1 * MB, "a macro"};
    case ReadBound::Preset:
        return {1 * MB, "a Tidy preset"};
    case ReadBound::Shortcut:
        return {1 * MB, "an Internet shortcut"};
    case ReadBound::ProgramList:
        return {4 * MB, "a list of its own"};
    case ReadBound::Registry:
        return {64 * MB, "a registry file"};
    case ReadBound::Printed:
        return {256 * MB, "a print"};
    }
    return {1 * MB, "a file"};
}

// Keeps fd, opened without waiting, only when it is a plain file; else
// closes it and says why (*refused set when it is no plain file). It stays
// without waiting: a plain file's read never waits, so a read that would is
// the sign of something else. *size gets the file's size as it says it.
bool keepPlain(int fd, QString *error, qint64 *size = nullptr, bool *refused = nullptr)
{
    struct stat st {};
    const bool statted = ::fstat(fd, &st) == 0;
    if (!statted || !S_ISREG(st.st_mode)) {
        const int err = errno;
        ::close(fd);
        if (error)
            *error = statted ? notPlain(st.st_mode) : systemSays(err);
        if (refused)
            *refused = statted;
        errno = !statted ? err : S_ISDIR(st.st_mode) ? EISDIR : EINVAL;
        return false;
    }
    if (size)
        *size = qint64(st.st_size);
    return true;
}

// The bytes of the plain file open at fd, which it closes: no more than the
// bound, by the size it says and by what is read, so neither a file of 20 GB
// nor one that says it holds nothing and never ends fills the memory.
std::optional<FileBytes> readAndClose(int fd, const QString &path, qint64 size, ReadBound bound, QString *error,
                                      bool *refused)
{
    const BoundInfo limit = boundInfo(bound);
    auto refuse = [&](const QString &cause) -> std::optional<FileBytes> {
        ::close(fd);
        if (error)
            *error = cause;
        if (refused)
            *refused = true;
        errno = EFBIG;
        return std::nullopt;
    };
    if (size > limit.bytes) {
        QString is = TextFile::sizeText(size);
        QString most = TextFile::sizeText(limit.bytes);
        // Just past the bound the rounded sizes read alike: the bytes tell.
        if (is == most) {
            is = QStringLiteral("%L1 bytes").arg(size);
            most = QStringLiteral("%L1 bytes").arg(limit.bytes);
        }
        return refuse(QStringLiteral("It is %1, more than the %2 Tarnel reads of %3: it was not read.")
                          .arg(is, most, QLatin1String(limit.what)));
    }
    FileBytes read;
    read.stamp = DiskStamp::ofOpenFile(fd, path);
    read.bytes.reserve(qsizetype(size));
    char buffer[65536];
    qint64 total = 0;
    for (;;) {
        // A whole buffer is asked for even near the bound (some of the
        // system's files read only in whole records): what comes past the
        // bound only tells that the file goes on, and is not kept.
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n == 0)
            break;
        if (n < 0) {
            if (errno == EINTR)
                continue;
            if (errno == EAGAIN || errno == EWOULDBLOCK)
                return refuse(QStringLiteral("It is no plain file: reading it would wait. It was not read."));
            const int err = errno;
            ::close(fd);
            if (error)
                *error = systemSays(err);
            errno = err;
            return std::nullopt;
        }
        total += n;
        if (total > limit.bytes)
            return refuse(QStringLiteral("It goes on past the %1 Tarnel reads of %2, though it says it holds %3: "
                                         "it was not read.")
                              .arg(TextFile::sizeText(limit.bytes), QLatin1String(limit.what),
                                   TextFile::sizeText(size)));
        read.bytes.append(buffer, qsizetype(n));
    }
    ::close(fd);
    return read;
}

// Why a name read only as the file it is was not read: it is a link.
QString linkRefused(const QByteArray &leadsTo)
{
    return QStringLiteral("It is a link to '%1', and a name listed in a folder is read only as the file it is: "
                          "it was not read.")
        .arg(QFile::decodeName(leadsTo));
}

// openPlain, with the size of the file opened in *size.
int openPlainSized(const QString &path, QString *error, bool *refused, qint64 *size, LinkAtName link)
{
    if (refused)
        *refused = false;
    if (path.isEmpty() || path.contains(QChar(0))) {
        if (error)
            *error = systemSays(ENOENT);
        errno = ENOENT;
        return -1;
    }
    // Not waiting: a pipe opened for reading waits for a writer, a device
    // for its line, and another program may put either at a name between
    // the listing of a folder and the read.
    const QByteArray name = QFile::encodeName(path);
    const int noLink = link == LinkAtName::Refuse ? O_NOFOLLOW : 0;
    const int fd = ::open(name.constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC | noLink);
    if (fd < 0) {
        const int err = errno;
        struct stat st {};
        const bool statted = (noLink ? ::lstat(name.constData(), &st) : ::stat(name.constData(), &st)) == 0;
        if (err == ELOOP && noLink && statted && S_ISLNK(st.st_mode)) {
            if (error)
                *error = linkRefused(LinkSays(AT_FDCWD, name));
            if (refused)
                *refused = true;
            errno = err;
            return -1;
        }
        // A socket cannot be opened at all (ENXIO): said by what it is.
        const bool notFile = statted && !S_ISREG(st.st_mode);
        if (error)
            *error = notFile ? notPlain(st.st_mode) : systemSays(err);
        if (refused)
            *refused = notFile;
        errno = err;
        return -1;
    }
    return keepPlain(fd, error, size, refused) ? fd : -1;
}

} // namespace

qint64 TextFile::boundBytes(ReadBound bound)
{
    return boundInfo(bound).bytes;
}

QString TextFile::sizeText(qint64 bytes)
{
    if (bytes < 1024)
        return bytes == 1 ? QStringLiteral("1 byte") : QStringLiteral("%1 bytes").arg(bytes);
    static const char *const units[] = {"KB", "MB", "GB", "TB", "PB", "EB"};
    double value = double(bytes) / 1024;
    int unit = 0;
    while (value >= 1024 && unit < 5) {
        value /= 1024;
        ++unit;
    }
    // One decimal below ten, where it tells something (8.4 MB); none above.
    QString number = value < 10 ? QString::number(value, 'f', 1) : QString::number(qRound64(value));
    if (number.endsWith(QLatin1String(".0")))
        number.chop(2);
    return number + QLatin1Char(' ') + QLatin1String(units[unit]);
}

int TextFile::openPlain(const QString &path, QString *error, bool *refused, LinkAtName link)
{
    return openPlainSized(path, error, refused, nullptr, link);
}

std::optional<FileBytes> TextFile::readPlain(const QString &path, ReadBound bound, QString *error, bool *refused,
                                             LinkAtName link)
{
    qint64 size = 0;
    const int fd = openPlainSized(path, error, refused, &size, link);
    if (fd < 0)
        return std::nullopt;
    return readAndClose(fd, path, size, bound, error, refused);
}

std::optional<TextRead> TextFile::read(const QString &path, ReadBound bound, QString *error)
{
    const std::optional<FileBytes> bytes = readPlain(path, bound, error);
    if (!bytes)
        return std::nullopt;
    return decode(bytes->bytes, isMarkupFile(path));
}

namespace {

// The name in the folder held at folder, read as the file it is: a link at
// the name is not followed (*says then gets what it says), and only a plain
// file within the bound is read. path names it for the stamp.
std::optional<FileBytes> readNameIn(int folder, const QByteArray &name, const QString &path, ReadBound bound,
                                    QString *error, QByteArray *says, bool *refused)
{
    if (refused)
        *refused = false;
    says->clear();
    auto failed = [error](const QString &cause) -> std::optional<FileBytes> {
        if (error)
            *error = cause;
        return std::nullopt;
    };
    // Not a link, and no pipe or device to wait on.
    const int fd = ::openat(folder, name.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        const int err = errno;
        *says = err == ELOOP ? LinkSays(folder, name) : QByteArray();
        // A socket cannot be opened at all (ENXIO): said by what it is.
        struct stat st {};
        const bool notFile = says->isEmpty() && ::fstatat(folder, name.constData(), &st, AT_SYMLINK_NOFOLLOW) == 0
            && !S_ISREG(st.st_mode) && !S_ISLNK(st.st_mode);
        if (!says->isEmpty())
            return failed(linkRefused(*says));
        if (notFile) {
            if (refused)
                *refused = true;
            return failed(notPlain(st.st_mode));
        }
        return failed(systemSays(err));
    }
    QString cause;
    qint64 size = 0;
    if (!keepPlain(fd, &cause, &size, refused))
        return failed(cause);
    std::optional<FileBytes> read = readAndClose(fd, path, size, bound, &cause, refused);
    if (!read)
        return failed(cause);
    return read;
}

} // namespace

std::optional<FileBytes> TextFile::readAsItStands(const QString &path, ReadBound bound, QString *error, bool *link,
                                                  bool *refused)
{
    if (refused)
        *refused = false;
    if (link)
        *link = false;
    const QFileInfo info(path);
    QByteArray through, leadsTo;
    const int folder = OpenFolderWithoutLinks(QFile::encodeName(info.absolutePath()), &through, &leadsTo);
    if (folder < 0) {
        const bool isLink = errno == ELOOP && !through.isEmpty();
        if (error)
            *error = isLink ? QStringLiteral("'%1' is a link to '%2'.")
                                  .arg(QFile::decodeName(through), QFile::decodeName(leadsTo))
                            : systemSays(errno);
        if (link)
            *link = isLink;
        return std::nullopt;
    }
    QByteArray says;
    std::optional<FileBytes> read =
        readNameIn(folder, QFile::encodeName(info.fileName()), path, bound, error, &says, refused);
    ::close(folder);
    if (!says.isEmpty()) {
        if (error)
            *error = QStringLiteral("'%1' is a link to '%2'.").arg(info.absoluteFilePath(), QFile::decodeName(says));
        if (link)
            *link = true;
    }
    return read;
}

std::optional<FileBytes> TextFile::readIn(const HeldFolder &folder, const QString &name, ReadBound bound,
                                          QString *error, bool *link, bool *refused)
{
    if (link)
        *link = false;
    if (!folder.isSet() || name.isEmpty() || name.contains(u'/') || name.contains(QChar(0))) {
        if (refused)
            *refused = false;
        if (error)
            *error = systemSays(ENOENT);
        return std::nullopt;
    }
    const QString path = (folder.path() == QLatin1String("/") ? QString() : folder.path()) + QLatin1Char('/') + name;
    QByteArray says;
    std::optional<FileBytes> read =
        readNameIn(folder.fd(), QFile::encodeName(name), path, bound, error, &says, refused);
    if (link)
        *link = !says.isEmpty();
    return read;
}

TextRead TextFile::decode(QByteArrayView bytes, bool page)
{
    TextRead r;
    r.format = detect(bytes, &r.notice, page);
    r.text = decodeAs(bytes.sliced(markBytes(r.format).size()), r.format);
    r.format.lineBreak = dominantBreak(r.text);
    return r;
}

TextFormat TextFile::detect(QByteArrayView bytes, QString *notice, bool page)
{
    TextFormat f;
    if (notice)
        notice->clear();
    // A UTF-16 mark is no valid UTF-8, and the NUL bytes of UTF-16 text would
    // read as Windows-1252 characters: it is looked at first. A mark followed
    // by bytes that are not whole UTF-16 is left to the rules below, which
    // give such bytes back unchanged.
    if (const std::optional<TextEncoding> order = utf16Mark(bytes);
        order && isUtf16(bytes.sliced(2), *order)) {
        f.encoding = *order;
        f.byteOrderMark = true;
        return f;
    }
    f.byteOrderMark = bytes.startsWith(QByteArrayView(kBom, 3));
    const Utf8Check u = checkUtf8(bytes);
    f.encoding = u.valid ? TextEncoding::Utf8 : TextEncoding::Windows1252;
    if (!u.valid)
        f.byteOrderMark = false;
    const bool binary = bytes.contains('\0');
    // A page that names its code page is read in it, as a browser reads it,
    // where the bytes leave room for it: all ASCII (valid UTF-8 too, but a
    // character added later must go in as the page says), or no UTF-8.
    // Bytes that are UTF-8 with characters beyond ASCII stay UTF-8: a code
    // page hardly ever forms them by chance, while an editor that ignored the
    // declaration leaves exactly them.
    QByteArray declared;
    if (page && !f.byteOrderMark && !binary)
        declared = codePageDeclared(bytes);
    if (!declared.isEmpty() && !(u.valid && u.sawSequence)) {
        if (const std::optional<TextFormat> named = readableAs(declared, bytes))
            f = *named;
    }
    // What the page names, whatever the reading made of it: a save keeps the
    // format while the page still names the same (a file with NUL bytes, one
    // whose bytes the named code page cannot read, go back as they came).
    if (page && !f.byteOrderMark)
        f.declared = CharsetLabel::DeclaredCharset(bytes).trimmed().toLower();
    if (notice) {
        if (binary)
            *notice = QStringLiteral("This file holds NUL bytes: it is not a text the editor can change "
                                     "safely. Saved unedited, it is written back byte for byte.");
        else if (!u.valid && u.sawSequence)
            *notice = QStringLiteral("Opened as %1: the file is not valid UTF-8 throughout, "
                                     "although parts of it are.")
                          .arg(encodingName(f));
        else if (!declared.isEmpty() && u.sawSequence && f.encoding == TextEncoding::Utf8)
            *notice = QStringLiteral("The page names %1 as its encoding, but its bytes are UTF-8: it is "
                                     "opened and saved as UTF-8. A browser goes by the name, so the page "
                                     "should name UTF-8.")
                          .arg(QString::fromLatin1(declared));
    }
    return f;
}

QString TextFile::decodeAs(QByteArrayView bytes, TextEncoding encoding)
{
    TextFormat f;
    f.encoding = encoding;
    return decodeAs(bytes, f);
}

QString TextFile::decodeAs(QByteArrayView bytes, const TextFormat &format)
{
    switch (format.encoding) {
    case TextEncoding::Windows1252:
        return Windows1252::decode(bytes);
    case TextEncoding::Utf16LE:
    case TextEncoding::Utf16BE:
        return decodeUtf16(bytes, format.encoding == TextEncoding::Utf16LE);
    case TextEncoding::Named: {
        QStringDecoder dec(format.charset.constData(), QStringDecoder::Flag::ConvertInitialBom);
        if (!dec.isValid())
            return Windows1252::decode(bytes);
        return dec.decode(bytes);
    }
    case TextEncoding::Utf8:
        break;
    }
    // Keep every U+FEFF: the caller has taken off the file's own mark.
    QStringDecoder dec(QStringDecoder::Utf8, QStringDecoder::Flag::ConvertInitialBom);
    return dec.decode(bytes);
}

QByteArray TextFile::markBytes(const TextFormat &format)
{
    if (!format.byteOrderMark)
        return QByteArray();
    switch (format.encoding) {
    case TextEncoding::Utf8: return QByteArray(kBom, 3);
    case TextEncoding::Utf16LE: return QByteArray("\xFF\xFE", 2);
    case TextEncoding::Utf16BE: return QByteArray("\xFE\xFF", 2);
    case TextEncoding::Windows1252:
    case TextEncoding::Named: break;
    }
    return QByteArray();
}

QString TextFile::encodingName(const TextFormat &format)
{
    switch (format.encoding) {
    case TextEncoding::Utf8: return QStringLiteral("UTF-8");
    case TextEncoding::Windows1252: return QStringLiteral("Windows-1252");
    case TextEncoding::Utf16LE: return QStringLiteral("UTF-16LE");
    case TextEncoding::Utf16BE: return QStringLiteral("UTF-16BE");
    case TextEncoding::Named: break;
    }
    return QString::fromLatin1(format.charset);
}

bool TextFile::isUtf16(QByteArrayView bytes, TextEncoding order)
{
    if (bytes.size() % 2 != 0)
        return false;
    const bool little = order == TextEncoding::Utf16LE;
    for (qsizetype i = 0; i < bytes.size(); i += 2) {
        const char16_t u = unitAt(bytes, i, little);
        if (QChar::isLowSurrogate(u))
            return false;
        if (!QChar::isHighSurrogate(u))
            continue;
        if (i + 3 >= bytes.size() || !QChar::isLowSurrogate(unitAt(bytes, i + 2, little)))
            return false;
        i += 2;
    }
    return true;
}

std::optional<TextFormat> TextFile::codePage(QByteArrayView label)
{
    const QByteArray name = label.toByteArray().trimmed().toLower();
    TextFormat f;
    if (CharsetLabel::IsWindows1252Label(name)) {
        f.encoding = TextEncoding::Windows1252;
        return f;
    }
    if (CharsetLabel::IsUtf8Label(name) || name.startsWith("utf-16") || !isKnownCharset(name))
        return std::nullopt;
    f.encoding = TextEncoding::Named;
    f.charset = QStringDecoder(name.constData()).name();
    if (f.charset.isEmpty())
        f.charset = name;
    return f;
}

bool TextFile::isKnownCharset(QByteArrayView charset)
{
    return CharsetLabel::IsKnownCharset(charset);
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
    switch (format.encoding) {
    case TextEncoding::Utf8:
        r.bytes = markBytes(format) + text.toUtf8();
        return r;
    case TextEncoding::Utf16LE:
    case TextEncoding::Utf16BE:
        r.bytes = markBytes(format) + encodeUtf16(text, format.encoding == TextEncoding::Utf16LE);
        return r;
    case TextEncoding::Named:
        return encodeNamed(text, format.charset, markup);
    case TextEncoding::Windows1252:
        break;
    }
    QByteArray out(text.size(), Qt::Uninitialized);
    qsizetype o = 0;
    ReferencePlaces places(text, markup);
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        const int b = Windows1252::byteOf(c);
        if (b >= 0) {
            out[o++] = char(b);
            continue;
        }
        if (!places.readsBack(i)) {
            r.failedAt = i;
            return r;
        }
        char32_t code = c;
        if (QChar::isHighSurrogate(c) && i + 1 < text.size() && text[i + 1].isLowSurrogate())
            code = QChar::surrogateToUcs4(c, text[++i].unicode());
        const QByteArray ref = referenceTo(code);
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

TextFormat TextFile::saveFormat(QStringView head, const TextFormat &kept, bool page)
{
    if (kept.byteOrderMark || kept.encoding == TextEncoding::Utf16LE || kept.encoding == TextEncoding::Utf16BE)
        return kept;
    // A file that is no page is never read by a declaration it holds (it may
    // be a piece of a page, or a page's text kept as a template), so nothing
    // in it may change the code page its bytes were read in.
    if (!page) {
        TextFormat f = kept;
        f.declared.clear();
        return f;
    }
    const QByteArray now = declaredIn(head, kept);
    // The declaration the page was read (or last written) under: what the
    // reading made of it stands, and so do the bytes.
    if (now == kept.declared)
        return kept;
    TextFormat f = kept;
    f.declared = now;
    if (const std::optional<TextFormat> named = codePageNamed(now)) {
        f.encoding = named->encoding;
        f.charset = named->charset;
    } else {
        f.encoding = TextEncoding::Utf8;
        f.charset.clear();
    }
    return f;
}

QByteArray TextFile::declaredIn(QStringView text, const TextFormat &format)
{
    // The head as it would stand in the file: where a declaration falls out
    // of a read's reach depends on how many bytes the characters before it take.
    const QStringView head = headOf(text);
    TextFormat unmarked = format;
    unmarked.byteOrderMark = false;
    const TextEncoded e = encode(head, unmarked, true);
    QByteArray declared = CharsetLabel::DeclaredCharset(e.ok() ? e.bytes : head.toUtf8());
    // Named by none of those bytes, the page may still name one further on
    // in its head; there the bytes before it no longer count.
    if (declared.isEmpty() && head.size() < text.size()) {
        const QByteArray bytes = declarationBytes(text);
        const QList<CharsetLabel::LabelPlace> late = CharsetLabel::InHeadDeclaration(bytes).place;
        if (!late.isEmpty())
            declared = bytes.sliced(late.first().at, late.first().length);
    }
    return declared.trimmed().toLower();
}

QString TextFile::declarationHead(const std::function<QString(qsizetype)> &first)
{
    for (qsizetype n = CharsetLabel::DeclarationReach;; n *= 4) {
        const QString head = first(n);
        if (head.size() < n || declarationSettled(declarationBytes(head)))
            return head;
    }
}

TextFormat TextFile::formatWritten(const TextFormat &format, bool ascii)
{
    if (!ascii || format.encoding != TextEncoding::Utf8 || format.byteOrderMark)
        return format;
    // Plain ASCII under a code page's name is what a read takes in that code page.
    const std::optional<TextFormat> named = codePageNamed(format.declared);
    if (!named)
        return format;
    TextFormat f = format;
    f.encoding = named->encoding;
    f.charset = named->charset;
    return f;
}

QList<TextChange> TextFile::utf8Declaration(QStringView text)
{
    // Made shorter, a name can bring into the head a declaration that the
    // head cut off before: the text as changed is looked at again until its
    // head names nothing but UTF-8.
    QList<TextChange> changes;  // in the text's own positions, in order
    QString changed;
    for (QList<TextChange> round = otherCharsetNames(text); !round.isEmpty(); round = otherCharsetNames(changed)) {
        if (changes.isEmpty())
            changed = text.toString();
        QList<TextChange> merged;
        qsizetype shift = 0;  // what the changes before a place made the text longer by
        auto next = changes.cbegin();
        for (TextChange c : round) {
            for (; next != changes.cend() && next->at + shift + next->text.size() <= c.at; ++next) {
                shift += next->text.size() - next->length;
                merged.append(*next);
            }
            c.at -= shift;
            merged.append(c);
        }
        merged.append(QList<TextChange>(next, changes.cend()));
        applyChanges(changed, round);
        changes = std::move(merged);
    }
    // Where each stands as a person counts: line and column.
    qsizetype line = 0, lineStart = 0, scanned = 0;
    for (TextChange &c : changes) {
        while (scanned < c.at) {
            if (const qsizetype n = breakAt(text, scanned)) {
                scanned += n;
                ++line;
                lineStart = scanned;
            } else {
                ++scanned;
            }
        }
        c.line = line;
        c.column = c.at - lineStart;
    }
    return changes;
}

void TextFile::applyChanges(QString &text, const QList<TextChange> &changes)
{
    // From the last to the first, so each position is still where it was.
    for (auto it = changes.crbegin(); it != changes.crend(); ++it)
        text.replace(it->at, it->length, it->text);
}

bool TextFile::write(const QString &path, const Expected &expected, QByteArrayView bytes, QString *error)
{
    return AtomicFile::writeWhole(path, expected, bytes, error);
}

bool TextFile::save(const QString &path, const Expected &expected, QStringView text, const TextFormat &format,
                    QString *error)
{
    const TextEncoded enc = encode(text, format, isMarkupFile(path));
    if (!enc.ok()) {
        if (error)
            *error = QStringLiteral("Windows-1252 has no place for the character at %1.").arg(enc.failedAt);
        return false;
    }
    return write(path, expected, enc.bytes, error);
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
