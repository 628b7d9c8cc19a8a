#include "platform/settingsstore.h"

#include <QDir>
#include <QHash>
#include <QSettings>
#include <QStandardPaths>
#include <memory>

namespace {

QString &folderOverride()
{
    static QString path;
    return path;
}

// One QSettings per application name, created on first use.
QHash<QString, std::shared_ptr<QSettings>> &stores()
{
    static QHash<QString, std::shared_ptr<QSettings>> map;
    return map;
}

// The INI file's name for an application name. A name may be a folder path
// (the program folder names the application of the local-host address), so
// "/" is encoded, and "%" with it so that no two names share a file; such a
// name gets one flat file beside the program's own, never nested folders.
QString fileNameFor(const QString &appName)
{
    QString name = appName.toLower();
    name.replace(QLatin1Char('%'), QLatin1String("%25"));
    name.replace(QLatin1Char('/'), QLatin1String("%2f"));
    return name;
}

QSettings &storeFor(const QString &appName)
{
    const QString fileKey = fileNameFor(appName);
    auto &map = stores();
    auto it = map.find(fileKey);
    if (it == map.end()) {
        QDir().mkpath(SettingsStore::folder());
        auto s = std::make_shared<QSettings>(SettingsStore::folder() + "/" + fileKey + ".ini",
                                             QSettings::IniFormat);
        it = map.insert(fileKey, s);
    }
    return *it.value();
}

// The stored spelling of a name, found without regard to case; the name as
// given when none is stored yet.
QString storedName(const QStringList &names, const QString &wanted)
{
    for (const QString &n : names)
        if (n.compare(wanted, Qt::CaseInsensitive) == 0)
            return n;
    return wanted;
}

QString resolveKey(QSettings &s, const QString &section, const QString &key)
{
    const QString group = storedName(s.childGroups(), section);
    s.beginGroup(group);
    const QString k = storedName(s.childKeys(), key);
    s.endGroup();
    return group + "/" + k;
}

} // namespace

QString SettingsStore::folder()
{
    if (!folderOverride().isEmpty())
        return folderOverride();
    QString base = qEnvironmentVariable("XDG_CONFIG_HOME");
    if (base.isEmpty())
        base = QDir::homePath() + "/.config";
    return base + "/tarnel";
}

void SettingsStore::setFolder(const QString &path)
{
    sync();
    stores().clear();
    folderOverride() = path;
}

bool SettingsStore::sync(QString *file)
{
    bool written = true;
    for (auto &s : stores()) {
        s->sync();
        if (s->status() != QSettings::AccessError)
            continue;
        // A QSettings keeps the first error it met for the rest of its life:
        // a fresh one on the same file, given every value of the old one,
        // writes them again and tells how this try went.
        auto fresh = std::make_shared<QSettings>(s->fileName(), QSettings::IniFormat);
        for (const QString &key : s->allKeys())
            fresh->setValue(key, s->value(key));
        s = fresh;
        s->sync();
        if (s->status() == QSettings::AccessError) {
            if (written && file)
                *file = s->fileName();
            written = false;
        }
    }
    return written;
}

QString SettingsStore::GetSetting(const QString &appName, const QString &section,
                                  const QString &key, const QString &defaultValue)
{
    QSettings &s = storeFor(appName);
    const QString path = resolveKey(s, section, key);
    if (!s.contains(path))
        return defaultValue;
    const QVariant v = s.value(path);
    // A value QSettings reads back as a list (text with commas) is rejoined.
    if (v.typeId() == QMetaType::QStringList)
        return v.toStringList().join(QLatin1Char(','));
    return v.toString();
}

QString SettingsStore::GetSetting(const QString &appName, const QString &section,
                                  const QString &key, const char *defaultValue)
{
    return GetSetting(appName, section, key, QString::fromUtf8(defaultValue));
}

QString SettingsStore::GetSetting(const QString &appName, const QString &section,
                                  const QString &key, long long defaultValue)
{
    return GetSetting(appName, section, key, QString::number(defaultValue));
}

QString SettingsStore::GetSetting(const QString &appName, const QString &section,
                                  const QString &key, bool defaultValue)
{
    return GetSetting(appName, section, key,
                      defaultValue ? QStringLiteral("True") : QStringLiteral("False"));
}

void SettingsStore::SaveSetting(const QString &appName, const QString &section,
                                const QString &key, const QString &value)
{
    QSettings &s = storeFor(appName);
    s.setValue(resolveKey(s, section, key), value);
}

bool SettingsStore::HasSetting(const QString &appName, const QString &section, const QString &key)
{
    QSettings &s = storeFor(appName);
    return s.contains(resolveKey(s, section, key));
}

QString GetSetting(const QString &section, const QString &key, const QString &defaultValue)
{
    return SettingsStore::GetSetting(AppTitle(), section, key, defaultValue);
}
QString GetSetting(const QString &section, const QString &key, const char *defaultValue)
{
    return SettingsStore::GetSetting(AppTitle(), section, key, defaultValue);
}
QString GetSetting(const QString &section, const QString &key, long long defaultValue)
{
    return SettingsStore::GetSetting(AppTitle(), section, key, defaultValue);
}
QString GetSetting(const QString &section, const QString &key, int defaultValue)
{
    return SettingsStore::GetSetting(AppTitle(), section, key, static_cast<long long>(defaultValue));
}
QString GetSetting(const QString &section, const QString &key, bool defaultValue)
{
    return SettingsStore::GetSetting(AppTitle(), section, key, defaultValue);
}
void SaveSetting(const QString &section, const QString &key, const QString &value)
{
    SettingsStore::SaveSetting(AppTitle(), section, key, value);
}
