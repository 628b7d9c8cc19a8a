#include "tools/frmoverview.h"

#include "document/frmdocument.h"
#include "document/pageaddress.h"
#include "document/pagescheme.h"
#include "document/pagewatch.h"
#include "document/quietpage.h"
#include "document/webprofile.h"
#include "platform/programfolder.h"
#include "shell/mainwindow.h"
#include "tools/overviewtree.h"

#include <QPlainTextEdit>
#include <QPointer>
#include <QTreeWidget>
#include <QUrl>
#include <QVBoxLayout>
#include <QWebEnginePage>
#include <QWebEngineScript>

namespace {

const char *const kPictureNames[] = {"", "Expanded", "Parent", "Leaf"};

} // namespace

QString frmOverView::pictureFolder()
{
    return ProgramFolder::shippedDataPath() + QStringLiteral("/PageOverview");
}

frmOverView::frmOverView(MainWindow *main)
    : InsertDialog(main, "frmOverView", QStringLiteral("Page Overview"))
{
    // A window to size at will: the tree takes what the markup pane leaves.
    setWindowFlag(Qt::WindowMaximizeButtonHint);
    setSizeGripEnabled(true);

    tvwView = named(new QTreeWidget(this), "tvwView");
    tvwView->setHeaderHidden(true);
    tvwView->setColumnCount(1);
    tvwView->setIconSize(QSize(16, 16));
    statBar = named(new QPlainTextEdit(this), "statBar");
    statBar->setReadOnly(true);
    statBar->setFixedHeight(px(1815));

    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(px(10));
    column->addWidget(tvwView, 1);
    column->addWidget(statBar);
    resize(px(6000), px(6500));

    for (int i = ImageExpanded; i <= ImageLeaf; ++i)
        m_pictures[i] = QIcon(pictureFolder() + QLatin1Char('/') + QLatin1String(kPictureNames[i])
                              + QStringLiteral(".ico"));
    auto picture = [this](QTreeWidgetItem *item, int role) {
        const int image = item->data(0, role).toInt();
        if (image >= ImageExpanded && image <= ImageLeaf)
            item->setIcon(0, m_pictures[image]);
    };
    connect(tvwView, &QTreeWidget::itemExpanded, this,
            [picture](QTreeWidgetItem *item) { picture(item, ExpandedImageRole); });
    connect(tvwView, &QTreeWidget::itemCollapsed, this,
            [picture](QTreeWidgetItem *item) { picture(item, ImageRole); });
    connect(tvwView, &QTreeWidget::itemClicked, this, &frmOverView::tvwView_NodeClick);

    // The page's scripts run here too: their alerts must not hold the program.
    auto *page = new QuietPage(TarnelWebProfile(), this);
    Wb = page;
    Wb->setObjectName("Wb");
    connect(Wb, &QWebEnginePage::loadFinished, this, &frmOverView::Wb_DocumentComplete);
    // A page whose script never ends gives no tree: the markup pane says why.
    connect(page->watch(), &PageWatch::stateChanged, this, [this, watch = page->watch()](PageWatch::State state) {
        if (!m_closed && state != PageWatch::State::Answering)
            statBar->setPlainText(watch->text());
    });
    // The page as the preview reads it, at a host of the window's own: its
    // load lets go of nothing the preview reads, and what it reads goes with
    // the window. No document, or one whose name gives it no page: the tree
    // stays empty.
    if (frmDocument *doc = activeDocument()) {
        const QString host = PageAddress::NewHost(QString::fromLatin1(PageAddress::PreviewHost));
        m_published = doc->PublishPageAt(host);
        if (m_published)
            Wb->load(PageAddress::Address(doc->Caption(), host));
    }
}

frmOverView::~frmOverView()
{
    // The page answers its pending scripts as it goes; it goes while this is
    // still a whole window, which then ignores them.
    m_closed = true;
    delete Wb;
    if (m_published)
        PageScheme::Withdraw(m_published);
}

void frmOverView::done(int result)
{
    // A load or a script answer that arrives after the close finds nothing to fill.
    m_closed = true;
    Wb->triggerAction(QWebEnginePage::Stop);
    InsertDialog::done(result);
}

void frmOverView::Wb_DocumentComplete(bool ok)
{
    if (m_closed || !ok)
        return;
    buildTree();
}

void frmOverView::buildTree()
{
    // The walk runs in a world of its own, where the page's scripts cannot
    // replace what it calls.
    QPointer<frmOverView> self = this;
    Wb->runJavaScript(OverviewNodesScript(), QWebEngineScript::ApplicationWorld, [self](const QVariant &answer) {
        if (!self || self->m_closed)
            return;
        const OverviewTree tree = BuildOverviewTree(OverviewNodesFromScript(answer));
        QTreeWidget *view = self->tvwView;
        view->clear();
        QHash<QString, QTreeWidgetItem *> rows;
        for (const OverviewItem &row : tree.items) {
            QTreeWidgetItem *parent = row.parentKey.isEmpty() ? nullptr : rows.value(row.parentKey);
            auto *item = parent ? new QTreeWidgetItem(parent) : new QTreeWidgetItem(view);
            item->setText(0, row.text);
            item->setData(0, KeyRole, row.key);
            item->setData(0, ImageRole, row.image);
            item->setData(0, ExpandedImageRole, row.expandedImage);
            item->setIcon(0, self->m_pictures[row.image]);
            rows.insert(row.key, item);
        }
        if (QTreeWidgetItem *selected = rows.value(tree.selectedKey))
            view->setCurrentItem(selected);
    });
}

void frmOverView::tvwView_NodeClick(QTreeWidgetItem *node)
{
    if (m_closed || !node)
        return;
    const int index = OverviewKeyIndex(node->data(0, KeyRole).toString());
    if (index < 0)
        return;
    QPointer<frmOverView> self = this;
    Wb->runJavaScript(OverviewMarkupScript(index), QWebEngineScript::ApplicationWorld, [self](const QVariant &answer) {
        if (!self || self->m_closed)
            return;
        // A node the page no longer has leaves the pane as it was.
        if (const std::optional<QString> markup = OverviewMarkupFromScript(answer))
            self->statBar->setPlainText(*markup);
    });
}
