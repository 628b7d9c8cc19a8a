#include "platform/atomicfile.h"

#include "platform/folderwalk.h"
#include "platform/interruptedsaves.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QtDebug>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>
#include <utility>
#include <vector>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

namespace {

std::function<void(AtomicFile::Moment)> &testHook()
{
    static std::function<void(AtomicFile::Moment)> hook;
    return hook;
}

void reach(AtomicFile::Moment moment)
{
    if (testHook())
        testHook()(moment);
}

// The file a path stands for: a link is followed to the file it names, so
// the link stays a link and its target gets the new text.
QString followLinks(const QString &path)
{
    QString at = QFileInfo(path).absoluteFilePath();
    for (int depth = 0;; ++depth) {
        const QString says = QFile::decodeName(LinkSays(AT_FDCWD, QFile::encodeName(at)));
        if (says.isEmpty())
            return at;
        // A chain that long goes round in a circle: the name is left as it is.
        if (depth == 128)
            return path;
        // A relative link leads on from the folder it stands in.
        at = QDir::cleanPath(says.startsWith(QLatin1Char('/')) ? says
                                                               : QFileInfo(at).absolutePath() + QLatin1Char('/') + says);
    }
}

QByteArray randomLetters(int count)
{
    static const char letters[] = "abcdefghijklmnopqrstuvwxyz0123456789";
    QByteArray name;
    for (int i = 0; i < count; ++i)
        name += letters[QRandomGenerator::global()->bounded(int(sizeof letters - 1))];
    return name;
}

// The start of the names of a file's new files: a mark of the file's name,
// so that what a killed save left is told from another file's, in a few
// bytes whatever the name's length (a name that already uses every byte the
// system allows would pass the limit with anything added).
QByteArray temporaryPrefix(const QByteArray &name)
{
    return ".tarnel-" + QCryptographicHash::hash(name, QCryptographicHash::Sha256).toHex().left(16) + '-';
}

constexpr int RandomPart = 10;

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

// Gives the file from (in fromFolder) the name to (in toFolder) only while
// nothing stands there, a link at it not followed, and takes the name from
// away: 0, or the errno (EEXIST: the name is taken).
int placeAsNew(int fromFolder, const QByteArray &from, int toFolder, const QByteArray &to)
{
    if (::renameat2(fromFolder, from.constData(), toFolder, to.constData(), RENAME_NOREPLACE) == 0)
        return 0;
    if (errno != EINVAL && errno != ENOSYS && errno != ENOTSUP)
        return errno;
    // A file system whose rename cannot refuse a taken name: a second name
    // is refused there as surely, and the first goes once the second is made.
    if (::linkat(fromFolder, from.constData(), toFolder, to.constData(), 0) == 0) {
        ::unlinkat(fromFolder, from.constData(), 0);
        return 0;
    }
    if (errno != EPERM && errno != ENOTSUP)
        return errno;
    // Nor a second name: the name is looked at right before it is taken.
    struct stat st {};
    if (::fstatat(toFolder, to.constData(), &st, AT_SYMLINK_NOFOLLOW) == 0)
        return EEXIST;
    if (errno != ENOENT)
        return errno;
    return ::renameat(fromFolder, from.constData(), toFolder, to.constData()) == 0 ? 0 : errno;
}

// Starts the record of a write in place (see InterruptedSaves), locked for
// as long as the save goes on, so another run of the program starting
// meanwhile never takes it for one that ended. It is written and locked
// under a name of its own first and takes the record's name only then:
// whoever finds it finds it whole and held. -1 with errno (EEXIST: the name
// is taken, or another start took the unfinished one for a leftover).
int beginRecord(const QByteArray &record, const QByteArray &page, const QByteArray &copy, FileIdentity file,
                qint64 size)
{
    const QByteArray making = record.chopped(int(sizeof ".record") - 1) + ".new-record";
    const int fd = ::open(making.constData(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0)
        return -1;
    auto drop = [&](int err) {
        ::unlink(making.constData());
        ::close(fd);
        errno = err;
        return -1;
    };
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0)
        return drop(EEXIST);
    const QByteArray text = InterruptedSaves::recordText(page, copy, file, size);
    if (const int err = writeAll(fd, text.constData(), text.size()))
        return drop(err);
    reach(AtomicFile::Moment::Recording);
    if (const int err = placeAsNew(AT_FDCWD, making, AT_FDCWD, record))
        return drop(err == ENOENT ? EEXIST : err);
    return fd;
}

// Marks the record: the copy is whole and on disk, and from now on the file
// changes. The mark, and the names of the record and the copy, are on disk
// when it returns true; false with errno.
bool markWriting(int record, const QByteArray &folder)
{
    const QByteArray mark = InterruptedSaves::writingMark();
    if (const int err = writeAll(record, mark.constData(), mark.size())) {
        errno = err;
        return false;
    }
    if (::fsync(record) != 0 && errno != EINVAL)
        return false;
    const int names = ::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (names < 0)
        return false;
    const bool synced = ::fsync(names) == 0 || errno == EINVAL;
    const int err = errno;
    ::close(names);
    errno = err;
    return synced;
}

FileIdentity identityOf(const struct stat &st)
{
    return FileIdentity{quint64(st.st_dev), quint64(st.st_ino)};
}

// What stands at name in folder now, no link followed: nothing (nullopt,
// *missing true), or its identity; *kind its type, *found (when given) all
// the system says of it.
std::optional<FileIdentity> lookAt(int folder, const QByteArray &name, mode_t *kind, bool *missing,
                                   struct stat *found = nullptr)
{
    struct stat own {};
    struct stat &st = found ? *found : own;
    *missing = false;
    *kind = 0;
    if (::fstatat(folder, name.constData(), &st, AT_SYMLINK_NOFOLLOW) != 0) {
        *missing = errno == ENOENT;
        return std::nullopt;
    }
    *kind = st.st_mode & S_IFMT;
    return identityOf(st);
}

// The stamp of the file fd holds, named path.
DiskStamp stampOf(int fd, const QByteArray &path)
{
    return DiskStamp::ofOpenFile(fd, QFile::decodeName(path));
}

} // namespace

Expected Expected::file(FileIdentity file)
{
    Expected e;
    e.m_file = file;
    return e;
}

Expected Expected::asRead(const DiskStamp &stamp)
{
    Expected e = file(stamp.file);
    e.m_stamp = stamp;
    return e;
}

Expected Expected::newFile()
{
    return Expected();
}

Expected Expected::found(std::optional<FileIdentity> file)
{
    return file ? Expected::file(*file) : newFile();
}

Expected Expected::ownFolder()
{
    Expected e;
    e.m_followsLinks = true;
    return e;
}

Expected Expected::inFolder(const HeldFolder &folder) const
{
    Expected e = *this;
    e.m_folder = folder;
    return e;
}

Expected Expected::naming(const WrittenThing &thing) const
{
    Expected e = *this;
    e.m_thing = thing;
    return e;
}

AtomicFile::AtomicFile(const QString &path, const Expected &expected)
    : m_path(path)
    , m_expecting(!expected.followsLinks())
    , m_held(expected.folder())
    , m_thing(expected.thing())
    , m_expected(expected.file())
    , m_asRead(expected.stamp())
{
}

AtomicFile::~AtomicFile()
{
    cancel();
}

void AtomicFile::setTestHook(std::function<void(Moment)> hook)
{
    testHook() = std::move(hook);
}

bool AtomicFile::asRead(const struct stat &st) const
{
    if (!m_asRead)
        return true;
    const qint64 modified = qint64(st.st_mtim.tv_sec) * 1000000000 + qint64(st.st_mtim.tv_nsec);
    return qint64(st.st_size) == m_asRead->size && modified == m_asRead->modified;
}

void AtomicFile::fail(int err, const QString &fallback)
{
    m_failed = true;
    m_error = err ? QString::fromLocal8Bit(std::strerror(err)) : fallback;
}

bool AtomicFile::newFileExpected() const
{
    return m_expecting && !m_expected;
}

void AtomicFile::refuseChanged()
{
    m_failed = true;
    // A link put at the name meanwhile is named, with where it leads.
    const QByteArray says = m_folder < 0 ? QByteArray() : LinkSays(m_folder, m_name);
    const QString page = QFile::decodeName(m_target);
    if (!says.isEmpty()) {
        m_refusal = Refusal::Link;
        m_error = LinkRefusal(page, QFile::decodeName(says), page, newFileExpected(), m_thing);
        return;
    }
    m_refusal = Refusal::Changed;
    const QString tail = SentenceStart(m_thing.again) + QLatin1Char('.');
    if (newFileExpected())
        m_error = QStringLiteral("Another program has put something at '%1' since %2 was given that name, so nothing "
                                 "was written. %3")
                      .arg(page, m_thing.what, tail);
    else if (m_thing.page)
        m_error = QStringLiteral("'%1' was changed or replaced by another program while Tarnel was saving it, so "
                                 "nothing was written. %2")
                      .arg(page, tail);
    else
        m_error = QStringLiteral("'%1' was changed or replaced by another program while Tarnel was writing %2, so "
                                 "nothing was written. %3")
                      .arg(page, m_thing.what, tail);
}

void AtomicFile::closeFolder()
{
    if (m_folder >= 0)
        ::close(std::exchange(m_folder, -1));
}

bool AtomicFile::open()
{
    cancel();
    m_failed = false;
    m_error.clear();
    m_refusal = Refusal::None;
    m_stamp = DiskStamp();
    closeFolder();
    reach(Moment::Opening);
    // Expecting one file, the path is taken as it stands; else a link is
    // followed to the file it names.
    const QFileInfo target(m_expecting ? QDir::cleanPath(QFileInfo(m_path).absoluteFilePath()) : followLinks(m_path));
    const QFileInfo folder(target.absolutePath());
    m_target = QFile::encodeName(target.absoluteFilePath());
    m_name = QFile::encodeName(target.fileName());
    const QByteArray folderName = QFile::encodeName(folder.absoluteFilePath());
    if (m_expecting && m_held.isSet()) {
        // The folder judged when the name was given, not reached again: a
        // link or another folder put at its path since changes nothing.
        if (folder.absoluteFilePath() != m_held.path()) {
            m_failed = true;
            m_error = QStringLiteral("The folder '%1' does not exist.").arg(folder.filePath());
            return false;
        }
        m_folder = ::fcntl(m_held.fd(), F_DUPFD_CLOEXEC, 0);
        if (m_folder < 0) {
            fail(errno, QString());
            return false;
        }
    } else {
        QByteArray link, leadsTo;
        m_folder = m_expecting ? OpenFolderWithoutLinks(folderName, &link, &leadsTo)
                               : ::open(folderName.constData(), O_PATH | O_DIRECTORY | O_CLOEXEC);
        if (m_folder < 0) {
            m_failed = true;
            if (errno == ELOOP && !link.isEmpty()) {
                m_refusal = Refusal::Link;
                m_error = LinkRefusal(QFile::decodeName(link), QFile::decodeName(leadsTo),
                                      QFile::decodeName(m_target), newFileExpected(), m_thing);
            } else if (errno == ENOENT || errno == ENOTDIR) {
                m_error = QStringLiteral("The folder '%1' does not exist.").arg(folder.filePath());
            } else {
                fail(errno, QString());
            }
            return false;
        }
    }
    const long limit = [this] {
        const long l = ::fpathconf(m_folder, _PC_NAME_MAX);
        return l > 0 ? l : long(NAME_MAX);
    }();
    if (m_name.size() > limit) {
        m_failed = true;
        m_error = QStringLiteral("The name '%1' is too long: it takes %2 bytes, and this system allows at most %3 "
                                 "in a file name.")
                      .arg(target.fileName())
                      .arg(m_name.size())
                      .arg(limit);
        closeFolder();
        return false;
    }

    struct stat old {};
    bool exists = ::fstatat(m_folder, m_name.constData(), &old, AT_SYMLINK_NOFOLLOW) == 0;
    if (!exists && errno != ENOENT) {
        fail(errno, QString());
        closeFolder();
        return false;
    }
    if (exists && S_ISLNK(old.st_mode)) {
        if (m_expecting) {
            refuseChanged();
        } else {
            // Followed above: a link here came since, or leads round in a circle.
            fail(ELOOP, QString());
        }
        closeFolder();
        return false;
    }
    if (exists && S_ISDIR(old.st_mode)) {
        fail(EISDIR, QString());
        closeFolder();
        return false;
    }
    m_found = exists ? std::optional<FileIdentity>(identityOf(old)) : std::nullopt;
    if (m_expecting && (m_found != m_expected || (exists && (!S_ISREG(old.st_mode) || !asRead(old))))) {
        refuseChanged();
        closeFolder();
        return false;
    }
    // A file the person may not change is not replaced behind its back, even
    // where the folder would allow a new one in its place.
    if (exists && ::faccessat(m_folder, m_name.constData(), W_OK, AT_EACCESS) != 0) {
        fail(errno, QStringLiteral("The file could not be created."));
        closeFolder();
        return false;
    }
    removeLeftovers(exists ? old.st_uid : ::geteuid());
    reach(Moment::Checked);
    // A file of several names is one file: every name sees the new text only
    // when it is written in place.
    if (exists && old.st_nlink > 1)
        return startInPlace();
    switch (startReplacement(exists ? &old : nullptr)) {
    case Start::Started:
        return true;
    case Start::Failed:
        return false;
    case Start::Refused:
        break;
    }
    return startInPlace();
}

void AtomicFile::removeLeftovers(uid_t fileOwner) const
{
    // Only this file's, only the program's own (owned by whoever runs it, or
    // given the file's owner as a new file is), and only those no save holds:
    // a save under way keeps its new file locked.
    const QByteArray prefix = temporaryPrefix(m_name);
    const std::optional<QList<QByteArray>> listed = NamesInFolder(m_folder);
    if (!listed)
        return;
    std::vector<QByteArray> names;
    for (const QByteArray &name : *listed) {
        if (name.size() != prefix.size() + RandomPart || !name.startsWith(prefix))
            continue;
        if (std::all_of(name.begin() + prefix.size(), name.end(),
                        [](char c) { return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9'); }))
            names.push_back(name);
    }
    for (const QByteArray &name : names) {
        const int fd = ::openat(m_folder, name.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
        if (fd < 0)
            continue;
        struct stat st {};
        if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && (st.st_uid == ::geteuid() || st.st_uid == fileOwner)
            && st.st_nlink == 1
            && ::flock(fd, LOCK_EX | LOCK_NB) == 0) {
            struct stat there {};
            // Still the file looked at, not one put at its name meanwhile.
            if (::fstatat(m_folder, name.constData(), &there, AT_SYMLINK_NOFOLLOW) == 0 && there.st_dev == st.st_dev
                && there.st_ino == st.st_ino)
                ::unlinkat(m_folder, name.constData(), 0);
        }
        ::close(fd);
    }
}

AtomicFile::Start AtomicFile::startReplacement(const struct stat *old)
{
    // The new file is private until it has the old one's permissions.
    const QByteArray prefix = temporaryPrefix(m_name);
    int err = 0;
    for (int attempt = 0; attempt < 100 && m_fd < 0; ++attempt) {
        m_temp = prefix + randomLetters(RandomPart);
        m_fd = ::openat(m_folder, m_temp.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC,
                        old ? 0600 : 0666);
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
        closeFolder();
        return Start::Failed;
    }
    // Held while it is written: the next save of the file takes a new file
    // nobody holds for one a killed save left.
    (void)::flock(m_fd, LOCK_EX | LOCK_NB);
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
    // The attributes are read from the very file looked at: opened without
    // following a link, and checked to be it.
    bool carried = false;
    if (owned) {
        const int source = ::openat(m_folder, m_name.constData(), O_PATH | O_NOFOLLOW | O_CLOEXEC);
        struct stat st {};
        if (source >= 0 && ::fstat(source, &st) == 0 && identityOf(st) == identityOf(*old))
            carried = carryAttributes("/proc/self/fd/" + QByteArray::number(source), m_fd);
        if (source >= 0)
            ::close(source);
    }
    if (!carried) {
        dropTemp();
        return Start::Refused;
    }
    // A page the person marked read-only for everyone stays so, also when
    // the administrator saves it.
    if (::fchmod(m_fd, old->st_mode & 07777) != 0) {
        fail(errno, QStringLiteral("The file could not be created."));
        cancel();
        closeFolder();
        return Start::Failed;
    }
    return Start::Started;
}

bool AtomicFile::startInPlace()
{
    // Not a link (the name may have become one since it was looked at), not
    // a device or a pipe to wait on, and checked on the descriptor itself.
    m_fd = ::openat(m_folder, m_name.constData(), O_RDWR | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (m_fd < 0) {
        const int err = errno;
        if (err == ELOOP && m_expecting)
            refuseChanged();
        else
            fail(err, QStringLiteral("The file could not be opened."));
        closeFolder();
        return false;
    }
    struct stat st {};
    // Checked before anything of it is copied or written: a file another
    // program wrote into since it was read is left to that program.
    if (::fstat(m_fd, &st) != 0 || !S_ISREG(st.st_mode) || identityOf(st) != m_found || !asRead(st)) {
        ::close(std::exchange(m_fd, -1));
        if (m_expecting)
            refuseChanged();
        else
            fail(0, QStringLiteral("The file was replaced while it was being opened."));
        closeFolder();
        return false;
    }
    ::fcntl(m_fd, F_SETFL, ::fcntl(m_fd, F_GETFL) & ~O_NONBLOCK);
    // The old contents are copied aside, and on the disk, before a byte of
    // the file changes, with a record of the write beside them: a failed
    // write, or the program's end half way, leaves them there, and the next
    // start learns of them.
    const QString folder = InterruptedSaves::folder();
    auto refuse = [this, &folder](int err) {
        const QString cause = err ? QString::fromLocal8Bit(std::strerror(err))
                                  : QStringLiteral("the folder could not be made");
        m_failed = true;
        m_error = QStringLiteral("A copy of the file's old contents could not be kept in '%1' before writing over "
                                 "them: %2")
                      .arg(folder, cause);
        dropBackup();
        ::close(std::exchange(m_fd, -1));
        closeFolder();
        return false;
    };
    if (!InterruptedSaves::makeFolder())
        return refuse(0);
    // Named after the file, so that a copy left behind is found.
    const QByteArray name = QFile::encodeName(QFile::decodeName(m_name).left(60));
    int err = 0;
    for (int attempt = 0; attempt < 100 && m_backupFd < 0; ++attempt) {
        const QByteArray id = randomLetters(8);
        m_record = QFile::encodeName(folder) + '/' + id + ".record";
        m_backup = QFile::encodeName(folder) + '/' + id + '-' + name;
        m_recordFd = beginRecord(m_record, m_target, m_backup, identityOf(st), qint64(st.st_size));
        err = errno;
        if (m_recordFd < 0) {
            m_record.clear();
            if (err != EEXIST)
                break;
            continue;
        }
        m_backupFd = ::open(m_backup.constData(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        err = errno;
        if (m_backupFd < 0) {
            ::unlink(m_record.constData());
            ::close(std::exchange(m_recordFd, -1));
            m_record.clear();
            if (err != EEXIST)
                break;
        }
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
    if (!markWriting(m_recordFd, QFile::encodeName(folder)))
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
        m_stamp = stampOf(m_fd, m_target);
        ::close(std::exchange(m_fd, -1));
        dropBackup();
        closeFolder();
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
    const DiskStamp stamp = stampOf(m_fd, m_target.left(m_target.lastIndexOf('/') + 1) + m_temp);
    // The lock on the new file stays with a second descriptor of it while
    // the first is closed (which reports a late failure of some file systems).
    const int lock = ::dup(m_fd);
    const int fd = std::exchange(m_fd, -1);
    if (::close(fd) != 0) {
        fail(errno, QStringLiteral("The file could not be written."));
        if (lock >= 0)
            ::close(lock);
        cancel();
        return false;
    }
    const bool placed = replaceName();
    if (lock >= 0)
        ::close(lock);
    if (!placed) {
        cancel();
        return false;
    }
    // Named as the new file was, in its folder as the system reaches it.
    m_stamp = stamp;
    m_stamp.path = QFile::decodeName(m_target);
    m_stamp.target = QFileInfo(stamp.target).absolutePath() + QLatin1Char('/') + QFile::decodeName(m_name);
    m_temp.clear();
    closeFolder();
    m_road = Road::None;
    return true;
}

bool AtomicFile::stillThere() const
{
    mode_t kind = 0;
    bool missing = false;
    struct stat st {};
    const std::optional<FileIdentity> now = lookAt(m_folder, m_name, &kind, &missing, &st);
    if (!m_found)
        return missing;
    return now == m_found && kind == S_IFREG && asRead(st);
}

bool AtomicFile::replaceName()
{
    if (!m_expecting) {
        reach(Moment::Renaming);
        if (::renameat(m_folder, m_temp.constData(), m_folder, m_name.constData()) != 0) {
            fail(errno, QStringLiteral("The new file could not take the old one's place."));
            return false;
        }
        return true;
    }
    // Expecting one file: the name must still hold it. Where the system can,
    // the new file and the name trade places in one step and what came out
    // is checked after, so nothing put there meanwhile is ever replaced.
    if (!stillThere()) {
        refuseChanged();
        return false;
    }
    reach(Moment::Renaming);
    if (!m_found) {
        // A new file: it takes the name only while nothing stands there.
        const int err = placeAsNew(m_folder, m_temp, m_folder, m_name);
        if (err == EEXIST) {
            refuseChanged();
            return false;
        }
        if (err) {
            fail(err, QStringLiteral("The new file could not be given its name."));
            return false;
        }
        m_temp.clear();  // the new file's name now
        return true;
    }
    if (::renameat2(m_folder, m_temp.constData(), m_folder, m_name.constData(), RENAME_EXCHANGE) == 0) {
        mode_t kind = 0;
        bool missing = false;
        struct stat st {};
        // What was at the name now has the new file's name.
        if (lookAt(m_folder, m_temp, &kind, &missing, &st) == m_found && kind == S_IFREG && asRead(st)) {
            ::unlinkat(m_folder, m_temp.constData(), 0);
            return true;
        }
        // Something else stood there: it goes back where it was.
        if (::renameat2(m_folder, m_temp.constData(), m_folder, m_name.constData(), RENAME_EXCHANGE) != 0) {
            qWarning().noquote() << QFile::decodeName(m_target)
                    + QStringLiteral(": what another program put at this name meanwhile could not be put back: it is "
                                     "now at '%1'.").arg(QFile::decodeName(m_temp));
            m_temp.clear();  // not the new file any more: it stays
        }
        refuseChanged();
        return false;
    }
    // What was there went since the look.
    if (errno == ENOENT) {
        refuseChanged();
        return false;
    }
    if (errno != EINVAL && errno != ENOSYS && errno != ENOTSUP) {
        fail(errno, QStringLiteral("The new file could not take the old one's place."));
        return false;
    }
    // A file system that cannot trade names: the name was checked right above.
    if (::renameat(m_folder, m_temp.constData(), m_folder, m_name.constData()) != 0) {
        fail(errno, QStringLiteral("The new file could not take the old one's place."));
        return false;
    }
    return true;
}

bool AtomicFile::cancel()
{
    if (m_road == Road::InPlace) {
        const bool back = !m_touched || putBack();
        if (m_fd >= 0)
            ::close(std::exchange(m_fd, -1));
        dropBackup();
        closeFolder();
        m_road = Road::None;
        return back;
    }
    dropTemp();
    closeFolder();
    return true;
}

void AtomicFile::dropTemp()
{
    if (m_fd >= 0)
        ::close(std::exchange(m_fd, -1));
    if (!m_temp.isEmpty() && m_folder >= 0)
        ::unlinkat(m_folder, m_temp.constData(), 0);
    m_temp.clear();
    m_road = Road::None;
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
    // all that holds the old contents, and the person must learn where. The
    // record stays beside it, so the next start asks again.
    const QString path = QFile::decodeName(m_backup);
    const QString lost = QStringLiteral("Its old contents could not be put back (%1): they are kept in '%2'.")
                             .arg(QString::fromLocal8Bit(std::strerror(err)), path);
    m_failed = true;
    m_error = m_error.isEmpty() ? lost : m_error + QStringLiteral("\n\n") + lost;
    qWarning().noquote() << QFile::decodeName(m_target) + QStringLiteral(": ") + lost;
    ::close(std::exchange(m_backupFd, -1));
    m_backup.clear();
    if (m_recordFd >= 0)
        ::close(std::exchange(m_recordFd, -1));
    m_record.clear();
    return false;
}

void AtomicFile::dropBackup()
{
    // The copy first: a record without its copy tells of a write that finished.
    if (m_backupFd >= 0)
        ::close(std::exchange(m_backupFd, -1));
    if (!m_backup.isEmpty())
        ::unlink(std::exchange(m_backup, QByteArray()).constData());
    if (!m_record.isEmpty())
        ::unlink(std::exchange(m_record, QByteArray()).constData());
    if (m_recordFd >= 0)
        ::close(std::exchange(m_recordFd, -1));
}

bool AtomicFile::writeWhole(const QString &path, const Expected &expected, QByteArrayView bytes, QString *error)
{
    AtomicFile file(path, expected);
    if (file.open() && file.write(bytes) && file.commit())
        return true;
    if (error)
        *error = file.error();
    return false;
}

bool AtomicFile::makeLink(const QString &target, const QString &path, QString *error)
{
    if (::symlink(QFile::encodeName(target).constData(), QFile::encodeName(path).constData()) == 0)
        return true;
    if (error)
        *error = QString::fromLocal8Bit(std::strerror(errno));
    return false;
}
