#include "platform/programfolder.h"

#include "platform/atomicfile.h"
#include "platform/textfile.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QHash>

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

const char kManifest[] = ".shipped";

// Empty for a file that cannot be read: in the user's folder that is no copy
// the seeding wrote, so it is left alone. Read through the one reader: a pipe
// or a file of any size put in the program folder never stops the start.
QByteArray fileHash(const QString &path)
{
    const std::optional<FileBytes> read = TextFile::readPlain(path, ReadBound::Document);
    if (!read)
        return {};
    return QCryptographicHash::hash(read->bytes, QCryptographicHash::Sha1).toHex();
}

// What the seeding wrote last time: relative path -> hash of the copy.
QHash<QString, QByteArray> readManifest(const QString &folder)
{
    const std::optional<FileBytes> read = TextFile::readPlain(folder + "/" + kManifest, ReadBound::ProgramList);
    if (!read)
        return {};
    return ProgramFolder::parseManifest(read->bytes);
}

void writeManifest(const QString &folder, const QHash<QString, QByteArray> &m)
{
    TextFile::write(folder + "/" + kManifest, Expected::ownFolder(), ProgramFolder::manifestText(m));
}

bool copyOver(const QString &from, const QString &to)
{
    QFile src(from);
    if (!src.open(QIODevice::ReadOnly))
        return false;
    QDir().mkpath(QFileInfo(to).absolutePath());
    const QByteArray bytes = src.readAll();
    return src.error() == QFileDevice::NoError && TextFile::write(to, Expected::ownFolder(), bytes);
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
    // A shipped file is copied when the user's folder lacks it, and replaced by
    // a newer shipped version only while the copy there is still the one we
    // wrote: a file the user changed or made is never touched.
    QHash<QString, QByteArray> manifest = readManifest(target);
    bool changed = false;
    QDirIterator it(source, QDir::Files | QDir::NoDotAndDotDot | QDir::Hidden,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString from = it.next();
        const QString rel = QDir(source).relativeFilePath(from);
        const QString to = resolve(rel);
        const QByteArray shipped = fileHash(from);
        if (QFileInfo::exists(to)) {
            const QByteArray present = fileHash(to);
            if (present == shipped || !manifest.contains(rel) || manifest.value(rel) != present)
                continue;
        }
        if (copyOver(from, to)) {
            manifest.insert(rel, shipped);
            changed = true;
        }
    }
    if (changed)
        writeManifest(target, manifest);
    return true;
}

QHash<QString, QByteArray> parseManifest(QByteArrayView bytes)
{
    QHash<QString, QByteArray> m;
    for (QByteArrayView rest = bytes; !rest.isEmpty();) {
        const qsizetype end = rest.indexOf('\n');
        const QByteArray line = (end < 0 ? rest : rest.first(end)).trimmed().toByteArray();
        rest = end < 0 ? QByteArrayView() : rest.sliced(end + 1);
        const qsizetype blank = line.indexOf(' ');
        if (blank > 0)
            m.insert(QString::fromUtf8(line.mid(blank + 1)), line.left(blank));
    }
    return m;
}

QByteArray manifestText(const QHash<QString, QByteArray> &manifest)
{
    QStringList keys = manifest.keys();
    keys.sort();
    QByteArray bytes;
    for (const QString &k : keys)
        bytes += manifest.value(k) + ' ' + k.toUtf8() + '\n';
    return bytes;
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
