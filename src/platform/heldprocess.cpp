#include "platform/heldprocess.h"

#include <QList>
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <sys/syscall.h>
#include <unistd.h>
#include <utility>

namespace {

// Through the system calls themselves: the C library's own declarations of
// these lack C linkage in some versions.
int pidfdOpen(qint64 pid)
{
    return int(::syscall(SYS_pidfd_open, pid_t(pid), 0u));
}

int pidfdSignal(int fd, int sig)
{
    return int(::syscall(SYS_pidfd_send_signal, fd, sig, nullptr, 0u));
}

} // namespace

HeldProcess::~HeldProcess()
{
    if (m_fd >= 0)
        ::close(m_fd);
}

HeldProcess::HeldProcess(HeldProcess &&other) noexcept
    : m_fd(std::exchange(other.m_fd, -1))
    , m_pid(std::exchange(other.m_pid, 0))
{
}

HeldProcess &HeldProcess::operator=(HeldProcess &&other) noexcept
{
    if (this != &other) {
        if (m_fd >= 0)
            ::close(m_fd);
        m_fd = std::exchange(other.m_fd, -1);
        m_pid = std::exchange(other.m_pid, 0);
    }
    return *this;
}

HeldProcess HeldProcess::hold(qint64 pid)
{
    if (pid <= 0)
        return {};
    const int fd = pidfdOpen(pid);
    return fd >= 0 ? HeldProcess(fd, pid) : HeldProcess();
}

HeldProcess HeldProcess::holdChild(qint64 pid, const HeldProcess &parent)
{
    if (!parent.held())
        return {};
    HeldProcess child = hold(pid);
    // What the number named when the descriptor was opened is still there
    // when its parent is read, and the parent's own number is still its own
    // after that: the child of that very parent is held.
    if (!child.held() || child.parent() != parent.pid() || !parent.there())
        return {};
    return child;
}

HeldProcess HeldProcess::holdOwn(qint64 pid)
{
    const qint64 self = ::getpid();
    if (pid == self)
        return {};
    HeldProcess found = hold(pid);
    // Up from the process, one parent at a time, each held before the link
    // to it is trusted: a parent whose number went to another process in
    // between is no longer the parent its child names.
    HeldProcess step;
    const HeldProcess *at = &found;
    for (int depth = 0; at->held() && depth < 32; ++depth) {
        const qint64 up = at->parent();
        if (up == self)
            return found;
        if (up <= 1)
            return {};
        HeldProcess parent = hold(up);
        if (!parent.held() || at->parent() != up)
            return {};
        step = std::move(parent);
        at = &step;
    }
    return {};
}

bool HeldProcess::there() const
{
    // Signal 0 checks without sending; a process of another user that is
    // there refuses it all the same.
    return m_fd >= 0 && (pidfdSignal(m_fd, 0) == 0 || errno == EPERM);
}

QByteArray HeldProcess::readProc(const char *name) const
{
    if (m_fd < 0)
        return {};
    const QByteArray path = "/proc/" + QByteArray::number(m_pid) + '/' + name;
    const int fd = ::open(path.constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return {};
    QByteArray all;
    char buffer[4096];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        all.append(buffer, qsizetype(n));
    }
    ::close(fd);
    // Read while the process held was there: the number was still its own.
    return there() ? all : QByteArray();
}

bool HeldProcess::running() const
{
    const QByteArray stat = readProc("stat");
    const qsizetype close = stat.lastIndexOf(')');
    const char state = close >= 0 && close + 2 < stat.size() ? stat.at(close + 2) : 'X';
    return state != 'Z' && state != 'X';
}

qint64 HeldProcess::parent() const
{
    // "pid (name) state ppid ...": the name may hold blanks and brackets.
    const QByteArray stat = readProc("stat");
    const qsizetype close = stat.lastIndexOf(')');
    if (close < 0)
        return 0;
    return stat.mid(close + 2).split(' ').value(1).toLongLong();
}

QByteArray HeldProcess::program() const
{
    const QByteArray words = readProc("cmdline");
    return words.left(words.indexOf('\0'));
}

bool HeldProcess::signal(int sig) const
{
    return m_fd >= 0 && pidfdSignal(m_fd, sig) == 0;
}

bool HeldProcess::end() const
{
    return signal(SIGKILL);
}
