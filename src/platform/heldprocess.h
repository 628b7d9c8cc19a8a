// A process held by a descriptor of its own (a pidfd) rather than by its number: what is read of it and every signal sent through it reach that very process or none.
#pragma once

#include <QByteArray>

// A process number names a process only until the process has ended and been
// collected: the system then gives the number to the next process it starts,
// which may be anyone's. A descriptor opened on the process stays bound to it,
// so the number is looked at only while the descriptor shows the process still
// there.
class HeldProcess
{
public:
    HeldProcess() = default;
    ~HeldProcess();
    HeldProcess(HeldProcess &&other) noexcept;
    HeldProcess &operator=(HeldProcess &&other) noexcept;
    HeldProcess(const HeldProcess &) = delete;
    HeldProcess &operator=(const HeldProcess &) = delete;

    // Holds the process pid, whoever's it is (the caller started it or was
    // given it by whoever did): empty when there is no such process or the
    // system keeps no descriptors of processes.
    static HeldProcess hold(qint64 pid);

    // Holds the process pid only when it is a child of parent, which is held
    // itself: empty when pid is no longer there, or its number went meanwhile
    // to another's process.
    static HeldProcess holdChild(qint64 pid, const HeldProcess &parent);

    // Holds the process pid only when it runs under this program (a child,
    // a child's child, ...): empty for anyone else's.
    static HeldProcess holdOwn(qint64 pid);

    bool held() const { return m_fd >= 0; }
    qint64 pid() const { return m_pid; }

    // Not yet collected by its parent: running, or ended and waiting for its
    // parent to take note (until then its number is its own).
    bool there() const;

    // There and not ended: a process that ended but was not yet collected by
    // its parent runs no more.
    bool running() const;

    // The number of its parent; 0 when it is no longer there.
    qint64 parent() const;

    // The program it was started from (the first word of its command line);
    // empty when it is no longer there.
    QByteArray program() const;

    // Sends sig to the process held; false when it is no longer there (a
    // process that has taken the number since is never reached).
    bool signal(int sig) const;

    // Ends the process at once.
    bool end() const;

private:
    HeldProcess(int fd, qint64 pid) : m_fd(fd), m_pid(pid) {}
    // The whole of /proc/<pid>/<name>, read while the process was there.
    QByteArray readProc(const char *name) const;

    int m_fd = -1;
    qint64 m_pid = 0;
};
