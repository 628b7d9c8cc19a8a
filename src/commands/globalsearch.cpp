#include "commands/globalsearch.h"

#include "platform/textfile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

namespace {

// How many lines go by between two pumps of the event loop: often enough to
// keep the window answering, seldom enough not to slow a large file down.
constexpr int kLinesPerPump = 256;

bool holdsBreak(const QString &s)
{
    return s.contains(u'\r') || s.contains(u'\n');
}

// Calls line(text, break) for every line of text; a last line without a break
// comes with an empty one. Stops when line returns false.
template<class Fn>
void forEachLine(QStringView text, Fn &&line)
{
    qsizetype start = 0;
    qsizetype i = 0;
    while (i < text.size()) {
        const qsizetype len = TextFile::breakAt(text, i);
        if (!len) {
            ++i;
            continue;
        }
        if (!line(text.sliced(start, i - start), text.sliced(i, len)))
            return;
        i += len;
        start = i;
    }
    if (start < text.size())
        line(text.sliced(start), QStringView());
}

void pumpEvery(const GlobalSearchPump &pump, int lineNumber)
{
    if (pump && lineNumber % kLinesPerPump == 0)
        pump();
}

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
    // Without QDir::Hidden and QDir::System, dot files, sockets, pipes and
    // devices stay out: a pipe would hang the reading.
    return dir.entryList(QStringList{filter}, QDir::Files, QDir::Name | QDir::IgnoreCase);
}

QStringList RealFilesInFolder(const QString &listingFolder, const QStringList &names, const QString &pattern)
{
    const QString folder = QFileInfo(listingFolder).canonicalFilePath();
    if (folder.isEmpty())
        return {};
    const QString inside = folder.endsWith(u'/') ? folder : folder + u'/';
    const QString filter = pattern == QLatin1String("*.*") ? QStringLiteral("*") : pattern;
    const QRegularExpression matches(QRegularExpression::wildcardToRegularExpression(filter),
                                     QRegularExpression::CaseInsensitiveOption);
    QStringList real;
    for (const QString &name : names) {
        const QFileInfo listed(listingFolder + name);
        // A link that leads out of the folder, or to nothing, is not followed.
        const QString target = listed.canonicalFilePath();
        if (target.isEmpty() || !target.startsWith(inside))
            continue;
        const QFileInfo file(target);
        if (!file.isFile() || file.isHidden() || !matches.match(file.fileName()).hasMatch())
            continue;
        const QString relative = target.mid(inside.size());
        if (!real.contains(relative))
            real.append(relative);
    }
    return real;
}

bool FileContains(const QString &path, const QString &search, const GlobalSearchPump &pump)
{
    if (search.isEmpty() || holdsBreak(search))
        return false;
    const std::optional<TextRead> read = TextFile::read(path);
    if (!read)
        return false;
    bool found = false;
    int number = 0;
    forEachLine(read->text, [&](QStringView line, QStringView) {
        pumpEvery(pump, ++number);
        found = line.contains(search, Qt::CaseInsensitive);
        return !found;
    });
    return found;
}

ReplacedBytes ReplaceInBytes(QByteArrayView bytes, const QString &search, const QString &replacement,
                             bool markup, const GlobalSearchPump &pump)
{
    ReplacedBytes r;
    r.bytes = bytes.toByteArray();
    if (search.isEmpty() || holdsBreak(search))
        return r;
    const TextRead read = TextFile::decode(bytes);
    QString out;
    out.reserve(read.text.size());
    int number = 0;
    forEachLine(read.text, [&](QStringView line, QStringView lineBreak) {
        ++number;
        qsizetype from = 0;
        qsizetype at = line.indexOf(search, 0, Qt::CaseInsensitive);
        if (at >= 0)
            r.changedLines.append(number);
        for (; at >= 0; at = line.indexOf(search, from, Qt::CaseInsensitive)) {
            out += line.sliced(from, at - from);
            out += replacement;
            from = at + search.size();
        }
        out += line.sliced(from);
        out += lineBreak;
        pumpEvery(pump, number);
        return true;
    });
    if (r.changedLines.isEmpty())
        return r;
    const TextEncoded enc = TextFile::encode(out, read.format, markup);
    if (!enc.ok()) {
        r.encoded = false;
        r.changedLines.clear();
        return r;
    }
    r.bytes = enc.bytes;
    return r;
}

ReplaceOutcome ReplaceInFile(const QString &listingFolder, const QString &fileName, const QString &search,
                             const QString &replacement, const GlobalSearchPump &pump)
{
    ReplaceOutcome o;
    const QString path = listingFolder + fileName;
    QFile in(path);
    if (!in.open(QIODevice::ReadOnly)) {
        o.error = in.errorString();
        return o;
    }
    const QByteArray old = in.readAll();
    if (in.error() != QFileDevice::NoError) {
        o.error = in.errorString();
        return o;
    }
    in.close();

    ReplacedBytes next = ReplaceInBytes(old, search, replacement, TextFile::isMarkupFile(path), pump);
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
    const QFileInfo info(path);
    if (!info.isWritable()) {
        o.readOnly = true;
        o.error = QStringLiteral("The file is read-only.");
        return o;
    }
    // The run names real files; one that has become a link since is not
    // followed wherever it now leads.
    if (info.isSymLink()) {
        o.error = QStringLiteral("The file has become a link since the folder was read.");
        return o;
    }
    // The new text replaces the old file only once all of it is on disk, so a
    // failure leaves the old file whole and no temporary file behind.
    if (!TextFile::write(path, next.bytes, &o.error))
        return o;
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

QString ClosingMessage(const QString &search, int filesFound)
{
    return search + QStringLiteral(" replaced in ") + QString::number(filesFound) + QStringLiteral(" files ");
}

int RunGlobalSearch(const GlobalSearchRun &run, int *replaced)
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
    // inside the folder: a link never carries the run out of it.
    const QString listed = ListingFolder(run.folderText);
    const QString real = QFileInfo(listed).canonicalFilePath();
    const QString folder = real.isEmpty() ? listed : ListingFolder(real);
    QStringList found;
    for (const QString &name : RealFilesInFolder(listed, ListMatchingFiles(listed, run.pattern), run.pattern)) {
        if (run.pump)
            run.pump();
        if (FileContains(folder + name, run.search, run.pump))
            found.append(name);
    }

    if (!found.isEmpty()) {
        if (run.progressMaximum)
            run.progressMaximum(int(found.size()));
        for (int i = 0; i < found.size(); ++i) {
            const ReplaceOutcome o = ReplaceInFile(folder, found[i], run.search, run.replacement, run.pump);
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
