// A drop's list of files and addresses on any bytes: no crash, and only local files and folders that are there are named, each line ended by CR LF.
#include "document/textutils.h"
#include "fuzzsupport.h"

#include <QFileInfo>
#include <QMimeData>
#include <QUrl>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    EnsureApplication();
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    // As a file manager hands it over: a text/uri-list, read by the drop itself.
    QMimeData drop;
    drop.setData(QStringLiteral("text/uri-list"), bytes);
    const QString names = DroppedFiles(&drop);
    // And a list of addresses given one by one.
    QList<QUrl> urls;
    for (const QByteArray &line : bytes.split('\n'))
        urls << QUrl(QString::fromUtf8(line.trimmed()));
    for (const QString &list : {names, DroppedFileList(urls)}) {
        FUZZ_CHECK(list.isEmpty() || list.endsWith(QLatin1String("\r\n")));
        for (const QString &name : list.split(QStringLiteral("\r\n"), Qt::SkipEmptyParts)) {
            FUZZ_CHECK(!name.contains(u'\r') && !name.contains(u'\n'));
            const QFileInfo fi(name);
            FUZZ_CHECK(name.endsWith(u'/') ? fi.isDir() || name == QLatin1String("/") : fi.isFile());
            FUZZ_CHECK(!name.endsWith(QLatin1String(".lnk"), Qt::CaseInsensitive) || name.size() <= 3);
        }
    }
    return 0;
}
