#include "document/pagepass.h"

#include "platform/atomicfile.h"
#include "platform/owntree.h"
#include "platform/remover.h"
#include "platform/attheend.h"
#include "platform/scratchfolder.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QHash>
#include <QPointer>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QSet>
#include <QSocketNotifier>
#include <QTimer>
#include <algorithm>
#include <deque>
#include <fcntl.h>
#include <iterator>
#include <sys/inotify.h>
#include <unistd.h>
#include <vector>

namespace {

struct Given
{
    QString token; // the folder of its own the name stands in
    QString link;  // the name the engine reads
    QString owner;
    int slot;      // the descriptor number that holds the file judged
    int watch;     // the watch on its file until the engine opened it; -1 after
    qint64 given;  // when it was given (sinceStart())
    bool overdue = false; // not opened UnreadMs after it was given
    bool blind = false;   // no watch could be had: never known to be opened
};

// Not known to be opened yet: watched, or never to be told.
bool unopened(const Given &g)
{
    return g.watch >= 0 || g.blind;
}

std::vector<Given> &given()
{
    static std::vector<Given> list;
    return list;
}

// Made for this run only, readable and writable by the program alone, and
// named after the run (its process number and start), so that a later run
// tells a folder whose run is gone from one still in use. Let go of when the
// program ends (Close); what the background remover has not taken apart by
// then, or what a killed run leaves, goes at the next start.
struct Folder
{
    QString place; // where it was made: its names are let go of there
    QString path;

    bool isValid() const { return !path.isEmpty(); }
    QString filePath(const QString &name) const { return path + QLatin1Char('/') + name; }
};

// The program ended: nothing is given from here on.
bool closed = false;

// Pages that are gone, by owner, until they load anew: nothing is given for
// them, as no engine will open it.
QSet<QString> &gone()
{
    static QSet<QString> owners;
    return owners;
}

std::function<bool()> &watchTestHook()
{
    static std::function<bool()> hook;
    return hook;
}

// The folder was made: a run whose pages read no file makes none, and has
// none to remove at its end.
bool folderMade = false;

Folder &folder()
{
    static Folder dir = [] {
        folderMade = true;
        Folder made;
        made.place = ScratchFolder::Place(ScratchFolder::Holds::SmallNames);
        made.path = ScratchFolder::Make(QStringLiteral("pass"), made.place);
        // However the program ends, the folder goes with it.
        AtTheEnd::add(nullptr, [] { PagePass::Close(); });
        return made;
    }();
    return dir;
}

// The names lead to descriptors by number. A number once handed out is kept
// for the whole run and only ever holds a file judged for a page or, while
// no name leads to it, the empty device: were it closed, the next file the
// program opens could take it, and an engine that read a name just before it
// was removed would open that file. The number let go longest ago is the one
// used again.
std::deque<int> &idleSlots()
{
    static std::deque<int> numbers;
    return numbers;
}

int emptyDevice()
{
    static const int fd = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
    return fd;
}

// A number that holds the file fd has open; -1 when none could be had.
int takeSlot(int fd)
{
    if (idleSlots().empty())
        return ::fcntl(fd, F_DUPFD_CLOEXEC, 0);
    const int slot = idleSlots().front();
    if (::dup3(fd, slot, O_CLOEXEC) < 0)
        return -1;
    idleSlots().pop_front();
    return slot;
}

// Empties the number in place (it stays taken) and keeps it for later.
void idle(int slot)
{
    if (::dup3(emptyDevice(), slot, O_CLOEXEC) == slot)
        idleSlots().push_back(slot);
}

qint64 sinceStart()
{
    static QElapsedTimer started = [] {
        QElapsedTimer t;
        t.start();
        return t;
    }();
    return started.elapsed();
}

// Whether the engine has opened a name, told by the system: each file given
// is watched for being opened until it is. The engine opens a name once it
// has room for it, which for a page of many pictures is long after it was
// given; and a name let go before that leaves a broken picture. Several
// names of one file share its watch: each opening counts for the oldest of
// them not yet opened, and the program's own judging of the file while it is
// watched counts for none. The system tells openings that follow each other
// unread as one: a name may count as opened later than it was, and earlier
// only when another program opens the same file meanwhile. A file the system
// gives no watch for (the user's watches used up) is never known to be
// opened: its name stays until its page loads anew or goes.
struct Opens
{
    int fd = -1;
    QHash<int, int> own; // by watch: openings of the program's own still to be read
    QPointer<QSocketNotifier> notifier;
    QPointer<QTimer> timer;
};

Opens &opens()
{
    static Opens o;
    return o;
}

struct Waiting
{
    QString owner;
    std::function<void(bool)> give;
};

std::deque<Waiting> &waiters()
{
    static std::deque<Waiting> list;
    return list;
}

void pump();
std::vector<Given>::iterator release(std::vector<Given>::iterator it);

int opensFd()
{
    Opens &o = opens();
    if (o.fd < 0)
        o.fd = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    if (QCoreApplication *app = QCoreApplication::instance()) {
        if (o.fd >= 0 && !o.notifier) {
            o.notifier = new QSocketNotifier(o.fd, QSocketNotifier::Read, app);
            QObject::connect(o.notifier, &QSocketNotifier::activated, o.notifier, [] { pump(); });
        }
        // Wanted without the system's word too: a name never known to be
        // opened makes room once it is overdue.
        if (!o.timer) {
            o.timer = new QTimer(app);
            o.timer->setSingleShot(true);
            QObject::connect(o.timer, &QTimer::timeout, o.timer, [] { pump(); });
        }
    }
    return o.fd;
}

// Starts watching the file slot holds for being opened; -1 when it cannot
// be watched (the system has no watch left, or no way to watch at all).
int watchOpens(int slot)
{
    const int fd = opensFd();
    if (fd < 0 || (watchTestHook() && watchTestHook()()))
        return -1;
    const int wd = ::inotify_add_watch(fd, QByteArray("/proc/self/fd/" + QByteArray::number(slot)).constData(), IN_OPEN);
    if (wd < 0)
        return -1;
    // Already watched for another name: the judging of this one opened it
    // and is among what is to be read.
    if (std::any_of(given().cbegin(), given().cend(), [wd](const Given &g) { return g.watch == wd; }))
        ++opens().own[wd];
    return wd;
}

void unwatchIfUnused(int wd)
{
    if (wd < 0 || std::any_of(given().cbegin(), given().cend(), [wd](const Given &g) { return g.watch == wd; }))
        return;
    ::inotify_rm_watch(opens().fd, wd);
    opens().own.remove(wd);
}

void markOpened(Given &g)
{
    unwatchIfUnused(std::exchange(g.watch, -1));
}

// Takes in what was opened since last asked.
void readOpens()
{
    Opens &o = opens();
    if (o.fd >= 0) {
        alignas(inotify_event) char buffer[4096];
        for (;;) {
            const ssize_t n = ::read(o.fd, buffer, sizeof buffer);
            if (n <= 0)
                break;
            for (const char *p = buffer; p < buffer + n;) {
                const auto *event = reinterpret_cast<const inotify_event *>(p);
                p += sizeof(inotify_event) + event->len;
                if (!(event->mask & IN_OPEN))
                    continue;
                if (auto own = o.own.find(event->wd); own != o.own.end() && *own > 0) {
                    --*own;
                    continue;
                }
                auto it = std::find_if(given().begin(), given().end(),
                                       [event](const Given &g) { return g.watch == event->wd; });
                if (it != given().end())
                    markOpened(*it);
            }
        }
    }
    // Overdue, it makes room for the page's next, but is still let go only
    // once opened: a renderer that gives way to a busy machine may come to
    // it much later.
    const qint64 now = sinceStart();
    for (Given &g : given())
        if (unopened(g) && now - g.given >= PagePass::UnreadMs)
            g.overdue = true;
    // Each page keeps its own: a sound another page still plays stays
    // readable however many files this one reads. Of the page's, only what
    // the engine has opened goes, the oldest first; one never known to be
    // opened stays with its page, and is not counted.
    QHash<QString, int> kept;
    for (const Given &g : std::as_const(given()))
        if (!g.blind)
            ++kept[g.owner];
    for (auto it = given().begin(); it != given().end();) {
        int &count = kept[it->owner];
        if (count > PagePass::MostKept && !unopened(*it)) {
            --count;
            it = release(it);
        } else {
            ++it;
        }
    }
}

int unreadOf(const QString &key)
{
    return int(std::count_if(given().cbegin(), given().cend(),
                             [&key](const Given &g) { return g.owner == key && unopened(g) && !g.overdue; }));
}

// Gives what waits where its page has room, in the order asked.
void pump()
{
    static bool pumping = false;
    if (pumping)
        return;
    pumping = true;
    readOpens();
    std::deque<Waiting> &list = waiters();
    for (std::size_t i = 0; i < list.size();) {
        if (unreadOf(list[i].owner) >= PagePass::MostUnread) {
            ++i;
            continue;
        }
        const std::function<void(bool)> give = std::move(list[i].give);
        list.erase(list.begin() + std::ptrdiff_t(i));
        give(true);
    }
    // Once the oldest unread counts as dropped, there is room again.
    if (QTimer *timer = opens().timer) {
        qint64 due = -1;
        if (!list.empty())
            for (const Given &g : given())
                if (unopened(g) && !g.overdue && (due < 0 || g.given + PagePass::UnreadMs < due))
                    due = g.given + PagePass::UnreadMs;
        if (due < 0)
            timer->stop();
        else
            timer->start(int(std::max<qint64>(due - sinceStart(), 0)) + 1);
    }
    pumping = false;
}

// Lets go of the folder of a name and everything in it, the name first: it
// is moved out of the way at once and taken apart in the background, so a
// page's load and its close never wait for the disk to free what the folders
// held. Removed here only when it cannot be moved.
void letGoOfFolder(const QString &path)
{
    if (!Remover::Discard(path, folder().place))
        OwnTree::Remove(path);
}

// The name goes first, with the folders made for it, then the file the
// number held: a name never leads to anything once it is let go.
std::vector<Given>::iterator release(std::vector<Given>::iterator it)
{
    letGoOfFolder(folder().filePath(it->token));
    idle(it->slot);
    const int watch = it->watch;
    it = given().erase(it);
    unwatchIfUnused(watch);
    return it;
}

// Everything key's page held goes, and what it waited for is refused: the
// load that asked is gone. Told a moment later, never from within the
// request that loads the page anew or the view that goes.
void letGoOf(const QString &key)
{
    for (auto it = given().begin(); it != given().end();)
        it = it->owner == key ? release(it) : std::next(it);
    std::deque<Waiting> refused;
    std::deque<Waiting> &list = waiters();
    for (auto it = list.begin(); it != list.end();) {
        if (it->owner == key) {
            refused.push_back(std::move(*it));
            it = list.erase(it);
        } else {
            ++it;
        }
    }
    QCoreApplication *app = QCoreApplication::instance();
    if (!app) {
        for (Waiting &w : refused)
            w.give(false);
        return;
    }
    if (!refused.empty())
        QMetaObject::invokeMethod(
            app,
            [refused = std::move(refused)] {
                for (const Waiting &w : refused)
                    w.give(false);
            },
            Qt::QueuedConnection);
    // The oldest unread of the pages still waiting may have gone with it.
    if (!list.empty())
        QMetaObject::invokeMethod(app, [] { pump(); }, Qt::QueuedConnection);
}

} // namespace

namespace PagePass {

QUrl Give(std::unique_ptr<QFile> file, const QString &real, const QString &owner)
{
    if (!file || file->handle() < 0 || !real.startsWith(QLatin1Char('/')) || closed || gone().contains(owner.toLower())
        || !folder().isValid() || emptyDevice() < 0)
        return QUrl();
    const int slot = takeSlot(file->handle());
    if (slot < 0)
        return QUrl();
    file.reset();
    const QString token = QStringLiteral("%1").arg(QRandomGenerator::system()->generate64(), 16, 16, QLatin1Char('0'));
    const QString link = QDir::cleanPath(folder().filePath(token) + real);
    // The descriptor by the program's own process number: whoever opens the
    // name opens the file the descriptor holds, not whatever stands at the
    // path it was opened by.
    const QString target = QStringLiteral("/proc/%1/fd/%2").arg(QCoreApplication::applicationPid()).arg(slot);
    if (!QDir().mkpath(QFileInfo(link).path()) || !AtomicFile::makeLink(target, link)) {
        letGoOfFolder(folder().filePath(token));
        idle(slot);
        return QUrl();
    }
    const QString key = owner.toLower();
    const int watch = watchOpens(slot);
    given().push_back({token, link, key, slot, watch, sinceStart()});
    given().back().blind = watch < 0;
    readOpens();
    return QUrl::fromLocalFile(link);
}

bool IsGiven(const QUrl &url)
{
    if (!url.isLocalFile())
        return false;
    const QString path = QDir::cleanPath(url.toLocalFile());
    for (const Given &g : given())
        if (g.link == path)
            return true;
    return false;
}

std::optional<QString> FileBehind(const QUrl &url)
{
    if (!url.isLocalFile() || !folder().isValid())
        return std::nullopt;
    const QString path = QDir::cleanPath(url.toLocalFile());
    const QString root = folder().path + QLatin1Char('/');
    if (!path.startsWith(root))
        return std::nullopt;
    // A token's folder, then the path it mirrors.
    static const QRegularExpression mirrored(QStringLiteral("^[0-9a-f]{16}(/.+)$"));
    const QRegularExpressionMatch match = mirrored.match(path.mid(root.size()));
    if (!match.hasMatch())
        return std::nullopt;
    return match.captured(1);
}

void ReleaseFor(const QString &owner)
{
    if (owner.isEmpty())
        return;
    const QString key = owner.toLower();
    gone().remove(key);
    letGoOf(key);
}

void LetGo(const QString &owner)
{
    if (owner.isEmpty())
        return;
    const QString key = owner.toLower();
    gone().insert(key);
    letGoOf(key);
}

int Kept()
{
    return int(given().size());
}

int Kept(const QString &owner)
{
    const QString key = owner.toLower();
    return int(std::count_if(given().cbegin(), given().cend(), [&key](const Given &g) { return g.owner == key; }));
}

int Unread(const QString &owner)
{
    readOpens();
    return unreadOf(owner.toLower());
}

void WhenRoom(const QString &owner, std::function<void(bool room)> give)
{
    const QString key = owner.toLower();
    if (closed || gone().contains(key)) {
        give(false);
        return;
    }
    readOpens();
    const bool before = std::any_of(waiters().cbegin(), waiters().cend(), [&key](const Waiting &w) { return w.owner == key; });
    if (!before && unreadOf(key) < PagePass::MostUnread) {
        give(true);
        return;
    }
    waiters().push_back({key, std::move(give)});
    // Told of the next opening, or of the oldest unread counting as dropped.
    opensFd();
    pump();
}

void SetWatchTestHook(std::function<bool()> refuse)
{
    watchTestHook() = std::move(refuse);
}

void Close()
{
    if (closed)
        return;
    closed = true;
    // Nothing is given from here on: what waits hears so at once.
    for (std::deque<Waiting> list = std::exchange(waiters(), {}); !list.empty(); list.pop_front())
        list.front().give(false);
    // Every name at once, with the folder: then the files their numbers held.
    if (folderMade && folder().isValid())
        letGoOfFolder(folder().path);
    for (const Given &g : std::exchange(given(), {}))
        idle(g.slot);
    delete opens().notifier;
    delete opens().timer;
    if (opens().fd >= 0)
        ::close(std::exchange(opens().fd, -1));
    opens().own.clear();
}

QStringList RemoveLeftovers(const QStringList &places)
{
    return ScratchFolder::RemoveLeftovers(places);
}

} // namespace PagePass
