#include "platform/atomicfile.h"

#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <cerrno>
#include <climits>
#include <cstring>
#include <utility>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The file a path stands for: a link is followed to the file it names, so
// the link stays a link and its target gets the new text.
QString followLinks(const QString &path)
{
    QFileInfo info(path);
    for (int depth = 0; depth < 128 && info.isSymLink(); ++depth)
        info.setFile(info.symLinkTarget());
    return info.isSymLink() ? path : info.filePath();
}

// A name of a few bytes, whatever the target's length: a name that already
// uses every byte the system allows would pass the limit with anything added.
QByteArray temporaryName(const QByteArray &folder)
{
    static const char letters[] = "abcdefghijklmnopqrstuvwxyz0123456789";
    QByteArray name = folder + "/.tarnel-";
    for (int i = 0; i < 10; ++i)
        name += letters[QRandomGenerator::global()->bounded(int(sizeof letters - 1))];
    return name;
}

long nameLimit(const QByteArray &folder)
{
    const long limit = pathconf(folder.constData(), _PC_NAME_MAX);
    return limit > 0 ? limit : NAME_MAX;
}

} // namespace

AtomicFile::AtomicFile(const QString &path)
    : m_path(path)
{
}

AtomicFile::~AtomicFile()
{
    cancel();
}

void AtomicFile::fail(int err, const QString &fallback)
{
    m_failed = true;
    m_error = err ? QString::fromLocal8Bit(std::strerror(err)) : fallback;
}

bool AtomicFile::open()
{
    cancel();
    m_failed = false;
    m_error.clear();
    const QFileInfo target(followLinks(m_path));
    const QFileInfo folder(target.absolutePath());
    if (!folder.isDir()) {
        m_failed = true;
        m_error = QStringLiteral("The folder '%1' does not exist.").arg(folder.filePath());
        return false;
    }
    m_target = QFile::encodeName(target.absoluteFilePath());
    const QByteArray folderName = QFile::encodeName(folder.absoluteFilePath());
    const qsizetype nameLength = QFile::encodeName(target.fileName()).size();
    if (nameLength > nameLimit(folderName)) {
        m_failed = true;
        m_error = QStringLiteral("The name '%1' is too long: it takes %2 bytes, and this system allows at most %3 "
                                 "in a file name.")
                      .arg(target.fileName())
                      .arg(nameLength)
                      .arg(nameLimit(folderName));
        return false;
    }

    struct stat old {};
    const bool exists = ::stat(m_target.constData(), &old) == 0;
    if (exists && S_ISDIR(old.st_mode)) {
        fail(EISDIR, QString());
        return false;
    }
    // A file the person may not change is not replaced behind its back, even
    // where the folder would allow a new one in its place.
    if (exists && ::access(m_target.constData(), W_OK) != 0) {
        fail(errno, QStringLiteral("The file could not be created."));
        return false;
    }
    // The new file is private until it has the old one's permissions.
    for (int attempt = 0; attempt < 100 && m_fd < 0; ++attempt) {
        m_temp = temporaryName(folderName);
        m_fd = ::open(m_temp.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, exists ? 0600 : 0666);
        if (m_fd < 0 && errno != EEXIST)
            break;
    }
    if (m_fd < 0) {
        fail(errno, QStringLiteral("The file could not be created."));
        m_temp.clear();
        return false;
    }
    if (exists) {
        // Owner and group first: a change of owner may clear the mode's
        // special bits, which the mode then sets again.
        struct stat made {};
        if (::fstat(m_fd, &made) == 0 && (made.st_uid != old.st_uid || made.st_gid != old.st_gid)
            && ::fchown(m_fd, old.st_uid, old.st_gid) != 0) {
            // Not the administrator: the new file is the writer's own.
        }
        // A page the person marked read-only for everyone stays so, also when
        // the administrator saves it.
        if (::fchmod(m_fd, old.st_mode & 07777) != 0) {
            fail(errno, QStringLiteral("The file could not be created."));
            cancel();
            return false;
        }
    }
    return true;
}

bool AtomicFile::write(QByteArrayView bytes)
{
    if (m_fd < 0 || m_failed)
        return false;
    // Straight to the system: a failing write (a full disk, a size limit) is
    // seen here and never only at the end.
    for (qsizetype done = 0; done < bytes.size();) {
        const ssize_t n = ::write(m_fd, bytes.data() + done, size_t(bytes.size() - done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            fail(n < 0 ? errno : ENOSPC, QStringLiteral("The file could not be written."));
            return false;
        }
        done += n;
    }
    return true;
}

bool AtomicFile::commit()
{
    if (m_fd < 0 || m_failed) {
        cancel();
        return false;
    }
    // Every byte on the disk before the new file takes the old one's place.
    // A file system that cannot sync (EINVAL) has nothing more to give.
    if (::fsync(m_fd) != 0 && errno != EINVAL) {
        fail(errno, QStringLiteral("The file could not be written."));
        cancel();
        return false;
    }
    const int fd = std::exchange(m_fd, -1);
    if (::close(fd) != 0) {
        fail(errno, QStringLiteral("The file could not be written."));
        cancel();
        return false;
    }
    if (::rename(m_temp.constData(), m_target.constData()) != 0) {
        fail(errno, QStringLiteral("The new file could not take the old one's place."));
        cancel();
        return false;
    }
    m_temp.clear();
    return true;
}

void AtomicFile::cancel()
{
    if (m_fd >= 0)
        ::close(std::exchange(m_fd, -1));
    if (!m_temp.isEmpty())
        ::unlink(std::exchange(m_temp, QByteArray()).constData());
}

bool AtomicFile::writeWhole(const QString &path, QByteArrayView bytes, QString *error)
{
    AtomicFile file(path);
    if (file.open() && file.write(bytes) && file.commit())
        return true;
    if (error)
        *error = file.error();
    return false;
}
