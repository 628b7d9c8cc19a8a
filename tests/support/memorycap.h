// A memory limit for a while: a road that would read a huge file whole fails at once instead of filling the machine.
#pragma once

#include <QByteArray>
#include <QFile>

#include <sys/resource.h>

// While it lives, this process may take at most headroom bytes of address
// space more than it holds now: an allocation beyond fails (std::bad_alloc,
// which ends the test) rather than letting a whole read of a file of many
// gigabytes take the memory of a machine shared with other tests. Taken from
// what the process holds now, so a sanitizer's reservations and a web
// engine's fit under it. Destroying it gives the old limit back.
class MemoryCap
{
public:
    explicit MemoryCap(qint64 headroom = qint64(1) << 30)
    {
        getrlimit(RLIMIT_AS, &m_before);
        const qint64 now = addressSpace();
        if (now <= 0)
            return;
        rlimit capped = m_before;
        const rlim_t wanted = rlim_t(now + headroom);
        if (m_before.rlim_cur == RLIM_INFINITY || wanted < m_before.rlim_cur)
            capped.rlim_cur = wanted;
        m_set = setrlimit(RLIMIT_AS, &capped) == 0;
    }
    ~MemoryCap()
    {
        if (m_set)
            setrlimit(RLIMIT_AS, &m_before);
    }
    MemoryCap(const MemoryCap &) = delete;
    MemoryCap &operator=(const MemoryCap &) = delete;

    // Whether the limit holds (a test that relies on it can say so).
    bool holds() const { return m_set; }

private:
    // The address space the process holds now (VmSize), in bytes.
    static qint64 addressSpace()
    {
        QFile status(QStringLiteral("/proc/self/status"));
        if (!status.open(QIODevice::ReadOnly))
            return -1;
        for (const QByteArray &line : status.readAll().split('\n'))
            if (line.startsWith("VmSize:"))
                return line.mid(7).trimmed().split(' ').value(0).toLongLong() * 1024;
        return -1;
    }

    rlimit m_before {};
    bool m_set = false;
};
