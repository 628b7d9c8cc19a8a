/*
 * Edits a list of items through one text box and inserts it as list markup at the caret of the
 * active document. The current row of List1 links the parts: choosing a row copies its text into
 * Text1, and each change in Text1 is written straight back to that row. A row must therefore be
 * made current before its text is loaded, or the text would land in another item. The event filter
 * brings clicks and keys on the list into the same path, and OK passes the collected choices to
 * BuildListMarkup.
 */
#include "dialogs/elements/frmlist.h"

#include "dialogs/elements/dialogpictures.h"
#include "dialogs/elements/listmarkup.h"
#include "document/insertroutines.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QVBoxLayout>

namespace {

const char kHelpKeyword[] = "LIST";
const char kNewItem[] = "New Item";

} // namespace

frmList::frmList(MainWindow *main)
    : InsertDialog(main, "frmList", QStringLiteral("Insert List"))
{
    Label14 = named(new QLabel(QStringLiteral("I&tem text:"), this), "Label14");
    Text1 = named(new QLineEdit(this), "Text1");
    Text1->setMinimumWidth(px(4935));
    Label14->setBuddy(Text1);

    Option1 = named(new QRadioButton(QStringLiteral("Bullets"), this), "Option1");
    Option2 = named(new QRadioButton(QStringLiteral("Numbers"), this), "Option2");
    Option3 = named(new QRadioButton(QStringLiteral("Squares"), this), "Option3");
    // Radio buttons with the same parent exclude one another, so one of the three stays checked
    // from here on.
    Option1->setChecked(true);

    Command3 = makeButton("Command3", QStringLiteral("&New"));
    Command4 = makeButton("Command4", QStringLiteral("&Delete"));
    Command6 = makeButton("Command6", QString());
    Command7 = makeButton("Command7", QString());
    Command6->setIcon(DialogPictures::arrow(true));
    Command7->setIcon(DialogPictures::arrow(false));
    Command6->setFixedSize(px(285), px(285));
    Command7->setFixedSize(px(285), px(285));
    Command6->setToolTip(QStringLiteral("Move up"));
    Command7->setToolTip(QStringLiteral("Move down"));

    List1 = named(new QListWidget(this), "List1");
    List1->setSelectionMode(QAbstractItemView::SingleSelection);
    List1->setMinimumSize(px(4935), px(2790));

    Check1 = named(new QCheckBox(QStringLiteral("Insert </LI>"), this), "Check1");

    Command1 = makeButton("Command1", QStringLiteral("&OK"));
    setDefaultButton(Command1);
    Command2 = makeButton("Command2", QStringLiteral("&Cancel"));
    Command5 = makeButton("Command5", QStringLiteral("&Help"));

    auto *types = new QHBoxLayout;
    types->addWidget(Option1);
    types->addWidget(Option2);
    types->addWidget(Option3);
    types->addStretch();

    auto *listButtons = new QHBoxLayout;
    listButtons->addWidget(Command3);
    listButtons->addWidget(Command4);
    listButtons->addStretch();
    listButtons->addWidget(Command6);
    listButtons->addWidget(Command7);

    auto *left = new QVBoxLayout;
    left->addWidget(Label14);
    left->addWidget(Text1);
    left->addLayout(types);
    left->addLayout(listButtons);
    left->addWidget(List1);
    left->addWidget(Check1);
    left->addStretch();

    layOut(left, {Command1, Command2, Command5});

    connect(Text1, &QLineEdit::textChanged, this, &frmList::Text1_Change);
    connect(Command3, &QPushButton::clicked, this, &frmList::Command3_Click);
    connect(Command4, &QPushButton::clicked, this, &frmList::Command4_Click);
    connect(Command6, &QPushButton::clicked, this, &frmList::Command6_Click);
    connect(Command7, &QPushButton::clicked, this, &frmList::Command7_Click);
    connect(Command1, &QPushButton::clicked, this, &frmList::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &frmList::Command2_Click);
    connect(Command5, &QPushButton::clicked, this, &frmList::Command5_Click);
    // Mouse presses arrive at the list's viewport but key presses at the list itself, so both need
    // the filter.
    List1->viewport()->installEventFilter(this);
    List1->installEventFilter(this);
    Text1->installEventFilter(this);

    fixClientSize(7185, 4950);

    // Opening: one "New Item", selected, in the text box with its text selected.
    Command3_Click();
    List1->setCurrentRow(List1->count() - 1);
    List1_MouseDown();
    Text1->setSelection(0, int(Text1->text().size()));
}

// Bullets is the fallback when neither of the other two buttons is checked. Items are taken from
// top to bottom, empty ones included, so the order made with the arrow buttons is the order
// inserted.
ListChoices frmList::choices() const
{
    ListChoices c;
    c.kind = Option2->isChecked() ? ListKind::Numbers
             : Option3->isChecked() ? ListKind::Squares
                                    : ListKind::Bullets;
    for (int i = 0; i < List1->count(); ++i)
        c.items << List1->item(i)->text();
    c.closeItems = Check1->isChecked();
    return c;
}

// Loads the current item into the text box and moves the focus there. Setting the text triggers
// Text1_Change, which writes the same text back to the same item, so nothing changes. With no
// current item the box keeps its text.
void frmList::List1_MouseDown()
{
    if (QListWidgetItem *item = List1->currentItem())
        Text1->setText(item->text());
    Text1->setFocus();
}

void frmList::Text1_Change()
{
    // Typing into an empty list creates its first item: after the last one is deleted, a typed
    // character becomes row 0, and making that row current lets the next character extend it
    // instead of being lost.
    if (List1->count() == 0) {
        List1->addItem(Text1->text());
        List1->setCurrentRow(0);
        return;
    }
    if (QListWidgetItem *item = List1->currentItem())
        item->setText(Text1->text());
}

void frmList::Command3_Click()
{
    List1->addItem(QString::fromLatin1(kNewItem));
    // The new row must be current before List1_MouseDown runs, since that call reads the current
    // item; otherwise the box would show the previously chosen one.
    List1->setCurrentRow(List1->count() - 1);
    List1_MouseDown();
}

void frmList::Command4_Click()
{
    const int i = List1->currentRow();
    if (i < 0)
        return;
    // takeItem hands ownership to the caller, so the item has to be deleted here. The row above
    // becomes current, or the new first row when row 0 was removed: deleting row 2 selects row 1.
    delete List1->takeItem(i);
    // The text box keeps the removed item's text until another item is chosen.
    if (List1->count() > 0)
        List1->setCurrentRow(i == 0 ? 0 : i - 1);
}

// The target row counts after the removal. Moving A from 0 to 1 in A, B, C first leaves B, C, and
// inserting at 1 gives B, A, C. The same item object is put back, and making it current again lets
// the button be pressed repeatedly.
void frmList::moveItem(int from, int to)
{
    QListWidgetItem *item = List1->takeItem(from);
    List1->insertItem(to, item);
    List1->setCurrentRow(to);
}

void frmList::Command6_Click()
{
    const int i = List1->currentRow();
    // Rules out the first row as well as -1, which means no current item.
    if (i > 0)
        moveItem(i, i - 1);
}

void frmList::Command7_Click()
{
    const int i = List1->currentRow();
    if (i >= 0 && i != List1->count() - 1)
        moveItem(i, i + 1);
}

void frmList::Command1_Click()
{
    InsertAtCaret(activeDocument(), BuildListMarkup(choices()));
    close();
}

void frmList::Command2_Click() { close(); }

void frmList::Command5_Click() { showHelp(QString::fromLatin1(kHelpKeyword)); }

bool frmList::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == List1->viewport() && event->type() == QEvent::MouseButtonPress) {
        // The press chooses the item first, so the text box shows the item
        // that typing will change.
        List1->viewport()->removeEventFilter(this);
        // sendEvent runs the event filters again, so this one is taken off around the call;
        // otherwise it would call itself without end.
        QCoreApplication::sendEvent(List1->viewport(), event);
        List1->viewport()->installEventFilter(this);
        List1_MouseDown();
        // The list has already handled the press through sendEvent, so it is stopped here to keep
        // it from being delivered twice.
        return true;
    }
    if (watched == List1 && event->type() == QEvent::KeyPress) {
        // Enter goes on to the dialog, which presses OK.
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter)
            return false;
        // Likewise for a key: it acts on the list, then the text box follows.
        List1->removeEventFilter(this);
        QCoreApplication::sendEvent(List1, event);
        List1->installEventFilter(this);
        // Also moves the focus to Text1, so a key that moves the selection leaves the user ready
        // to type over the newly chosen item.
        List1_MouseDown();
        return true;
    }
    // The setFocus call in List1_MouseDown gives a reason other than the mouse, even after a click
    // on the list, so that route selects the text at once.
    if (watched == Text1 && event->type() == QEvent::FocusIn) {
        // A click that gave the focus places the caret afterwards, so that
        // selection waits; any other way in selects at once, ready for typing.
        if (static_cast<QFocusEvent *>(event)->reason() == Qt::MouseFocusReason)
            QTimer::singleShot(0, Text1, [t = Text1] { t->selectAll(); });
        else
            Text1->selectAll();
    }
    return InsertDialog::eventFilter(watched, event);
}
