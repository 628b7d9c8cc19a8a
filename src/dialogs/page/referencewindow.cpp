/*
 * Shows a tree of snippets in a floating window and sends a clicked one to the active document.
 * The constructor builds the tree from a flat node list; clicks then reach TreeView1_NodeClick,
 * which asks the derived class whether the entry is a heading and lets it deliver the text. Focus
 * ends in the document, so typing can go on at once.
 */
#include "dialogs/page/referencewindow.h"

#include "document/codehighlight.h"
#include "document/designview.h"
#include "document/frmdocument.h"
#include "document/previewbrowser.h"
#include "document/statelabel.h"
#include "platform/units.h"
#include "shell/mainwindow.h"

#include <QGuiApplication>
#include <QHash>
#include <QScreen>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

int px(double twips) { return Units::twipsToPixels(twips); }

} // namespace

ReferenceWindow::ReferenceWindow(MainWindow *main, const char *name, const QString &caption,
                                 const QList<ReferenceNode> &nodes, double clientWidth,
                                 double clientHeight)
    : QWidget(MainWindow::owner(main), Qt::Tool)
    , m_main(main)
{
    setObjectName(QLatin1String(name));
    setWindowTitle(caption);
    setAttribute(Qt::WA_DeleteOnClose);

    TreeView1 = new QTreeWidget(this);
    TreeView1->setObjectName("TreeView1");
    TreeView1->setHeaderHidden(true);
    TreeView1->setColumnCount(1);
    TreeView1->setRootIsDecorated(true);
    TreeView1->setEditTriggers(QAbstractItemView::NoEditTriggers);

    // The tree fills the client area whatever its size.
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(TreeView1);

    QHash<QString, QTreeWidgetItem *> byKey;
    for (const ReferenceNode &n : nodes) {
        // An unknown or empty parent key yields null and makes the node a root, so a parent has to
        // stand before its children in the list.
        QTreeWidgetItem *parent = byKey.value(QLatin1String(n.parentKey));
        auto *item = parent ? new QTreeWidgetItem(parent) : new QTreeWidgetItem(TreeView1);
        item->setText(0, QString::fromLatin1(n.text));
        // Nodes without a key are not recorded and cannot have children. If a key is repeated,
        // later children hang under its latest node.
        if (n.key && *n.key)
            byKey.insert(QLatin1String(n.key), item);
    }

    const QScreen *screen = main ? main->widget()->screen() : QGuiApplication::primaryScreen();
    // A second screen does not start at 0,0, so its own corner is added to keep the window on the
    // main window's screen.
    const QPoint origin = screen ? screen->geometry().topLeft() : QPoint();
    setGeometry(origin.x() + px(11325), origin.y() + px(900), px(clientWidth), px(clientHeight));

    // The handler calls pure virtual methods, which is fine from a click, as that comes after the
    // derived object is complete.
    connect(TreeView1, &QTreeWidget::itemClicked, this,
            [this](QTreeWidgetItem *item, int) { TreeView1_NodeClick(item); });
}

void ReferenceWindow::TreeView1_NodeClick(QTreeWidgetItem *node)
{
    if (!node || isHeading(node))
        return;
    frmDocument *doc = m_main ? m_main->ActiveForm() : nullptr;
    if (!doc)
        return;
    deliver(doc, node->text(0));
    if (m_main)
        m_main->widget()->activateWindow();
    // Comes after the activation, since this tool window holds the focus from the click.
    FocusVisibleView(doc);
}

void FocusVisibleView(frmDocument *doc)
{
    if (!doc)
        return;
    const ViewMode mode = doc->viewMode();
    if (mode == ViewMode::Design)
        doc->Design->setFocus();
    else if (mode == ViewMode::Preview)
        doc->WebBrowser1->setFocus();
    else
        doc->rtfText->SetFocus();
}
