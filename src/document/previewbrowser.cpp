#include "document/previewbrowser.h"

#include "document/webprofile.h"

#include <QApplication>
#include <QFileInfo>
#include <QPointer>
#include <QResizeEvent>
#include <QUrl>
#include <QWebEnginePage>
#include <QWebEngineView>

namespace {
bool &held()
{
    static bool h = false;
    return h;
}

QList<QPointer<PreviewBrowser>> &waiting()
{
    static QList<QPointer<PreviewBrowser>> list;
    return list;
}
} // namespace

void PreviewBrowser::holdWebEngine()
{
    held() = true;
}

void PreviewBrowser::releaseWebEngine()
{
    if (!held())
        return;
    held() = false;
    const QList<QPointer<PreviewBrowser>> list = std::exchange(waiting(), {});
    for (const QPointer<PreviewBrowser> &browser : list) {
        if (!browser || browser->m_waitingAddress.isEmpty())
            continue;
        const QString address = std::exchange(browser->m_waitingAddress, QString());
        if (browser->m_waitingTyped)
            browser->Navigate(address);
        else
            browser->Navigate2(address);
    }
}

bool PreviewBrowser::mayLoad(const QString &address, bool typed)
{
    if (m_view || !held())
        return true;
    if (m_waitingAddress.isEmpty())
        waiting().append(this);
    m_waitingAddress = address;
    m_waitingTyped = typed;
    return false;
}

PreviewBrowser::PreviewBrowser(QWidget *parent)
    : QWidget(parent)
{
    setObjectName("WebBrowser1");
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::white);
    setPalette(pal);
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget *, QWidget *now) {
        if (now && (now == this || isAncestorOf(now)))
            emit GotFocus();
    });
}

QWebEngineView *PreviewBrowser::ensureView()
{
    if (m_view)
        return m_view;
    m_view = new QWebEngineView(this);
    m_view->setObjectName("view");
    m_view->setPage(new QWebEnginePage(TarnelWebProfile(), m_view));
    m_view->setGeometry(rect());
    m_view->show();
    connect(m_view, &QWebEngineView::loadFinished, this, [this](bool ok) {
        ++m_loads;
        emit loadFinished(ok);
    });
    connect(m_view, &QWebEngineView::urlChanged, this, [this](const QUrl &url) {
        emit NavigateComplete2(url.toString());
    });
    connect(m_view->page(), &QWebEnginePage::linkHovered, this, &PreviewBrowser::StatusTextChange);
    return m_view;
}

void PreviewBrowser::Navigate(const QString &address)
{
    const QString a = address.trimmed();
    if (a.startsWith(QLatin1String("about:"), Qt::CaseInsensitive)) {
        Navigate2(a);
        return;
    }
    m_location = a;
    if (!mayLoad(a, true))
        return;
    const QUrl url = QFileInfo::exists(a) ? QUrl::fromLocalFile(QFileInfo(a).absoluteFilePath())
                                          : QUrl::fromUserInput(a);
    ensureView()->load(url);
}

void PreviewBrowser::Navigate2(const QString &address)
{
    m_location = address;
    if (address.compare(QLatin1String("about:blank"), Qt::CaseInsensitive) == 0) {
        // A blank preview needs no web engine yet.
        m_waitingAddress.clear();
        if (m_view)
            m_view->setHtml(QString());
        return;
    }
    if (!mayLoad(address, false))
        return;
    if (address.startsWith(QLatin1String("about:"), Qt::CaseInsensitive)) {
        const QString text = address.mid(6).toHtmlEscaped();
        ensureView()->setHtml(QStringLiteral("<html><body><p>") + text + QStringLiteral("</p></body></html>"));
        return;
    }
    QUrl url(address);
    if (address.startsWith(QLatin1String("file://"), Qt::CaseInsensitive))
        url = QUrl::fromLocalFile(address.mid(7));
    ensureView()->load(url);
}

void PreviewBrowser::GoBack()
{
    if (m_view)
        m_view->back();
}

void PreviewBrowser::GoForward()
{
    if (m_view)
        m_view->forward();
}

void PreviewBrowser::Refresh()
{
    if (m_view)
        m_view->reload();
}

void PreviewBrowser::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    if (m_view)
        m_view->setGeometry(rect());
}
