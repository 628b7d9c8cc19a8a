#include "platform/remover.h"

#include "platform/owntree.h"
#include "platform/scratchfolder.h"

#include <QByteArray>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <chrono>
#include <cerrno>
#include <condition_variable>
#include <cstdio>
#include <deque>
#include <fcntl.h>
#include <mutex>
#include <sys/resource.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace {

// Removing a folder frees its blocks, which on a disk that discards what is
// freed waits for the disk, once a folder: thousands of folders for the
// files the previews read. So removal runs on a thread of its own, one at a
// time in the order asked, and the program never waits for it: it ends
// without it, and the next start takes apart what is left.
struct Queue
{
    std::mutex lock;
    std::condition_variable wake; // a job came
    std::condition_variable idle; // the last job is done
    std::deque<QString> jobs;
    bool busy = false;
    std::function<void()> hook;
    bool started = false;
};

// Never destroyed: the thread may still be at work while the program ends.
Queue &queue()
{
    static Queue *q = new Queue;
    return *q;
}

void work()
{
    // Below the window's thread: taking folders apart is never urgent.
    ::setpriority(PRIO_PROCESS, ::gettid(), 10);
    Queue &q = queue();
    for (;;) {
        QString path;
        std::function<void()> hook;
        {
            std::unique_lock<std::mutex> held(q.lock);
            q.busy = false;
            if (q.jobs.empty())
                q.idle.notify_all();
            q.wake.wait(held, [&q] { return !q.jobs.empty(); });
            path = q.jobs.front();
            q.jobs.pop_front();
            q.busy = true;
            hook = q.hook;
        }
        if (hook)
            hook();
        OwnTree::Remove(path);
    }
}

void enqueue(const QString &path)
{
    Queue &q = queue();
    std::lock_guard<std::mutex> held(q.lock);
    if (!q.started) {
        q.started = true;
        std::thread(work).detach();
    }
    q.jobs.push_back(path);
    q.wake.notify_one();
}

// The run's folder of things let go in each folder, made on first use, and
// anew when anew is true (it went).
QString goneFolderIn(const QString &in, bool anew)
{
    static QHash<QString, QString> made;
    QString &folder = made[in];
    if (folder.isEmpty() || anew)
        folder = ScratchFolder::Make(QStringLiteral("gone"), in);
    return folder;
}

// Moves from into the run's folder of things let go in in; where it went, or
// empty when it could not be moved.
QString moveAside(const QByteArray &from, const QString &in)
{
    static quint64 serial = 0;
    for (const bool anew : {false, true}) {
        const QString gone = goneFolderIn(in, anew);
        if (gone.isEmpty())
            continue;
        const QString to = gone + QLatin1Char('/') + QString::number(++serial);
        // Never over anything that stands there already.
        if (::renameat2(AT_FDCWD, from.constData(), AT_FDCWD, QFile::encodeName(to).constData(), RENAME_NOREPLACE) == 0)
            return to;
        // Only a folder of things let go of that went is made anew.
        if (errno != ENOENT)
            break;
    }
    return QString();
}

} // namespace

namespace Remover {

bool Discard(const QString &path, const QString &in)
{
    const QByteArray from = QFile::encodeName(path);
    struct stat st;
    if (::lstat(from.constData(), &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != ::geteuid())
        return false;
    const QString to = moveAside(from, in);
    if (to.isEmpty())
        return false;
    enqueue(to);
    return true;
}

void SetTestHook(std::function<void()> beforeEach)
{
    Queue &q = queue();
    std::lock_guard<std::mutex> held(q.lock);
    q.hook = std::move(beforeEach);
}

bool WaitIdle(int ms)
{
    Queue &q = queue();
    std::unique_lock<std::mutex> held(q.lock);
    return q.idle.wait_for(held, std::chrono::milliseconds(ms), [&q] { return q.jobs.empty() && !q.busy; });
}

} // namespace Remover
