// Per-user settings store: string values by application, section and key.
#pragma once

#include <QString>

class QSettings;

// Names of sections and keys match without regard to letter case, and every
// read names its own default. Values are kept as the exact text written:
// "True" stays the four letters, numbers stay decimal text.
class SettingsStore
{
public:
    static QString GetSetting(const QString &appName, const QString &section,
                              const QString &key, const QString &defaultValue = QString());
    static QString GetSetting(const QString &appName, const QString &section,
                              const QString &key, const char *defaultValue);
    static QString GetSetting(const QString &appName, const QString &section,
                              const QString &key, long long defaultValue);
    static QString GetSetting(const QString &appName, const QString &section,
                              const QString &key, int defaultValue)
    { return GetSetting(appName, section, key, static_cast<long long>(defaultValue)); }
    static QString GetSetting(const QString &appName, const QString &section,
                              const QString &key, bool defaultValue);
    static void SaveSetting(const QString &appName, const QString &section,
                            const QString &key, const QString &value);
    static bool HasSetting(const QString &appName, const QString &section, const QString &key);

    // Folder holding the INI files; $XDG_CONFIG_HOME/tarnel unless overridden
    // (tests point it at a temporary folder).
    static QString folder();
    static void setFolder(const QString &path);
    // Writes everything pending to disk. False when a settings file could not
    // be written, with its path in *file; the old file then stays as it was,
    // and the values written keep their place in memory, for this run of the
    // program and for the next sync, which tries again.
    static bool sync(QString *file = nullptr);
};

// The application name every part of the program uses.
inline QString AppTitle() { return QStringLiteral("Tarnel"); }

// Shorthands for the program's own application name.
QString GetSetting(const QString &section, const QString &key, const QString &defaultValue = QString());
QString GetSetting(const QString &section, const QString &key, const char *defaultValue);
QString GetSetting(const QString &section, const QString &key, long long defaultValue);
QString GetSetting(const QString &section, const QString &key, int defaultValue);
QString GetSetting(const QString &section, const QString &key, bool defaultValue);
void SaveSetting(const QString &section, const QString &key, const QString &value);
