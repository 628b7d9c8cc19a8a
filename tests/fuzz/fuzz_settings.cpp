// The settings store reading any INI file.
#include "fuzzsupport.h"
#include "platform/settingsstore.h"

#include <QFile>
#include <QTemporaryDir>

// Overwrites one INI file with each input, points the store at its folder and looks values up; the
// results are dropped, so only a failed open or a crash shows.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static QTemporaryDir dir;
    {
        // Leaving this block flushes and closes the file, so the lookups below see all the bytes.
        QFile f(dir.filePath(QStringLiteral("tarnel.ini")));
        FUZZ_CHECK(f.open(QIODevice::WriteOnly));
        f.write(reinterpret_cast<const char *>(data), qint64(size));
    }
    SettingsStore::setFolder(dir.path());  // forgets what was read before
    GetSetting(QStringLiteral("Settings"), QStringLiteral("Dir"), QStringLiteral("x"));
    GetSetting(QStringLiteral("Recent"), QStringLiteral("File1"));
    GetSetting(QStringLiteral("Editor"), QStringLiteral("Size"), 10);
    SettingsStore::HasSetting(AppTitle(), QStringLiteral("Auto"), QStringLiteral("Tag"));
    return 0;
}
