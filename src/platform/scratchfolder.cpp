#include "platform/scratchfolder.h"

#include "platform/owntree.h"
#include "platform/remover.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <sys/stat.h>
#include <sys/vfs.h>
#include <unistd.h>

namespace {

// The file systems that keep their files in memory.
constexpr long kTmpfs = 0x01021994;
constexpr long kRamfs = 0x858458f6;

const QString kPrefix = QStringLiteral("tarnel-");

QString runtimeFolder()
{
    return qEnvironmentVariable("XDG_RUNTIME_DIR");
}

} // namespace

ScratchFolder::ScratchFolder(const QString &kind, Holds holds)
    : m_path(Make(kind, Place(holds)))
{
}

ScratchFolder::~ScratchFolder()
{
    // Let go of without the window waiting for the disk; should it be
    // refused, removed here and now.
    if (isValid() && !Remover::Discard(m_path, QFileInfo(m_path).path()))
        OwnTree::Remove(m_path);
}

bool ScratchFolder::IsPrivateMemoryFolder(const QString &folder)
{
    if (folder.isEmpty() || !folder.startsWith(QLatin1Char('/')))
        return false;
    const QByteArray path = QFile::encodeName(folder);
    struct stat st;
    if (::lstat(path.constData(), &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != ::geteuid()
        || (st.st_mode & (S_IWGRP | S_IWOTH)) != 0)
        return false;
    struct statfs fs;
    if (::statfs(path.constData(), &fs) != 0)
        return false;
    const long type = long(fs.f_type);
    return type == kTmpfs || type == kRamfs;
}

QString ScratchFolder::ChoosePlace(Holds holds, const QString &runtime, const QString &temp)
{
    return holds == Holds::SmallNames && IsPrivateMemoryFolder(runtime) ? QDir::cleanPath(runtime) : temp;
}

QString ScratchFolder::Place(Holds holds)
{
    // The runtime folder is judged once: the pass folder made there stays
    // for the whole run.
    static const QString small = ChoosePlace(Holds::SmallNames, runtimeFolder(), QDir::tempPath());
    return holds == Holds::SmallNames ? small : ChoosePlace(holds, runtimeFolder(), QDir::tempPath());
}

QStringList ScratchFolder::Places()
{
    QStringList places{QDir::tempPath()};
    const QString runtime = runtimeFolder();
    if (IsPrivateMemoryFolder(runtime) && QDir::cleanPath(runtime) != places.first())
        places.prepend(QDir::cleanPath(runtime));
    return places;
}

QString ScratchFolder::Make(const QString &kind, const QString &in)
{
    // Named after the run (its process number and start), so that a later
    // run tells a folder whose run is gone from one still in use.
    QTemporaryDir made(in + QLatin1Char('/') + kPrefix + kind
                       + QStringLiteral("-%1-%2-XXXXXX").arg(QCoreApplication::applicationPid()).arg(OwnTree::StartOfThisRun()));
    // Let go of by its owner, without following what the names inside lead to.
    made.setAutoRemove(false);
    return made.isValid() ? made.path() : QString();
}

QStringList ScratchFolder::RemoveLeftovers(const QStringList &places)
{
    // A kind, the run's process number and start, then what the temporary
    // folder added to make it unique.
    static const QRegularExpression ofARun(QStringLiteral("^tarnel-[a-z]+-(\\d+)-(\\d+)-[A-Za-z0-9]{6}$"));
    QStringList removed;
    for (const QString &in : places) {
        const QStringList names = QDir(in).entryList({kPrefix + QLatin1Char('*')},
                                                     QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
        for (const QString &name : names) {
            const QRegularExpressionMatch run = ofARun.match(name);
            // The folder of a run still going is in use (this run's own too).
            if (!run.hasMatch() || OwnTree::IsRunning(run.captured(1).toLongLong(), run.captured(2).toULongLong()))
                continue;
            // Only a folder of this user's, never a link or anything else put
            // at such a name, and never through a link.
            const QString path = QDir(in).filePath(name);
            if (Remover::Discard(path, in) || OwnTree::Remove(path))
                removed << name;
        }
    }
    return removed;
}
