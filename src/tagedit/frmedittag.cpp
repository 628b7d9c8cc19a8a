/*
 * Edits a start tag of the active document as a list of attribute rows. Timer1 selects and parses
 * the tag once the dialog is up and fills the rows; the boxes then mirror the selected row, and
 * their change handlers write each edit straight back into it. OK rebuilds the tag from caption,
 * rows and remembered quote styles and puts it over the document's selection, so that selection
 * must last while the dialog is open. Timer2 checks it, and m_closing keeps timers and OK from
 * acting once the dialog is closing.
 */
#include "tagedit/frmedittag.h"

#include "document/codehighlight.h"
#include "document/documentglobals.h"
#include "document/frmdocument.h"
#include "document/insertroutines.h"
#include "document/textutils.h"
#include "platform/intervaltimer.h"
#include "platform/prompts.h"
#include "platform/settingsstore.h"
#include "platform/units.h"
#include "shell/mainwindow.h"
#include "tagedit/projectlink.h"
#include "tagedit/tagattributetable.h"
#include "document/tagreader.h"
#include "widgets/dialogcontrols.h"
#include "widgets/fbutton.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QStyle>
#include <QListWidget>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

int px(double twips) { return Units::twipsToPixels(twips); }

// Item data of column 0 that carries an attribute's quote style, unseen in the list, from the
// parsed tag to the rebuilt one.
constexpr int kQuoteRole = Qt::UserRole;

const char kNoStartTag[] = "You must place the cursor inside a starttag (Eg. <BODY>)";

} // namespace

frmEditTag::frmEditTag(QWidget *parent)
    : QDialog(parent)
{
    setObjectName("frmEditTag");
    setWindowTitle(QString());
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint
                   | Qt::MSWindowsFixedSizeDialogHint);

    LI = new QTreeWidget(this);
    LI->setObjectName("LI");
    LI->setColumnCount(2);
    LI->setHeaderLabels({QStringLiteral("Attribute"), QStringLiteral("Value")});
    LI->setRootIsDecorated(false);
    LI->setSelectionMode(QAbstractItemView::SingleSelection);
    LI->setEditTriggers(QAbstractItemView::NoEditTriggers);
    LI->setColumnWidth(1, px(5535 - 1525));

    auto label = [this](const char *name, const QString &text) {
        auto *l = new QLabel(text, this);
        l->setObjectName(name);
        return l;
    };
    Label1 = label("Label1", QStringLiteral("Attribute"));
    Label3 = label("Label3", QStringLiteral("Value"));
    // Hidden, as it is a mailbox and not a caption: frmAttributes writes the chosen attribute name
    // here.
    Label2 = label("Label2", QString());
    Label2->hide();

    Combo1 = new QComboBox(this);
    Combo1->setObjectName("Combo1");
    Combo1->setEditable(true);
    Combo1->setInsertPolicy(QComboBox::NoInsert);
    Combo1->setFixedWidth(px(1695));

    Text2 = new QLineEdit(this);
    Text2->setObjectName("Text2");
    Text2->setFixedWidth(px(2895));

    FButton1 = new FButton(this);
    FButton1->setObjectName("FButton1");
    FButton1->setToolTip(QStringLiteral("File"));
    FButton2 = new FButton(this);
    FButton2->setObjectName("FButton2");
    FButton2->setToolTip(QStringLiteral("Color"));
    ShowFilePicture(FButton1);
    ShowColourPicture(FButton2);

    Command1 = CommandButton(this, "Command1", QStringLiteral("&OK"), 1695);
    Command2 = CommandButton(this, "Command2", QStringLiteral("&Cancel"), 1695);
    Command3 = CommandButton(this, "Command3", QStringLiteral("&New Attribute"), 1695);
    Command4 = CommandButton(this, "Command4", QStringLiteral("&Remove Attribute"), 1695);

    auto *boxes = new QGridLayout;
    boxes->addWidget(Label1, 0, 0);
    boxes->addWidget(Label3, 0, 1);
    boxes->addWidget(Combo1, 1, 0);
    boxes->addWidget(Text2, 1, 1);
    boxes->addWidget(FButton1, 1, 2);
    boxes->addWidget(FButton2, 1, 3);
    boxes->setColumnStretch(4, 1);

    auto *left = new QVBoxLayout;
    left->addWidget(LI, 1);
    left->addLayout(boxes);

    auto *right = new QVBoxLayout;
    right->addWidget(Command1);
    right->addWidget(Command2);
    right->addSpacing(px(225));
    right->addWidget(Command3);
    right->addWidget(Command4);
    right->addStretch(1);

    ArrangeBesideButtons(this, left, right, 7725, 4950);

    // A row picked with the keyboard is copied into the boxes as well: the
    // boxes must always show the row they write into.
    connect(LI, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem *item) { LI_ItemClick(item); });
    // A mouse click can raise both signals; the second call sets the same texts again, which
    // raises no further change signals.
    connect(LI, &QTreeWidget::itemSelectionChanged, this, [this] { LI_ItemClick(selectedRow()); });
    connect(Combo1, &QComboBox::editTextChanged, this, [this] { Combo1_Change(); });
    connect(Combo1, &QComboBox::activated, this, [this] { Combo1_Change(); });
    connect(Text2, &QLineEdit::textChanged, this, [this] { Text2_Change(); });
    connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
    connect(Command2, &QPushButton::clicked, this, [this] { reject(); });
    connect(Command3, &QPushButton::clicked, this, [this] { Command3_Click(); });
    connect(Command4, &QPushButton::clicked, this, [this] { Command4_Click(); });
    connect(FButton1, &FButton::Click, this, [this] { FButton1_Click(); });
    connect(FButton2, &FButton::Click, this, [this] { FButton2_Click(); });

    // Both timers run from the moment the window exists; the tag is read
    // once the window is up, never inside the constructor.
    Timer1 = new IntervalTimer(this, "Timer1");
    Timer2 = new IntervalTimer(this, "Timer2");
    connect(Timer1, &QTimer::timeout, this, [this] { Timer1_Timer(); });
    connect(Timer2, &QTimer::timeout, this, [this] { Timer2_Timer(); });
    // The short interval lets Timer1 select the tag before Timer2 first judges the selection.
    Timer1->setInterval(2);
    Timer2->setInterval(200);
}

frmEditTag::~frmEditTag() = default;

frmDocument *frmEditTag::activeDocument()
{
    // There may be no main window, or one without an open document; both give nullptr, and callers
    // must test for it.
    return MainWindow::mainForm() ? MainWindow::mainForm()->ActiveForm() : nullptr;
}

QTreeWidgetItem *frmEditTag::selectedRow() const
{
    // The list allows a single selection, so the first entry is the whole answer.
    const QList<QTreeWidgetItem *> rows = LI->selectedItems();
    return rows.isEmpty() ? nullptr : rows.first();
}

void frmEditTag::addRow(const QString &name, const QString &value, int quote)
{
    // Created with the list as parent, the item appends itself to the end and belongs to the list.
    // Row order is the order in which OK hands the attributes on.
    auto *item = new QTreeWidgetItem(LI, {name, value});
    item->setData(0, kQuoteRole, quote);
}

void frmEditTag::refuse(const QString &message)
{
    if (m_closing)
        return;
    // Set before the message is shown, so a timer tick that arrives while it is open returns early
    // and cannot bring up a second one.
    m_closing = true;
    Timer1->setInterval(0);
    Timer2->setInterval(0);
    MsgBox(message, MsgButtons::OkOnly, MsgIcon::Information, AppTitle());
    reject();
}

void frmEditTag::Timer1_Timer()
{
    // The tag is to be read once: addRow() does not look for existing rows, so a second pass would
    // list each attribute twice.
    Timer1->setInterval(0);
    if (m_closing)
        return;
    frmDocument *doc = activeDocument();
    if (!doc)
        return;
    CodeHighlight *editor = doc->rtfText;

    // The tag the Edit Tag command selected is kept as it is: widening it
    // again could take in an earlier stray "<" and text before the tag.
    if (!editor->SelText().startsWith(QLatin1Char('<')))
        SelectTagAtCaret(editor);

    std::optional<StartTag> tag;
    if (editor->SelText().startsWith(QLatin1Char('<'))) {
        // Exactly one tag, from its "<" to the first ">" outside quoted
        // values, so OK replaces that tag and nothing around it. A selection
        // made by hand may stop at a quoted ">": the tag is read on past it,
        // but no further than the tag finder reaches, so a quote left open
        // cannot carry the tag through the rest of the page.
        const qsizetype start = editor->SelStart();
        // A selection of 30 characters is read on up to 401, while one of 600 is read in full.
        const qsizetype reach = qMax<qsizetype>(editor->SelLength(), 401);
        // Parsing starts at offset 0 of the cut-out text, so tag->length counts from start and
        // fits the selection set below.
        tag = ReadStartTag(editor->Text().mid(start, reach), 0);
        if (tag)
            editor->setSelection(start, tag->length);
    }
    RichTextBox1 = editor->SelText();
    // Without a tag the dialog stays up with no rows; Timer2 decides about the selection, and OK
    // leaves the document unchanged.
    if (!tag)
        return;

    m_tagRead = true;
    m_closingText = tag->closing;
    const QString caption = tag->name.toUpper();
    // The caption is also data: OK takes the tag name from it, so a tag typed as "body" is handed
    // on as "BODY", and frmAttributes looks up its list by it.
    setWindowTitle(caption);
    // No row is selected yet, so change signals raised by filling the box write into nothing.
    FillTagAttributes(caption, Combo1);
    if (caption == QLatin1String("!") || caption == QLatin1String("COMMENT")) {
        refuse(QStringLiteral("Cannot edit comment tags"));
        return;
    }
    for (const TagAttribute &a : std::as_const(tag->attributes))
        addRow(a.name, TypedAttributeValue(a.value), int(a.quote));
}

// Refuses when there is no document, no selection, or an end tag: the second character of "</P>"
// is "/", that of "<P>" is "P". Nothing here turns the timer off after a good check, so a
// selection lost later is noticed too, before OK could write in the wrong place.
void frmEditTag::Timer2_Timer()
{
    if (m_closing)
        return;
    frmDocument *doc = activeDocument();
    const QString selected = doc ? doc->rtfText->SelText() : QString();
    if (selected.isEmpty() || selected.mid(1, 1) == QLatin1String("/"))
        refuse(QString::fromLatin1(kNoStartTag));
}

void frmEditTag::LI_ItemClick(QTreeWidgetItem *item)
{
    if (!item)
        return;
    // Setting a box runs its change handler, which writes the text back into the selected row. For
    // a row HREF with a.htm, Combo1 puts HREF into column 0 again before Text2 receives a.htm.
    Combo1->setEditText(item->text(0));
    // Read from the selected row and not from item, because Text2_Change writes there. With
    // nothing selected, Text2 keeps its text.
    if (QTreeWidgetItem *row = selectedRow())
        Text2->setText(row->text(1));
}

void frmEditTag::Combo1_Change()
{
    // With no row selected, typed text stays in the box and changes no attribute.
    if (QTreeWidgetItem *row = selectedRow())
        row->setText(0, Combo1->currentText());
}

void frmEditTag::Text2_Change()
{
    if (QTreeWidgetItem *row = selectedRow())
        row->setText(1, Text2->text());
}

void frmEditTag::Command1_Click()
{
    if (m_closing)
        return;
    // Set before the text is replaced, which may clear the selection; a tick of Timer2 would
    // otherwise report a missing start tag.
    m_closing = true;
    frmDocument *doc = activeDocument();
    // Without a tag read there is nothing to rebuild: writing "<>" over the
    // selection would only destroy it.
    if (doc && m_tagRead) {
        QList<TagAttribute> rows;
        for (int i = 0; i < LI->topLevelItemCount(); ++i) {
            const QTreeWidgetItem *item = LI->topLevelItem(i);
            // The stored number is turned back into the quote style, so an attribute can be
            // written with the quotes it was read with.
            rows << TagAttribute{item->text(0), item->text(1),
                                 AttributeQuote(item->data(0, kQuoteRole).toInt())};
        }
        doc->rtfText->setSelText(WriteStartTag(windowTitle(), rows, m_closingText));
        doc->rtfText->AddUndo();
    }
    accept();
}

void frmEditTag::Command3_Click()
{
    // The new row is not selected here, so the boxes do not write into it until the user picks it.
    // OK collects it like the other rows, even with its placeholder texts.
    addRow(QStringLiteral("Attribute"), QStringLiteral("Value"), int(AttributeQuote::Double));
}

void frmEditTag::Command4_Click()
{
    // Deleting an item also takes it out of the list, and deleting a null pointer does nothing, so
    // no selection needs no test.
    delete selectedRow();
}

void frmEditTag::FButton1_Click()
{
    FileDialogRequest req;
    req.filter = QStringLiteral("All Files (*)");
    const std::optional<QString> file = Prompts::instance().openFile(req);
    // Cancel and an empty name both leave the value as it was.
    if (!file || file->isEmpty())
        return;
    // Goes through Text2_Change, so the link also reaches the selected row.
    Text2->setText(LinkFromProjectFolder(*file));
}

void frmEditTag::FButton2_Click()
{
    const std::optional<QColor> colour = Prompts::instance().color();
    if (!colour)
        return;
    Text2->setText(QLatin1Char('#') + ColorToHtml(Units::valueFromColor(*colour)));
}

// accept(), reject(), Escape and the close box all end here. The flag and the timers come before
// QDialog::done(), so no late tick reads the document or shows a message for a closed dialog.
void frmEditTag::done(int result)
{
    m_closing = true;
    Timer1->setInterval(0);
    Timer2->setInterval(0);
    QDialog::done(result);
}
