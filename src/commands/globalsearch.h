// Replacing a text in every file of one folder: listing, testing and rewriting the files, and the lines of the report.
#pragma once

#include "platform/diskstamp.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

// Lets pending events run during a long loop; may be empty.
using GlobalSearchPump = std::function<void()>;

// The folder the files are listed in: the folder text with "/" added when it
// does not already end with one (so an empty text stands for the root folder).
QString ListingFolder(const QString &folderText);

// Names (without the folder) of the files of a folder, held as it was
// reached, that match a wildcard pattern, letter case ignored: plain files,
// links, and what is no plain file (a pipe, a socket, a device), so that a
// run can say it left them out. Read through the held folder itself, so the
// names are those of the folder judged whatever stands at its path now.
// Hidden files and subfolders are not listed. Sorted by name. Empty when the
// folder cannot be listed.
QStringList ListMatchingFiles(const HeldFolder &folder, const QString &pattern);

// A listed name a run did not search, and why.
struct LeftOutFile
{
    QString name;
    QString why;
};

// A file a run works on.
struct FolderFile
{
    QString name;        // as the report names it, from the folder judged: "page.html", "sub/page.html"
    HeldFolder folder;   // the folder it stands in, reached from the folder judged and held
    QString nameThere;   // its name in that folder

    // A name listed in folder itself.
    static FolderFile in(const HeldFolder &folder, const QString &name);
    // Its path, as the writer and the questions name it.
    QString path() const;
};

// The files a run works on, out of the names listed in folder: each as the
// real file it is (a link followed to its end, a step at a time from the
// folder it stands in), named relative to the folder, each once, in the
// order listed. A link whose real file lies outside the folder held, leads
// to nothing, is hidden or does not match the pattern is left out, and put
// in *left with why; one that leads to a folder is passed over, as a folder
// is. What is no plain file stays in, so the reader refuses it and says what
// it is (FileContains).
QList<FolderFile> RealFilesInFolder(const HeldFolder &folder, const QStringList &names, const QString &pattern,
                                    QList<LeftOutFile> *left = nullptr);

// Whether some line of a file holds the search text, letter case ignored. A
// search text that is empty or holds a line break is on no line. The file
// is opened in its held folder, as the file it is: a link put at its name
// since is not followed. A file that cannot be read holds nothing, and *left
// says why: something that is no plain file (a pipe, a socket, a device, not
// waited on), a file beyond a document's bound (not read at all, so a disk
// image among a site's files costs nothing), a link, or the system's reason.
bool FileContains(const FolderFile &file, const QString &search, QString *left = nullptr);

// A file's bytes with every occurrence of the search text replaced.
struct ReplacedBytes
{
    QByteArray bytes;          // the new bytes (the old ones when nothing changed)
    QList<int> changedLines;   // numbers, from 1, of the lines that changed
    // False when the file's encoding has no place for a character of the
    // replacement; bytes are then the old ones.
    bool encoded = true;
};

// Replaces, letter case ignored, every occurrence of the search text by the
// replacement as typed. The bytes are read as UTF-8 when they are valid UTF-8
// and as Windows-1252 otherwise, and written back in the same encoding; each
// line keeps its own break, so only the replaced occurrences change. markup:
// whether characters Windows-1252 lacks may be written as character references.
ReplacedBytes ReplaceInBytes(QByteArrayView bytes, const QString &search, const QString &replacement,
                             bool markup);

// What rewriting one file came to.
struct ReplaceOutcome
{
    bool ok = false;          // false: the file could not be rewritten and is as it was
    QList<int> changedLines;  // the changed lines of a rewritten file
    QString error;            // why it failed
    bool readOnly = false;    // it failed because the file is read-only
};

// Rewrites a file with every occurrence replaced, read and written in its
// held folder. The new text goes to a temporary file beside the old one,
// which it replaces only once every byte is written; a file that nothing
// changes is not touched.
ReplaceOutcome ReplaceInFile(const FolderFile &file, const QString &search, const QString &replacement);

// The lines of the report and the texts of the closing message boxes.
QString ReportHeaderLine(const QString &folderText);
QString ReportChangedLine(int lineNumber, const QString &fileName, const QString &search,
                          const QString &replacement);
// Without a cause a failure is put as a read-only file; with one, it is told.
QString ReportFailedLine(const QString &fileName, const QString &cause = QString());
// A listed name the run did not search, and why.
QString ReportLeftLine(const QString &fileName, const QString &cause);
QString ReportRuleLine();
QString ReportTotalLine(int filesFound);
QString FailureMessage(const QString &fileName, const QString &cause = QString());
// With the names left out, when there are any, after the count.
QString ClosingMessage(const QString &search, int filesFound, const QStringList &leftOut = {});

// One run over a folder: what it reads at its start and where it reports.
struct GlobalSearchRun
{
    QString search;
    QString replacement;
    QString folderText;
    QString pattern;

    GlobalSearchPump pump;
    std::function<void(const QString &line)> report;
    std::function<void(int maximum)> progressMaximum;
    std::function<void(int value)> progressValue;
    // Called for a file that could not be rewritten, before its report line,
    // with the message that tells it (FailureMessage).
    std::function<void(const QString &fileName, const QString &message)> failed;
};

// Reaches the folder by the one rule for links (a link someone else may have
// put on the way is asked about first, and a No ends the run with nothing
// searched) and holds it: the folder judged is the one listed, read and
// written, whatever is put at its path during the run. Lists it, tests
// every listed file (RealFilesInFolder), rewrites those holding the search
// text and writes the report from the header to the total line. Returns the
// number of files found to hold the text, those that failed included;
// *replaced gets the number actually rewritten, *leftOut the names the run
// did not search (each also in the report, with why).
int RunGlobalSearch(const GlobalSearchRun &run, int *replaced = nullptr, QStringList *leftOut = nullptr);
