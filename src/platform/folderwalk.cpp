#include "platform/folderwalk.h"

#include <QFile>

#include <cerrno>
#include <climits>
#include <cstring>
#include <utility>

#include <fcntl.h>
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

// The account name of a user id, or the id itself when it has none.
QString userName(unsigned uid)
{
    if (const passwd *pw = ::getpwuid(uid))
        return QString::fromLocal8Bit(pw->pw_name);
    return QString::number(uid);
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
    return QStringLiteral(", made by another user (%1).").arg(userName(owner));
}

std::optional<DoubtedLink> DoubtedLink::of(int folder, const QString &path, const QString &name,
                                           const QString &leadsTo, uid_t owner)
{
    if (trusted(owner))
        return std::nullopt;
    return DoubtedLink{joined(path, name), leadsTo, unsigned(owner)};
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
