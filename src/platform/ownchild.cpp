#include "platform/ownchild.h"

#include <QProcess>

#include <csignal>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <unistd.h>

namespace OwnChild {

void Bind(QProcess *process, const ChildBounds &bounds)
{
    const pid_t parent = ::getpid();
    // Runs in the child between its fork and the start of its program: only
    // calls that are safe there.
    process->setChildProcessModifier([parent, bounds] {
        // Ended with its parent. The parent may have ended between the fork
        // and this line, before anything would end the child: it then ends
        // here, its parent already gone.
        ::prctl(PR_SET_PDEATHSIG, SIGKILL);
        if (::getppid() != parent)
            ::_exit(127);
        // The system ends it the moment a file of its grows past the bound.
        // The program ignores that signal for itself (a full file is told,
        // not fatal), and the child would inherit the ignoring and go on
        // writing in vain.
        if (bounds.fileBytes > 0) {
            const rlimit fileSize{rlim_t(bounds.fileBytes), rlim_t(bounds.fileBytes)};
            ::setrlimit(RLIMIT_FSIZE, &fileSize);
            ::signal(SIGXFSZ, SIG_DFL);
        }
        // The program's own timer ends it on time while the program's loop
        // runs; this bound holds when nothing of the program's does (its
        // window's thread held up). Past the soft bound it is told, past the
        // hard one a second later it is killed.
        if (bounds.cpuSeconds > 0) {
            const rlimit cpu{rlim_t(bounds.cpuSeconds), rlim_t(bounds.cpuSeconds) + 1};
            ::setrlimit(RLIMIT_CPU, &cpu);
            ::signal(SIGXCPU, SIG_DFL);
        }
        const rlimit noCore{0, 0};
        ::setrlimit(RLIMIT_CORE, &noCore);
    });
}

} // namespace OwnChild
