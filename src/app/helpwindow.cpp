/*
 * Joins one QHelpEngine to a window with navigation tabs on the left and the page on the right, so
 * lists, lookups and page loading all read the same book. Links picked in the tabs, and URLs that
 * callers get from the lookup methods, go through showTopic, which hands them to the browser. The
 * browser then asks the engine for the bytes of each page, style sheet and picture. The engine is
 * set up before buildWindow runs, because the lists and the search widgets come from it.
 */
#include "app/helpwindow.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QHelpContentWidget>
#include <QHelpEngine>
#include <QHelpIndexWidget>
#include <QHelpLink>
#include <QHelpSearchEngine>
#include <QHelpSearchQueryWidget>
#include <QHelpSearchResultWidget>
#include <QLabel>
#include <QLineEdit>
#include <QSplitter>
#include <QTabWidget>
#include <QTextBrowser>
#include <QVBoxLayout>

namespace {

// A browser that reads its pages, style sheets and pictures out of the help
// collection instead of the file system.
class HelpBrowser : public QTextBrowser
{
public:
    HelpBrowser(QHelpEngine *engine, QWidget *parent)
        : QTextBrowser(parent)
        , m_engine(engine)
    {
        // With its own link handling off, the browser only reports a click, and the handler below
        // decides: pages of the book and relative links stay in this window, while links with
        // another scheme go to the desktop's program for them.
        setOpenLinks(false);
        connect(this, &QTextBrowser::anchorClicked, this, [this](const QUrl &url) {
            if (url.scheme() == QLatin1String("qthelp"))
                setSource(url);
            else if (url.scheme().isEmpty())
                setSource(source().resolved(url));
            else
                QDesktopServices::openUrl(url);
        });
    }

    QVariant loadResource(int type, const QUrl &name) override
    {
        QUrl url = name;
        // A page names its parts relative to itself: "style.css" on the page "doc/index.html"
        // becomes "doc/style.css" with the page's own scheme, which the test below then
        // recognises.
        if (url.isRelative())
            url = source().resolved(url);
        if (url.scheme() == QLatin1String("qthelp")) {
            const QByteArray data = m_engine->fileData(url);
            // Pages and style sheets go back as text already decoded from UTF-8, so the browser
            // does not have to guess the encoding. Pictures must stay raw bytes.
            if (type == QTextDocument::HtmlResource || type == QTextDocument::StyleSheetResource)
                return QString::fromUtf8(data);
            return data;
        }
        return QTextBrowser::loadResource(type, name);
    }

private:
    // Not owned: the engine is a child of the same HelpWindow.
    QHelpEngine *m_engine;
};

} // namespace

HelpWindow::HelpWindow(const QString &collectionFile, QWidget *parent)
    : QMainWindow(parent, parent ? Qt::Window : Qt::WindowFlags())
    , m_collection(collectionFile)
{
    setObjectName("HelpWindow");
    // Closing the window only hides it. HTMLHelp keeps a pointer to it and shows it again later,
    // with the last page still in place.
    setAttribute(Qt::WA_DeleteOnClose, false);
    m_engine = new QHelpEngine(collectionFile, this);
    // Read-only has to be set before setupData opens the collection.
    m_engine->setReadOnly(true);
    m_engine->setupData();
    buildWindow();
    resize(900, 620);
}

HelpWindow::~HelpWindow() = default;

void HelpWindow::buildWindow()
{
    setWindowTitle(QStringLiteral("Tarnel Help"));

    auto *splitter = new QSplitter(this);
    splitter->setObjectName("splitter");

    // The order in which the tabs are added matters: showContents, showIndex and showSearch select
    // them by the fixed positions 0, 1 and 2. The captions matter too, since currentTab returns
    // them and the indexing below compares with "Search".
    m_tabs = new QTabWidget(splitter);
    m_tabs->setObjectName("tabNavigation");

    QHelpContentWidget *contents = m_engine->contentWidget();
    contents->setObjectName("lstContents");
    m_tabs->addTab(contents, QStringLiteral("Contents"));
    connect(contents, &QHelpContentWidget::linkActivated, this, &HelpWindow::showTopic);

    auto *indexPage = new QWidget(m_tabs);
    auto *indexLayout = new QVBoxLayout(indexPage);
    indexLayout->setContentsMargins(4, 4, 4, 4);
    auto *lookFor = new QLabel(QStringLiteral("&Type in the keyword to find:"), indexPage);
    m_indexFilter = new QLineEdit(indexPage);
    m_indexFilter->setObjectName("txtIndex");
    lookFor->setBuddy(m_indexFilter);
    QHelpIndexWidget *index = m_engine->indexWidget();
    index->setObjectName("lstIndex");
    indexLayout->addWidget(lookFor);
    indexLayout->addWidget(m_indexFilter);
    indexLayout->addWidget(index, 1);
    m_tabs->addTab(indexPage, QStringLiteral("Index"));
    connect(m_indexFilter, &QLineEdit::textChanged, this, &HelpWindow::indexFilterChanged);
    // Enter in the filter box opens the entry selected in the list, so the keyboard focus need not
    // leave the box.
    connect(m_indexFilter, &QLineEdit::returnPressed, index, &QHelpIndexWidget::activateCurrentItem);
    connect(index, &QHelpIndexWidget::documentActivated, this,
            [this](const QHelpLink &link, const QString &) { showTopic(link.url); });
    // A keyword that stands for several pages arrives as a list; the first page is shown without
    // asking.
    connect(index, &QHelpIndexWidget::documentsActivated, this,
            [this](const QList<QHelpLink> &links, const QString &) {
                if (!links.isEmpty())
                    showTopic(links.first().url);
            });

    auto *searchPage = new QWidget(m_tabs);
    auto *searchLayout = new QVBoxLayout(searchPage);
    searchLayout->setContentsMargins(4, 4, 4, 4);
    QHelpSearchEngine *search = m_engine->searchEngine();
    QHelpSearchQueryWidget *query = search->queryWidget();
    query->setObjectName("txtSearch");
    QHelpSearchResultWidget *results = search->resultWidget();
    results->setObjectName("lstResults");
    searchLayout->addWidget(query);
    searchLayout->addWidget(results, 1);
    m_tabs->addTab(searchPage, QStringLiteral("Search"));
    connect(query, &QHelpSearchQueryWidget::search, this, [search, query] {
        search->search(query->searchInput());
    });
    connect(results, &QHelpSearchResultWidget::requestShowLink, this, &HelpWindow::showTopic);
    connect(m_tabs, &QTabWidget::currentChanged, this, [this, search](int i) {
        // The full-text index is built the first time it is wanted.
        if (m_tabs->tabText(i) == QLatin1String("Search") && !m_indexed) {
            // Set before the work starts and not cleared again, so each window rebuilds the search
            // index at most once, however often the tab is chosen.
            m_indexed = true;
            search->reindexDocumentation();
        }
    });

    m_browser = new HelpBrowser(m_engine, splitter);
    m_browser->setObjectName("txtTopic");

    splitter->addWidget(m_tabs);
    splitter->addWidget(m_browser);
    // Added width goes to the page, which is widget 1. The sizes 260 and 640 add up to the 900 the
    // constructor asks for.
    splitter->setStretchFactor(1, 1);
    splitter->setSizes({260, 640});
    setCentralWidget(splitter);
}

void HelpWindow::indexFilterChanged(const QString &text)
{
    m_engine->indexWidget()->filterIndices(text);
}

QString HelpWindow::missingDocumentation() const
{
    const QStringList names = m_engine->registeredDocumentations();
    // A collection that registers no book has no page to show, so it is reported like a missing
    // file.
    if (names.isEmpty())
        return m_collection;
    for (const QString &ns : names) {
        const QString file = m_engine->documentationFileName(ns);
        if (!QFileInfo::exists(file))
            return file;
    }
    return QString();
}

// Within a book "index.html" wins wherever it stands in the list; otherwise the first HTML page is
// taken. The next book is tried only when this one has no HTML page at all.
QUrl HelpWindow::defaultTopic() const
{
    for (const QString &ns : m_engine->registeredDocumentations()) {
        const QList<QUrl> files = m_engine->files(ns, QString(), QStringLiteral("html"));
        for (const QUrl &f : files)
            if (f.fileName() == QLatin1String("index.html"))
                return f;
        if (!files.isEmpty())
            return files.first();
    }
    return QUrl();
}

// Blanks and case are levelled first, so " Table " is looked up as "table". When several pages
// share the keyword, the first is returned.
QUrl HelpWindow::keywordTopic(const QString &keyword) const
{
    // The book's keywords are written in lower case.
    const QString key = keyword.trimmed().toLower();
    if (key.isEmpty())
        return QUrl();
    const QList<QHelpLink> links = m_engine->documentsForKeyword(key);
    return links.isEmpty() ? QUrl() : links.first().url;
}

QUrl HelpWindow::topicUrl(const QString &path) const
{
    const QUrl asUrl(path);
    if (asUrl.scheme() == QLatin1String("qthelp"))
        return m_engine->findFile(asUrl);
    // Paths may come in Windows form: "\html\about.html" becomes "html/about.html".
    QString rel = QString(path).replace('\\', '/');
    while (rel.startsWith('/'))
        rel.remove(0, 1);
    for (const QString &ns : m_engine->registeredDocumentations())
        for (const QUrl &f : m_engine->files(ns, QString()))
            if (f.path().endsWith('/' + rel, Qt::CaseInsensitive))
                return f;
    return QUrl();
}

// An invalid URL leaves the current page alone, so callers can pass on a failed lookup unchecked.
void HelpWindow::showTopic(const QUrl &url)
{
    if (url.isValid())
        m_browser->setSource(url);
}

void HelpWindow::showContents()
{
    m_tabs->setCurrentIndex(0);
}

void HelpWindow::showIndex()
{
    m_tabs->setCurrentIndex(1);
    m_indexFilter->setFocus();
}

void HelpWindow::showSearch(const QString &text)
{
    // Changing to the tab first lets the currentChanged handler start the indexing before a search
    // is sent. With empty text only the box is cleared and focused.
    m_tabs->setCurrentIndex(2);
    QHelpSearchQueryWidget *query = m_engine->searchEngine()->queryWidget();
    query->setSearchInput(text);
    query->setFocus();
    if (!text.isEmpty())
        m_engine->searchEngine()->search(text);
}

// Empty until a first page has been set; HTMLHelp uses this to tell a new window from one already
// showing a page.
QUrl HelpWindow::currentUrl() const
{
    return m_browser->source();
}

QString HelpWindow::currentTab() const
{
    return m_tabs->tabText(m_tabs->currentIndex());
}
