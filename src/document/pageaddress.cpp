#include "document/pageaddress.h"

#include <QDir>
#include <QRandomGenerator>
#include <QRegularExpression>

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

QString NewHost(const QString &kind)
{
    if (kind != QLatin1String(PreviewHost) && kind != QLatin1String(DesignHost) && kind != QLatin1String(FrameHost)
        && kind != QLatin1String(FileHost))
        return QString();
    // From the system's source of randomness: a page must not be able to work
    // out the host of a document opened after it.
    const quint64 token = QRandomGenerator::system()->generate64();
    return kind + QLatin1Char('-') + QStringLiteral("%1").arg(token, 16, 16, QLatin1Char('0'));
}

bool IsHost(const QString &host)
{
    static const QRegularExpression form(QStringLiteral("^(preview|design|frame|file)-[0-9a-f]{16}$"),
                                         QRegularExpression::CaseInsensitiveOption);
    return form.match(host).hasMatch();
}

QUrl Address(const QString &path, const QString &host)
{
    const QString clean = CleanPath(path);
    if (clean.isEmpty() || !IsHost(host))
        return QUrl();
    QUrl url;
    url.setScheme(QString::fromLatin1(Scheme));
    url.setHost(host.toLower());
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
    return IsHost(host) ? host : QString();
}

QString KindOf(const QString &host)
{
    return IsHost(host) ? host.section(QLatin1Char('-'), 0, 0).toLower() : QString();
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
