#include "document/pagepass.h"

#include "platform/atomicfile.h"
#include "platform/owntree.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <algorithm>
#include <deque>
#include <fcntl.h>
#include <iterator>
#include <unistd.h>
#include <vector>

namespace {

struct Given
{
    QString token; // the folder of its own the name stands in
    QString link;  // the name the engine reads
    QString owner;
    int slot;      // the descriptor number that holds the file judged
};

std::vector<Given> &given()
{
    static std::vector<Given> list;
    return list;
}

const QString kFolderPrefix = QStringLiteral("tarnel-pass-");

// Made for this run only, readable and writable by the program alone, and
// named after the run (its process number and start), so that a later run
// tells a folder whose run is gone from one still in use. Removed when the
// program ends (Close); nothing of it outlives the run but after a kill.
struct Folder
{
    QString path;

    bool isValid() const { return !path.isEmpty(); }
    QString filePath(const QString &name) const { return path + QLatin1Char('/') + name; }
};

// The program ended: nothing is given from here on.
bool closed = false;
// The folder was made: a run whose pages read no file makes none, and has
// none to remove at its end.
bool folderMade = false;

Folder &folder()
{
    static Folder dir = [] {
        folderMade = true;
        Folder made;
        QTemporaryDir temporary(QDir::tempPath() + QLatin1Char('/') + kFolderPrefix
                                + QStringLiteral("%1-%2-XXXXXX")
                                      .arg(QCoreApplication::applicationPid())
                                      .arg(OwnTree::StartOfThisRun()));
        // Removed by Close, without following what the names inside lead to.
        temporary.setAutoRemove(false);
        if (temporary.isValid())
            made.path = temporary.path();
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

// The name goes first, then the folders made for it, then the file the
// number held: a name never leads to anything once it is let go.
std::vector<Given>::iterator release(std::vector<Given>::iterator it)
{
    QFile::remove(it->link);
    const QString top = folder().filePath(it->token);
    for (QString dir = QFileInfo(it->link).path(); dir.startsWith(top); dir = QFileInfo(dir).path())
        if (!QDir().rmdir(dir) || dir == top)
            break;
    idle(it->slot);
    return given().erase(it);
}

} // namespace

namespace PagePass {

QUrl Give(std::unique_ptr<QFile> file, const QString &real, const QString &owner)
{
    if (!file || file->handle() < 0 || !real.startsWith(QLatin1Char('/')) || closed || !folder().isValid()
        || emptyDevice() < 0)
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
        OwnTree::Remove(folder().filePath(token));
        idle(slot);
        return QUrl();
    }
    // Each page keeps its own: a sound another page still plays stays
    // readable however many files this one reads.
    const QString key = owner.toLower();
    while (Kept(key) >= MostKept)
        release(std::find_if(given().begin(), given().end(), [&key](const Given &g) { return g.owner == key; }));
    given().push_back({token, link, key, slot});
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
    for (auto it = given().begin(); it != given().end();)
        it = it->owner == key ? release(it) : std::next(it);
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

void Close()
{
    if (closed)
        return;
    closed = true;
    while (!given().empty())
        release(given().begin());
    if (folderMade && folder().isValid())
        OwnTree::Remove(folder().path);
}

QStringList RemoveLeftovers(const QString &in)
{
    // The name of a folder this program makes: the run's process number
    // and start, then what the temporary folder added to make it unique.
    static const QRegularExpression ofARun(QStringLiteral("^tarnel-pass-(\\d+)-(\\d+)-[A-Za-z0-9]{6}$"));
    QStringList removed;
    const QStringList names = QDir(in).entryList({kFolderPrefix + QLatin1Char('*')},
                                                 QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    for (const QString &name : names) {
        const QRegularExpressionMatch run = ofARun.match(name);
        // The folder of a run still going is in use (this run's own too).
        if (!run.hasMatch() || OwnTree::IsRunning(run.captured(1).toLongLong(), run.captured(2).toULongLong()))
            continue;
        // Only a folder of this user's, never a link or anything else put
        // at such a name, and never through a link.
        if (OwnTree::Remove(QDir(in).filePath(name)))
            removed << name;
    }
    return removed;
}

} // namespace PagePass
