#include "dialogs/page/backgroundpreview.h"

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
{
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
    const QUrl url = QUrl::fromLocalFile(file);
    if (m_view->url() == url)
        m_view->reload();
    else
        m_view->load(url);
}
