#include "document/browsercopy.h"

#include "platform/attheend.h"
#include "platform/owntree.h"
#include "platform/programfolder.h"

#include <QCoreApplication>
#include <QDir>
#include <QLockFile>
#include <QRegularExpression>
#include <QUrl>
#include <memory>

namespace {

// Each run's copies lie in a folder of their own, claimed by a lock file
// beside it for as long as the run lasts.
const QString kRunPrefix = QStringLiteral("run-");

struct RunFolder
{
    QString base; // the folder of every run's copies it was claimed in
    QString path;
    std::unique_ptr<QLockFile> lock;
};

RunFolder &run()
{
    static RunFolder folder;
    return folder;
}

QString lockOf(const QString &folder)
{
    return folder + QStringLiteral(".lock");
}

// The run's copies go with it: a browser keeps showing the page it read,
// only a reload after the program ended finds it gone. The lock goes last,
// so no other run takes the folder while it is being removed.
void letGoOfRun()
{
    RunFolder &r = run();
    if (!r.path.isEmpty())
        OwnTree::Remove(r.path);
    r = RunFolder();
}

} // namespace

namespace BrowserCopy {

QString Folder()
{
    return ProgramFolder::resolve(QStringLiteral("Temp")) + QStringLiteral("/Browser");
}

QString WithBase(const QString &html, const QString &folder)
{
    static const QRegularExpression ownBase(QStringLiteral("<base\\s[^>]*\\bhref\\s*="),
                                            QRegularExpression::CaseInsensitiveOption);
    if (html.contains(ownBase))
        return html;
    QString address = QUrl::fromLocalFile(folder.endsWith(QLatin1Char('/')) ? folder : folder + QLatin1Char('/'))
                          .toString(QUrl::FullyEncoded);
    const QString tag = QStringLiteral("<base href=\"") + address.toHtmlEscaped() + QStringLiteral("\">");
    // The first of these tags that stands outside a comment.
    static const QRegularExpression anchor(
        QStringLiteral("<!--.*?-->|(<head(?=[\\s>/])[^>]*>)|(<html(?=[\\s>/])[^>]*>)|(<!doctype\\b[^>]*>)"),
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption);
    qsizetype at[4] = {-1, -1, -1, -1};
    QRegularExpressionMatchIterator it = anchor.globalMatch(html);
    while (it.hasNext()) {
        const QRegularExpressionMatch m = it.next();
        for (int group = 1; group <= 3; ++group)
            if (m.capturedStart(group) >= 0 && at[group] < 0)
                at[group] = m.capturedEnd(group);
        if (at[1] >= 0)
            break;
    }
    for (int group = 1; group <= 3; ++group)
        if (at[group] >= 0)
            return html.left(at[group]) + tag + html.mid(at[group]);
    return tag + html;
}

QString PathFor(int serial, const QString &fileName)
{
    RunFolder &r = run();
    const QString base = Folder();
    // A program folder chosen anew (tests do so) gets a run folder of its own.
    if (r.base != base) {
        r = RunFolder();
        r.base = base;
    }
    if (r.path.isEmpty()) {
        if (!QDir().mkpath(base))
            return QString();
        for (int attempt = 0; attempt < 100 && r.path.isEmpty(); ++attempt) {
            const QString candidate = base + QLatin1Char('/') + kRunPrefix
                + QString::number(QCoreApplication::applicationPid()) + QLatin1Char('-') + QString::number(attempt);
            auto lock = std::make_unique<QLockFile>(lockOf(candidate));
            // A lock is never taken as stale for its age: a run keeps its
            // copies for as long as it lasts.
            lock->setStaleLockTime(0);
            if (QFileInfo::exists(candidate) || !lock->tryLock(0))
                continue;
            if (!QDir().mkpath(candidate))
                return QString();
            r.path = candidate;
            r.lock = std::move(lock);
            AtTheEnd::add(nullptr, letGoOfRun);
        }
        if (r.path.isEmpty())
            return QString();
    }
    const QString folder = r.path + QLatin1Char('/') + QString::number(serial);
    if (!QDir().mkpath(folder))
        return QString();
    return folder + QLatin1Char('/') + fileName;
}

void RemoveLeftovers()
{
    QDir base(Folder());
    if (!base.exists())
        return;
    const QStringList runs = base.entryList({kRunPrefix + QLatin1Char('*')}, QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QString &name : runs) {
        const QString folder = base.filePath(name);
        if (folder == run().path)
            continue;
        // The lock of a run still going cannot be taken; that of one that
        // ended (its process is gone) can.
        QLockFile lock(lockOf(folder));
        lock.setStaleLockTime(0);
        if (!lock.tryLock(0))
            continue;
        QDir(folder).removeRecursively();
        lock.unlock();
    }
}

} // namespace BrowserCopy
