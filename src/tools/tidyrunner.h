// The external tidy program: where it is found, one run of it with an argument list, and the text files it writes.
#pragma once

#include <QObject>
#include <QString>
#include <QStringList>

class QProcess;

// Starts tidy without a shell and follows it to its end. Tidy's standard
// output and error go to the null device: a check makes it print the tidied
// page there, and an unread pipe would stall it once full; its messages are
// read from the file named after -f.
class TidyRunner : public QObject
{
    Q_OBJECT
public:
    explicit TidyRunner(QObject *parent = nullptr);
    ~TidyRunner() override;

    // The tidy to run: "tidy" in the program's Tidy folder when one is there,
    // else the first on PATH; empty when there is none.
    static QString program();

    // Starts tidy with the arguments; false when there is no tidy or it could
    // not be started. A runner runs once.
    bool start(const QStringList &arguments);
    bool isRunning() const;
    // Blocks until tidy has ended; false when it was never started.
    bool waitForFinished();
    // Ends a tidy that still runs and waits for its end.
    void stop();
    // Tidy ran to its own end: exit code 0 (clean), 1 (warnings) or 2
    // (errors). A crash, a kill or any other code is a failed run.
    bool succeeded() const;
    int exitCode() const;

signals:
    // Tidy has ended, whichever way (not for a run that stop ended).
    void finished();

private:
    QProcess *m_process = nullptr;
    bool m_started = false;
};

// Reads a text file tidy wrote: UTF-8 when it is valid UTF-8 (a byte-order
// mark is dropped), else Windows-1252. False when the file cannot be read.
bool ReadTidyText(const QString &path, QString *text);
