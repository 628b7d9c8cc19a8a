#include "platform/atomicfile.h"

#include "platform/programfolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QtDebug>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstring>
#include <utility>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/xattr.h>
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

QByteArray randomLetters(int count)
{
    static const char letters[] = "abcdefghijklmnopqrstuvwxyz0123456789";
    QByteArray name;
    for (int i = 0; i < count; ++i)
        name += letters[QRandomGenerator::global()->bounded(int(sizeof letters - 1))];
    return name;
}

// A name of a few bytes, whatever the target's length: a name that already
// uses every byte the system allows would pass the limit with anything added.
QByteArray temporaryName(const QByteArray &folder)
{
    return folder + "/.tarnel-" + randomLetters(10);
}

long nameLimit(const QByteArray &folder)
{
    const long limit = pathconf(folder.constData(), _PC_NAME_MAX);
    return limit > 0 ? limit : NAME_MAX;
}

// Every byte of bytes to fd (at offset, or where fd stands when offset is
// -1); 0, or the errno of the write that failed.
int writeAll(int fd, const char *bytes, qint64 size, qint64 offset = -1)
{
    for (qint64 done = 0; done < size;) {
        const ssize_t n = offset < 0 ? ::write(fd, bytes + done, size_t(size - done))
                                     : ::pwrite(fd, bytes + done, size_t(size - done), off_t(offset + done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return n < 0 ? errno : ENOSPC;
        done += n;
    }
    return 0;
}

// Copies the first size bytes of from (all of it when size is -1) to the
// same places in to; the number copied, or -errno.
qint64 copyContents(int from, int to, qint64 size)
{
    std::vector<char> buffer(size_t(1) << 20);
    qint64 at = 0;
    while (size < 0 || at < size) {
        const size_t want = size < 0 ? buffer.size() : size_t(qMin<qint64>(qint64(buffer.size()), size - at));
        const ssize_t n = ::pread(from, buffer.data(), want, off_t(at));
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return -errno;
        if (n == 0)
            break;
        if (const int err = writeAll(to, buffer.data(), n, at))
            return -err;
        at += n;
    }
    return at;
}

// The extended attribute names of the file at path (of fd, when one is
// given): none when it has none or its file system keeps none; false when
// they cannot be read.
bool attributeNames(const QByteArray &path, int fd, std::vector<QByteArray> &names)
{
    names.clear();
    for (int attempt = 0; attempt < 4; ++attempt) {
        const ssize_t size = fd >= 0 ? ::flistxattr(fd, nullptr, 0) : ::listxattr(path.constData(), nullptr, 0);
        if (size < 0)
            return errno == ENOTSUP;
        QByteArray list(size, '\0');
        const ssize_t got = fd >= 0 ? ::flistxattr(fd, list.data(), size_t(size))
                                    : ::listxattr(path.constData(), list.data(), size_t(size));
        if (got < 0 && errno == ERANGE)
            continue;  // grew meanwhile
        if (got < 0)
            return false;
        for (const QByteArray &name : list.first(got).split('\0'))
            if (!name.isEmpty())
                names.push_back(name);
        return true;
    }
    return false;
}

// Gives the new file fd the extended attributes of the file at path (its
// access list among them) and no other; false when it cannot have them all.
bool carryAttributes(const QByteArray &path, int fd)
{
    std::vector<QByteArray> names, made;
    if (!attributeNames(path, -1, names) || !attributeNames(QByteArray(), fd, made))
        return false;
    for (const QByteArray &name : made) {
        // What the folder gave the new file (an inherited access list) and
        // the old one lacks goes.
        if (std::find(names.begin(), names.end(), name) == names.end() && ::fremovexattr(fd, name.constData()) != 0)
            return false;
    }
    for (const QByteArray &name : names) {
        const ssize_t size = ::getxattr(path.constData(), name.constData(), nullptr, 0);
        if (size < 0)
            return false;
        QByteArray value(size, '\0');
        const ssize_t got = ::getxattr(path.constData(), name.constData(), value.data(), size_t(size));
        if (got != size || ::fsetxattr(fd, name.constData(), value.constData(), size_t(size), 0) != 0)
            return false;
    }
    return true;
}

// Where the old contents of a file written in place are kept meanwhile.
QString backupFolder()
{
    return ProgramFolder::resolve(QStringLiteral("Temp")) + QStringLiteral("/Backup");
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
    if (exists && ::faccessat(AT_FDCWD, m_target.constData(), W_OK, AT_EACCESS) != 0) {
        fail(errno, QStringLiteral("The file could not be created."));
        return false;
    }
    // A file of several names is one file: every name sees the new text only
    // when it is written in place.
    if (exists && old.st_nlink > 1)
        return startInPlace();
    switch (startReplacement(folderName, exists ? &old : nullptr)) {
    case Start::Started:
        return true;
    case Start::Failed:
        return false;
    case Start::Refused:
        break;
    }
    return startInPlace();
}

AtomicFile::Start AtomicFile::startReplacement(const QByteArray &folder, const struct stat *old)
{
    // The new file is private until it has the old one's permissions.
    int err = 0;
    for (int attempt = 0; attempt < 100 && m_fd < 0; ++attempt) {
        m_temp = temporaryName(folder);
        m_fd = ::open(m_temp.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, old ? 0600 : 0666);
        err = errno;
        if (m_fd < 0 && err != EEXIST)
            break;
    }
    if (m_fd < 0) {
        m_temp.clear();
        // A folder that takes no new file may still hold a file the person
        // may write: that one is written in place.
        if (old && (err == EACCES || err == EPERM))
            return Start::Refused;
        fail(err, QStringLiteral("The file could not be created."));
        return Start::Failed;
    }
    m_road = Road::Replace;
    if (!old)
        return Start::Started;
    // Owner and group first: a change of owner may clear the mode's special
    // bits, which the mode then sets again. A file of someone else's, or of
    // a group the writer cannot give, keeps them only written in place.
    struct stat made {};
    const bool owned = ::fstat(m_fd, &made) == 0
        && ((made.st_uid == old->st_uid && made.st_gid == old->st_gid)
            || ::fchown(m_fd, old->st_uid, old->st_gid) == 0);
    if (!owned || !carryAttributes(m_target, m_fd)) {
        cancel();
        return Start::Refused;
    }
    // A page the person marked read-only for everyone stays so, also when
    // the administrator saves it.
    if (::fchmod(m_fd, old->st_mode & 07777) != 0) {
        fail(errno, QStringLiteral("The file could not be created."));
        cancel();
        return Start::Failed;
    }
    return Start::Started;
}

bool AtomicFile::startInPlace()
{
    m_fd = ::open(m_target.constData(), O_RDWR | O_CLOEXEC);
    if (m_fd < 0) {
        fail(errno, QStringLiteral("The file could not be opened."));
        return false;
    }
    // The old contents are copied aside, and on the disk, before a byte of
    // the file changes: a failed write, or the program's end half way,
    // leaves them there.
    const QString folder = backupFolder();
    auto refuse = [this, &folder](int err) {
        const QString cause = err ? QString::fromLocal8Bit(std::strerror(err))
                                  : QStringLiteral("the folder could not be made");
        m_failed = true;
        m_error = QStringLiteral("A copy of the file's old contents could not be kept in '%1' before writing over "
                                 "them: %2")
                      .arg(folder, cause);
        dropBackup();
        ::close(std::exchange(m_fd, -1));
        return false;
    };
    if (!QDir().mkpath(folder))
        return refuse(0);
    // Named after the file, so that a copy left behind is found.
    const QByteArray name = QFile::encodeName(QFileInfo(QFile::decodeName(m_target)).fileName().left(60));
    int err = 0;
    for (int attempt = 0; attempt < 100 && m_backupFd < 0; ++attempt) {
        m_backup = QFile::encodeName(folder) + '/' + randomLetters(8) + '-' + name;
        m_backupFd = ::open(m_backup.constData(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        err = errno;
        if (m_backupFd < 0 && err != EEXIST)
            break;
    }
    if (m_backupFd < 0) {
        m_backup.clear();
        return refuse(err);
    }
    const qint64 copied = copyContents(m_fd, m_backupFd, -1);
    if (copied < 0)
        return refuse(int(-copied));
    if (::fsync(m_backupFd) != 0 && errno != EINVAL)
        return refuse(errno);
    m_oldSize = copied;
    m_written = 0;
    m_touched = false;
    m_road = Road::InPlace;
    return true;
}

bool AtomicFile::write(QByteArrayView bytes)
{
    if (m_fd < 0 || m_failed)
        return false;
    // Straight to the system: a failing write (a full disk, a size limit) is
    // seen here and never only at the end.
    m_touched = true;
    if (const int err = writeAll(m_fd, bytes.data(), bytes.size())) {
        fail(err, QStringLiteral("The file could not be written."));
        // Written over in place, the old contents go back at once, so that
        // error() tells the whole of it to whoever reads it next.
        if (m_road == Road::InPlace)
            putBack();
        return false;
    }
    m_written += bytes.size();
    return true;
}

bool AtomicFile::commit()
{
    if (m_fd < 0 || m_failed) {
        cancel();
        return false;
    }
    if (m_road == Road::InPlace) {
        // The new contents end where they end, and are on the disk before
        // the copy of the old ones goes.
        int err = 0;
        if (::ftruncate(m_fd, off_t(m_written)) != 0 || (::fsync(m_fd) != 0 && errno != EINVAL))
            err = errno;
        if (err) {
            fail(err, QString());
            cancel();
            return false;
        }
        ::close(std::exchange(m_fd, -1));
        dropBackup();
        m_road = Road::None;
        return true;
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
    m_road = Road::None;
    return true;
}

bool AtomicFile::cancel()
{
    if (m_road == Road::InPlace) {
        const bool back = !m_touched || putBack();
        if (m_fd >= 0)
            ::close(std::exchange(m_fd, -1));
        dropBackup();
        m_road = Road::None;
        return back;
    }
    if (m_fd >= 0)
        ::close(std::exchange(m_fd, -1));
    if (!m_temp.isEmpty())
        ::unlink(std::exchange(m_temp, QByteArray()).constData());
    m_road = Road::None;
    return true;
}

bool AtomicFile::putBack()
{
    m_touched = false;
    int err = 0;
    const qint64 copied = copyContents(m_backupFd, m_fd, m_oldSize);
    if (copied < 0)
        err = int(-copied);
    else if (copied != m_oldSize)
        err = EIO;
    else if (::ftruncate(m_fd, off_t(m_oldSize)) != 0 || (::fsync(m_fd) != 0 && errno != EINVAL))
        err = errno;
    if (!err)
        return true;
    // The file is neither what it was nor what it was to be: the copy is
    // all that holds the old contents, and the person must learn where.
    const QString path = QFile::decodeName(m_backup);
    const QString lost = QStringLiteral("Its old contents could not be put back (%1): they are kept in '%2'.")
                             .arg(QString::fromLocal8Bit(std::strerror(err)), path);
    m_failed = true;
    m_error = m_error.isEmpty() ? lost : m_error + QStringLiteral("\n\n") + lost;
    qWarning().noquote() << QFile::decodeName(m_target) + QStringLiteral(": ") + lost;
    ::close(std::exchange(m_backupFd, -1));
    m_backup.clear();
    return false;
}

void AtomicFile::dropBackup()
{
    if (m_backupFd >= 0)
        ::close(std::exchange(m_backupFd, -1));
    if (!m_backup.isEmpty())
        ::unlink(std::exchange(m_backup, QByteArray()).constData());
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
