// The forum browser's tests: a forum page on 127.0.0.1 and a page it links to.
#pragma once

#include <QStringList>
#include <QTest>
#include <QUrl>
#include <QWebEngineView>

#include "support/localhttpserver.h"

inline constexpr char kForumPath[] = "/tarnel/forums/index.php";

// Serves a forum page that links to a page on another host name of this
// machine, and keeps the pages asked for.
class ForumServer
{
public:
    ForumServer()
    {
        setForumPage({});
        m_server.setAnswer(QStringLiteral("/away.html"), 200,
                           "<html><body><h1>Away</h1></body></html>");
    }
    quint16 port() const { return m_server.port(); }
    QString host() const { return QStringLiteral("127.0.0.1:") + QString::number(port()); }
    QUrl forum() const { return QUrl("http://" + host() + kForumPath); }
    QUrl away() const { return QUrl("http://localhost:" + QString::number(port()) + "/away.html"); }
    // The pages asked for, in order. The engine asks for the site's icon on
    // its own; only the pages count.
    QStringList requests() const
    {
        QStringList paths = m_server.requestedPaths();
        paths.removeAll(QStringLiteral("/favicon.ico"));
        return paths;
    }
    // The forum page's HTML; empty: a page that holds only awayLink().
    void setForumPage(const QByteArray &page)
    {
        m_server.setAnswer(QString::fromLatin1(kForumPath), 200,
                           page.isEmpty() ? "<html><body>" + awayLink() + "</body></html>" : page);
    }
    // A link to away() that covers the top left of the page, where
    // ClickAway clicks.
    QByteArray awayLink() const
    {
        return "<a id=\"away\" style=\"display:block;position:absolute;left:0;top:0;width:300px;height:200px\" href=\""
               + away().toEncoded() + "\">away</a>";
    }

private:
    LocalHttpServer m_server;
};

// Follows the page's link with a click of the mouse: the engine lets Back
// skip a page that was left without a person's gesture, so a script's
// click would not do.
inline void ClickAway(QWebEngineView *view)
{
    QWidget *target = view->focusProxy() ? view->focusProxy() : view;
    QTest::mouseClick(target, Qt::LeftButton, {}, QPoint(40, 40));
}
