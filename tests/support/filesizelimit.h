// Runs a piece of a test in a child process that may write no file beyond a size: a disk that fills up, without a mount.
#pragma once

#include <functional>

#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

// Runs body in a forked child whose files cannot grow past limit bytes (the
// write fails with EFBIG rather than killing the child: SIGXFSZ is ignored).
// True when body returned true there.
inline bool RunWithFileSizeLimit(rlim_t limit, const std::function<bool()> &body)
{
    const pid_t pid = fork();
    if (pid < 0)
        return false;
    if (pid == 0) {
        signal(SIGXFSZ, SIG_IGN);
        rlimit r;
        getrlimit(RLIMIT_FSIZE, &r);
        r.rlim_cur = limit;
        setrlimit(RLIMIT_FSIZE, &r);
        _exit(body() ? 0 : 1);
    }
    int status = 0;
    while (waitpid(pid, &status, 0) < 0) {
    }
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}
