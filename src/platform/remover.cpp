#include "platform/remover.h"

#include "platform/owntree.h"
#include "platform/scratchfolder.h"

#include <QByteArray>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <deque>
#include <fcntl.h>
#include <mutex>
#include <sys/stat.h>
#include <thread>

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

// The run's folder of things let go in each folder, made on first use.
QString goneFolderIn(const QString &in)
{
    static QHash<QString, QString> made;
    QString &folder = made[in];
    if (folder.isEmpty() || !QFileInfo(folder).isDir())
        folder = ScratchFolder::Make(QStringLiteral("gone"), in);
    return folder;
}

} // namespace

namespace Remover {

bool Discard(const QString &path, const QString &in)
{
    const QByteArray from = QFile::encodeName(path);
    struct stat st;
    if (::lstat(from.constData(), &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != ::geteuid())
        return false;
    const QString gone = goneFolderIn(in);
    if (gone.isEmpty())
        return false;
    static quint64 serial = 0;
    const QString to = gone + QLatin1Char('/') + QString::number(++serial);
    // Never over anything that stands there already.
    if (::renameat2(AT_FDCWD, from.constData(), AT_FDCWD, QFile::encodeName(to).constData(), RENAME_NOREPLACE) != 0)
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
