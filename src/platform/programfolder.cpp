#include "platform/programfolder.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

namespace {
QString &overridePath()
{
    static QString p;
    return p;
}
QString &overrideData()
{
    static QString p;
    return p;
}
} // namespace

namespace ProgramFolder {

QString path()
{
    if (!overridePath().isEmpty())
        return overridePath();
    QString home = qEnvironmentVariable("TARNEL_HOME");
    if (home.isEmpty()) {
        QString base = qEnvironmentVariable("XDG_DATA_HOME");
        if (base.isEmpty())
            base = QDir::homePath() + "/.local/share";
        home = base + "/tarnel";
    }
    while (home.size() > 1 && home.endsWith('/'))
        home.chop(1);
    return home;
}

void setPath(const QString &folder)
{
    overridePath() = folder;
}

QString shippedDataPath()
{
    if (!overrideData().isEmpty())
        return overrideData();
    const QString exeDir = QCoreApplication::applicationDirPath();
    return QDir::cleanPath(exeDir + "/../share/tarnel");
}

void setShippedDataPath(const QString &folder)
{
    overrideData() = folder;
}

bool seed()
{
    const QString target = path();
    if (!QDir().mkpath(target))
        return false;
    const QString source = shippedDataPath();
    if (!QFileInfo(source).isDir())
        return true;
    QDirIterator it(source, QDir::Files | QDir::NoDotAndDotDot | QDir::Hidden,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString from = it.next();
        const QString rel = QDir(source).relativeFilePath(from);
        const QString to = resolve(rel);
        if (QFileInfo::exists(to))
            continue;
        QDir().mkpath(QFileInfo(to).absolutePath());
        QFile::copy(from, to);
    }
    return true;
}

QString file(const QString &relative)
{
    return resolve(relative);
}

QString resolve(const QString &relative)
{
    QString current = path();
    const QStringList parts = QDir::fromNativeSeparators(relative).split('/', Qt::SkipEmptyParts);
    for (const QString &part : parts) {
        QString match = part;
        QDir dir(current);
        if (dir.exists() && !QFileInfo::exists(current + "/" + part)) {
            const QStringList entries = dir.entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
            for (const QString &e : entries)
                if (e.compare(part, Qt::CaseInsensitive) == 0) {
                    match = e;
                    break;
                }
        }
        current += "/" + match;
    }
    return current;
}

} // namespace ProgramFolder
