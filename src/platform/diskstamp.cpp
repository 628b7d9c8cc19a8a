/*
 * Turns stat results into stamps that can be compared, finds out what stands at a path without
 * following links, and words the refusal when a save must not go there. DiskStamp::of and
 * ofOpenFile start from a path and a descriptor, DiskLook::in from a name in a held folder; their
 * stamps are all built by fromStat, so sameAs can compare any two. DiskLook::at opens the parent
 * folder, gives the descriptor to a HeldFolder and leaves the last name to in. The resulting kind
 * decides whether refusal returns a text, which for a link comes from LinkRefusal.
 */
#include "platform/diskstamp.h"

#include "platform/folderwalk.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstring>
#include <utility>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

DiskStamp fromStat(const struct stat &st, const QString &path, const QString &target)
{
    DiskStamp s;
    s.path = path;
    s.target = target;
    s.size = qint64(st.st_size);
    // Widened to 64 bits before multiplying, and kept as one whole number so that equality is
    // exact: 5 s and 20 ns give 5000000020.
    s.modified = qint64(st.st_mtim.tv_sec) * 1000000000 + qint64(st.st_mtim.tv_nsec);
    s.file = FileIdentity{quint64(st.st_dev), quint64(st.st_ino)};
    return s;
}

} // namespace

DiskStamp DiskStamp::of(const QString &path)
{
    DiskStamp s;
    const QFileInfo info(path);
    s.path = info.absoluteFilePath();
    struct stat st {};
    // Any failure, not only a missing file, leaves size at -1 and target empty. The path is
    // already set, so isSet() holds and the absence itself can be compared later.
    if (::stat(QFile::encodeName(s.path).constData(), &st) != 0)
        return s;
    const QString canonical = info.canonicalFilePath();
    // The canonical path comes back empty if the file vanished after the stat; the name as given
    // then stands in.
    return fromStat(st, s.path, canonical.isEmpty() ? s.path : canonical);
}

DiskStamp DiskStamp::ofOpenFile(int fd, const QString &path)
{
    DiskStamp s;
    s.path = QFileInfo(path).absoluteFilePath();
    struct stat st {};
    if (::fstat(fd, &st) != 0)
        return s;
    // The system names the file the descriptor holds, wherever a link at
    // path points by now.
    QString target = QFile::decodeName(LinkSays(AT_FDCWD, "/proc/self/fd/" + QByteArray::number(fd)));
    // The descriptor's link may name no usable path: a pipe's does not start with '/', and a
    // deleted file's has " (deleted)" added. So the name counts only if it leads to the same
    // device and inode; otherwise the path is resolved afresh.
    struct stat there {};
    if (!target.startsWith(QLatin1Char('/')) || ::stat(QFile::encodeName(target).constData(), &there) != 0
        || there.st_dev != st.st_dev || there.st_ino != st.st_ino)
        target = QFileInfo(path).canonicalFilePath();
    return fromStat(st, s.path, target.isEmpty() ? s.path : target);
}

bool DiskStamp::isFor(const QString &other) const
{
    // Compares names, not files: a relative name is made absolute first, but links are not
    // resolved, so a second name for the same file does not match.
    return isSet() && !other.isEmpty() && QFileInfo(other).absoluteFilePath() == path;
}

bool DiskStamp::changedOnDisk(const QString &other) const
{
    if (!isFor(other))
        return false;
    // A file now gone has size -1 and so differs from a stamp of an existing one; a stamp taken of
    // a missing file stays equal until something appears there.
    return !sameAs(of(other));
}

bool DiskStamp::sameAs(const DiskStamp &other) const
{
    // Path and target are left out, so the same file reached by another name still counts as the
    // same.
    return other.size == size && other.modified == modified && other.file == file;
}

struct HeldFolder::Hold
{
    int fd = -1;
    QString path;
    ~Hold()
    {
        // The default -1 must not reach close.
        if (fd >= 0)
            ::close(fd);
    }
};

HeldFolder::HeldFolder(int fd, const QString &path)
{
    auto hold = std::make_shared<Hold>();
    hold->fd = fd;
    hold->path = path;
    m_hold = std::move(hold);
}

int HeldFolder::fd() const
{
    // With no folder held this is -1, on which fstatat fails, so DiskLook::in reports Unreachable
    // for a non-empty name.
    return m_hold ? m_hold->fd : -1;
}

QString HeldFolder::path() const
{
    return m_hold ? m_hold->path : QString();
}

WrittenThing WrittenThing::thePage()
{
    return WrittenThing{QStringLiteral("the page"),
                        QStringLiteral("use Save As to save the page under a name you choose"),
                        QStringLiteral("save again to be asked about it"), true};
}

WrittenThing WrittenThing::by(const QString &what, const QString &command, const QString &pick)
{
    // With "Save Copy As a RTF File" and the default pick, otherName reads "use Save Copy As a RTF
    // File again and pick another name". The false selects the wording for things other than the
    // page in LinkRefusal.
    return WrittenThing{what, QStringLiteral("use %1 again and %2").arg(command, pick),
                        QStringLiteral("use %1 again to be asked about it").arg(command), false};
}

QString SentenceStart(const QString &text)
{
    return text.isEmpty() ? text : text.at(0).toUpper() + text.mid(1);
}

DiskLook DiskLook::at(const QString &target)
{
    DiskLook look;
    const QFileInfo info(target);
    QByteArray link, leadsTo;
    const int folder = OpenFolderWithoutLinks(QFile::encodeName(info.absolutePath()), &link, &leadsTo);
    if (folder < 0) {
        // Copied before the string conversions below, which may change errno.
        const int err = errno;
        if (err == ELOOP && !link.isEmpty()) {
            look.kind = Kind::Link;
            look.link = QFile::decodeName(link);
            look.leadsTo = QFile::decodeName(leadsTo);
        } else if (err == ENOENT) {
            look.kind = Kind::Missing;
        } else {
            look.kind = Kind::Unreachable;
            look.error = QString::fromLocal8Bit(std::strerror(err));
        }
        return look;
    }
    // The HeldFolder takes over the descriptor, and the returned look keeps it open through its
    // folder member.
    return in(HeldFolder(folder, info.absolutePath()), info.fileName());
}

DiskLook DiskLook::in(const HeldFolder &folder, const QString &name)
{
    DiskLook look;
    look.folder = folder;
    // The root already ends in a slash: "/" and "a" give "/a", not "//a", while "/tmp" and "a"
    // give "/tmp/a".
    const QString path = (folder.path() == QLatin1String("/") ? QString() : folder.path()) + QLatin1Char('/') + name;
    const QByteArray encoded = QFile::encodeName(name);
    struct stat st {};
    if (name.isEmpty()) {
        // A path that ends in its folder names the folder.
        look.kind = Kind::Other;
    } else if (::fstatat(folder.fd(), encoded.constData(), &st, AT_SYMLINK_NOFOLLOW) != 0) {
        const int err = errno;
        look.kind = err == ENOENT ? Kind::Missing : Kind::Unreachable;
        if (err != ENOENT)
            look.error = QString::fromLocal8Bit(std::strerror(err));
    } else if (S_ISLNK(st.st_mode)) {
        look.kind = Kind::Link;
        look.link = path;
        look.leadsTo = QFile::decodeName(LinkSays(folder.fd(), encoded));
    } else if (!S_ISREG(st.st_mode)) {
        look.kind = Kind::Other;
    } else {
        look.kind = Kind::File;
        // The name itself was examined and is no link, so path serves as target too.
        look.now = fromStat(st, path, path);
    }
    return look;
}

QString DiskLook::refusal(const QString &page) const
{
    if (kind == Kind::Link)
        return LinkRefusal(link, leadsTo, page);
    if (kind == Kind::Other)
        return QStringLiteral("'%1' is no longer a file: something else has been put at its name. Nothing was "
                              "written; use Save As to save the page under a name you choose.")
            .arg(page);
    // Empty does not mean that a write can go ahead: Unreachable ends here as well, with its
    // reason in error.
    return QString();
}

QString LinkRefusal(const QString &link, const QString &leadsTo, const QString &page, bool newName,
                    const WrittenThing &thing)
{
    if (!thing.page) {
        // Something else than the page: it was only ever given its name.
        const QString where = link == page
            ? QStringLiteral("'%1' is now a link to '%2'. It was not a link when %3 was given that name")
                  .arg(link, leadsTo, thing.what)
            : QStringLiteral("The folder '%1' is now a link to '%2'. It was not a link when %4 was given the name '%3'")
                  .arg(link, leadsTo, page, thing.what);
        const QString rule = newName
            ? QStringLiteral(", and Tarnel makes a new file only where nothing stands at its name, never through a "
                             "link that was not there then")
            : QStringLiteral(", and Tarnel writes only the file that stood there then, never through a link that "
                             "was not there then");
        return where + rule + QStringLiteral(": nothing was written. ") + SentenceStart(thing.otherName)
            + QLatin1Char('.');
    }
    // A page not yet written was only given its name: that moment is the one
    // the link was not there at.
    const QString when = newName ? QStringLiteral("when the page was given that name")
                                 : QStringLiteral("when Tarnel opened or last saved it");
    // Arguments go by number, not by place: %4 stands before %3 in the folder's sentence. Passing
    // them in a single arg call also keeps a "%2" inside a file name from being replaced.
    const QString where = link == page
        ? QStringLiteral("'%1' is now a link to '%2'. It was not a link %3").arg(link, leadsTo, when)
        : QStringLiteral("The folder '%1' is now a link to '%2'. It was not a link %4 '%3'")
              .arg(link, leadsTo, page,
                   newName ? QStringLiteral("when the page was given the name")
                           : QStringLiteral("when Tarnel opened or last saved"));
    const QString rule = newName
        ? QStringLiteral(", and Tarnel makes a new page only where nothing stands at its name, never through a link "
                         "that was not there then")
        : QStringLiteral(", and Tarnel writes only the file it opened, never through a link that was not there then");
    // The three pieces form one sentence, so where and rule carry no full stop; otherName begins
    // in lower case and gets its capital here.
    return where + rule + QStringLiteral(": nothing was written. ") + SentenceStart(thing.otherName)
        + QLatin1Char('.');
}
