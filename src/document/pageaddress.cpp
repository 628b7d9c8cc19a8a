#include "document/pageaddress.h"

#include <QDir>

namespace PageAddress {

QString CleanPath(const QString &path)
{
    if (path.isEmpty() || path.contains(QChar(0)))
        return QString();
    QString clean = QDir::cleanPath(QDir::isAbsolutePath(path) ? path : QDir::current().absoluteFilePath(path));
    // Above the root there is only the root, as for a file:// address.
    while (clean.startsWith(QLatin1String("/../")))
        clean.remove(0, 3);
    if (clean == QLatin1String("/.."))
        clean = QStringLiteral("/");
    return clean;
}

QUrl Address(const QString &path, const QString &host)
{
    const QString clean = CleanPath(path);
    if (clean.isEmpty())
        return QUrl();
    QUrl url;
    url.setScheme(QString::fromLatin1(Scheme));
    url.setHost(host);
    // Decoded: a "#", "?" or "%" in a file name is part of the name.
    url.setPath(clean, QUrl::DecodedMode);
    return url;
}

QString HostOf(const QUrl &url)
{
    if (url.scheme().compare(QLatin1String(Scheme), Qt::CaseInsensitive) != 0)
        return QString();
    const QString host = url.host().toLower();
    if (host == QLatin1String(PreviewHost) || host == QLatin1String(DesignHost))
        return host;
    return QString();
}

std::optional<QString> FileOf(const QUrl &url)
{
    if (!url.isValid() || HostOf(url).isEmpty())
        return std::nullopt;
    // Only the path: a query or a fragment is never part of the file's name.
    const QString path = url.path(QUrl::FullyDecoded);
    if (!path.startsWith(QLatin1Char('/')) || path.contains(QChar(0)))
        return std::nullopt;
    const QString clean = CleanPath(path);
    if (clean.isEmpty())
        return std::nullopt;
    return clean;
}

} // namespace PageAddress
