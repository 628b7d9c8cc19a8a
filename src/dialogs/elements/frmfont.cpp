/*
 * Gathers a priority list of font names, a size, a colour and style switches, and inserts the
 * markup made from them. The controls themselves are the state: choices() reads them on demand,
 * together with SelectedColor, and FontInsertions turns the result into the pieces that OK inserts
 * in order. Two panels lie over the window outside its layout: a preview of the name in FontList,
 * shown and hidden by the event filter, and a style preview opened from the toolbar. The
 * constructor has to create both before it installs the filter on the child widgets.
 */
#include "dialogs/elements/frmfont.h"

#include "commands/fontlist.h"
#include "dialogs/elements/fontmarkup.h"
#include "document/insertroutines.h"
#include "platform/programfolder.h"
#include "platform/prompts.h"
#include "platform/units.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QToolBar>
#include <QVBoxLayout>

namespace {

// Toolbar1's buttons by index: key (objectName), tooltip, picture, check button.
struct ButtonSpec
{
    // Null marks a separator, and the other members are then not read.
    const char *name;
    const char *tip;
    // A key into m_pictures, not a file name; a key the map lacks gives an empty icon.
    const char *picture;
    bool check;
};

// The place in the array is the button's index less one, so kButtons[0] is button 1. Moving an
// entry means changing its number in the enum below as well.
const ButtonSpec kButtons[12] = {
    {"bold", "Bold", "bold", true},
    {"italic", "Italic", "italic", true},
    {"underline", "Underline", "underline", true},
    {nullptr, nullptr, nullptr, false},
    {"strike", "Strikethrough", "strike", true},
    {"sup", "Superscript", "sup", true},
    {"sub", "Subscript", "sub", true},
    {"color", "Font Color", "color", true},
    {nullptr, nullptr, nullptr, false},
    {"remove", "Remove format", "remove", false},
    {"style", "Output as style tag", "style", true},
    {"preview", "Preview Font", "preview", false},
};

// Numbers 4 and 9 are left out because those places hold separators.
enum Index {
    Bold = 1, Italic = 2, Underline = 3, Strike = 5, Superscript = 6, Subscript = 7, FontColor = 8,
    RemoveFormat = 10, StyleForm = 11, Preview = 12
};

const char kSample[] = "Aa Bb Cc Dd Ee";

} // namespace

QString frmFont::pictureFolder()
{
    return ProgramFolder::shippedDataPath() + QStringLiteral("/FontDialog");
}

frmFont::frmFont(MainWindow *main)
    : InsertDialog(main, "frmFont", QStringLiteral("Font"))
{
    // Loaded first, because the toolbar and FillFontList() both take their icons from this map.
    for (const QString &key : FontImageKeys())
        m_pictures.insert(key, QIcon(pictureFolder() + QLatin1Char('/') + key + QStringLiteral(".ico")));
    const auto listPicture = [](const char *file) {
        return QIcon(pictureFolder() + QLatin1Char('/') + QLatin1String(file) + QStringLiteral(".ico"));
    };

    FontList = named(new QComboBox(this), "FontList");
    FontList->setEditable(true);
    // Pressing Return must not add a typed name to the drop-down list; a name reaches List2 only
    // through Command4.
    FontList->setInsertPolicy(QComboBox::NoInsert);
    FontList->setMaxVisibleItems(20);
    FontList->setToolTip(QStringLiteral("Fonts availeble (Hold down Shift to preview the font)"));

    const int side = px(330);
    const auto pictureButton = [&](const char *name, const char *tip, const char *file) {
        QPushButton *b = makeButton(name, QString());
        b->setToolTip(QLatin1String(tip));
        b->setIcon(listPicture(file));
        b->setFixedSize(side + 2, side + 2);
        return b;
    };
    Command4 = pictureButton("Command4", "Add font to list", "listadd");
    Command5 = pictureButton("Command5", "Remove font from list", "listremove");
    Command3 = pictureButton("Command3", "Move font priority up", "listup");
    Command7 = pictureButton("Command7", "Move font priority down", "listdown");

    List2 = named(new QListWidget(this), "List2");

    Combo1 = named(new QComboBox(this), "Combo1");
    Combo1->setEditable(true);
    Combo1->setInsertPolicy(QComboBox::NoInsert);
    Combo1->setToolTip(QStringLiteral("Font Size"));
    Combo1->setMinimumWidth(px(1000));
    for (int i = 1; i <= 7; ++i)
        Combo1->addItem(QString::number(i));
    // The first item added to an empty combo box becomes current, so index and text are cleared to
    // let the size start out empty.
    Combo1->setCurrentIndex(-1);
    Combo1->setEditText(QString());

    Toolbar1 = named(new QToolBar(this), "Toolbar1");
    Toolbar1->setIconSize(QSize(16, 16));
    Toolbar1->setToolButtonStyle(Qt::ToolButtonIconOnly);
    m_buttons.append(nullptr); // index 0 is no button
    for (int i = 1; i <= 12; ++i) {
        const ButtonSpec &spec = kButtons[i - 1];
        if (!spec.name) {
            // Separators are stored too; without them every later button would sit at the wrong
            // index.
            m_buttons.append(Toolbar1->addSeparator());
            continue;
        }
        QAction *a = Toolbar1->addAction(m_pictures.value(QLatin1String(spec.picture)), QLatin1String(spec.tip));
        a->setObjectName(QLatin1String(spec.name));
        a->setToolTip(QLatin1String(spec.tip));
        a->setCheckable(spec.check);
        // i is captured by value, so each action reports its own index. triggered comes only from
        // the user's action and not from setChecked(), so setPressed() can release a button
        // without running the handler again.
        connect(a, &QAction::triggered, this, [this, i] { Toolbar1_ButtonClick(i); });
        m_buttons.append(a);
    }

    Command1 = makeButton("Command1", QStringLiteral("&OK"));
    setDefaultButton(Command1);
    Command2 = makeButton("Command2", QStringLiteral("&Cancel"));

    auto *addRow = new QHBoxLayout;
    addRow->addWidget(FontList, 1);
    addRow->addWidget(Command4);

    auto *moveColumn = new QVBoxLayout;
    moveColumn->addWidget(Command5);
    moveColumn->addWidget(Command3);
    moveColumn->addWidget(Command7);
    moveColumn->addStretch();
    auto *listRow = new QHBoxLayout;
    listRow->addWidget(List2, 1);
    listRow->addLayout(moveColumn);

    auto *sizeRow = new QHBoxLayout;
    sizeRow->addWidget(Combo1);
    sizeRow->addWidget(Toolbar1, 1);

    auto *fields = new QVBoxLayout;
    fields->addLayout(addRow);
    fields->addLayout(listRow, 1);
    fields->addLayout(sizeRow);
    layOut(fields, {Command1, Command2});

    // The Shift preview of one font name: over the top of the window.
    Picture2 = named(new QFrame(this), "Picture2");
    Picture2->setFrameShape(QFrame::Box);
    Picture2->setAutoFillBackground(true);
    Picture2->setBackgroundRole(QPalette::Base);
    Label1 = named(new QLabel(Picture2), "Label1");
    QFont labelFont(QStringLiteral("MS Sans Serif"));
    labelFont.setPointSize(18);
    Label1->setFont(labelFont);
    Picture2->hide();

    // The style preview: a panel over the whole window.
    Picture1 = named(new QFrame(this), "Picture1");
    Picture1->setFrameShape(QFrame::Box);
    Picture1->setAutoFillBackground(true);
    Text1 = named(new QLineEdit(QString::fromLatin1(kSample), Picture1), "Text1");
    Text1->setAlignment(Qt::AlignCenter);
    Command6 = makeButton("Command6", QStringLiteral("&Close"));
    // Moved from the window into the panel, so that it is shown and hidden with it and can join
    // its layout.
    Command6->setParent(Picture1);
    auto *previewLayout = new QVBoxLayout(Picture1);
    previewLayout->addStretch();
    previewLayout->addWidget(Text1);
    previewLayout->addStretch();
    previewLayout->addWidget(Command6, 0, Qt::AlignRight);
    Picture1->hide();

    connect(Command4, &QPushButton::clicked, this, &frmFont::Command4_Click);
    connect(Command5, &QPushButton::clicked, this, &frmFont::Command5_Click);
    connect(Command3, &QPushButton::clicked, this, &frmFont::Command3_Click);
    connect(Command7, &QPushButton::clicked, this, &frmFont::Command7_Click);
    connect(Command1, &QPushButton::clicked, this, &frmFont::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &frmFont::Command2_Click);
    connect(Command6, &QPushButton::clicked, this, &frmFont::Command6_Click);

    FillFontList();
    fixClientSize(7395, 4830);
    // Has to follow fixClientSize(), because the panel takes the window's width less a margin of
    // px(120) on each side.
    Picture2->setGeometry(px(120), px(120), width() - 2 * px(120), px(900));
    Label1->setGeometry(0, 0, Picture2->width(), Picture2->height());

    // The window sees every key before the control that has the focus, so the
    // Shift preview works wherever the focus is.
    installEventFilter(this);
    // findChildren() returns only widgets that exist by now, so a control created after this point
    // would not be watched. It goes through all levels and so also finds inner parts such as the
    // edit fields of the combo boxes.
    for (QWidget *w : findChildren<QWidget *>())
        w->installEventFilter(this);
    FontList->setFocus();
}

void frmFont::FillFontList()
{
    // In front of :: the compiler ignores data members, so FontList here is the one from
    // fontlist.h and not the combo box of the same name.
    for (const FontPicture &entry : FontPictures(FontList::names())) {
        if (entry.key.isEmpty())
            FontList->addItem(entry.name);
        else
            FontList->addItem(m_pictures.value(entry.key), entry.name);
    }
    // Undoes the automatic choice of the first font added, so the box opens empty.
    FontList->setCurrentIndex(-1);
    FontList->setEditText(QString());
}

// An index outside 1 to 12 gives null, which pressed() reads as not pressed and setPressed()
// passes over. A separator gives a real action that is never checked.
QAction *frmFont::Button(int index) const
{
    return index >= 1 && index < m_buttons.size() ? m_buttons[index] : nullptr;
}

bool frmFont::pressed(int index) const
{
    const QAction *a = Button(index);
    return a && a->isChecked();
}

void frmFont::setPressed(int index, bool on)
{
    if (QAction *a = Button(index))
        a->setChecked(on);
}

FontChoices frmFont::choices() const
{
    FontChoices c;
    // The row order is the priority, so the top row becomes the first face.
    for (int i = 0; i < List2->count(); ++i)
        c.faces << List2->item(i)->text();
    // The box is editable, so this can be any text, not just 1 to 7, and is empty when no size was
    // chosen.
    c.size = Combo1->currentText();
    c.selectedColor = SelectedColor;
    c.bold = pressed(Bold);
    c.italic = pressed(Italic);
    c.underline = pressed(Underline);
    c.strike = pressed(Strike);
    c.superscript = pressed(Superscript);
    c.subscript = pressed(Subscript);
    c.styleForm = pressed(StyleForm);
    return c;
}

// Adds the name in FontList, typed or picked, to the priority list. A blank name is ignored, and a
// name already listed goes in again.
void frmFont::Command4_Click()
{
    const QString text = FontList->currentText();
    if (text.trimmed().isEmpty())
        return;
    // The new font goes just above the selected entry, or at the top.
    const int row = List2->currentRow() >= 0 && List2->currentItem()->isSelected() ? List2->currentRow() : 0;
    // With A and B listed and B selected, adding C gives A, C, B. C is then selected, so the next
    // font goes above C.
    List2->insertItem(row, text);
    List2->setCurrentRow(row);
}

void frmFont::Command5_Click()
{
    const int row = List2->currentRow();
    if (row < 0)
        return;
    // takeItem() hands the item over to the caller, so it has to be deleted here.
    delete List2->takeItem(row);
    // The entry that moved up into the gap is selected, so repeated clicks remove one after
    // another. After the bottom entry nothing is selected, and a further click does nothing.
    if (row < List2->count()) {
        List2->setCurrentRow(row);
    } else {
        List2->setCurrentRow(-1);
        List2->clearSelection();
    }
}

void frmFont::Command3_Click()
{
    const int row = List2->currentRow();
    // Covers both the top row and the -1 that means no current row.
    if (row <= 0)
        return;
    // The item is taken out before insertItem() runs. With A, B, C and C current, A and B remain
    // and C goes in at 1, giving A, C, B.
    List2->insertItem(row - 1, List2->takeItem(row));
    List2->setCurrentRow(row - 1);
}

void frmFont::Command7_Click()
{
    const int row = List2->currentRow();
    if (row < 0 || row >= List2->count() - 1)
        return;
    // row + 1 counts in the list already shortened by one. With A, B, C and A current, B and C
    // remain and A goes in at 1, giving B, A, C.
    List2->insertItem(row + 1, List2->takeItem(row));
    List2->setCurrentRow(row + 1);
}

// Qt has already switched a checkable button when this runs, so pressed() gives the new state.
// Superscript and subscript release each other but may both be off. Bold, italic, underline,
// strike and the style form need no work here, since choices() reads their state later.
void frmFont::Toolbar1_ButtonClick(int index)
{
    switch (index) {
    case Superscript:
        if (pressed(Superscript))
            setPressed(Subscript, false);
        break;
    case Subscript:
        if (pressed(Subscript))
            setPressed(Superscript, false);
        break;
    case FontColor:
        if (pressed(FontColor)) {
            const QColor initial = SelectedColor.isEmpty()
                                       ? QColor(Qt::black)
                                       : Units::colorFromValue(SelectedColor.toUInt());
            const std::optional<QColor> picked = Prompts::instance().color(initial);
            if (picked)
                SelectedColor = QString::number(Units::valueFromColor(*picked));
            else
                setPressed(FontColor, false); // cancelled: no colour was chosen
        } else {
            // Releasing the button drops the colour, so that none is output while the button is
            // up.
            SelectedColor.clear();
        }
        break;
    case RemoveFormat:
        // Releasing the colour button from code does not run this handler, so the colour is
        // cleared separately below. The style form button keeps its state, as it selects the kind
        // of output and not a format.
        for (int i : {Bold, Italic, Underline, Strike, Superscript, Subscript, FontColor})
            setPressed(i, false);
        SelectedColor.clear();
        break;
    case Preview:
        showStylePreview();
        break;
    default:
        break;
    }
}

void frmFont::showStylePreview()
{
    QFont f = Text1->font();
    f.setBold(pressed(Bold));
    f.setItalic(pressed(Italic));
    f.setUnderline(pressed(Underline));
    f.setStrikeOut(pressed(Strike));
    // Only the top entry is shown, as it has the highest priority.
    if (List2->count() > 0 && !List2->item(0)->text().isEmpty())
        f.setFamily(List2->item(0)->text());
    // A size text that yields 0 points is passed over, because setPointSize() needs a value above
    // zero.
    if (const int points = FontSizePoints(Combo1->currentText()))
        f.setPointSize(points);
    Text1->setFont(f);

    QPalette p = Text1->palette();
    // With no colour chosen the normal text colour is set outright, which replaces the colour of
    // an earlier preview.
    p.setColor(QPalette::Text, SelectedColor.isEmpty()
                                   ? QApplication::palette().color(QPalette::WindowText)
                                   : Units::colorFromValue(SelectedColor.toUInt()));
    Text1->setPalette(p);

    // No layout manages the panel, so it is fitted to the window each time and raised above the
    // other controls.
    Picture1->setGeometry(0, 0, width(), height());
    Picture1->raise();
    Picture1->show();
}

void frmFont::Command6_Click()
{
    Picture1->hide();
}

void frmFont::showFontPreview()
{
    const QString name = FontList->currentText();
    Label1->setText(name);
    QFont f = Label1->font();
    f.setFamily(name);
    Label1->setFont(f);
    // The label first takes the size of the name in its new font and is then centred in the panel.
    // A name wider than the panel gets a negative x and is cut off at both ends.
    Label1->adjustSize();
    Label1->move(Picture2->width() / 2 - Label1->width() / 2, (Picture2->height() - Label1->height()) / 2);
    Picture2->raise();
    Picture2->show();
}

// Only watches the keys: each event goes on to the base class, so typing still reaches the control
// that has the focus.
bool frmFont::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress) {
        const auto *key = static_cast<QKeyEvent *>(event);
        const Qt::KeyboardModifiers held =
            key->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
        // Shift alone; some platforms report the Shift key's own press without
        // its modifier.
        if (held == Qt::ShiftModifier || (key->key() == Qt::Key_Shift && held == Qt::NoModifier))
            showFontPreview();
    } else if (event->type() == QEvent::KeyRelease) {
        // Letting go of any key hides the preview, not just Shift. When a capital is typed,
        // releasing the letter hides it even if Shift is still held.
        Picture2->hide();
    }
    return InsertDialog::eventFilter(watched, event);
}

void frmFont::Command1_Click()
{
    // Every piece goes to the document that was active when OK was pressed.
    frmDocument *doc = activeDocument();
    for (const QString &text : FontInsertions(choices()))
        InsertAtCaret(doc, text);
    close();
}

void frmFont::Command2_Click()
{
    close();
}
