/*
 * Plain string work on captions, with "/" as the only separator and no look at the disk;
 * TemplateName builds on FileName.
 */
#include "document/documentpaths.h"

namespace DocumentPaths {

bool HasExtension(const QString &caption)
{
    const qsizetype slash = caption.lastIndexOf(QLatin1Char('/'));
    const qsizetype dot = caption.lastIndexOf(QLatin1Char('.'));
    // In "a.b/page" the dot at 1 lies before the slash at 3: false. Without a slash, -1 lets a dot
    // at 0 count.
    return dot >= 0 && dot > slash;
}

QString FileName(const QString &caption)
{
    // With no "/" the -1 becomes 0 and the whole caption comes back.
    return caption.mid(caption.lastIndexOf(QLatin1Char('/')) + 1);
}

QString Folder(const QString &caption)
{
    const qsizetype slash = caption.lastIndexOf(QLatin1Char('/'));
    return slash < 0 ? QString() : caption.left(slash);
}

QString UntitledName(const QString &tempDirectory, int number)
{
    return tempDirectory + QStringLiteral("/Document") + QString::number(number) + QStringLiteral(".html");
}

bool IsUntitled(const QString &caption, const QString &tempDirectory)
{
    return caption.startsWith(tempDirectory + QStringLiteral("/Document"), Qt::CaseSensitive);
}

QString TemplateName(const QString &caption)
{
    QString name = FileName(caption);
    // Cuts at the first dot, so "index.inc.php" gives "Home".
    const qsizetype dot = name.indexOf(QLatin1Char('.'));
    if (dot >= 0)
        name.truncate(dot);
    if (name.isEmpty())
        return name;
    name = name.left(1).toUpper() + name.mid(1).toLower();
    return name.compare(QLatin1String("index"), Qt::CaseInsensitive) == 0 ? QStringLiteral("Home") : name;
}

} // namespace DocumentPaths
