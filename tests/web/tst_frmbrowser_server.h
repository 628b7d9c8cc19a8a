// A small web server for the forum browser's tests: the forum page on 127.0.0.1 and a page it links to.
#pragma once

#include <QHash>
#include <QHostAddress>
#include <QObject>
#include <QStringList>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>
#include <QUrl>
#include <QWebEngineView>

inline constexpr char kForumPath[] = "/tarnel/forums/index.php";

// Answers GET requests with a forum page that links to a page on another
// host name of this machine, and keeps the pages asked for.
class ForumServer : public QObject
{
public:
    ForumServer()
    {
        m_server.listen(QHostAddress::LocalHost);
        connect(&m_server, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket *socket = m_server.nextPendingConnection())
                connect(socket, &QTcpSocket::readyRead, socket, [this, socket] { answer(socket); });
        });
    }
    quint16 port() const { return m_server.serverPort(); }
    QString host() const { return QStringLiteral("127.0.0.1:") + QString::number(port()); }
    QUrl forum() const { return QUrl("http://" + host() + kForumPath); }
    QUrl away() const { return QUrl("http://localhost:" + QString::number(port()) + "/away.html"); }
    QStringList requests;
    // The forum page's HTML; empty: a page that holds only awayLink().
    QByteArray forumPage;
    // A link to away() that covers the top left of the page, where
    // ClickAway clicks.
    QByteArray awayLink() const
    {
        return "<a id=\"away\" style=\"display:block;position:absolute;left:0;top:0;width:300px;height:200px\" href=\""
               + away().toEncoded() + "\">away</a>";
    }

private:
    void answer(QTcpSocket *socket)
    {
        QByteArray &buffer = m_pending[socket];
        buffer += socket->readAll();
        if (!buffer.contains("\r\n\r\n"))
            return;
        const QList<QByteArray> first = buffer.left(buffer.indexOf("\r\n")).split(' ');
        m_pending.remove(socket);
        const QString path = first.size() > 1 ? QString::fromLatin1(first.at(1)) : QString();
        // The engine asks for the site's icon on its own; only the pages count.
        if (path != QLatin1String("/favicon.ico"))
            requests.append(path);
        QByteArray status = "200 OK", body;
        if (path == QLatin1String(kForumPath))
            body = forumPage.isEmpty() ? "<html><body>" + awayLink() + "</body></html>" : forumPage;
        else if (path == QLatin1String("/away.html"))
            body = "<html><body><h1>Away</h1></body></html>";
        else
            status = "404 Not Found", body = "<html><body>nothing here</body></html>";
        socket->write("HTTP/1.1 " + status + "\r\nContent-Type: text/html\r\nContent-Length: "
                      + QByteArray::number(body.size()) + "\r\nConnection: close\r\n\r\n" + body);
        socket->disconnectFromHost();
    }
    QTcpServer m_server;
    QHash<QTcpSocket *, QByteArray> m_pending;
};


// Follows the page's link with a click of the mouse: the engine lets Back
// skip a page that was left without a person's gesture, so a script's
// click would not do.
inline void ClickAway(QWebEngineView *view)
{
    QWidget *target = view->focusProxy() ? view->focusProxy() : view;
    QTest::mouseClick(target, Qt::LeftButton, {}, QPoint(40, 40));
}
