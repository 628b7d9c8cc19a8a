/*
 * Lets the user settle a link address and writes it into the active document as markup. A tree on
 * the left switches between three panes, and its current node alone decides which pane supplies
 * the address; what was entered in the other panes stays there but is not used for it. OK settles
 * the address, hands it over with the listed recent addresses for writing, changes the document
 * and closes. The edit flag decides whether that change replaces the selected start tag or inserts
 * a whole link. Changes signalled by the address box run through shortcut helpers that work on
 * text and caret as a pair.
 */
#include "dialogs/elements/frmhyperlink.h"

#include "dialogs/elements/directwrite.h"
#include "dialogs/elements/hyperlinkmarkup.h"
#include "dialogs/elements/pickedfileaddress.h"
#include "dialogs/elements/recentaddresses.h"
#include "document/codehighlight.h"
#include "document/frmdocument.h"
#include "document/insertroutines.h"
#include "document/statelabel.h"
#include "platform/prompts.h"
#include "platform/textfile.h"
#include "shell/mainwindow.h"
#include "widgets/fbutton.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QSignalBlocker>
#include <QStackedWidget>
#include <QStyle>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

// Tree nodes, in the order they are added.
enum Node { ExistNode = 0, InsideNode = 1, MailNode = 2 };

// Drawn in code, so no image file is needed. The body spans x 1 to 14 and y 3 to 12, and the two
// flap lines run from its upper corners to meet at (8, 9).
QPixmap envelope()
{
    QPixmap pm(16, 16);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setPen(QColor(0x40, 0x40, 0x40));
    p.setBrush(QColor(0xFF, 0xF8, 0xD8));
    p.drawRect(1, 3, 13, 9);
    p.drawLine(1, 3, 8, 9);
    p.drawLine(14, 3, 8, 9);
    return pm;
}

// Gives the entries in list order. Text standing in the edit field is not an entry, which is why
// the settled address is passed on separately when the recent addresses are written.
QStringList itemTexts(const QComboBox *box)
{
    QStringList texts;
    for (int i = 0; i < box->count(); ++i)
        texts << box->itemText(i);
    return texts;
}

// The same for a list widget, so that both recent lists can be handed over as plain strings.
QStringList itemTexts(const QListWidget *list)
{
    QStringList texts;
    for (int i = 0; i < list->count(); ++i)
        texts << list->item(i)->text();
    return texts;
}

} // namespace

// The order of the steps matters: the panes exist before the signals are connected, the signals
// are connected before the first node is made current, and edit mode comes last because it fills
// boxes made further up.
frmHyperlink::frmHyperlink(MainWindow *main, bool editT)
    : InsertDialog(main, "frmHyperlink", QStringLiteral("Insert HyperLink"))
{
    TW = named(new QTreeWidget(this), "TW");
    TW->setHeaderHidden(true);
    TW->setRootIsDecorated(false);
    // The icons, keys and texts are parallel arrays read with one index, so an entry must sit at
    // the same place in all three and match the order of Node.
    const QIcon icons[] = {style()->standardIcon(QStyle::SP_FileIcon),
                           style()->standardIcon(QStyle::SP_FileDialogContentsView), QIcon(envelope())};
    const char *keys[] = {"Exist", "Inside", "Mail"};
    const char *texts[] = {"Existing file", "Inside Document", "Mail Address"};
    for (int i = 0; i < 3; ++i) {
        // Passing the tree as parent appends the node and gives the tree ownership of it.
        auto *node = new QTreeWidgetItem(TW, {QString::fromLatin1(texts[i])});
        node->setIcon(0, icons[i]);
        // TW_NodeClick tells nodes apart by this key, while settledAddress goes by their position.
        // A new or moved node has to be changed in both.
        node->setData(0, Qt::UserRole, QString::fromLatin1(keys[i]));
    }
    // Wide enough for the node texts in the desktop's font.
    TW->resizeColumnToContents(0);
    TW->setFixedWidth(qMax(px(1695), TW->columnWidth(0) + 2 * TW->frameWidth() + px(120)));

    Label2 = named(new QLabel(QStringLiteral("Hyperlink Text:"), this), "Label2");
    Text1 = named(new QLineEdit(this), "Text1");
    Text1->setFixedWidth(px(3255));

    // Only one pane shows at a time, but all three live as long as the dialog, so switching nodes
    // keeps what was entered in each.
    m_panes = new QStackedWidget(this);
    m_panes->setMinimumSize(px(6135), px(2175));

    Exist = named(new QWidget(m_panes), "Exist");
    Label1 = named(new QLabel(QStringLiteral("Please enter the address you want to link to:"), Exist), "Label1");
    AutoComplete1 = named(new QComboBox(Exist), "AutoComplete1");
    AutoComplete1->setEditable(true);
    // The list holds what Files.dat holds; Enter adds nothing to it, and the
    // box completes nothing on its own so that what is typed stays as typed.
    AutoComplete1->setInsertPolicy(QComboBox::NoInsert);
    AutoComplete1->setCompleter(nullptr);
    AutoComplete1->setFixedWidth(px(5055));
    Command4 = named(new FButton(Exist), "Command4");
    Command4->setToolTip(QStringLiteral("Link to file"));
    const QPixmap folder = style()->standardIcon(QStyle::SP_DirOpenIcon).pixmap(FButton::sidePixels());
    Command4->setPicture1(folder);
    Command4->setPicture2(folder);
    auto *existLayout = new QVBoxLayout(Exist);
    existLayout->setContentsMargins(px(120), 0, 0, 0);
    existLayout->addWidget(Label1);
    auto *addressRow = new QHBoxLayout;
    addressRow->addWidget(AutoComplete1);
    addressRow->addWidget(Command4);
    addressRow->addStretch();
    existLayout->addLayout(addressRow);
    existLayout->addStretch();

    Picture1 = named(new QWidget(m_panes), "Picture1");
    Label8 = named(new QLabel(QStringLiteral("Select the possision in the document that you want to link to:"),
                              Picture1),
                   "Label8");
    List1 = named(new QListWidget(Picture1), "List1");
    auto *insideLayout = new QVBoxLayout(Picture1);
    insideLayout->setContentsMargins(px(240), 0, 0, 0);
    insideLayout->addWidget(Label8);
    insideLayout->addWidget(List1);

    Mail = named(new QWidget(m_panes), "Mail");
    Label5 = named(new QLabel(QStringLiteral("Please enter the mail address you want to link to:"), Mail), "Label5");
    Combo3 = named(new QLineEdit(Mail), "Combo3");
    Label4 = named(new QLabel(QStringLiteral("Recently used mail addresses"), Mail), "Label4");
    List2 = named(new QListWidget(Mail), "List2");
    auto *mailLayout = new QVBoxLayout(Mail);
    mailLayout->setContentsMargins(px(120), 0, 0, 0);
    mailLayout->addWidget(Label5);
    mailLayout->addWidget(Combo3);
    mailLayout->addWidget(Label4);
    mailLayout->addWidget(List2);

    // The panes are shown by pointer and not by index, so their order in the stack need not follow
    // the tree.
    m_panes->addWidget(Exist);
    m_panes->addWidget(Picture1);
    m_panes->addWidget(Mail);

    Command1 = makeButton("Command1", QStringLiteral("&Help"));
    Command2 = makeButton("Command2", QStringLiteral("OK"));
    Command3 = makeButton("Command3", QStringLiteral("Cancel"));
    for (QPushButton *b : {Command1, Command2, Command3})
        b->setFixedSize(px(1335), px(375));

    auto *textRow = new QHBoxLayout;
    textRow->addWidget(Label2);
    textRow->addWidget(Text1);
    textRow->addStretch();
    auto *buttonRow = new QHBoxLayout;
    buttonRow->addStretch();
    buttonRow->addWidget(Command1);
    buttonRow->addWidget(Command2);
    buttonRow->addWidget(Command3);
    auto *right = new QVBoxLayout;
    right->addLayout(textRow);
    right->addWidget(m_panes, 1);
    right->addLayout(buttonRow);
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(px(240), px(240), px(240), px(240));
    row->addWidget(TW);
    row->addLayout(right, 1);

    connect(TW, &QTreeWidget::currentItemChanged, this,
            [this](QTreeWidgetItem *node) { TW_NodeClick(node); });
    connect(AutoComplete1, &QComboBox::editTextChanged, this, [this] { AutoComplete1_Change(); });
    // The filter sits on the combo box and on its line edit, so the shortcut is caught whichever
    // of the two gets the key event.
    AutoComplete1->installEventFilter(this);
    AutoComplete1->lineEdit()->installEventFilter(this);
    connect(Command4, &FButton::Click, this, &frmHyperlink::Command4_Click);
    connect(List2, &QListWidget::currentItemChanged, this, [this] { List2_Click(); });
    // Clicking the entry that is already current changes no current item. This second signal lets
    // such a click copy the mail address again after the box was edited.
    connect(List2, &QListWidget::itemClicked, this, [this] { List2_Click(); });
    connect(Command2, &QPushButton::clicked, this, &frmHyperlink::Command2_Click);
    connect(Command3, &QPushButton::clicked, this, &frmHyperlink::Command3_Click);
    connect(Command1, &QPushButton::clicked, this, &frmHyperlink::Command1_Click);

    // Runs after the change signal is connected, which is why the filling blocks the signals of
    // the box.
    fillRecentAddresses();
    // A new link starts on the address box.
    TW->setCurrentItem(TW->topLevelItem(ExistNode));
    fixClientSize(8310, 3615);
    AutoComplete1->setFocus();
    if (editT)
        setEditT(true);
}

// Splits the one stored list into web and mail addresses, each shown in its own pane. On OK both
// lists are joined again for writing.
void frmHyperlink::fillRecentAddresses()
{
    const HyperlinkRecent recent = SplitRecentAddresses(RecentAddresses::read());
    {
        // Filling the list is no typing: the box must stay empty.
        const QSignalBlocker quiet(AutoComplete1);
        // Adding entries to an empty combo box makes the first one current and puts it into the
        // edit field, so the index and the text are both reset afterwards.
        AutoComplete1->addItems(recent.addresses);
        AutoComplete1->setCurrentIndex(-1);
        AutoComplete1->setEditText(QString());
    }
    List2->addItems(recent.mails);
}

// Can be called more than once. Switching on fills the boxes from the selected tag, and
// m_prefilled remembers that this happened, so switching off clears only values that came from a
// tag and not what the user typed.
void frmHyperlink::setEditT(bool editT)
{
    m_editT = editT;
    if (!editT) {
        // Nothing read from a link earlier stays for a new one.
        if (m_prefilled) {
            setAddress(QString());
            Combo3->clear();
            m_prefilled = false;
        }
        Text1->setEnabled(true);
        return;
    }
    // The link text stays in the document; only the start tag is rewritten.
    Text1->setEnabled(false);
    frmDocument *doc = activeDocument();
    if (!doc)
        return;
    // Reads the selection as it is now. When it holds no link tag the boxes stay as they are, yet
    // edit mode remains on and the link text remains disabled.
    const LinkPrefill fill = ScanLinkTag(doc->rtfText->SelText());
    if (!fill.found)
        return;
    // A mail link fills the mail box in addition to the address box below. The current tree node
    // is not changed here.
    if (fill.isMail)
        Combo3->setText(fill.mail);
    setAddress(fill.address);
    m_prefilled = true;
}

// The box signals this change like typing, so AutoComplete1_Change also sees addresses set from a
// tag or a picked file.
void frmHyperlink::setAddress(const QString &address)
{
    AutoComplete1->setEditText(address);
}

void frmHyperlink::TW_NodeClick(QTreeWidgetItem *node)
{
    // The tree reports a null node when nothing is current any more; the pane shown last then
    // stays.
    if (!node)
        return;
    const QString key = node->data(0, Qt::UserRole).toString();
    if (key == QLatin1String("Inside")) {
        // The anchors are collected anew each time this node becomes current, so the list follows
        // edits made to the document in between.
        FindAnchors();
        m_panes->setCurrentWidget(Picture1);
    } else if (key == QLatin1String("Mail")) {
        m_panes->setCurrentWidget(Mail);
    } else {
        m_panes->setCurrentWidget(Exist);
    }
}

// The list is emptied first, so without an active document it ends up empty and does not show old
// anchors. The leading colons call the free function, which this method's own name would otherwise
// hide.
void frmHyperlink::FindAnchors()
{
    List1->clear();
    if (frmDocument *doc = activeDocument())
        List1->addItems(::FindAnchors(doc->rtfText->Text()));
}

// Rewrites the address when ApplyWwwShortcut changes it, and keeps the caret or the selection
// where the helper says it belongs.
void frmHyperlink::AutoComplete1_Change()
{
    QLineEdit *edit = AutoComplete1->lineEdit();
    const bool selected = edit->hasSelectedText();
    const int length = int(edit->selectedText().size());
    // With a selection the caret may stand at either end of it, so the start is taken; that is
    // also what setSelection needs later.
    AddressEdit address{edit->text(), selected ? edit->selectionStart() : edit->cursorPosition()};
    if (!ApplyWwwShortcut(address))
        return;
    // Setting the text signals a change and enters this method again before the caret is put back.
    // The nesting ends as soon as the helper finds nothing to change. It also drops the selection
    // and moves the caret to the end, so both must be restored afterwards.
    edit->setText(address.text);
    if (selected)
        edit->setSelection(address.caret, length);
    else
        edit->setCursorPosition(address.caret);
}

// Takes Ctrl with Return or Enter and nothing else held. The keypad's Enter carries a modifier of
// its own, which is masked out: Ctrl plus keypad Enter counts, Ctrl+Shift+Enter does not.
bool frmHyperlink::AutoComplete1_KeyDown(int key, Qt::KeyboardModifiers modifiers)
{
    if ((key != Qt::Key_Return && key != Qt::Key_Enter)
        || (modifiers & ~Qt::KeypadModifier) != Qt::ControlModifier)
        return false;
    QLineEdit *edit = AutoComplete1->lineEdit();
    const AddressEdit address = CtrlEnterShortcut({edit->text(), edit->cursorPosition()});
    edit->setText(address.text);
    edit->setCursorPosition(address.caret);
    return true;
}

bool frmHyperlink::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress
        && (watched == AutoComplete1 || watched == AutoComplete1->lineEdit())) {
        const auto *key = static_cast<QKeyEvent *>(event);
        // Returning true stops the key here, so Ctrl+Enter does not travel on to the box or the
        // dialog.
        if (AutoComplete1_KeyDown(key->key(), key->modifiers()))
            return true;
    }
    return InsertDialog::eventFilter(watched, event);
}

void frmHyperlink::Command4_Click()
{
    FileDialogRequest req;
    req.title = QStringLiteral("Link to file");
    req.filter = QStringLiteral("All Files (*);;HyperText files (*.html *.htm);;URL Files (*.url);;"
                                "Webfiles (*.xml *.asp *.pl *.gif *.jpg *.jpeg *.html *.htm)");
    req.selectedFilter = QStringLiteral("HyperText files (*.html *.htm)");
    const std::optional<QString> file = Prompts::instance().openFile(req);
    if (!file || file->isEmpty())
        return;
    // The ending is compared without regard to case. This branch always returns, so the path of
    // the shortcut file itself never becomes the address.
    if (file->endsWith(QLatin1String("url"), Qt::CaseInsensitive)) {
        // An Internet shortcut: link to the address it holds. One that holds
        // none, or cannot be read, leaves the box as it was; one the reader
        // refused (no plain file, beyond a shortcut's bound) is said.
        QString error;
        bool refused = false;
        const std::optional<FileBytes> shortcut = TextFile::readPlain(*file, ReadBound::Shortcut, &error, &refused);
        if (!shortcut && refused)
            MsgBox(QStringLiteral("The shortcut %1 could not be read.\n%2").arg(*file, error), MsgButtons::OkOnly,
                   MsgIcon::Exclamation);
        // An unread shortcut gives an empty address here, which the check below treats like a
        // shortcut that holds none.
        const QString address =
            shortcut ? ShortcutFileAddress(TextFile::decode(shortcut->bytes, TextFile::isMarkupFile(*file)).text)
                     : QString();
        if (!address.isEmpty())
            setAddress(address);
        return;
    }
    // The main window is passed along so that the address can be made in relation to what is open
    // there.
    setAddress(AddressOfPickedFile(m_main, *file));
}

void frmHyperlink::List2_Click()
{
    if (QListWidgetItem *item = List2->currentItem())
        Combo3->setText(item->text());
}

// Examples: the selected anchor top gives #top, and the mail pane puts mailto: before the text of
// its box. Without a selected anchor the result is # alone, and without a current node the address
// box counts. Texts are taken as they stand, untrimmed.
QString frmHyperlink::settledAddress() const
{
    const QTreeWidgetItem *node = TW->currentItem();
    // The cast is needed because the tree's lookup takes a non-const pointer; the node is not
    // changed.
    const int index = node ? TW->indexOfTopLevelItem(const_cast<QTreeWidgetItem *>(node)) : ExistNode;
    if (index == InsideNode) {
        const QListWidgetItem *anchor = List1->currentItem();
        return QLatin1Char('#') + (anchor && anchor->isSelected() ? anchor->text() : QString());
    }
    if (index == MailNode)
        return QStringLiteral("mailto:") + Combo3->text();
    return AutoComplete1->currentText();
}

// Example in the source view with home selected: link text home wraps the selection, while link
// text start removes home and inserts a link reading start. In the design view, or with nothing
// selected, the link goes in directly with its text.
void frmHyperlink::insertLink(frmDocument *doc, const QString &address)
{
    CodeHighlight *editor = doc->rtfText;
    const bool source = !doc->isDesignView();
    if (source && editor->SelLength() > 0) {
        // The insert routine puts a replaced selection back between the
        // tags: when that selection is still the link text, the wrap alone
        // makes the link; a link text typed anew takes the selection's place.
        if (Text1->text() == editor->SelText()) {
            InsertAtCaret(doc, HyperlinkMarkup(address, QString()));
            return;
        }
        // The undo call has to come before the selection is emptied, while the text still holds
        // it.
        editor->AddUndo();
        editor->setSelText(QString());
    }
    InsertAtCaret(doc, HyperlinkMarkup(address, Text1->text()));
}

void frmHyperlink::Command2_Click()
{
    // Settled once, so the recent list and the document get the same address.
    const QString address = settledAddress();
    // A failed write keeps the old file; the link goes in all the same.
    RecentAddresses::rewriteAndTell(RecentAddressesToWrite(itemTexts(AutoComplete1), itemTexts(List2), address));
    // Without an active document the recent addresses are still written and the dialog still
    // closes. In edit mode the selection is read again at this point, so the tag rewritten is the
    // one selected now.
    if (frmDocument *doc = activeDocument()) {
        if (m_editT)
            WriteOverSelection(doc, RelinkedStartTag(doc->rtfText->SelText(), address));
        else
            insertLink(doc, address);
    }
    close();
}

void frmHyperlink::Command3_Click()
{
    close();
}

void frmHyperlink::Command1_Click()
{
    showHelp(QStringLiteral("HYPERLINK"));
}
