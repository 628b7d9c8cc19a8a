// A disk that fills up, without a mount: a limit on how large this process's files may grow, in a child or for a while.
#pragma once

#include <QTest>

#include <QString>

#include <cerrno>
#include <cstring>
#include <functional>

#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

// From now on files of this process cannot grow past limit bytes: a write
// beyond fails with EFBIG rather than killing the process (SIGXFSZ is
// ignored). Returns the limit that held before, to give back with the same call.
inline rlim_t LimitFileSizes(rlim_t limit)
{
    signal(SIGXFSZ, SIG_IGN);
    rlimit r;
    getrlimit(RLIMIT_FSIZE, &r);
    const rlim_t before = r.rlim_cur;
    r.rlim_cur = limit;
    setrlimit(RLIMIT_FSIZE, &r);
    return before;
}

// Runs body in a forked child whose files cannot grow past limit bytes.
// True when body returned true there.
inline bool RunWithFileSizeLimit(rlim_t limit, const std::function<bool()> &body)
{
    const pid_t pid = fork();
    if (pid < 0)
        return false;
    if (pid == 0) {
        LimitFileSizes(limit);
        _exit(body() ? 0 : 1);
    }
    int status = 0;
    while (waitpid(pid, &status, 0) < 0) {
    }
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// The system's own words for an error number in the tester's language, as the
// program passes a cause on: "File too large" here is "Die Datei ist zu groß"
// on a German desktop.
inline QString SystemErrorText(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

// The cause a write past the limit gives.
inline QString FileTooLarge()
{
    return SystemErrorText(EFBIG);
}

// The two ways a test makes a write of a file fail whoever runs it, as rows of
// a data table: "modes", a folder and a file the person may not write (for its
// owner a read-only folder alone takes the file written in place; no mode
// stops the administrator, who acts as the test's member user meanwhile), and
// "full disk", a file size limit. Columns: refusal, and the cause told.
inline void AddRefusedWriteRows()
{
    QTest::addColumn<QString>("refusal");
    QTest::addColumn<QString>("cause");
    QTest::newRow("a folder and a file the person may not write") << "modes" << SystemErrorText(EACCES);
    QTest::newRow("a full disk") << "full disk" << FileTooLarge();
}
