/*
 * Swaps a named pipe in for a file, and runs a thread that, after a grace time, briefly opens that
 * path for writing about every 10 ms until told to stop.
 */
#include "support/pipewatch.h"

#include <QFile>
#include <QFileInfo>

#include <chrono>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

bool PutPipeAt(const QString &path)
{
    const QFileInfo info(path);
    // Made beside the target, since rename() cannot cross file systems.
    const QByteArray spare = QFile::encodeName(info.absolutePath() + QStringLiteral("/.pipe-") + info.fileName());
    ::unlink(spare.constData());
    if (::mkfifo(spare.constData(), 0644) != 0)
        return false;
    return ::rename(spare.constData(), QFile::encodeName(path).constData()) == 0;
}

// The thread starts here, so m_thread stays the last member: run() uses the others.
PipeWatch::PipeWatch(const QString &path, int ms)
    : m_path(QFile::encodeName(path))
    , m_thread([this, ms] { run(ms); })
{
}

PipeWatch::~PipeWatch()
{
    {
        // Without the mutex the notify could fall between the watch's check and its sleep, and
        // join() would wait out the timeout.
        std::lock_guard lock(m_mutex);
        m_stopping = true;
    }
    m_stop.notify_all();
    m_thread.join();
}

void PipeWatch::run(int ms)
{
    std::unique_lock lock(m_mutex);
    if (m_stop.wait_for(lock, std::chrono::milliseconds(ms), [this] { return m_stopping; }))
        return;
    while (!m_stopping) {
        // Opening a pipe for writing without waiting succeeds only while a
        // reader has it open: a road still holding it this late is waiting.
        const int fd = ::open(m_path.constData(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
        if (fd >= 0) {
            struct stat st {};
            // An ordinary file opens for writing with no reader, so only a pipe counts.
            if (::fstat(fd, &st) == 0 && S_ISFIFO(st.st_mode))
                m_waited = true;
            ::close(fd);
        }
        m_stop.wait_for(lock, std::chrono::milliseconds(10), [this] { return m_stopping; });
    }
}
