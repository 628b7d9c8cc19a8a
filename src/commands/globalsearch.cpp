#include "commands/globalsearch.h"

#include "platform/atomicfile.h"
#include "platform/folderwalk.h"
#include "platform/prompts.h"
#include "platform/settingsstore.h"
#include "platform/textfile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QDeadlineTimer>
#include <QMutex>
#include <QSet>
#include <QThreadPool>
#include <QWaitCondition>

#include <algorithm>
#include <vector>

#include <fcntl.h>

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

// Where the link at path leads, as it says it (relative as it was made).
QString linkSays(const QString &path)
{
    return QFile::decodeName(LinkSays(AT_FDCWD, QFile::encodeName(path)));
}

// Rewriting a file is mostly waiting for the disk: its new bytes are on it
// before they take the old ones' place. So a few files are rewritten at once,
// on threads of their own, while their outcomes are told on the caller's
// thread one by one in list order, events pumped while one is waited for.
class Rewrites
{
public:
    Rewrites(const QString &folder, const QStringList &files, const QString &search, const QString &replacement)
        : m_outcomes(files.size())
        , m_done(size_t(files.size()), false)
    {
        m_pool.setMaxThreadCount(kAtOnce);
        for (qsizetype i = 0; i < files.size(); ++i) {
            m_pool.start([this, i, folder, file = files[i], search, replacement] {
                ReplaceOutcome o = ReplaceInFile(folder, file, search, replacement);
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

QStringList ListMatchingFiles(const QString &listingFolder, const QString &pattern)
{
    // "*.*" has always meant every file, with or without a dot in its name.
    const QString filter = pattern == QLatin1String("*.*") ? QStringLiteral("*") : pattern;
    QDir dir(listingFolder);
    if (!dir.exists())
        return {};
    // Without QDir::Hidden dot files stay out. Pipes, sockets, devices and
    // links that lead nowhere (QDir::System) are listed: the run leaves them
    // out itself, and says so, and the reader never waits on one.
    return dir.entryList(QStringList{filter}, QDir::Files | QDir::System, QDir::Name | QDir::IgnoreCase);
}

QStringList RealFilesInFolder(const QString &listingFolder, const QStringList &names, const QString &pattern,
                              QList<LeftOutFile> *left)
{
    const QString folder = QFileInfo(listingFolder).canonicalFilePath();
    if (folder.isEmpty())
        return {};
    const QString inside = folder.endsWith(u'/') ? folder : folder + u'/';
    const QString filter = pattern == QLatin1String("*.*") ? QStringLiteral("*") : pattern;
    const QRegularExpression matches(QRegularExpression::wildcardToRegularExpression(filter),
                                     QRegularExpression::CaseInsensitiveOption);
    QStringList real;
    QSet<QString> taken;
    auto leave = [left](const QString &name, const QString &why) {
        if (left)
            left->append(LeftOutFile{name, why});
    };
    for (const QString &name : names) {
        const QFileInfo listed(listingFolder + name);
        const QString leadsTo = linkSays(listingFolder + name);
        // A link that leads out of the folder, or to nothing, is not followed.
        const QString target = listed.canonicalFilePath();
        if (target.isEmpty()) {
            leave(name, listed.isSymLink()
                            ? QStringLiteral("It is a link to '%1', which leads to nothing.").arg(leadsTo)
                            : QStringLiteral("It is no longer there."));
            continue;
        }
        if (!target.startsWith(inside)) {
            leave(name, QStringLiteral("It is a link to '%1', out of the folder: it was not followed.").arg(leadsTo));
            continue;
        }
        // What is no plain file stays in: the reader refuses it by what it is.
        const QFileInfo file(target);
        if (file.isDir()) {
            leave(name, QStringLiteral("It is a link to the folder '%1'.").arg(leadsTo));
            continue;
        }
        if (file.isHidden()) {
            leave(name, QStringLiteral("It is a link to the hidden file '%1'.").arg(leadsTo));
            continue;
        }
        if (!matches.match(file.fileName()).hasMatch()) {
            leave(name, QStringLiteral("It is a link to '%1', a name the pattern does not match.").arg(leadsTo));
            continue;
        }
        const QString relative = target.mid(inside.size());
        if (!taken.contains(relative)) {
            taken.insert(relative);
            real.append(relative);
        }
    }
    return real;
}

bool FileContains(const QString &path, const QString &search, QString *left)
{
    if (left)
        left->clear();
    if (search.isEmpty() || holdsBreak(search))
        return false;
    // Whatever stands at the name now is opened without waiting and without
    // following a link, and read no further than a document's bound: a pipe
    // put there, a link swapped in or a disk image is left and said, never
    // waited on or read whole.
    QString error;
    const std::optional<FileBytes> read =
        TextFile::readPlain(path, ReadBound::Document, &error, nullptr, LinkAtName::Refuse);
    if (!read) {
        if (left)
            *left = error;
        return false;
    }
    return decoded(read->bytes, TextFile::isMarkupFile(path)).text.contains(search, Qt::CaseInsensitive);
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

ReplaceOutcome ReplaceInFile(const QString &listingFolder, const QString &fileName, const QString &search,
                             const QString &replacement)
{
    ReplaceOutcome o;
    const QString path = QDir::cleanPath(QFileInfo(listingFolder + fileName).absoluteFilePath());
    const QString leftAlone = QStringLiteral(", so it was left as it is.");
    // Read through one descriptor, which also tells which file it was: only
    // that file, unchanged since, is written with the new text. The run
    // names real files; one that has become a link since is not followed.
    bool link = false;
    const std::optional<FileBytes> old = TextFile::readAsItStands(path, ReadBound::Document, &o.error, &link);
    if (!old) {
        if (link)
            o.error = QStringLiteral("It has become a link since the folder was read (") + o.error
                + QStringLiteral(")") + leftAlone;
        return o;
    }

    ReplacedBytes next = ReplaceInBytes(old->bytes, search, replacement, TextFile::isMarkupFile(path));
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
    if (!QFileInfo(path).isWritable()) {
        o.readOnly = true;
        o.error = QStringLiteral("The file is read-only.");
        return o;
    }
    // Only the file read, as it was read: another file or a link put at its
    // name meanwhile, or bytes another program wrote into it, make the writer
    // refuse, and the file is left to that program. The new text replaces
    // the old only once all of it is on disk, so a failure leaves the old
    // file whole and no temporary file behind.
    AtomicFile file(path, Expected::asRead(old->stamp));
    if (!file.open() || !file.write(next.bytes) || !file.commit()) {
        switch (file.refusal()) {
        case AtomicFile::Refusal::Link:
            o.error = QStringLiteral("It has become a link since Tarnel read it") + leftAlone;
            break;
        case AtomicFile::Refusal::Changed:
            o.error = QStringLiteral("It was changed or replaced by another program after Tarnel read it")
                + leftAlone;
            break;
        case AtomicFile::Refusal::None:
            o.error = file.error();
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
    // person says first whether to replace there.
    const QString listed = ListingFolder(run.folderText);
    FolderWalk way(FolderWalk::Links::Follow);
    way.walk(listed);
    const QString folder = way.ended() ? listed : ListingFolder(way.at());
    for (const DoubtedLink &link : way.met) {
        const QString named = QDir::cleanPath(listed);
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
    if (leftOut)
        leftOut->clear();
    auto leave = [&](const QString &name, const QString &why) {
        report(ReportLeftLine(name, why));
        if (leftOut)
            leftOut->append(name);
    };
    QList<LeftOutFile> notFollowed;
    const QStringList files = RealFilesInFolder(listed, ListMatchingFiles(listed, run.pattern), run.pattern, &notFollowed);
    for (const LeftOutFile &file : notFollowed)
        leave(file.name, file.why);
    QStringList found;
    for (const QString &name : files) {
        if (run.pump)
            run.pump();
        QString left;
        if (FileContains(folder + name, run.search, &left))
            found.append(name);
        else if (!left.isEmpty())
            leave(name, left);
    }

    if (!found.isEmpty()) {
        if (run.progressMaximum)
            run.progressMaximum(int(found.size()));
        Rewrites rewrites(folder, found, run.search, run.replacement);
        for (int i = 0; i < found.size(); ++i) {
            if (run.pump)
                run.pump();
            const ReplaceOutcome o = rewrites.take(i, run.pump);
            if (o.ok) {
                if (replaced && !o.changedLines.isEmpty())
                    ++*replaced;
                for (int line : o.changedLines)
                    report(ReportChangedLine(line, found[i], run.search, run.replacement));
            } else {
                // A read-only file gets the words it always had; any other
                // failure says what it was.
                const QString cause = o.readOnly ? QString() : o.error;
                if (run.failed)
                    run.failed(found[i], FailureMessage(found[i], cause));
                report(ReportFailedLine(found[i], cause));
            }
            progress(i + 1);
        }
    }

    progress(0);
    report(ReportRuleLine());
    report(ReportTotalLine(int(found.size())));
    return int(found.size());
}
