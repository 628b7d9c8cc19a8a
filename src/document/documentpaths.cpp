#include "document/documentpaths.h"

namespace DocumentPaths {

QString PreviewCopy(const QString &caption)
{
    const qsizetype slash = caption.lastIndexOf(QLatin1Char('/'));
    const qsizetype dot = caption.lastIndexOf(QLatin1Char('.'));
    if (dot < 0 || dot < slash)
        return QString();
    return caption.left(dot) + QLatin1Char('_') + caption.mid(dot);
}

QString DesignCopy(const QString &caption)
{
    if (caption.isEmpty())
        return QString();
    const QString preview = PreviewCopy(caption);
    return (preview.isEmpty() ? caption : preview) + QLatin1Char('_');
}

QString FileName(const QString &caption)
{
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
    const qsizetype dot = name.indexOf(QLatin1Char('.'));
    if (dot >= 0)
        name.truncate(dot);
    if (name.isEmpty())
        return name;
    name = name.left(1).toUpper() + name.mid(1).toLower();
    return name.compare(QLatin1String("index"), Qt::CaseInsensitive) == 0 ? QStringLiteral("Home") : name;
}

} // namespace DocumentPaths
