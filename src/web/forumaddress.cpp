/*
 * Builds the forum's start address anew on each call, reading the host from the environment every
 * time.
 */
#include "web/forumaddress.h"

#include <QByteArray>
#include <QString>

QUrl ForumAddress()
{
    QString host = QString::fromLocal8Bit(qgetenv("TARNEL_FORUM_HOST")).trimmed();
    if (host.isEmpty())
        host = QStringLiteral("tarnel.invalid");
    return QUrl(QStringLiteral("http://") + host + QStringLiteral("/tarnel/forums/index.php"));
}
