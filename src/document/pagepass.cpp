#include "document/pagepass.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <iterator>
#include <vector>

namespace {

struct Given
{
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

// The name goes first, then the descriptor: a name never leads to a
// descriptor number the program has since given to another file.
std::vector<Given>::iterator release(std::vector<Given>::iterator it)
{
    QFile::remove(it->link);
    return given().erase(it);
}

} // namespace

namespace PagePass {

QUrl Give(std::unique_ptr<QFile> file, const QString &name, const QString &owner)
{
    if (!file || file->handle() < 0 || !folder().isValid())
        return QUrl();
    const QString token = QStringLiteral("%1").arg(QRandomGenerator::system()->generate64(), 16, 16, QLatin1Char('0'));
    // The kind shows by the name's end; the rest of it says nothing.
    const QString link = folder().filePath(token + QLatin1Char('-') + QString(name).replace(QLatin1Char('/'), QLatin1Char('_')));
    // The descriptor by the program's own process number: whoever opens the
    // name opens the file the descriptor holds, not whatever stands at the
    // path it was opened by.
    const QString target = QStringLiteral("/proc/%1/fd/%2").arg(QCoreApplication::applicationPid()).arg(file->handle());
    if (!QFile::link(target, link))
        return QUrl();
    while (given().size() >= size_t(MostKept))
        release(given().begin());
    given().push_back({link, owner.toLower(), std::move(file)});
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
