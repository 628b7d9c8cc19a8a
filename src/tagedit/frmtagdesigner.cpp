#include "tagedit/frmtagdesigner.h"

#include "document/insertroutines.h"
#include "document/textutils.h"
#include "platform/prompts.h"
#include "platform/units.h"
#include "tagedit/internetshortcut.h"
#include "tagedit/projectlink.h"
#include "tagedit/tagattributetable.h"
#include "tagedit/tagdesign.h"
#include "widgets/dialogcontrols.h"
#include "widgets/fbutton.h"
#include "widgets/popuplist.h"

#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QStyle>
#include <QVBoxLayout>

namespace {

int px(double twips) { return Units::twipsToPixels(twips); }

const char kNext[] = "&Next";
const char kFinish[] = "&Finish";

const char kFileFilter[] = "All Files (*);;"
                           "HyperText files (*.html *.htm);;"
                           "URL Files (*.url);;"
                           "Webfiles (*.xml *.asp *.pl *.gif *.jpg *.jpeg *.html *.htm)";
const char kHyperTextFilter[] = "HyperText files (*.html *.htm)";

QFrame *panel(QWidget *parent, const char *name)
{
    auto *f = new QFrame(parent);
    f->setObjectName(name);
    return f;
}

QLabel *label(QWidget *parent, const char *name, const QString &text)
{
    auto *l = new QLabel(text, parent);
    l->setObjectName(name);
    return l;
}

// A value box with its Insert button (and picture button) below a panel.
void arrangeValuePanel(QFrame *panel, QWidget *box, FButton *picker, QPushButton *insert)
{
    auto *grid = new QGridLayout(panel);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->addWidget(box, 0, 0);
    if (picker)
        grid->addWidget(picker, 0, 1);
    grid->addWidget(insert, 1, 0, 1, 2, Qt::AlignLeft);
    grid->setRowStretch(2, 1);
}

} // namespace

frmTagDesigner::frmTagDesigner(QWidget *parent)
    : QDialog(parent)
{
    setObjectName("frmTagDesigner");
    setWindowTitle(QStringLiteral("Tag Designer"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint
                   | Qt::MSWindowsFixedSizeDialogHint);

    // ---- Frame ----
    auto *banner = new QFrame(this);
    banner->setObjectName("Banner");
    banner->setAutoFillBackground(true);
    banner->setBackgroundRole(QPalette::Base);
    Label1 = label(banner, "Label1", QStringLiteral("Select Tag"));
    QFont bold = Label1->font();
    bold.setBold(true);
    Label1->setFont(bold);
    Label4 = label(banner, "Label4", QStringLiteral("Select the tag you want to use"));
    Image1 = label(banner, "Image1", QString());
    Image1->setPixmap(style()->standardIcon(QStyle::SP_FileDialogContentsView).pixmap(px(480), px(480)));
    {
        auto *titles = new QVBoxLayout;
        titles->addWidget(Label1);
        titles->addWidget(Label4);
        auto *row = new QHBoxLayout(banner);
        row->setContentsMargins(px(120), px(90), px(120), px(90));
        row->addLayout(titles, 1);
        row->addWidget(Image1);
    }

    Command1 = CommandButton(this, "Command1", QString::fromLatin1(kNext), 1095);
    Command1->setEnabled(false);
    Command1->setDefault(true);
    Command2 = CommandButton(this, "Command2", QStringLiteral("&Back"), 1095);
    Command2->setEnabled(false);
    Command3 = CommandButton(this, "Command3", QStringLiteral("&Cancel"), 1095);

    Pages = new QStackedWidget(this);
    Pages->setObjectName("Pages");

    // ---- Page 1 ----
    Wiz1 = panel(Pages, "Wiz1");
    Label6 = label(Wiz1, "Label6", QStringLiteral("Search for tag"));
    Text2 = new QLineEdit(Wiz1);
    Text2->setObjectName("Text2");
    List1 = new PopupList(Wiz1);
    List1->setObjectName("List1");
    List1->setFocusPolicy(Qt::StrongFocus);
    List1->addSorted(TagDesignerTags());
    Label2 = label(Wiz1, "Label2",
                   QStringLiteral("Please select the tag you want to insert, then click next. Remember that you "
                                  "always can hit the \"back\" button to come back to this page."));
    Label2->setWordWrap(true);
    {
        auto *grid = new QGridLayout(Wiz1);
        grid->addWidget(Label6, 0, 0);
        grid->addWidget(Text2, 1, 0);
        grid->addWidget(List1, 2, 0);
        grid->addWidget(Label2, 0, 1, 3, 1, Qt::AlignTop);
        grid->setColumnStretch(1, 1);
        List1->setFixedWidth(px(2295));
        Text2->setFixedWidth(px(2295));
    }

    // ---- Page 2 ----
    Wiz2 = panel(Pages, "Wiz2");
    Code = new QPlainTextEdit(Wiz2);
    Code->setObjectName("Code");
    Code->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Code->setFixedHeight(px(855));
    List2 = new PopupList(Wiz2);
    List2->setObjectName("List2");
    List2->setFocusPolicy(Qt::StrongFocus);
    List2->setFixedWidth(px(2295));
    Label7 = label(Wiz2, "Label7", QString());
    Label7->setFont(bold);
    Label3 = label(Wiz2, "Label3",
                   QStringLiteral("Select the properties you want to add for this tag. Remember that the property "
                                  "list is dynamicly, so the properties listed is just the one that is allowed. "
                                  "Press the Finish button to insert the tag + properties into your code."));
    Label3->setWordWrap(true);

    Options = new QStackedWidget(Wiz2);
    Options->setObjectName("Options");
    Cover = panel(Options, "Cover");
    Default = panel(Options, "Default");
    Color = panel(Options, "Color");
    Drop = panel(Options, "Drop");
    NoOption = panel(Options, "NoOption");
    Hyper = panel(Options, "Hyper");
    for (QFrame *f : {Cover, Default, Color, Drop, NoOption, Hyper})
        Options->addWidget(f);

    Text1 = new QLineEdit(QStringLiteral("Text"), Default);
    Text1->setObjectName("Text1");
    Command5 = CommandButton(Default, "Command5", QStringLiteral("Insert"), 975);
    arrangeValuePanel(Default, Text1, nullptr, Command5);

    Text3 = new QLineEdit(QStringLiteral("#FFFFFF"), Color);
    Text3->setObjectName("Text3");
    Text3->setMaxLength(7);
    Text3->installEventFilter(this);
    FButton1 = new FButton(Color);
    FButton1->setObjectName("FButton1");
    ShowColourPicture(FButton1);
    Command7 = CommandButton(Color, "Command7", QStringLiteral("Insert"), 975);
    arrangeValuePanel(Color, Text3, FButton1, Command7);

    FontList = new QComboBox(Drop);
    FontList->setObjectName("FontList");
    FontList->setEditable(true);
    FontList->setInsertPolicy(QComboBox::NoInsert);
    FontList->setCompleter(nullptr);
    Command4 = CommandButton(Drop, "Command4", QStringLiteral("Insert"), 975);
    arrangeValuePanel(Drop, FontList, nullptr, Command4);

    Label8 = label(NoOption, "Label8", QStringLiteral("This attribute has no options."));
    Command6 = CommandButton(NoOption, "Command6", QStringLiteral("Insert"), 975);
    arrangeValuePanel(NoOption, Label8, nullptr, Command6);

    Text4 = new QLineEdit(QStringLiteral("http://"), Hyper);
    Text4->setObjectName("Text4");
    FButton2 = new FButton(Hyper);
    FButton2->setObjectName("FButton2");
    ShowFilePicture(FButton2);
    Command8 = CommandButton(Hyper, "Command8", QStringLiteral("Insert"), 975);
    arrangeValuePanel(Hyper, Text4, FButton2, Command8);
    Options->setCurrentWidget(Cover);

    {
        auto *right = new QVBoxLayout;
        right->addWidget(Label7);
        right->addWidget(Options, 1);
        right->addWidget(Label3);
        auto *top = new QHBoxLayout;
        top->addWidget(List2);
        top->addLayout(right, 1);
        auto *page = new QVBoxLayout(Wiz2);
        page->addLayout(top, 1);
        page->addWidget(Code);
    }

    Pages->addWidget(Wiz1);
    Pages->addWidget(Wiz2);
    Pages->setCurrentWidget(Wiz1);

    auto *line = new QFrame(this);
    line->setObjectName("Line1");
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(Command2);
    buttons->addWidget(Command1);
    buttons->addSpacing(px(120));
    buttons->addWidget(Command3);
    auto *all = new QVBoxLayout(this);
    all->setContentsMargins(0, 0, 0, px(120));
    all->addWidget(banner);
    all->addWidget(Pages, 1);
    all->addWidget(line);
    all->addLayout(buttons);
    buttons->setContentsMargins(px(120), 0, px(120), 0);
    setFixedSize(QSize(px(7185), px(5310)).expandedTo(sizeHint()));

    // Only a press of the mouse on the tag list makes Next available: a tag
    // found by the search or by the arrow keys is not yet a choice.
    List1->viewport()->installEventFilter(this);
    // The attribute box is several lines high, yet Enter in it finishes the
    // wizard as in every other box of the window.
    Code->installEventFilter(this);

    connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
    connect(Command2, &QPushButton::clicked, this, [this] { Command2_Click(); });
    connect(Command3, &QPushButton::clicked, this, [this] { reject(); });
    connect(Text2, &QLineEdit::textChanged, this, [this] { Text2_Change(); });
    connect(List2, &QListWidget::itemSelectionChanged, this, [this] { List2_Click(); });
    connect(Command4, &QPushButton::clicked, this, [this] { addAttribute(FontList->currentText()); });
    connect(Command5, &QPushButton::clicked, this, [this] { addAttribute(Text1->text()); });
    connect(Command7, &QPushButton::clicked, this, [this] { addAttribute(Text3->text()); });
    connect(Command8, &QPushButton::clicked, this, [this] { addAttribute(Text4->text()); });
    connect(Command6, &QPushButton::clicked, this,
            [this] { appendToCode(AttributeWithoutValue(List2->selectedText())); });
    connect(FButton1, &FButton::Click, this, [this] { FButton1_Click(); });
    connect(FButton2, &FButton::Click, this, [this] { FButton2_Click(); });
}

bool frmTagDesigner::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == List1->viewport() && event->type() == QEvent::MouseButtonPress) {
        Command1->setEnabled(true);
    } else if (event->type() == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(event);
        if (watched == Code && (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter)) {
            if (Command1->isEnabled())
                Command1->click();
            return true;
        }
        if (watched == Text3 && key->text().size() == 1) {
            const QChar c = key->text().at(0);
            // Tab, Enter and Escape move the focus or press the buttons; every
            // other character that is no part of a colour text is dropped.
            const bool navigation = c == u'\t' || c == u'\r' || c == u'\n' || c == u'\x1b';
            if (!navigation && !ColourBoxAccepts(c))
                return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void frmTagDesigner::Command1_Click()
{
    if (Command1->text() == QLatin1String(kNext))
        next();
    else
        finish();
}

void frmTagDesigner::next()
{
    Code->clear();
    Pages->setCurrentWidget(Wiz2);
    Command1->setText(QString::fromLatin1(kFinish));
    Command2->setEnabled(true);
    Options->setCurrentWidget(Cover);
    Label1->setText(QStringLiteral("Select Attributes"));
    Label4->setText(QStringLiteral("Add the attribute you want for this tag"));
    // A tag the attribute table does not hold leaves the list as it was.
    if (const auto names = TagAttributeNames(List1->selectedText())) {
        List2->clear();
        List2->addSorted(*names);
    }
}

void frmTagDesigner::finish()
{
    InsertAtCaret(BuildDesignedTag(List1->selectedText(), Code->toPlainText()));
    accept();
}

void frmTagDesigner::Command2_Click()
{
    Pages->setCurrentWidget(Wiz1);
    Command1->setText(QString::fromLatin1(kNext));
    Command2->setEnabled(false);
    Label1->setText(QStringLiteral("Select Tag"));
    Label4->setText(QStringLiteral("Select the tag you want to use"));
}

void frmTagDesigner::Text2_Change()
{
    List1->selectIndex(List1->findString(Text2->text()));
}

void frmTagDesigner::List2_Click()
{
    if (List2->selectedIndex() < 0)
        return;
    const QString attribute = List2->selectedText();
    Label7->setText(QStringLiteral("Options for ") + attribute);
    const ValueOptions options = TagDesignerValueOptions(attribute);
    if (options.fillsList)
        fillFontList(options.items);
    QFrame *panels[] = {Cover, Default, Color, Drop, NoOption, Hyper};
    Options->setCurrentWidget(panels[int(options.panel)]);
}

void frmTagDesigner::fillFontList(const QStringList &items)
{
    FontList->clear();
    QStringList sorted;
    for (const QString &item : items) {
        const int at = PopupList::insertIndex(sorted, item);
        sorted.insert(at, item);
        FontList->insertItem(at, item);
    }
    // Filling the list is no pick: the box keeps an empty text.
    FontList->setCurrentIndex(-1);
    FontList->setEditText(QString());
}

void frmTagDesigner::addAttribute(const QString &value)
{
    appendToCode(AttributeWithValue(List2->selectedText(), value));
}

void frmTagDesigner::appendToCode(const QString &text)
{
    Code->setPlainText(Code->toPlainText() + text);
    Code->moveCursor(QTextCursor::End);
}

void frmTagDesigner::FButton1_Click()
{
    const QColor shown(Text3->text());
    const std::optional<QColor> colour = Prompts::instance().color(shown.isValid() ? shown : QColor(Qt::black));
    // Cancelling keeps the colour the box already holds.
    if (!colour)
        return;
    Text3->setText(QLatin1Char('#') + ColorToHtml(Units::valueFromColor(*colour)));
}

void frmTagDesigner::FButton2_Click()
{
    FileDialogRequest req;
    req.title = QStringLiteral("Link to file");
    req.filter = QString::fromLatin1(kFileFilter);
    req.selectedFilter = QString::fromLatin1(kHyperTextFilter);
    const std::optional<QString> file = Prompts::instance().openFile(req);
    if (!file || file->isEmpty())
        return;
    if (file->endsWith(QLatin1String("url"))) {
        // A shortcut that holds no address leaves the box as it was; one the
        // reader refused is said.
        QString refusal;
        if (const std::optional<QString> address = ReadInternetShortcut(*file, &refusal))
            Text4->setText(*address);
        else if (!refusal.isEmpty())
            MsgBox(QStringLiteral("The shortcut %1 could not be read.\n%2").arg(*file, refusal), MsgButtons::OkOnly,
                   MsgIcon::Exclamation);
        return;
    }
    Text4->setText(LinkFromProjectFolder(*file));
}
