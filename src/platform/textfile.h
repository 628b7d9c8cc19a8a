// A user's text file: the one way the program reads one (finding its encoding, byte-order mark and line breaks) and writes it back unchanged where it was not edited.
#pragma once

#include "platform/diskstamp.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QString>
#include <QStringView>

#include <functional>
#include <optional>

class Expected;

// Named: a character set of a page from the web that none of the others
// stands for ("ISO-8859-2", "Shift_JIS"), read and written through the
// converter of that name.
enum class TextEncoding { Utf8, Windows1252, Utf16LE, Utf16BE, Named };

// The kinds of line break a file can hold.
enum class LineBreak { CrLf, Lf, Cr };

// How a file's bytes stand for its characters: found when it is read and used
// again when it is written, so an unedited text goes back byte for byte.
struct TextFormat
{
    TextEncoding encoding = TextEncoding::Utf8;
    bool byteOrderMark = false;
    // The break most of its lines end with: the one lines added to it take.
    LineBreak lineBreak = LineBreak::Lf;
    // The converter's name of a Named encoding; empty for the others.
    QByteArray charset;
    // The charset a page named (meta charset, XML declaration; lower case)
    // when it was read or last written in this format; empty when it named
    // none, and for a file that is no page. A save tells by it whether the
    // person has changed the declaration since (see saveFormat).
    QByteArray declared;

    bool operator==(const TextFormat &) const = default;
};

// A file as read: its characters and how they were stored.
struct TextRead
{
    // Every character of the file, line breaks as they stand; the leading
    // byte-order mark (one, when there is one) is not part of it.
    QString text;
    TextFormat format;
    // What the person should be told about the reading, or empty: said when the
    // file is not valid UTF-8 but parts of it are, so it was read in another
    // encoding, which the notice names, when a page names a code page but its
    // bytes are UTF-8, and when it holds NUL bytes without being UTF-16 (a
    // binary file, not a text that can be changed safely).
    QString notice;
};

// The bytes of a text to be written.
// A change of a text made on its way to a file: length characters from
// position at, which is column (from 0) of line (from 0, a CR LF one break),
// replaced by text.
struct TextChange
{
    qsizetype at = 0;  // where in the text, as a position
    qsizetype line = 0;
    qsizetype column = 0;
    qsizetype length = 0;
    QString text;
};

struct TextEncoded
{
    QByteArray bytes;
    // Characters written as numeric character references ("&#8594;") because
    // the encoding has no place for them.
    qsizetype references = 0;
    // Position of the first character that could be neither encoded nor
    // written as a reference that reads back; bytes is then empty. -1 otherwise.
    qsizetype failedAt = -1;

    bool ok() const { return failedAt < 0; }
};

// A file's bytes as read, and the very file they were read from.
struct FileBytes
{
    QByteArray bytes;
    DiskStamp stamp;  // of the descriptor read: that file, whatever came to its name since
};

// The most a road reads of one file, by what the file is to it. A file
// beyond its road's bound is refused before any of it is read, and so is one
// that goes on past it while it is read (a file the system makes up as it is
// read says it holds nothing): a person's folder may hold a video or a disk
// image, and a link may lead anywhere.
enum class ReadBound
{
    Document,       // a page or text to edit or convert, a page tidy wrote: 64 MB
    Template,       // a template a new document starts from: 16 MB
    Picture,        // a picture to measure, show or copy: 64 MB
    ClipboardList,  // a clipboard file loaded into the history: 16 MB
    Macro,          // a macro: 1 MB
    Preset,         // a Tidy preset or preset bundle: 1 MB
    Shortcut,       // an Internet shortcut: 1 MB
    ProgramList,    // the recent addresses, the colour schemes: 4 MB
    Registry,       // a Wine registry file: 64 MB
    Printed,        // a print made into a file of the program's own, to copy to the name given: 256 MB
};

// Whether a link at the name itself is followed. A name a person gave or
// picked is; a name taken from a folder's listing is read only as the file
// it is, so a link put there by another member of the folder, or one that
// was there all along, is refused and said instead of read.
enum class LinkAtName { Follow, Refuse };

class TextFile
{
public:
    // Reads a whole file (readPlain); empty optional, with the reason in
    // *error, when it cannot be read.
    // A markup file (isMarkupFile) is read as a page (see detect).
    static std::optional<TextRead> read(const QString &path, ReadBound bound, QString *error = nullptr);
    // The one way a file a person named is opened for reading: one
    // descriptor, opened without waiting, kept only when it is a plain file
    // (a link at the name is followed unless link says otherwise). A pipe,
    // socket, device or folder that stands at the name, even one put there a
    // moment ago, is refused at once, *error saying what it is, instead of
    // waiting for a partner that never comes. The descriptor stays without
    // waiting too: a plain file's read never waits, and a file whose read
    // would (one the system makes up, as /proc/kmsg) is no plain file and
    // fails instead of hanging. The descriptor (the caller closes it), or -1
    // with the reason in *error and errno; *refused is set when something
    // stood at the name that is no plain file, or a link where none may be.
    static int openPlain(const QString &path, QString *error = nullptr, bool *refused = nullptr,
                         LinkAtName link = LinkAtName::Follow);
    // Every byte of a file, read through openPlain's one descriptor, with
    // that descriptor's stamp; no more than the road's bound, by the size
    // the descriptor says and by the bytes actually read. Empty optional,
    // with the reason in *error (naming the size and the bound when it is
    // beyond it); *refused is set when the reader itself refused the file
    // (no plain file, beyond the bound, a read that would wait, a link where
    // none may be), not when the system failed to read it.
    static std::optional<FileBytes> readPlain(const QString &path, ReadBound bound, QString *error = nullptr,
                                              bool *refused = nullptr, LinkAtName link = LinkAtName::Follow);
    // The bound of a road, in bytes.
    static qint64 boundBytes(ReadBound bound);
    // A number of bytes as a person reads it: "812 bytes", "8.4 MB", "20 GB".
    static QString sizeText(qint64 bytes);
    // The same for bytes already in memory; page as for detect.
    static TextRead decode(QByteArrayView bytes, bool page = true);
    // A file's bytes read through one descriptor, with the stamp of that
    // descriptor's file, so what is written back later can be checked to be
    // the very file read and unchanged. The path is taken as it stands: no
    // link is followed at the name or on the way (*link is then set, and
    // *error says where it leads), and only a plain file within the bound is
    // read (*refused set as by readPlain).
    static std::optional<FileBytes> readAsItStands(const QString &path, ReadBound bound, QString *error = nullptr,
                                                   bool *link = nullptr, bool *refused = nullptr);
    // The same for a name in a folder held as it was reached (a name listed
    // there, say): read relative to that very folder, whatever stands at its
    // path now. A link at the name is not followed (*link set, *error saying
    // where it leads).
    static std::optional<FileBytes> readIn(const HeldFolder &folder, const QString &name, ReadBound bound,
                                           QString *error = nullptr, bool *link = nullptr, bool *refused = nullptr);

    // The encoding of bytes: UTF-16 when they start with its byte-order mark
    // (FF FE little-endian, FE FF big-endian) and the rest is whole UTF-16;
    // else UTF-8 (with or without byte-order mark) when they are valid UTF-8,
    // else Windows-1252. A page without a mark that names a code page (meta
    // charset, XML declaration; ISO-8859-1 meaning Windows-1252, as browsers
    // take it) is read in it when its bytes are all ASCII or not UTF-8, and
    // read back unchanged in it; bytes that are UTF-8 beyond ASCII stay
    // UTF-8, with a notice that the page names another encoding. Only a page
    // (page true: a markup file, a page from the web) is read by what it
    // names; a script or a text that holds a meta tag in a string is not.
    // The line break is left to the caller (dominantBreak). *notice as in TextRead.
    static TextFormat detect(QByteArrayView bytes, QString *notice = nullptr, bool page = true);
    // Decodes bytes (without the byte-order mark) in an encoding. A U+FEFF in
    // the bytes is a character like any other and stays. UTF-16 keeps every
    // code unit as it stands, so it encodes back to the same bytes.
    static QString decodeAs(QByteArrayView bytes, const TextFormat &format);
    static QString decodeAs(QByteArrayView bytes, TextEncoding encoding);
    // Bytes of the format's byte-order mark (none when it has none).
    static QByteArray markBytes(const TextFormat &format);
    // The encoding's name as a person reads it: "UTF-8", "Windows-1252",
    // "UTF-16LE", "UTF-16BE" or the charset.
    static QString encodingName(const TextFormat &format);
    // Whether the bytes are whole UTF-16 in that byte order: an even count
    // and every surrogate in a pair.
    static bool isUtf16(QByteArrayView bytes, TextEncoding order);
    // The format of a code page label (any case): Windows-1252 for its own
    // labels and for ISO-8859-1 and US-ASCII, as browsers read them; a Named
    // one for any other character set a converter knows. Empty for UTF-8 and
    // UTF-16 labels, which the bytes decide, and for names nothing knows.
    static std::optional<TextFormat> codePage(QByteArrayView label);
    // Whether a converter of that name is known (Named formats).
    static bool isKnownCharset(QByteArrayView charset);
    // Longest prefix of bytes (at least maxLength, unless the bytes end first)
    // that ends neither inside a UTF-8 sequence nor between CR and LF: a text
    // read in pieces of that length decodes and splits into lines piece by piece.
    static qsizetype pieceLength(QByteArrayView bytes, qsizetype maxLength);

    // The text in the format's encoding (UTF-16 with its mark when the format
    // has one). Characters Windows-1252 or a Named encoding has no place for
    // are written as numeric character references where a reference reads
    // back as the character (markup true: outside scripts, styles, comments and
    // server blocks); anywhere else encoding fails (see TextEncoded::failedAt).
    static TextEncoded encode(QStringView text, const TextFormat &format, bool markup);
    // Whether a file of that name is markup in which numeric character
    // references are read back: HTML, XHTML, XML and the server pages made of them.
    static bool isMarkupFile(const QString &path);

    // The format a text is written in, kept being the format it was read or
    // last written in. A page (page true) without a byte-order mark is
    // written in the code page its declaration names now, read from head (the
    // text's start as declarationHead gives it, or all of it) as a read finds
    // it in a file. While the declaration is the one it named when read or last
    // written (kept.declared) the page keeps its format: an unedited page
    // goes back byte for byte, a page whose bytes were UTF-8 beyond ASCII
    // under another code page's name stays UTF-8 (see formatWritten), and one
    // whose bytes were no UTF-8 and that names nothing stays Windows-1252. A
    // declaration changed, put in or taken out since takes effect: the code
    // page it names (one a read would take), else UTF-8. A file that is no
    // page (page false: an include, a text, a template) keeps kept whatever
    // it holds, and names nothing. A byte-order mark (UTF-8 or UTF-16)
    // decides alone, as it does at reading. The result's declared is the
    // declaration now.
    static TextFormat saveFormat(QStringView head, const TextFormat &kept, bool page);
    // The charset a page's text names (lower case), as a read finds it in the
    // text written in format; empty when it names none.
    static QByteArray declaredIn(QStringView text, const TextFormat &format);
    // As much of the start of a text as a read looks at for its declaration
    // (its first 1024 characters, and on through its head while those name
    // none), taken from first(n), which gives the text's first n characters
    // (all of it when it has fewer).
    static QString declarationHead(const std::function<QString(qsizetype)> &first);
    // The format a file written in format has, as a read of it would find
    // it: a page kept in UTF-8 under another code page's name (see
    // saveFormat) whose bytes came out plain ASCII (ascii true) is in that
    // code page from now on. Any other format is as written.
    static TextFormat formatWritten(const TextFormat &format, bool ascii);
    // The changes that make every declaration a read would look at in a
    // page's head that names a charset other than UTF-8 name UTF-8, so
    // that a page saved in UTF-8 says so; in order, none when there is
    // nothing to change. applyChanges makes them.
    static QList<TextChange> utf8Declaration(QStringView text);
    static void applyChanges(QString &text, const QList<TextChange> &changes);

    // Writes bytes in place of a file through the one atomic writer
    // (AtomicFile), where path holds what is expected: all or nothing, so a
    // full disk leaves the old file as it was. False with the reason in *error.
    static bool write(const QString &path, const Expected &expected, QByteArrayView bytes,
                      QString *error = nullptr);
    // Encodes and writes; fails, writing nothing, when a character cannot be
    // written in the format (markup decided by the file's name).
    static bool save(const QString &path, const Expected &expected, QStringView text, const TextFormat &format,
                     QString *error = nullptr);

    // "\r\n", "\n" or "\r".
    static QString breakText(LineBreak lineBreak);
    // The break at text[i] and its length (0 when there is none there).
    static qsizetype breakAt(QStringView text, qsizetype i, LineBreak *kind = nullptr);
    // The break most of the text's lines end with; fallback when there is none.
    static LineBreak dominantBreak(QStringView text, LineBreak fallback = LineBreak::Lf);
};
