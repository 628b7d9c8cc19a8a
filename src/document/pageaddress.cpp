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
    // Encoded here as UTF-8, each byte beyond the plain ones as %XX: a "#",
    // "?" or "%" in a file name stays part of the name, and so does a
    // character QUrl's own encoder would spoil (U+FFFF and the like).
    url.setPath(QString::fromLatin1(QUrl::toPercentEncoding(clean, "/")), QUrl::StrictMode);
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
    // Decoded as UTF-8 here, not by QUrl, which turns some characters a
    // file name may hold into U+FFFD.
    const QString path = QString::fromUtf8(QByteArray::fromPercentEncoding(url.path(QUrl::FullyEncoded).toLatin1()));
    if (!path.startsWith(QLatin1Char('/')) || path.contains(QChar(0)))
        return std::nullopt;
    const QString clean = CleanPath(path);
    if (clean.isEmpty())
        return std::nullopt;
    return clean;
}

} // namespace PageAddress
