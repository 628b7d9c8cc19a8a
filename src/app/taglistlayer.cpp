#include "app/taglistlayer.h"

#include "app/frmmain.h"
#include "commands/dialecttaglists.h"
#include "document/insertroutines.h"
#include "widgets/skinimagelist.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QListWidget>
#include <QStyleOptionMenuItem>

TagListLayer::TagListLayer(frmMain *main)
    : QObject(main)
    , m(main)
{
    setObjectName("TagListLayer");
    m->List4->setSelectionMode(QAbstractItemView::SingleSelection);
    m->List4->setSortingEnabled(false);

    // The start-up adds the entries, each with its picture index as item data.
    connect(m->Filter->model(), &QAbstractItemModel::rowsInserted, this, [this](const QModelIndex &, int first, int last) {
        for (int row = first; row <= last; ++row)
            showPicture(row);
        fitFilterList();
    });
    connect(m->Filter, &QComboBox::currentTextChanged, this, [this] { Filter_Click(); });
    // Picking the entry already shown refills the list as well.
    connect(m->Filter, &QComboBox::activated, this, [this] { Filter_Click(); });
    connect(m->List4, &QListWidget::itemDoubleClicked, this, [this] { List4_DblClick(); });
}

void TagListLayer::showPicture(int row)
{
    const int picture = m->Filter->itemData(row).toInt();
    const SkinImageList *pictures = m->ImageList1;
    if (!pictures || picture < 1 || picture > pictures->count())
        return;
    m->Filter->setItemIcon(row, pictures->image(pictures->keys().at(picture - 1)));
}

void TagListLayer::fitFilterList()
{
    // The drop-down shows every dialect name whole with its picture, not cut
    // to the filter's width: the style draws its entries as menu items, with a
    // column for a mark or picture before the text and room after it, so each
    // is measured as a menu measures its items.
    QComboBox *filter = m->Filter;
    QAbstractItemView *view = filter->view();
    const QFontMetrics metrics(view->font());
    int widest = 0;
    for (int row = 0; row < filter->count(); ++row) {
        QStyleOptionMenuItem item;
        item.initFrom(view);
        item.menuItemType = QStyleOptionMenuItem::Normal;
        item.checkType = QStyleOptionMenuItem::NonExclusive;
        item.text = filter->itemText(row);
        item.icon = filter->itemIcon(row);
        item.maxIconWidth = filter->iconSize().width() + 4;
        item.font = view->font();
        const QSize text(metrics.horizontalAdvance(item.text), qMax(metrics.height(), filter->iconSize().height()));
        widest = qMax(widest, filter->style()->sizeFromContents(QStyle::CT_MenuItem, &item, text, filter).width());
    }
    view->setMinimumWidth(widest + 2 * view->frameWidth());
}

bool TagListLayer::SelectDialect(QListWidget *list, const QString &text)
{
    for (const DialectEntry &entry : DialectEntries()) {
        if (entry.name != text)
            continue;
        list->clear();
        entry.fill(list);
        return true;
    }
    return false;
}

void TagListLayer::Filter_Click()
{
    SelectDialect(m->List4, m->Filter->currentText());
}

void TagListLayer::List4_DblClick()
{
    const QListWidgetItem *item = m->List4->currentItem();
    if (!item || !item->isSelected())
        return;
    InsertAtCaret(item->text());
}
