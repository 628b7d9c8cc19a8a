/*
 * Lists the page's meta tags as rows and lets them be edited, added, deleted and reordered before
 * OK writes them back. readTags() scans the page into m_old and List1. From then on rows and boxes
 * mirror each other: a change of row fills the boxes through List1_Show(), and a change in a box
 * rewrites the row through UpdateMetaItem(). m_loading is the shared guard that stops one
 * direction from setting off the other, so code that alters the rows or boxes sets it first.
 * Command1_Click compares the rows with m_old and edits the source only if they differ.
 */
#include "dialogs/page/frmmeta.h"

#include "document/codehighlight.h"
#include "document/designview.h"
#include "document/frmdocument.h"
#include "document/statelabel.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

namespace {

// UpdateMetaItem() tells by the count whether "Refresh" is in the list: these five names without
// it, six entries with it. Adding or removing a name here means changing the 6 there.
const QStringList kNames{QStringLiteral("Description"), QStringLiteral("Keywords"), QStringLiteral("Expires"),
                         QStringLiteral("Reply-to"), QStringLiteral("PICS-Label")};

} // namespace

frmMeta::frmMeta(MainWindow *main)
    : InsertDialog(main, "frmMeta", QStringLiteral("Meta Information"))
{
    Label1 = named(new QLabel(QStringLiteral("Meta item"), this), "Label1");
    Combo1 = named(new QComboBox(this), "Combo1");
    Combo1->setEditable(true);
    // Without this, Enter in the box would add the typed name to the list and upset the count that
    // UpdateMetaItem() relies on.
    Combo1->setInsertPolicy(QComboBox::NoInsert);
    Combo1->addItems(kNames);
    // Filling an empty combo box selects its first entry; this takes that back so that the dialog
    // opens with a blank name.
    Combo1->setCurrentIndex(-1);
    Combo1->setEditText(QString());
    Combo1->setFixedWidth(px(1455));
    Text1 = named(new QLineEdit(this), "Text1");
    Check1 = named(new QCheckBox(QStringLiteral("&HTTP - Equiv"), this), "Check1");
    Command6 = makeButton("Command6", QString());
    Command6->setIcon(style()->standardIcon(QStyle::SP_ArrowUp));
    Command6->setToolTip(QStringLiteral("Move up"));
    Command6->setFixedSize(px(285), px(285));
    Command7 = makeButton("Command7", QString());
    Command7->setIcon(style()->standardIcon(QStyle::SP_ArrowDown));
    Command7->setToolTip(QStringLiteral("Move down"));
    Command7->setFixedSize(px(285), px(285));
    Command3 = makeButton("Command3", QStringLiteral("&New"));
    Command4 = makeButton("Command4", QStringLiteral("&Delete"));
    List1 = named(new QListWidget(this), "List1");
    List1->setSelectionMode(QAbstractItemView::SingleSelection);
    List1->setMinimumHeight(px(2985));
    Command1 = makeButton("Command1", QStringLiteral("&OK"));
    Command2 = makeButton("Command2", QStringLiteral("&Cancel"));
    Command5 = makeButton("Command5", QStringLiteral("&Help"));
    List2 = named(new QListWidget(this), "List2");
    List2->hide();

    auto *boxes = new QHBoxLayout;
    boxes->addWidget(Combo1);
    boxes->addWidget(Text1, 1);
    auto *commands = new QHBoxLayout;
    commands->setSpacing(0);
    commands->addWidget(Command6);
    commands->addWidget(Command7);
    commands->addStretch();
    commands->addWidget(Command3);
    commands->addSpacing(px(105));
    commands->addWidget(Command4);
    auto *fields = new QVBoxLayout;
    fields->addWidget(Label1);
    fields->addLayout(boxes);
    fields->addWidget(Check1);
    fields->addLayout(commands);
    fields->addWidget(List1, 1);
    auto *line = new QFrame(this);
    line->setFrameShape(QFrame::VLine);
    line->setFrameShadow(QFrame::Sunken);
    layOut(fields, {Command1, Command2, Command5}, line);
    // OK is no default button: Enter in a box must not write the page.

    setTabOrder(Combo1, Text1);
    setTabOrder(Text1, Check1);
    setTabOrder(Check1, Command6);
    setTabOrder(Command6, Command7);
    setTabOrder(Command7, Command3);
    setTabOrder(Command3, Command4);
    setTabOrder(Command4, List1);
    setTabOrder(List1, Command1);
    setTabOrder(Command1, Command2);
    setTabOrder(Command2, Command5);

    // The boxes follow the selected row whichever way it changed (mouse,
    // keys, the list commands), so a keystroke always edits the row it shows.
    connect(List1, &QListWidget::currentRowChanged, this, [this] { List1_Show(); });
    // clicked comes only from the person, not from setChecked(). The text signals below also fire
    // when code fills the boxes, which is why UpdateMetaItem() has to test m_loading.
    connect(Check1, &QCheckBox::clicked, this, &frmMeta::UpdateMetaItem);
    connect(Combo1, &QComboBox::editTextChanged, this, &frmMeta::UpdateMetaItem);
    connect(Combo1, &QComboBox::activated, this, &frmMeta::UpdateMetaItem);
    connect(Text1, &QLineEdit::textChanged, this, &frmMeta::UpdateMetaItem);
    connect(Command3, &QPushButton::clicked, this, &frmMeta::Command3_Click);
    connect(Command4, &QPushButton::clicked, this, &frmMeta::Command4_Click);
    connect(Command6, &QPushButton::clicked, this, &frmMeta::Command6_Click);
    connect(Command7, &QPushButton::clicked, this, &frmMeta::Command7_Click);
    connect(Command1, &QPushButton::clicked, this, &frmMeta::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &QWidget::close);
    connect(Command5, &QPushButton::clicked, this, [this] { showHelp(QStringLiteral("META")); });

    fixClientSize(7125, 4920);
    readTags();
}

void frmMeta::readTags()
{
    frmDocument *doc = activeDocument();
    if (!doc)
        return;
    doc->rtfText->FinishLoading();
    // In design view the page as the design view holds it is the one the
    // person sees; the write-back brings it into the source first.
    const bool design = doc->isDesignView();
    const QString text = design ? doc->Design->DocumentHTML() : doc->rtfText->Text();
    // The selection is the source editor's in both views. It is kept for MetaWriteBack(), which
    // receives it at OK.
    m_selStart = doc->rtfText->SelStart();
    m_selLength = doc->rtfText->SelLength();
    m_old = ScanMetaTags(text);
    m_loading = true;
    for (const MetaTag &tag : std::as_const(m_old)) {
        List1->addItem(tag.text);
        List2->addItem(tag.text);
    }
    // The dialog starts with no row selected, so typing at once adds a new row instead of changing
    // the page's first tag.
    List1->setCurrentRow(-1);
    List1->clearSelection();
    m_loading = false;
}

// Relies on currentRowChanged to fill the boxes. The signal comes only if the row really changes,
// and List1_Show() ignores it while m_loading is set, so clear the flag before calling this.
void frmMeta::selectRow(int row)
{
    List1->setCurrentRow(row);
}

void frmMeta::List1_Show()
{
    if (m_loading)
        return;
    QListWidgetItem *item = List1->currentItem();
    const MetaRowFields f = ReadMetaRow(item ? item->text() : QString());
    // Each setter below may signal a change. Unguarded, the first one would make UpdateMetaItem()
    // rewrite the row from boxes that still partly show the previous row.
    m_loading = true;
    Check1->setChecked(f.httpEquiv);
    Combo1->setEditText(f.name);
    Text1->setText(f.content);
    m_loading = false;
}

void frmMeta::UpdateMetaItem()
{
    if (m_loading)
        return;
    // Changing the name list can signal a text change and call this slot again, and selecting an
    // added row would call List1_Show(); both return at once while this is set.
    m_loading = true;
    // Rebuilding the name list must not change the name typed in the box.
    const QString name = Combo1->currentText();
    // Ticking the box takes the list from 5 entries to 6 by putting "Refresh" first; a further
    // edit finds 6 and leaves it. Unticking finds 6 and removes entry 0, which is "Refresh" as
    // long as it stays in front.
    if (!Check1->isChecked()) {
        m_prefix = QStringLiteral("name=");
        if (Combo1->count() == 6)
            Combo1->removeItem(0);
    } else {
        m_prefix = QStringLiteral("http-equiv=");
        if (Combo1->count() != 6)
            Combo1->insertItem(0, QStringLiteral("Refresh"));
    }
    // Setting the text moves the cursor to the end, so it is set only when the name really
    // changed; otherwise typing in the middle of a name would be disturbed.
    if (Combo1->currentText() != name)
        Combo1->setEditText(name);

    const QString row = BuildMetaRow(m_prefix == QLatin1String("http-equiv="), name, Text1->text());
    // A current row can be unselected, and then it is not edited. With nothing selected, typing
    // "ab" adds a row at "a"; that row becomes current and selected, so "b" rewrites it instead of
    // adding another.
    if (QListWidgetItem *item = List1->currentItem(); item && item->isSelected()) {
        item->setText(row);
    } else {
        List1->addItem(row);
        List1->setCurrentRow(List1->count() - 1);
    }
    m_loading = false;
}

void frmMeta::Command3_Click()
{
    m_loading = true;
    List1->addItem(QString());
    m_loading = false;
    selectRow(List1->count() - 1);
}

void frmMeta::Command4_Click()
{
    QListWidgetItem *item = List1->currentItem();
    if (!item || !item->isSelected())
        return;
    const int row = List1->row(item);
    // Removing the current row makes the list choose another one by itself. That signal is muted
    // and the row set to -1, so the selectRow() below is a real change and refills the boxes;
    // otherwise they could go on showing the deleted tag.
    m_loading = true;
    delete List1->takeItem(row);
    List1->setCurrentRow(-1);
    m_loading = false;
    // The row above is selected next: deleting row 2 selects row 1, and deleting row 0 selects the
    // new row 0. With no rows left there is no change to signal, so the boxes are reset by a
    // direct call.
    if (List1->count() > 0)
        selectRow(row == 0 ? 0 : row - 1);
    else
        List1_Show();
}

void frmMeta::Command6_Click()
{
    QListWidgetItem *item = List1->currentItem();
    const int i = item && item->isSelected() ? List1->row(item) : -1;
    if (i <= 0)
        return;
    m_loading = true;
    // The row is taken out before it is inserted, so the target counts in the shortened list. With
    // rows A, B, C and i = 1, B is taken, A, C remain, and inserting at 0 gives B, A, C.
    List1->insertItem(i - 1, List1->takeItem(i));
    m_loading = false;
    selectRow(i - 1);
}

void frmMeta::Command7_Click()
{
    QListWidgetItem *item = List1->currentItem();
    const int i = item && item->isSelected() ? List1->row(item) : -1;
    if (i < 0 || i >= List1->count() - 1)
        return;
    m_loading = true;
    // Here too the target counts after the removal: with A, B, C and i = 0, B, C remain and
    // inserting at 1 gives B, A, C. The check above keeps i + 1 within the list.
    List1->insertItem(i + 1, List1->takeItem(i));
    m_loading = false;
    selectRow(i + 1);
}

void frmMeta::Command1_Click()
{
    QStringList rows;
    for (int i = 0; i < List1->count(); ++i)
        rows << List1->item(i)->text();
    // The comparison below covers number, order and text of the rows, so swapping two tags is a
    // change even if no text was edited.
    QStringList old;
    for (const MetaTag &tag : std::as_const(m_old))
        old << tag.text;

    frmDocument *doc = activeDocument();
    // Rows as they were read leave the page exactly as it is.
    if (doc && rows != old) {
        doc->EditSource([&](CodeHighlight *editor) {
            editor->FinishLoading();
            // The positions come from the text being written: in design view
            // that is the design's page, just brought into the source.
            QList<MetaTag> tags = ScanMetaTags(editor->Text());
            // A row is rewritten only when it differs from the tag as read,
            // so the source keeps its own spelling of the tags left alone.
            if (tags.size() == m_old.size()) {
                // Tags are paired by position, the k-th found now with the k-th read at opening,
                // which makes sense only while their numbers agree. If they differ, the freshly
                // scanned texts are what the rows are compared with.
                for (qsizetype k = 0; k < tags.size(); ++k)
                    tags[k].text = m_old[k].text;
            }
            ApplySourceEdits(editor, MetaWriteBack(tags, rows, m_selStart, m_selLength));
        });
    }
    close();
}
