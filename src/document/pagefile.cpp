#include "document/pagefile.h"

#include "document/pagepolicy.h"
#include "platform/folderwalk.h"
#include "platform/textfile.h"

#include <QFile>
#include <QFileInfo>

#include <climits>
#include <cstdlib>

#include <fcntl.h>
#include <unistd.h>

namespace {

QString realPath(const QByteArray &path)
{
    char buffer[PATH_MAX];
    if (!::realpath(path.constData(), buffer))
        return QString();
    return QFile::decodeName(buffer);
}

// The real path of the folder that holds path.
QString realFolder(const QString &path)
{
    return realPath(QFile::encodeName(QFileInfo(path).path()));
}

// The real path of what descriptor fd has open, as the system names it.
QString openedPath(int fd)
{
    return QFile::decodeName(LinkSays(AT_FDCWD, "/proc/self/fd/" + QByteArray::number(fd)));
}

std::function<void(const QString &)> &judgedHook()
{
    static std::function<void(const QString &)> hook;
    return hook;
}

} // namespace

namespace PageFile {

std::unique_ptr<QFile> Open(const QString &path, const QString &pageFolder, QString *real)
{
    if (path.isEmpty() || path.contains(QChar(0)))
        return nullptr;
    // Through the one reader: a pipe opened for reading would wait for a writer.
    const int fd = TextFile::openPlain(path);
    if (fd < 0)
        return nullptr;
    const QString opened = openedPath(fd);
    const QString folder = realFolder(path);
    if (!PagePolicy::MayServe(path, opened, folder, pageFolder.isEmpty() ? folder : pageFolder)) {
        ::close(fd);
        return nullptr;
    }
    auto file = std::make_unique<QFile>();
    if (!file->open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return nullptr;
    }
    if (real)
        *real = opened;
    if (judgedHook())
        judgedHook()(path);
    return file;
}

void SetJudgedHook(std::function<void(const QString &path)> hook)
{
    judgedHook() = std::move(hook);
}

} // namespace PageFile
