/*
 * Provides the preview pane in a plain and a browser form. Both record the page through the base
 * showPage, so shownPage answers alike for either. The browser pane picks its host once, in the
 * constructor, and builds each address from it.
 */
#include "dialogs/page/backgroundpreview.h"

#include "document/pageaddress.h"
#include "document/webprofile.h"

#include <QUrl>
#include <QVBoxLayout>
#include <QWebEnginePage>
#include <QWebEngineSettings>
#include <QWebEngineView>

BackgroundPreview::BackgroundPreview(QWidget *parent)
    : QFrame(parent)
{
    setFrameShape(QFrame::StyledPanel);
}

void BackgroundPreview::showPage(const QString &file)
{
    m_page = file;
}

WebBackgroundPreview::WebBackgroundPreview(QWidget *parent)
    : BackgroundPreview(parent)
    , m_view(new QWebEngineView(this))
    , m_host(PageAddress::NewHost(QString::fromLatin1(PageAddress::PreviewHost)))
{
    // The page is a child of the view and the view a child of the pane, so all three are destroyed
    // together.
    auto *page = new QWebEnginePage(TarnelWebProfile(), m_view);
    // The page only shows a picture: nothing in it may run.
    page->settings()->setAttribute(QWebEngineSettings::JavascriptEnabled, false);
    m_view->setPage(page);
    m_view->setContextMenuPolicy(Qt::NoContextMenu);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_view);
}

void WebBackgroundPreview::showPage(const QString &file)
{
    BackgroundPreview::showPage(file);
    // The address stays the same from picture to picture; the file changed.
    const QUrl url = PageAddress::Address(file, m_host);
    // An unchanged address needs a reload to read the rewritten file again.
    if (m_view->url() == url)
        m_view->reload();
    else
        m_view->load(url);
}
