// The external tidy program: where it is found, one run of it with an argument list, and the text files it writes.
#pragma once

#include <QObject>
#include <QString>
#include <QStringList>

#include <memory>

class QProcess;
class QTimer;
class ScratchFolder;

// How far one run of tidy may go. Tidy's report grows far faster than the
// page on unclosed inline tags (a few thousand such lines make hundreds of
// megabytes within a minute, with tidy's memory growing alongside), so every
// run is bounded in the files it writes and in its time, well above what a
// real page needs.
struct TidyBounds
{
    qint64 fileBytes = 0;  // the most any file tidy writes may hold
    int ms = 0;            // the longest tidy may run
    QStringList written;   // the files tidy writes, to tell a run cut at fileBytes

    // A check: the report only, which the list then shows.
    static TidyBounds check(const QString &report);
    // A rewrite: the page and the report, each as large as a document may be.
    static TidyBounds rewrite(const QStringList &written);
};

// Starts tidy without a shell and follows it to its end, which finished
// tells: nothing waits for tidy, the window goes on meanwhile. Tidy's standard
// output and error go to the null device: a check makes it print the tidied
// page there, and an unread pipe would stall it once full; its messages are
// read from the file named after -f.
//
// A run may have a private folder of its own for the files tidy is handed and
// writes. Tidy ends before that folder goes, when the runner goes or the
// program ends, whichever comes first.
class TidyRunner : public QObject
{
    Q_OBJECT
public:
    explicit TidyRunner(QObject *parent = nullptr);
    ~TidyRunner() override;

    // Makes the run's folder; false, with the cause, when none could be made.
    bool makeFolder(QString *cause);
    // A file in the run's folder.
    QString filePath(const QString &name) const;
    // Ends the run for good: tidy stops, the folder goes, nothing more is
    // told, and the runner itself goes at the next turn of the event loop
    // (the end of tidy may be what is being told right now).
    void letGo();

    // The tidy to run: "tidy" in the program's Tidy folder when one is there,
    // else the first on PATH; empty when there is none.
    static QString program();

    // Starts tidy with the arguments, within bounds; false when there is no
    // tidy or it could not be started. A runner runs once.
    bool start(const QStringList &arguments, const TidyBounds &bounds);
    bool isRunning() const;
    // Ends a tidy that still runs and waits for its end.
    void stop();
    // Tidy ran to its own end: exit code 0 (clean), 1 (warnings) or 2
    // (errors). A crash, a kill or any other code is a failed run.
    bool succeeded() const;
    int exitCode() const;

    // Why a run that did not run to its end was ended, as the end of a
    // sentence ("tidy took longer than 60 seconds"); empty for a run that
    // ended by itself or was stopped by its caller.
    QString cutShort() const;

signals:
    // Tidy has ended, whichever way (not for a run that stop ended).
    void finished();

private:
    void timeIsUp();

    std::unique_ptr<ScratchFolder> m_folder;
    QProcess *m_process = nullptr;
    QTimer *m_deadline = nullptr;
    TidyBounds m_bounds;
    bool m_started = false;
    bool m_timedOut = false;
};

// Reads a text file tidy wrote: UTF-8 when it is valid UTF-8 (a byte-order
// mark is dropped), else Windows-1252. False when the file cannot be read.
bool ReadTidyText(const QString &path, QString *text);
