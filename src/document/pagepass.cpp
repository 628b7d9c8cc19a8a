#include "document/pagepass.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <iterator>
#include <vector>

namespace {

struct Given
{
    QString token;                // the folder of its own the name stands in
    QString link;                 // the name the engine reads
    QString owner;
    std::unique_ptr<QFile> file;  // the descriptor judged
};

std::vector<Given> &given()
{
    static std::vector<Given> list;
    return list;
}

// Made for this run only, readable and writable by the program alone.
const QTemporaryDir &folder()
{
    static const QTemporaryDir dir(QDir::tempPath() + QStringLiteral("/tarnel-pass-XXXXXX"));
    return dir;
}

// The name goes first, then the folders made for it, then the descriptor: a
// name never leads to a descriptor number the program has since given to
// another file.
std::vector<Given>::iterator release(std::vector<Given>::iterator it)
{
    QFile::remove(it->link);
    const QString top = folder().filePath(it->token);
    for (QString dir = QFileInfo(it->link).path(); dir.startsWith(top); dir = QFileInfo(dir).path())
        if (!QDir().rmdir(dir) || dir == top)
            break;
    return given().erase(it);
}

} // namespace

namespace PagePass {

QUrl Give(std::unique_ptr<QFile> file, const QString &real, const QString &owner)
{
    if (!file || file->handle() < 0 || !real.startsWith(QLatin1Char('/')) || !folder().isValid())
        return QUrl();
    const QString token = QStringLiteral("%1").arg(QRandomGenerator::system()->generate64(), 16, 16, QLatin1Char('0'));
    const QString link = QDir::cleanPath(folder().filePath(token) + real);
    // The descriptor by the program's own process number: whoever opens the
    // name opens the file the descriptor holds, not whatever stands at the
    // path it was opened by.
    const QString target = QStringLiteral("/proc/%1/fd/%2").arg(QCoreApplication::applicationPid()).arg(file->handle());
    if (!QDir().mkpath(QFileInfo(link).path()) || !QFile::link(target, link)) {
        QDir(folder().filePath(token)).removeRecursively();
        return QUrl();
    }
    while (given().size() >= size_t(MostKept))
        release(given().begin());
    given().push_back({token, link, owner.toLower(), std::move(file)});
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
    const QString root = folder().path() + QLatin1Char('/');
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

} // namespace PagePass
