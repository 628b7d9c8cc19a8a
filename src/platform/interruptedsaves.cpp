#include "platform/interruptedsaves.h"

#include "platform/atomicfile.h"
#include "platform/folderwalk.h"
#include "platform/programfolder.h"
#include "platform/textfile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstring>
#include <vector>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

const QByteArray Heading = "Tarnel save record\n";
const QByteArray Writing = "writing\n";

// The record as written: its fields, and whether the write had begun.
struct Parsed
{
    QByteArray page, copy;
    FileIdentity file;
    qint64 size = -1;
    bool writing = false;
};

std::optional<Parsed> parse(const QByteArray &bytes)
{
    if (!bytes.startsWith(Heading))
        return std::nullopt;
    Parsed p;
    bool ok = true;
    for (const QByteArray &line : bytes.mid(Heading.size()).split('\n')) {
        const qsizetype blank = line.indexOf(' ');
        const QByteArray key = blank < 0 ? line : line.left(blank);
        const QByteArray value = blank < 0 ? QByteArray() : line.mid(blank + 1);
        bool number = true;
        if (key == "page")
            p.page = QByteArray::fromPercentEncoding(value);
        else if (key == "copy")
            p.copy = QByteArray::fromPercentEncoding(value);
        else if (key == "device")
            p.file.device = value.toULongLong(&number);
        else if (key == "inode")
            p.file.inode = value.toULongLong(&number);
        else if (key == "size")
            p.size = value.toLongLong(&number);
        else if (line == Writing.chopped(1))
            p.writing = true;
        ok = ok && number;
    }
    if (!ok || p.page.isEmpty() || p.copy.isEmpty() || p.copy.contains('/') || !p.file.isSet() || p.size < 0)
        return std::nullopt;
    return p;
}

// Whether the two files hold the same bytes.
bool sameContents(const QString &a, const QString &b)
{
    // Each opened once through the one reader: nothing at either name is
    // waited on.
    QFile fa, fb;
    auto openOnce = [](QFile &f, const QString &path) {
        const int fd = TextFile::openPlain(path);
        if (fd < 0)
            return false;
        if (f.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle))
            return true;
        ::close(fd);
        return false;
    };
    if (!openOnce(fa, a) || !openOnce(fb, b) || fa.size() != fb.size())
        return false;
    while (!fa.atEnd()) {
        const QByteArray x = fa.read(1 << 20);
        if (x.isEmpty() || x != fb.read(x.size()))
            return false;
    }
    return true;
}

std::optional<FileIdentity> identityAt(const QString &path)
{
    struct stat st {};
    if (path.isEmpty() || ::stat(QFile::encodeName(path).constData(), &st) != 0)
        return std::nullopt;
    return FileIdentity{quint64(st.st_dev), quint64(st.st_ino)};
}

} // namespace

namespace InterruptedSaves {

QString folder()
{
    return ProgramFolder::resolve(QStringLiteral("Temp")) + QStringLiteral("/Backup");
}

bool makeFolder()
{
    const QString where = folder();
    if (!QDir().mkpath(QFileInfo(where).absolutePath()))
        return false;
    const QByteArray name = QFile::encodeName(where);
    if (::mkdir(name.constData(), 0700) != 0 && errno != EEXIST)
        return false;
    // The folder itself, not one a link at its name leads to.
    const int fd = ::open(name.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0)
        return false;
    struct stat st {};
    bool ok = ::fstat(fd, &st) == 0;
    // Made so whatever the mask of new files, and an older one (made open to
    // all) tightened; another's folder stays as its owner left it.
    if (ok && st.st_uid == ::geteuid() && (st.st_mode & 07777) != 0700)
        ok = ::fchmod(fd, 0700) == 0;
    ::close(fd);
    return ok;
}

QByteArray recordText(const QByteArray &page, const QByteArray &copy, FileIdentity file, qint64 size)
{
    return Heading + "page " + page.toPercentEncoding("/") + "\ncopy "
        + copy.mid(copy.lastIndexOf('/') + 1).toPercentEncoding() + "\ndevice " + QByteArray::number(file.device)
        + "\ninode " + QByteArray::number(file.inode) + "\nsize " + QByteArray::number(size) + '\n';
}

QByteArray writingMark()
{
    return Writing;
}

QList<InterruptedSave> pending()
{
    QList<InterruptedSave> found;
    const QString where = folder();
    // A record still being made when its run ended never took its name: no
    // copy was made for it yet, and nothing holds it.
    for (const QString &name :
         QDir(where).entryList({QStringLiteral("*.new-record")}, QDir::Files | QDir::Hidden | QDir::System)) {
        const QByteArray path = QFile::encodeName(where + QLatin1Char('/') + name);
        const int fd = ::open(path.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0)
            continue;
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0)
            ::unlink(path.constData());
        ::close(fd);
    }
    const QStringList records = QDir(where).entryList({QStringLiteral("*.record")}, QDir::Files | QDir::Hidden);
    for (const QString &name : records) {
        const QString path = where + QLatin1Char('/') + name;
        const QByteArray encoded = QFile::encodeName(path);
        const int fd = ::open(encoded.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0)
            continue;
        // A save still under way in another run of the program.
        if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
            ::close(fd);
            continue;
        }
        QByteArray bytes;
        char buffer[4096];
        for (ssize_t n; (n = ::read(fd, buffer, sizeof buffer)) > 0 && bytes.size() < (1 << 20);)
            bytes.append(buffer, n);
        ::close(fd);
        const std::optional<Parsed> p = parse(bytes);
        if (!p)
            continue;  // not a record this program can read: left alone
        InterruptedSave save;
        save.record = path;
        save.page = QFile::decodeName(p->page);
        save.copy = where + QLatin1Char('/') + QFile::decodeName(p->copy);
        save.file = p->file;
        save.size = p->size;
        // The write never began (the file is as it was), or finished (its
        // copy went first), or the file holds just what the copy does.
        const bool copied = QFileInfo(save.copy).isFile();
        if (!p->writing || !copied || (identityAt(save.page) == save.file && sameContents(save.page, save.copy))) {
            forget(save, true);
            continue;
        }
        found << save;
    }
    return found;
}

std::optional<InterruptedSave> pendingFor(const QString &path)
{
    const std::optional<FileIdentity> file = identityAt(path);
    if (!file)
        return std::nullopt;
    for (const InterruptedSave &save : pending())
        if (save.file == *file)
            return save;
    return std::nullopt;
}

PageNow pageNow(const InterruptedSave &save)
{
    // Looked at in its folder as the system reaches it now, the name itself
    // not followed.
    const QFileInfo page(save.page);
    const QString reached = QFileInfo(page.absolutePath()).canonicalFilePath();
    if (reached.isEmpty())
        return PageNow::Gone;
    const DiskLook look = DiskLook::at(reached + QLatin1Char('/') + page.fileName());
    switch (look.kind) {
    case DiskLook::Kind::Missing:
        return PageNow::Gone;
    case DiskLook::Kind::File:
        return look.now.file == save.file ? PageNow::Same : PageNow::Other;
    case DiskLook::Kind::Link:
    case DiskLook::Kind::Other:
        return PageNow::Other;
    case DiskLook::Kind::Unreachable:
        break;
    }
    // Not to be told from here: putting the copy back says why it cannot.
    return PageNow::Same;
}

bool putBack(const InterruptedSave &save, QString *error)
{
    // Only into the file the save was writing, still that file, in its
    // folder as reached now by the one rule for links: a link someone else
    // may have put on the way since is not gone through.
    const QFileInfo page(save.page);
    FolderWalk way(FolderWalk::Links::Follow);
    way.walk(page.absolutePath());
    QString refused;
    if (!way.error.isEmpty())
        refused = way.error;
    else if (!way.missing.isEmpty())
        refused = QStringLiteral("The folder '%1' does not exist.").arg(page.absolutePath());
    else if (!way.met.isEmpty())
        refused = QStringLiteral("The folder '%1' on the way to '%2' is a link to '%3'%4 Nothing was put back "
                                 "through it.")
                      .arg(way.met.first().link, save.page, way.met.first().leadsTo, way.met.first().why());
    if (!refused.isEmpty()) {
        if (error)
            *error = refused;
        return false;
    }
    const HeldFolder folder = way.hold();
    const QString at =
        (folder.path() == QLatin1String("/") ? QString() : folder.path()) + QLatin1Char('/') + page.fileName();
    AtomicFile file(at, Expected::file(save.file).inFolder(folder));
    QFile copy(save.copy);
    bool ok = copy.open(QIODevice::ReadOnly) && file.open();
    while (ok && !copy.atEnd()) {
        const QByteArray piece = copy.read(1 << 20);
        ok = !piece.isEmpty() && file.write(piece);
    }
    if (ok && file.commit()) {
        copy.close();
        forget(save, true);
        return true;
    }
    // The record stays with the copy, so that the person is asked about
    // them again and nothing is kept for good unasked.
    if (error)
        *error = !file.error().isEmpty() ? file.error() : copy.errorString();
    return false;
}

void forget(const InterruptedSave &save, bool removeCopy)
{
    if (removeCopy)
        QFile::remove(save.copy);
    QFile::remove(save.record);
}

} // namespace InterruptedSaves
