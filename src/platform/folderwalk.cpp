#include "platform/folderwalk.h"

#include "platform/accounts.h"

#include <QFile>

#include <cerrno>
#include <climits>
#include <cstring>
#include <utility>
#include <vector>

#include <dirent.h>
#include <fcntl.h>
#include <grp.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// name in the folder at (absolute, no link in it).
QString joined(const QString &at, const QString &name)
{
    return (at == QLatin1String("/") ? QString() : at) + QLatin1Char('/') + name;
}

// The folder above at.
QString above(const QString &at)
{
    const qsizetype slash = at.lastIndexOf(QLatin1Char('/'));
    return slash <= 0 ? QStringLiteral("/") : at.left(slash);
}

// The person, or the administrator: what either made, or may change, is
// taken as the person's own, as the person's own way to their folders
// always was.
bool trusted(uid_t uid)
{
    return uid == ::geteuid() || uid == 0;
}

// Whether a folder's group lets nobody but the person change it: the
// person's private group (the one named like them, their primary group, with
// no other member listed), as a desktop account is made, its folders then
// group-writable under umask 002. The administrator's group root, with no
// member listed, is root's own the same way. Another account whose primary
// group it is acts through it unlisted (useradd -g), so the accounts are
// walked for one; where they cannot be listed whole (a directory that does
// not enumerate them) the group is taken as shared, and a link under it is
// asked about.
bool personsOwnGroup(gid_t gid)
{
    const long most = ::sysconf(_SC_GETPW_R_SIZE_MAX);
    std::vector<char> room(most > 0 ? size_t(most) : 4096);
    passwd pw {};
    passwd *person = nullptr;
    while (::getpwuid_r(::geteuid(), &pw, room.data(), room.size(), &person) == ERANGE)
        room.resize(room.size() * 2);
    if (!person || person->pw_gid != gid)
        return false;
    const QByteArray name(person->pw_name);
    std::vector<char> groupRoom(room.size());
    group gr {};
    group *found = nullptr;
    while (::getgrgid_r(gid, &gr, groupRoom.data(), groupRoom.size(), &found) == ERANGE)
        groupRoom.resize(groupRoom.size() * 2);
    if (!found || name != found->gr_name)
        return false;
    for (char **member = found->gr_mem; member && *member; ++member)
        if (name != *member)
            return false;
    return Accounts::otherWithPrimaryGroup(gid, ::geteuid()) == false;
}

// The account name of a user id, or the id itself when it has none.
QString userName(unsigned uid)
{
    if (const passwd *pw = ::getpwuid(uid))
        return QString::fromLocal8Bit(pw->pw_name);
    return QString::number(uid);
}

QString groupName(unsigned gid)
{
    if (const group *gr = ::getgrgid(gid))
        return QString::fromLocal8Bit(gr->gr_name);
    return QString::number(gid);
}

} // namespace

QByteArray LinkSays(int at, const QByteArray &name)
{
    // A link says less than PATH_MAX bytes; a buffer it fills is a name cut short.
    QByteArray says(PATH_MAX, '\0');
    const ssize_t n = ::readlinkat(at, name.constData(), says.data(), size_t(says.size()));
    return n > 0 && n < says.size() ? says.first(n) : QByteArray();
}

QString DoubtedLink::why() const
{
    if (by == By::Owner)
        return QStringLiteral(", made by another user (%1).").arg(userName(owner));
    const QString in = folder == above(link) ? QStringLiteral("in") : QStringLiteral("under");
    const QString where = QStringLiteral(" %1 '%2', ").arg(in, folder);
    switch (by) {
    case By::FolderOwner:
        return where + QStringLiteral("a folder of another user's (%1), who may have put it there.").arg(userName(id));
    case By::FolderGroup:
        return where
            + QStringLiteral("a folder the members of the group '%1' may change: any of them may have put it there.")
                  .arg(groupName(id));
    case By::Anyone:
    case By::Owner:
        break;
    }
    return where + QStringLiteral("a folder any user may change: anyone may have put it there.");
}

std::optional<DoubtedLink> DoubtedLink::of(int folder, const QString &path, const QString &name,
                                           const QString &leadsTo, uid_t owner)
{
    DoubtedLink doubted;
    doubted.link = joined(path, name);
    doubted.leadsTo = leadsTo;
    doubted.owner = owner;
    if (!trusted(owner)) {
        doubted.id = owner;
        return doubted;
    }
    // Whoever may rename a name in a folder may have moved the link there,
    // or the folder it stands in, or one above that: each folder up to the
    // root is looked at, climbed as the system climbs it. Without the sticky
    // bit a folder's group, or anyone, may rename whatever it holds; with it
    // only the owners of the name and of the folder may. The person's own
    // private group is no one else.
    int fd = ::fcntl(folder, F_DUPFD_CLOEXEC, 0);
    QString at = path;
    while (fd >= 0) {
        struct stat st {};
        if (::fstat(fd, &st) != 0)
            break;
        const bool sticky = (st.st_mode & S_ISVTX) != 0;
        if (!trusted(st.st_uid)) {
            doubted.by = By::FolderOwner;
            doubted.id = st.st_uid;
        } else if (!sticky && (st.st_mode & S_IWOTH)) {
            doubted.by = By::Anyone;
        } else if (!sticky && (st.st_mode & S_IWGRP) && !personsOwnGroup(st.st_gid)) {
            doubted.by = By::FolderGroup;
            doubted.id = st.st_gid;
        } else {
            const int up = ::openat(fd, "..", O_PATH | O_DIRECTORY | O_CLOEXEC);
            struct stat there {};
            const bool root = up < 0 || ::fstat(up, &there) != 0
                || (there.st_dev == st.st_dev && there.st_ino == st.st_ino);
            ::close(fd);
            fd = up;
            if (root)
                break;
            at = above(at);
            continue;
        }
        ::close(fd);
        doubted.folder = at;
        return doubted;
    }
    if (fd >= 0)
        ::close(fd);
    return std::nullopt;
}

FolderWalk::FolderWalk(Links links)
    : m_links(links)
{
}

FolderWalk::FolderWalk(Links links, const HeldFolder &folder, int linksSoFar)
    : links(linksSoFar)
    , m_links(links)
    , m_fd(::fcntl(folder.fd(), F_DUPFD_CLOEXEC, 0))
    , m_at(folder.path())
{
    if (m_fd < 0)
        fail(errno);
}

FolderWalk::~FolderWalk()
{
    if (m_fd >= 0)
        ::close(m_fd);
}

void FolderWalk::fail(int errnum)
{
    err = errnum;
    error = QString::fromLocal8Bit(std::strerror(errnum));
}

void FolderWalk::moveTo(int next, const QString &where)
{
    if (m_fd >= 0)
        ::close(m_fd);
    m_fd = next;
    m_at = where;
}

int FolderWalk::take()
{
    return std::exchange(m_fd, -1);
}

HeldFolder FolderWalk::hold()
{
    return HeldFolder(take(), m_at);
}

void FolderWalk::walk(const QString &path)
{
    if (!error.isEmpty())
        return;
    if (path.startsWith(QLatin1Char('/')) && missing.isEmpty()) {
        const int root = ::open("/", O_PATH | O_DIRECTORY | O_CLOEXEC);
        if (root < 0) {
            fail(errno);
            return;
        }
        moveTo(root, QStringLiteral("/"));
    }
    for (const QString &part : path.split(QLatin1Char('/'), Qt::SkipEmptyParts)) {
        if (!error.isEmpty())
            return;
        if (part == QLatin1String("."))
            continue;
        // Past a folder that is not there, the rest of the way is not there either.
        if (!missing.isEmpty()) {
            missing.append(part);
            continue;
        }
        if (part == QLatin1String("..")) {
            if (m_links == Links::Refuse) {
                fail(EINVAL);
                return;
            }
            const int up = ::openat(m_fd, "..", O_PATH | O_DIRECTORY | O_CLOEXEC);
            if (up < 0) {
                fail(errno);
                return;
            }
            moveTo(up, above(m_at));
            continue;
        }
        const QByteArray name = QFile::encodeName(part);
        const int next = ::openat(m_fd, name.constData(), O_PATH | O_NOFOLLOW | O_CLOEXEC);
        if (next < 0) {
            if (errno == ENOENT)
                missing.append(part);
            else
                fail(errno);
            continue;
        }
        struct stat st {};
        if (::fstat(next, &st) != 0) {
            fail(errno);
            ::close(next);
            return;
        }
        if (S_ISDIR(st.st_mode)) {
            moveTo(next, joined(m_at, part));
            continue;
        }
        if (!S_ISLNK(st.st_mode)) {
            ::close(next);
            fail(ENOTDIR);
            return;
        }
        const QString says = QFile::decodeName(LinkSays(next));
        ::close(next);
        if (m_links == Links::Refuse) {
            link = joined(m_at, part);
            leadsTo = says;
            fail(ELOOP);
            return;
        }
        if (++links > MostLinks || says.isEmpty()) {
            fail(says.isEmpty() ? ENOENT : ELOOP);
            return;
        }
        if (const std::optional<DoubtedLink> doubted = DoubtedLink::of(m_fd, m_at, part, says, st.st_uid))
            met.append(*doubted);
        // Where it leads, from the folder it stands in, walked the same way.
        walk(says);
    }
}

std::optional<QList<QByteArray>> NamesInFolder(int folder)
{
    // A descriptor of its own to read with: the folder's own stays as it is.
    const int listing = ::openat(folder, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (listing < 0)
        return std::nullopt;
    DIR *dir = ::fdopendir(listing);
    if (!dir) {
        const int err = errno;
        ::close(listing);
        errno = err;
        return std::nullopt;
    }
    QList<QByteArray> names;
    int err = 0;
    for (;;) {
        // readdir tells its end from a failure only by errno.
        errno = 0;
        const dirent *entry = ::readdir(dir);
        if (!entry) {
            err = errno;
            break;
        }
        const QByteArray name(entry->d_name);
        if (name != "." && name != "..")
            names.append(name);
    }
    ::closedir(dir);
    if (err != 0) {
        errno = err;
        return std::nullopt;
    }
    return names;
}

int OpenFolderWithoutLinks(const QByteArray &folder, QByteArray *link, QByteArray *leadsTo)
{
    if (!folder.startsWith('/')) {
        errno = EINVAL;
        return -1;
    }
    FolderWalk w(FolderWalk::Links::Refuse);
    w.walk(QFile::decodeName(folder));
    if (!w.error.isEmpty()) {
        if (w.err == ELOOP && !w.link.isEmpty()) {
            if (link)
                *link = QFile::encodeName(w.link);
            if (leadsTo)
                *leadsTo = QFile::encodeName(w.leadsTo);
        }
        errno = w.err;
        return -1;
    }
    if (!w.missing.isEmpty()) {
        errno = ENOENT;
        return -1;
    }
    return w.take();
}
