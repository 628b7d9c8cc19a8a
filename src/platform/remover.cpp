#include "platform/remover.h"

#include "platform/owntree.h"
#include "platform/scratchfolder.h"

#include <QByteArray>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QScopeGuard>
#include <chrono>
#include <cerrno>
#include <atomic>
#include <condition_variable>
#include <cstdio>
#include <deque>
#include <fcntl.h>
#include <limits>
#include <memory>
#include <mutex>
#include <sys/resource.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace {

// Removing a folder frees its blocks, which on a disk that discards what is
// freed waits for the disk, once a folder: thousands of folders for the
// files the previews read. So removal runs on a thread of its own, one at a
// time in the order asked, and the window never waits for it while the
// program runs; from its end's beginning, what is left is taken apart
// several folders at once, within a bound (Finish), and the next start takes
// apart what that bound cut short.
struct Queue
{
    std::mutex lock;
    std::condition_variable wake; // a job came, or a folder of things let go of to remove
    std::condition_variable idle; // a removal is done
    std::deque<QString> jobs;
    // Removals under way, by either thread (a job, or the folders of things
    // let go of): a folder of things let go of is removed only once nothing
    // is being taken apart in it.
    int inHand = 0;
    // The run's folder of things let go in each folder (by that folder),
    // while in use: emptied and with no job left, the thread removes them,
    // so that a run leaves none of its own behind.
    QHash<QString, QString> gone;
    std::function<void()> hook;
    bool started = false;
    // The program's end has begun (Hurry, until Finish): the jobs go to the
    // end's threads, at the window's priority, the background thread keeping
    // only the one it has in hand.
    bool hurried = false;
    bool endStarted = false;
    // How many names the threads (and Finish) may still remove: no bound to
    // speak of until the program's end sets one (Hurry). Each removal keeps
    // the count it began with: one still under way when Finish returns
    // stays within the end's bound, while what is let go of after starts
    // on a count of its own.
    std::shared_ptr<std::atomic<int>> left = unbounded();

    static std::shared_ptr<std::atomic<int>> unbounded()
    {
        return std::make_shared<std::atomic<int>>(std::numeric_limits<int>::max());
    }
};

// The threads that take apart what is left once the program's end has begun.
constexpr int kEndThreads = 4;

// Never destroyed: the thread may still be at work while the program ends.
Queue &queue()
{
    static Queue *q = new Queue;
    return *q;
}

// Removes the run's folders of things let go of, emptied; called with the
// lock held, which is let go of meanwhile.
void removeGoneFolders(Queue &q, std::unique_lock<std::mutex> &held)
{
    // Forgotten under the lock before they are removed: the next Discard
    // makes a folder of a new name rather than move into one on its way out,
    // or into whatever someone puts at its name after.
    const QList<QString> emptied = q.gone.values();
    q.gone.clear();
    ++q.inHand;
    held.unlock();
    // One still holding what could not be taken apart stays for the next
    // start.
    for (const QString &folder : emptied)
        ::rmdir(QFile::encodeName(folder).constData());
    held.lock();
    --q.inHand;
    q.idle.notify_all();
}

bool nothingLeft(const Queue &q)
{
    return q.jobs.empty() && q.gone.isEmpty() && q.inHand == 0;
}

// A thread that takes the jobs apart in the order asked: the background one
// while the program runs, the end's once its end has begun.
void work(bool forTheEnd)
{
    // Below the window's thread while the program runs: taking folders
    // apart is not urgent then. A thread's priority once lowered cannot be
    // raised again without privileges, hence a thread for the end.
    if (!forTheEnd)
        ::setpriority(PRIO_PROCESS, ::gettid(), 10);
    Queue &q = queue();
    std::unique_lock<std::mutex> held(q.lock);
    const auto jobForMe = [&q, forTheEnd] { return !q.jobs.empty() && q.hurried == forTheEnd; };
    const auto goneFoldersDue = [&q] { return q.jobs.empty() && q.inHand == 0 && !q.gone.isEmpty(); };
    for (;;) {
        if (goneFoldersDue()) {
            removeGoneFolders(q, held);
            continue;
        }
        if (!jobForMe()) {
            q.wake.wait(held, [&] { return jobForMe() || goneFoldersDue(); });
            continue;
        }
        const QString path = q.jobs.front();
        q.jobs.pop_front();
        ++q.inHand;
        const std::function<void()> hook = q.hook;
        const std::shared_ptr<std::atomic<int>> left = q.left;
        held.unlock();
        if (hook)
            hook();
        OwnTree::Remove(path, left.get());
        held.lock();
        --q.inHand;
        q.idle.notify_all();
    }
}

// Wakes the threads to the jobs and the folders of things let go of, the
// background thread started on first use; called with the lock held.
void wakeWorker(Queue &q)
{
    if (!q.started) {
        q.started = true;
        std::thread(work, false).detach();
    }
    q.wake.notify_all();
}

// The run's folder of things let go in in, made on first use, and anew when
// anew is true (it went); called with the lock held.
QString goneFolderIn(Queue &q, const QString &in, bool anew)
{
    QString &folder = q.gone[in];
    if (folder.isEmpty() || anew)
        folder = ScratchFolder::Make(QStringLiteral("gone"), in);
    if (folder.isEmpty())
        q.gone.remove(in);
    return folder;
}

// Moves from into the run's folder of things let go in in; where it went, or
// empty when it could not be moved. Called with the lock held, so that the
// thread never removes the folder between its choice and the move.
QString moveAside(Queue &q, const QByteArray &from, const QString &in)
{
    static quint64 serial = 0;
    for (const bool anew : {false, true}) {
        const QString gone = goneFolderIn(q, in, anew);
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
    Queue &q = queue();
    std::lock_guard<std::mutex> held(q.lock);
    const QString to = moveAside(q, from, in);
    if (!to.isEmpty())
        q.jobs.push_back(to);
    // Even when nothing moved: a folder of things let go of made for it
    // goes too.
    if (!to.isEmpty() || !q.gone.isEmpty())
        wakeWorker(q);
    return !to.isEmpty();
}

void Hurry(int names)
{
    Queue &q = queue();
    std::lock_guard<std::mutex> held(q.lock);
    // Every thread spends from here on: a removal under way stops once the
    // names are spent.
    if (!q.hurried) {
        q.hurried = true;
        *q.left = names;
    }
    // Several at once: on a disk that discards what is freed, each removal
    // waits for the disk, and the disk takes many at a time.
    if (!q.endStarted) {
        q.endStarted = true;
        for (int i = 0; i < kEndThreads; ++i)
            std::thread(work, true).detach();
    }
    q.wake.notify_all();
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
    return q.idle.wait_for(held, std::chrono::milliseconds(ms), [&q] { return nothingLeft(q); });
}

bool Finish(int ms)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    Queue &q = queue();
    std::unique_lock<std::mutex> held(q.lock);
    // Tests go on after an end, the program does not: what is let go of
    // from here on is taken apart in the background again, without a bound.
    const auto unbound = qScopeGuard([&q] {
        q.left = Queue::unbounded();
        q.hurried = false;
        q.wake.notify_all();
    });
    for (;;) {
        if (!q.jobs.empty()) {
            if (std::chrono::steady_clock::now() >= deadline || *q.left <= 0)
                return false;
            // Taken apart here, at the window's priority: the background
            // thread, below it, may get little of a busy machine.
            const QString path = q.jobs.front();
            q.jobs.pop_front();
            ++q.inHand;
            const std::function<void()> hook = q.hook;
            const std::shared_ptr<std::atomic<int>> left = q.left;
            held.unlock();
            if (hook)
                hook();
            OwnTree::Remove(path, left.get());
            held.lock();
            --q.inHand;
            continue;
        }
        if (q.inHand > 0) {
            // The background thread's removal under way.
            if (!q.idle.wait_until(held, deadline, [&q] { return q.inHand == 0 || !q.jobs.empty(); }))
                return false;
            continue;
        }
        if (!q.gone.isEmpty()) {
            removeGoneFolders(q, held);
            continue;
        }
        return true;
    }
}

} // namespace Remover
