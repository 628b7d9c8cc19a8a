#include "commands/globalsearch.h"

#include "platform/atomicfile.h"
#include "platform/folderwalk.h"
#include "platform/prompts.h"
#include "platform/settingsstore.h"
#include "platform/textfile.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QDeadlineTimer>
#include <QMutex>
#include <QSet>
#include <QThreadPool>
#include <QWaitCondition>

#include <algorithm>
#include <cerrno>
#include <optional>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

bool holdsBreak(const QString &s)
{
    return s.contains(u'\r') || s.contains(u'\n');
}

// A file's characters and how they are stored. The search text holds no line
// break and nothing that folds to one, so an occurrence never spans two
// lines: the whole text is searched at once, and lines are counted only up
// to each occurrence found.
struct Decoded
{
    TextFormat format;
    QString text;
};

// A page (markup) is read in the code page it names; any other file by its
// bytes alone.
Decoded decoded(QByteArrayView bytes, bool markup)
{
    Decoded d;
    d.format = TextFile::detect(bytes, nullptr, markup);
    d.text = TextFile::decodeAs(bytes.sliced(TextFile::markBytes(d.format).size()), d.format);
    return d;
}

// The line breaks in text[from, to), CR LF counting as one, as
// TextFile::breakAt reads them; a CR at to - 1 looks at text[to].
qsizetype breaksIn(QStringView text, qsizetype from, qsizetype to)
{
    qsizetype n = 0;
    const QChar *c = text.data();
    for (qsizetype i = from; i < to; ++i) {
        const char16_t u = c[i].unicode();
        if (u > u'\r')
            continue;
        if (u == u'\n' || (u == u'\r' && (i + 1 >= text.size() || c[i + 1] != u'\n')))
            ++n;
    }
    return n;
}

// "*.*" has always meant every file, with or without a dot in its name.
QRegularExpression patternMatcher(const QString &pattern)
{
    const QString filter = pattern == QLatin1String("*.*") ? QStringLiteral("*") : pattern;
    return QRegularExpression(QRegularExpression::wildcardToRegularExpression(filter),
                              QRegularExpression::CaseInsensitiveOption);
}

// name in the folder at (absolute).
QString joined(const QString &at, const QString &name)
{
    return (at == QLatin1String("/") ? QString() : at) + QLatin1Char('/') + name;
}

bool sameFolder(int a, int b)
{
    struct stat sa {}, sb {};
    return ::fstat(a, &sa) == 0 && ::fstat(b, &sb) == 0 && sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino;
}

// Where a link ends: the folder its last name stands in, held, that name,
// and what stands there.
struct LinkEnd
{
    HeldFolder folder;
    QString name;
    mode_t mode = 0;
};

// Follows the link name in folder to its end, one name at a time from the
// folder each link stands in, as the system would; nullopt when it leads to
// nothing (or round in a circle).
std::optional<LinkEnd> followLink(const HeldFolder &folder, const QString &name)
{
    HeldFolder in = folder;
    QString last = name;
    for (int links = 1; links <= FolderWalk::MostLinks; ++links) {
        const QString says = QFile::decodeName(LinkSays(in.fd(), QFile::encodeName(last)));
        if (says.isEmpty())
            return std::nullopt;
        const qsizetype slash = says.lastIndexOf(u'/');
        QString way = says.left(slash + 1);
        QString end = says.mid(slash + 1);
        // A link that names a folder ("..", "sub/") ends in that folder itself.
        if (end.isEmpty() || end == QLatin1String(".") || end == QLatin1String("..")) {
            way = says;
            end.clear();
        }
        FolderWalk walk(FolderWalk::Links::Follow, in, links);
        walk.walk(way);
        if (walk.ended())
            return std::nullopt;
        HeldFolder there = walk.hold();
        if (end.isEmpty())
            return LinkEnd{there, QString(), S_IFDIR};
        struct stat st {};
        if (::fstatat(there.fd(), QFile::encodeName(end).constData(), &st, AT_SYMLINK_NOFOLLOW) != 0)
            return std::nullopt;
        if (!S_ISLNK(st.st_mode))
            return LinkEnd{there, end, st.st_mode};
        in = there;
        last = end;
    }
    return std::nullopt;
}

// The folder reached, when it is folder itself or one inside it: reached
// again from folder, a name at a time with no link on the way, and the same
// folder that way too. nullopt when it lies anywhere else, a folder put at
// the held folder's path since included. *relative gets its way from folder.
std::optional<HeldFolder> insideFolder(const HeldFolder &folder, const HeldFolder &reached, QString *relative)
{
    const QString top = folder.path();
    const QString inside = top.endsWith(u'/') ? top : top + u'/';
    const QString at = reached.path();
    if (at != top && !at.startsWith(inside))
        return std::nullopt;
    *relative = at == top ? QString() : at.mid(inside.size());
    FolderWalk again(FolderWalk::Links::Refuse, folder);
    again.walk(*relative);
    if (again.ended() || !sameFolder(again.fd(), reached.fd()))
        return std::nullopt;
    return again.hold();
}

// Rewriting a file is mostly waiting for the disk: its new bytes are on it
// before they take the old ones' place. So a few files are rewritten at once,
// on threads of their own, while their outcomes are told on the caller's
// thread one by one in list order, events pumped while one is waited for.
class Rewrites
{
public:
    Rewrites(const QList<FolderFile> &files, const QString &search, const QString &replacement)
        : m_outcomes(files.size())
        , m_done(size_t(files.size()), false)
    {
        m_pool.setMaxThreadCount(kAtOnce);
        for (qsizetype i = 0; i < files.size(); ++i) {
            m_pool.start([this, i, file = files[i], search, replacement] {
                ReplaceOutcome o = ReplaceInFile(file, search, replacement);
                QMutexLocker lock(&m_mutex);
                m_outcomes[i] = std::move(o);
                m_done[size_t(i)] = true;
                m_ready.wakeAll();
            });
        }
    }
    // No file is left half way when the run ends.
    ~Rewrites() { m_pool.waitForDone(); }

    // The outcome of files[i], once it is there.
    ReplaceOutcome take(qsizetype i, const GlobalSearchPump &pump)
    {
        QMutexLocker lock(&m_mutex);
        while (!m_done[size_t(i)]) {
            if (!pump) {
                m_ready.wait(&m_mutex);
                continue;
            }
            lock.unlock();
            pump();
            lock.relock();
            if (!m_done[size_t(i)])
                m_ready.wait(&m_mutex, QDeadlineTimer(kPumpMs));
        }
        return std::move(m_outcomes[i]);
    }

private:
    static constexpr int kAtOnce = 4;
    // How long events wait at most while a file is being written.
    static constexpr int kPumpMs = 15;

    QThreadPool m_pool;
    QMutex m_mutex;
    QWaitCondition m_ready;
    QList<ReplaceOutcome> m_outcomes;
    std::vector<bool> m_done;
};

} // namespace

QString ListingFolder(const QString &folderText)
{
    return folderText.endsWith(u'/') ? folderText : folderText + u'/';
}

QStringList ListMatchingFiles(const HeldFolder &folder, const QString &pattern)
{
    if (!folder.isSet())
        return {};
    const std::optional<QList<QByteArray>> names = NamesInFolder(folder.fd());
    if (!names)
        return {};
    const QRegularExpression matches = patternMatcher(pattern);
    QStringList listed;
    for (const QByteArray &name : *names) {
        // Dot files stay out, and so do folders. Pipes, sockets, devices and
        // links (wherever they lead) are listed: the run leaves out what it
        // does not search itself, and says so, and the reader never waits
        // on one.
        if (name.startsWith('.'))
            continue;
        const QString text = QFile::decodeName(name);
        if (!matches.match(text).hasMatch())
            continue;
        struct stat st {};
        if (::fstatat(folder.fd(), name.constData(), &st, AT_SYMLINK_NOFOLLOW) != 0 || S_ISDIR(st.st_mode))
            continue;
        listed.append(text);
    }
    std::sort(listed.begin(), listed.end(), [](const QString &a, const QString &b) {
        const int order = a.compare(b, Qt::CaseInsensitive);
        return order != 0 ? order < 0 : a < b;
    });
    return listed;
}

FolderFile FolderFile::in(const HeldFolder &folder, const QString &name)
{
    return FolderFile{name, folder, name};
}

QString FolderFile::path() const
{
    return joined(folder.path(), nameThere);
}

QList<FolderFile> RealFilesInFolder(const HeldFolder &folder, const QStringList &names, const QString &pattern,
                                    QList<LeftOutFile> *left)
{
    if (!folder.isSet())
        return {};
    const QRegularExpression matches = patternMatcher(pattern);
    QList<FolderFile> real;
    QSet<QString> taken;
    auto leave = [left](const QString &name, const QString &why) {
        if (left)
            left->append(LeftOutFile{name, why});
    };
    auto take = [&](FolderFile file) {
        if (!taken.contains(file.name)) {
            taken.insert(file.name);
            real.append(std::move(file));
        }
    };
    for (const QString &name : names) {
        const QByteArray encoded = QFile::encodeName(name);
        struct stat st {};
        if (::fstatat(folder.fd(), encoded.constData(), &st, AT_SYMLINK_NOFOLLOW) != 0) {
            leave(name, QStringLiteral("It is no longer there."));
            continue;
        }
        // What is no plain file stays in: the reader refuses it by what it is.
        if (!S_ISLNK(st.st_mode)) {
            take(FolderFile::in(folder, name));
            continue;
        }
        // A link that leads out of the folder, or to nothing, is not followed.
        const QString leadsTo = QFile::decodeName(LinkSays(folder.fd(), encoded));
        const std::optional<LinkEnd> end = followLink(folder, name);
        if (!end) {
            leave(name, QStringLiteral("It is a link to '%1', which leads to nothing.").arg(leadsTo));
            continue;
        }
        // A link to a folder is a folder to the run, which searches none.
        if (S_ISDIR(end->mode))
            continue;
        QString relative;
        const std::optional<HeldFolder> there = insideFolder(folder, end->folder, &relative);
        if (!there) {
            leave(name, QStringLiteral("It is a link to '%1', out of the folder: it was not followed.").arg(leadsTo));
            continue;
        }
        if (end->name.startsWith(u'.')) {
            leave(name, QStringLiteral("It is a link to the hidden file '%1'.").arg(leadsTo));
            continue;
        }
        if (!matches.match(end->name).hasMatch()) {
            leave(name, QStringLiteral("It is a link to '%1', a name the pattern does not match.").arg(leadsTo));
            continue;
        }
        take(FolderFile{relative.isEmpty() ? end->name : relative + u'/' + end->name, *there, end->name});
    }
    return real;
}

bool FileContains(const FolderFile &file, const QString &search, QString *left)
{
    if (left)
        left->clear();
    if (search.isEmpty() || holdsBreak(search))
        return false;
    // Whatever stands at the name in the folder held is opened without
    // waiting and without following a link, and read no further than a
    // document's bound: a pipe put there, a link swapped in or a disk image
    // is left and said, never waited on or read whole.
    QString error;
    const std::optional<FileBytes> read = TextFile::readIn(file.folder, file.nameThere, ReadBound::Document, &error);
    if (!read) {
        if (left)
            *left = error;
        return false;
    }
    return decoded(read->bytes, TextFile::isMarkupFile(file.nameThere)).text.contains(search, Qt::CaseInsensitive);
}

ReplacedBytes ReplaceInBytes(QByteArrayView bytes, const QString &search, const QString &replacement,
                             bool markup)
{
    ReplacedBytes r;
    r.bytes = bytes.toByteArray();
    if (search.isEmpty() || holdsBreak(search))
        return r;
    const Decoded read = decoded(bytes, markup);
    const QStringView text = read.text;
    qsizetype at = text.indexOf(search, 0, Qt::CaseInsensitive);
    if (at < 0)
        return r;
    QString out;
    out.reserve(text.size() + text.size() / 8);
    qsizetype from = 0;     // the text up to here is in out
    qsizetype counted = 0;  // the lines up to here are counted
    int line = 1;
    for (; at >= 0; at = text.indexOf(search, from, Qt::CaseInsensitive)) {
        line += int(breaksIn(text, counted, at));
        counted = at;
        // One entry a changed line, however many occurrences it holds.
        if (r.changedLines.isEmpty() || r.changedLines.last() != line)
            r.changedLines.append(line);
        out += text.sliced(from, at - from);
        out += replacement;
        from = at + search.size();
    }
    out += text.sliced(from);
    // A replace may change the code page a page names: it is written in the
    // one it names now, as a save from the editor writes it.
    const TextFormat format = TextFile::saveFormat(out, read.format, markup);
    const TextEncoded enc = TextFile::encode(out, format, markup);
    if (!enc.ok()) {
        r.encoded = false;
        r.changedLines.clear();
        return r;
    }
    r.bytes = enc.bytes;
    return r;
}

ReplaceOutcome ReplaceInFile(const FolderFile &file, const QString &search, const QString &replacement)
{
    ReplaceOutcome o;
    const QString leftAlone = QStringLiteral(", so it was left as it is.");
    // Read through one descriptor, in the folder held, which also tells
    // which file it was: only that file, unchanged since, is written with the
    // new text. One that has become a link since is not followed.
    bool link = false;
    const std::optional<FileBytes> old =
        TextFile::readIn(file.folder, file.nameThere, ReadBound::Document, &o.error, &link);
    if (!old) {
        if (link)
            o.error = QStringLiteral("It has become a link to '%1' since the folder was read")
                          .arg(QFile::decodeName(LinkSays(file.folder.fd(), QFile::encodeName(file.nameThere))))
                + leftAlone;
        return o;
    }

    ReplacedBytes next = ReplaceInBytes(old->bytes, search, replacement, TextFile::isMarkupFile(file.nameThere));
    if (!next.encoded) {
        o.error = QStringLiteral("The file's encoding has no place for a character of the replacement.");
        return o;
    }
    if (next.changedLines.isEmpty()) {
        o.ok = true;
        return o;
    }
    // A file the user may not write stays as it is: it is not made writable
    // behind the user's back, and the replacement below would otherwise
    // succeed in a writable folder.
    if (::faccessat(file.folder.fd(), QFile::encodeName(file.nameThere).constData(), W_OK, AT_EACCESS) != 0
        && (errno == EACCES || errno == EPERM || errno == EROFS)) {
        o.readOnly = true;
        o.error = QStringLiteral("The file is read-only.");
        return o;
    }
    // Only the file read, as it was read, in the folder it was read in:
    // another file or a link put at its name meanwhile, or bytes another
    // program wrote into it, make the writer refuse, and the file is left to
    // that program. The new text replaces the old only once all of it is on
    // disk, so a failure leaves the old file whole and no temporary file
    // behind.
    AtomicFile writer(file.path(), Expected::asRead(old->stamp).inFolder(file.folder));
    if (!writer.open() || !writer.write(next.bytes) || !writer.commit()) {
        switch (writer.refusal()) {
        case AtomicFile::Refusal::Link:
            o.error = QStringLiteral("It has become a link since Tarnel read it") + leftAlone;
            break;
        case AtomicFile::Refusal::Changed:
            o.error = QStringLiteral("It was changed or replaced by another program after Tarnel read it")
                + leftAlone;
            break;
        case AtomicFile::Refusal::None:
            o.error = writer.error();
            break;
        }
        return o;
    }
    o.ok = true;
    o.changedLines = next.changedLines;
    return o;
}

QString ReportHeaderLine(const QString &folderText)
{
    return QStringLiteral("Searching through ") + folderText;
}

QString ReportChangedLine(int lineNumber, const QString &fileName, const QString &search,
                          const QString &replacement)
{
    return QStringLiteral("In file: '") + fileName + QStringLiteral("', In line: '") + QString::number(lineNumber)
        + QStringLiteral("',  Was '") + search + QStringLiteral("', Now '") + replacement + QStringLiteral("'");
}

QString ReportFailedLine(const QString &fileName, const QString &cause)
{
    return QStringLiteral("Error: ") + FailureMessage(fileName, cause);
}

QString ReportLeftLine(const QString &fileName, const QString &cause)
{
    return QStringLiteral("Left out: '") + fileName + QStringLiteral("': ") + cause;
}

QString ReportRuleLine()
{
    return QStringLiteral("---------");
}

QString ReportTotalLine(int filesFound)
{
    return QStringLiteral("Text in ") + QString::number(filesFound) + QStringLiteral(" files");
}

QString FailureMessage(const QString &fileName, const QString &cause)
{
    if (!cause.isEmpty())
        return QStringLiteral("Tarnel can't edit the file '") + fileName + QStringLiteral("': ") + cause;
    return QStringLiteral("Tarnel can't edit the file '") + fileName
        + QStringLiteral("'. Check if the file is a 'Read Only' file");
}

QString ClosingMessage(const QString &search, int filesFound, const QStringList &leftOut)
{
    QString message = search + QStringLiteral(" replaced in ") + QString::number(filesFound) + QStringLiteral(" files ");
    if (leftOut.isEmpty())
        return message;
    // A long list is cut: the report holds every name and why.
    constexpr qsizetype kNamed = 10;
    QStringList named;
    for (const QString &name : leftOut.first(std::min(leftOut.size(), kNamed)))
        named.append(QLatin1Char('\'') + name + QLatin1Char('\''));
    if (leftOut.size() > kNamed)
        named.append(QStringLiteral("%1 more").arg(leftOut.size() - kNamed));
    return message + QStringLiteral("\n\n%1 left out (the report says why): %2")
                         .arg(leftOut.size() == 1 ? QStringLiteral("1 file") : QStringLiteral("%1 files").arg(leftOut.size()),
                              named.join(QStringLiteral(", ")));
}

int RunGlobalSearch(const GlobalSearchRun &run, int *replaced, QStringList *leftOut)
{
    auto report = [&run](const QString &line) {
        if (run.report)
            run.report(line);
    };
    auto progress = [&run](int value) {
        if (run.progressValue)
            run.progressValue(value);
    };
    report(ReportHeaderLine(run.folderText));
    report(QString());
    progress(0);
    if (replaced)
        *replaced = 0;

    // Files are read and written where they really are, each once, and only
    // inside the folder: a link never carries the run out of it. The folder
    // is reached by the one rule for links: one someone else may have put on
    // the way could send the run into a folder of their choosing, and the
    // person says first whether to replace there. The folder reached is held
    // for the whole run: every file is listed, read and written in it, so a
    // folder or a link put at its path meanwhile is never gone into.
    // A folder text of no root is taken from the folder the program runs in.
    const QString listed = ListingFolder(run.folderText);
    const QString from = QDir::isAbsolutePath(listed) ? listed : QDir::currentPath() + u'/' + listed;
    FolderWalk way(FolderWalk::Links::Follow);
    way.walk(from);
    for (const DoubtedLink &link : way.met) {
        const QString named = QDir::cleanPath(from);
        const QString where = link.link == named
            ? QStringLiteral("The folder '%1' is a link to '%2'%3").arg(link.link, link.leadsTo, link.why())
            : QStringLiteral("The folder '%1' on the way to '%2' is a link to '%3'%4")
                  .arg(link.link, named, link.leadsTo, link.why());
        if (MsgBox(where
                       + QStringLiteral(" Replacing there changes the files in '%1'.\n\nDo you want to replace "
                                        "through the link?")
                             .arg(way.at()),
                   MsgButtons::YesNo, MsgIcon::Exclamation, AppTitle(), MsgDefault::Second)
            != MsgResult::Yes) {
            report(ReportRuleLine());
            report(ReportTotalLine(0));
            return 0;
        }
    }
    // A folder that is not there holds no file.
    const HeldFolder folder = way.ended() ? HeldFolder() : way.hold();
    if (leftOut)
        leftOut->clear();
    auto leave = [&](const QString &name, const QString &why) {
        report(ReportLeftLine(name, why));
        if (leftOut)
            leftOut->append(name);
    };
    QList<LeftOutFile> notFollowed;
    const QList<FolderFile> files =
        RealFilesInFolder(folder, ListMatchingFiles(folder, run.pattern), run.pattern, &notFollowed);
    for (const LeftOutFile &file : notFollowed)
        leave(file.name, file.why);
    QList<FolderFile> found;
    for (const FolderFile &file : files) {
        if (run.pump)
            run.pump();
        QString left;
        if (FileContains(file, run.search, &left))
            found.append(file);
        else if (!left.isEmpty())
            leave(file.name, left);
    }

    if (!found.isEmpty()) {
        if (run.progressMaximum)
            run.progressMaximum(int(found.size()));
        Rewrites rewrites(found, run.search, run.replacement);
        for (int i = 0; i < found.size(); ++i) {
            if (run.pump)
                run.pump();
            const ReplaceOutcome o = rewrites.take(i, run.pump);
            const QString &name = found[i].name;
            if (o.ok) {
                if (replaced && !o.changedLines.isEmpty())
                    ++*replaced;
                for (int line : o.changedLines)
                    report(ReportChangedLine(line, name, run.search, run.replacement));
            } else {
                // A read-only file gets the words it always had; any other
                // failure says what it was.
                const QString cause = o.readOnly ? QString() : o.error;
                if (run.failed)
                    run.failed(name, FailureMessage(name, cause));
                report(ReportFailedLine(name, cause));
            }
            progress(i + 1);
        }
    }

    progress(0);
    report(ReportRuleLine());
    report(ReportTotalLine(int(found.size())));
    return int(found.size());
}
