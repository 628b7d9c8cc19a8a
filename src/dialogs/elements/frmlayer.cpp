/*
 * Leads the user through three pages that size, style and fill a positioned layer, then inserts
 * the resulting tag at the caret of the active document. The constructor builds the pages once and
 * keeps them in the stack w. Next and Back move through them by showPage, which swaps the page and
 * the header text together, while the click handlers keep the buttons in step with m_page. No page
 * hands its values on when it is left: on the last one choices() reads the widgets of all three,
 * and BuildLayerTag turns them into text.
 */
#include "dialogs/elements/frmlayer.h"

#include "dialogs/elements/htmlcolorcombo.h"
#include "dialogs/elements/layersizer.h"
#include "dialogs/elements/typednumber.h"
#include "dialogs/elements/pagedialogparts.h"
#include "document/codehighlight.h"
#include "document/insertroutines.h"
#include "shell/mainwindow.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QScrollBar>
#include <QStackedWidget>

namespace {

// Serves both as the bar's range and as the upper limit for typed numbers in pairSpin; the two
// must stay equal, since a number n is stored on the bar as kSpinMaximum - n.
constexpr int kSpinMaximum = 32767;

struct PageHeader
{
    const char *title;
    const char *hint;
};

// Indexed by page number in showPage, so the entries must stay in the order in which the
// constructor adds the pages to w, with one entry for each page.
const PageHeader kHeaders[] = {
    {"Adjust Layer Size", "Use the anchors to adjust the size to the layer"},
    {"Costumize Layer", "Use the tools to costumize the layer"},
    {"Write content", "Type the code/text that the layer will contain"},
};

// The header's picture: a grey layer lying over a white one.
QPixmap headerPicture(int side)
{
    QPixmap pm(side, side);
    pm.fill(Qt::white);
    QPainter p(&pm);
    p.setPen(QColor(0x40, 0x40, 0x40));
    p.setBrush(Qt::white);
    // Multiplying before dividing keeps the integer result close: a side of 49 gives squares of
    // 32, the first at 2 and the second at 49 / 3 - 2 = 14, so they overlap and both fit. The grey
    // one is drawn last and therefore lies on top.
    p.drawRect(2, 2, side * 2 / 3, side * 2 / 3);
    p.setBrush(QColor(0xC0, 0xC0, 0xC0));
    p.drawRect(side / 3 - 2, side / 3 - 2, side * 2 / 3, side * 2 / 3);
    return pm;
}

} // namespace

frmLayer::frmLayer(MainWindow *main)
    : InsertDialog(main, "frmLayer", QStringLiteral("Insert Layer"))
{
    // The white header band across the top.
    Frame1 = named(new QWidget(this), "Frame1");
    // A plain child widget doesn't paint its own background by default, so without this the white
    // Window colour set below would not show.
    Frame1->setAutoFillBackground(true);
    {
        QPalette pal = Frame1->palette();
        pal.setColor(QPalette::Window, Qt::white);
        pal.setColor(QPalette::WindowText, Qt::black);
        Frame1->setPalette(pal);
    }
    // The 240 taken off the height is also taken off the top of each child of the band, as 120 is
    // off each left, so the three move together if the offset changes.
    Frame1->setGeometry(0, 0, px(8280), px(1095 - 240));
    Label1 = named(new QLabel(Frame1), "Label1");
    QFont bold = Label1->font();
    bold.setBold(true);
    Label1->setFont(bold);
    Label1->setGeometry(px(240 - 120), px(390 - 240), px(4000), px(255) + 4);
    Label4 = named(new QLabel(Frame1), "Label4");
    Label4->setGeometry(px(720 - 120), px(630 - 240), px(6800), px(255) + 4);
    Image1 = named(new QLabel(Frame1), "Image1");
    Image1->setPixmap(headerPicture(px(735)));
    Image1->setGeometry(px(7560 - 120), px(270 - 240), px(735), px(735));
    auto *rule = new QFrame(this);
    rule->setFrameShape(QFrame::HLine);
    rule->setFrameShadow(QFrame::Sunken);
    rule->setGeometry(0, Frame1->height(), px(8280), 2);

    w = named(new QStackedWidget(this), "w");
    w->setGeometry(px(120), px(960), px(8055), px(5055));
    // The order of the addWidget calls fixes the page numbers: 0 sizes the layer, 1 sets its
    // properties, 2 takes its content. The pages are made without a parent, and the stack takes
    // ownership as they are added.
    Sizer = named(new LayerSizer, "w0");
    w->addWidget(Sizer);
    w->addWidget(buildPropertiesPage());
    w->addWidget(buildContentPage());

    auto *line = new QFrame(this);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    line->setGeometry(0, px(6120), px(8280), 2);

    Command6 = makeButton("Command6", QStringLiteral("&Back"));
    Command5 = makeButton("Command5", QStringLiteral("&Next"));
    Command7 = makeButton("Command7", QStringLiteral("&Cancel"));
    setDefaultButton(Command5);
    Command6->setGeometry(px(3840), px(6240), px(1335), px(375));
    Command5->setGeometry(px(5280), px(6240), px(1335), px(375));
    Command7->setGeometry(px(6840), px(6240), px(1335), px(375));
    // showPage leaves the buttons alone, so the state that belongs to the first page, with nothing
    // to go back to, is set here.
    Command6->setEnabled(false);

    connect(Command5, &QPushButton::clicked, this, &frmLayer::Command5_Click);
    connect(Command6, &QPushButton::clicked, this, &frmLayer::Command6_Click);
    connect(Command7, &QPushButton::clicked, this, &frmLayer::Command7_Click);

    // Has to follow the creation of w, Label1 and Label4, all of which showPage writes to.
    showPage(0);
    setFixedSize(px(8280), px(6690));
    // Runs after setFixedSize, because rect() must already have the final size for the dialog to
    // be centred over the main window. Without a main window the position is left to the system.
    if (m_main)
        move(m_main->widget()->geometry().center() - rect().center());
}

// Builds page 1 with fixed positions. Each field is placed before its caption is made, because the
// caption takes its position from the field.
QWidget *frmLayer::buildPropertiesPage()
{
    auto *page = new QWidget;
    page->setObjectName(QStringLiteral("w1"));
    // The given height is only a minimum: a field whose size hint is taller gets the taller
    // height, so a large font isn't cut off.
    auto place = [](QWidget *c, double left, double top, double width, double height) {
        c->setGeometry(px(left), px(top), px(width), qMax(px(height), c->sizeHint().height()));
    };
    auto heading = [&](const QString &text, double left, double top) {
        auto *l = new QLabel(text, page);
        QFont f = l->font();
        f.setBold(true);
        l->setFont(f);
        l->adjustSize();
        l->move(px(left), px(top));
    };
    // Puts the text px(240) above the field's top, in line with its left edge, so calling it
    // before place() would put the caption at the wrong spot.
    auto caption = [&](const QString &text, QWidget *field) {
        auto *l = new QLabel(text, page);
        l->adjustSize();
        l->move(field->x(), field->y() - px(240));
        l->setBuddy(field);
    };
    heading(QStringLiteral("ID"), 600, 0);
    heading(QStringLiteral("Visual"), 600, 840);
    heading(QStringLiteral("Border"), 4560, 120);
    heading(QStringLiteral("Align"), 4680, 2640);
    heading(QStringLiteral("Title"), 4680, 3600);

    Text1 = named(new QLineEdit(QStringLiteral("Layer1"), page), "Text1");
    place(Text1, 960, 360, 1815, 285);
    Check1 = named(new QCheckBox(QStringLiteral("Visible"), page), "Check1");
    Check1->setChecked(true);
    place(Check1, 960, 1200, 1575, 255);
    Combo1 = named(EditableList(new QComboBox(page), {QStringLiteral("Inherit"), QStringLiteral("Static"),
                                        QStringLiteral("Relative"), QStringLiteral("Absolute"),
                                        QStringLiteral("Fixed")}),
                   "Combo1");
    place(Combo1, 960, 1800, 1815, 315);
    caption(QStringLiteral("Position"), Combo1);
    Text2 = named(new QLineEdit(page), "Text2");
    place(Text2, 960, 2520, 1575, 285);
    caption(QStringLiteral("Top"), Text2);
    VScroll1 = named(new QScrollBar(Qt::Vertical, page), "VScroll1");
    // Takes top and height from the box rather than from constants, as place() may have made the
    // box taller than asked.
    VScroll1->setGeometry(px(2520), Text2->y(), px(255), Text2->height());
    Text3 = named(new QLineEdit(page), "Text3");
    place(Text3, 960, 3240, 1575, 285);
    caption(QStringLiteral("Left"), Text3);
    VScroll2 = named(new QScrollBar(Qt::Vertical, page), "VScroll2");
    VScroll2->setGeometry(px(2520), Text3->y(), px(255), Text3->height());
    Color = named(new HtmlColorCombo(page), "Color");
    {
        // Transparent has no swatch.
        const QSignalBlocker quiet(Color);
        // Adding the entry and then clearing both index and text leaves the box blank, so
        // choices() reads an empty background until one is picked or typed. The blocked signals
        // keep this set-up from looking like a user's choice.
        Color->addItem(QStringLiteral("Transparent"));
        Color->setCurrentIndex(-1);
        Color->setEditText(QString());
    }
    place(Color, 960, 3960, 1815, 330);
    caption(QStringLiteral("Background Color"), Color);

    Combo3 = named(EditableList(new QComboBox(page), {QStringLiteral("Thin"), QStringLiteral("Medium"), QStringLiteral("Thick")}),
                   "Combo3");
    place(Combo3, 4920, 720, 1815, 315);
    caption(QStringLiteral("Thickness"), Combo3);
    Combo4 = named(EditableList(new QComboBox(page), LayerBorderStyles()), "Combo4");
    place(Combo4, 4920, 1440, 1815, 315);
    caption(QStringLiteral("Style"), Combo4);
    Color2 = named(new HtmlColorCombo(page), "Color2");
    place(Color2, 4920, 2160, 1815, 330);
    caption(QStringLiteral("Color"), Color2);
    Combo2 = named(EditableList(new QComboBox(page), {QStringLiteral("Left"), QStringLiteral("Right"), QStringLiteral("Center")}),
                   "Combo2");
    place(Combo2, 4920, 3000, 1815, 315);
    Text4 = named(new QLineEdit(page), "Text4");
    place(Text4, 4920, 3960, 1815, 285);
    // Lets eventFilter see the title box gain focus, which is when the ID is copied into it.
    Text4->installEventFilter(this);

    pairSpin(Text2, VScroll1);
    pairSpin(Text3, VScroll2);

    setTabOrder(Text1, Check1);
    setTabOrder(Check1, Combo1);
    setTabOrder(Combo1, Text2);
    setTabOrder(Text2, Text3);
    setTabOrder(Text3, Color);
    setTabOrder(Color, Combo3);
    setTabOrder(Combo3, Combo4);
    setTabOrder(Combo4, Color2);
    setTabOrder(Color2, Combo2);
    setTabOrder(Combo2, Text4);
    return page;
}

QWidget *frmLayer::buildContentPage()
{
    auto *page = new QWidget;
    page->setObjectName(QStringLiteral("w2"));
    auto *label = new QLabel(QStringLiteral("Include code"), page);
    QFont f = label->font();
    f.setBold(true);
    label->setFont(f);
    label->setGeometry(px(120), 0, px(1575), px(255) + 2);
    Codes = named(new CodeHighlight(page), "Codes");
    // Plain black text: the content is whatever the person types, with no
    // language to colour it by.
    Codes->setHighlightCode(0);
    Codes->setKeywordColor(0);
    Codes->setOperatorColor(0);
    Codes->setDelimiterColor(0);
    Codes->setForeColor(0);
    Codes->setFunctionColor(0);
    QFont font(QStringLiteral("Arial"));
    // The size is fractional, so it needs the floating-point setter; setPointSize takes whole
    // points.
    font.setPointSizeF(9.75);
    Codes->SetFont(font);
    Codes->setGeometry(px(120), px(240), px(7815), px(4815));
    return page;
}

// Ties a number box and a scroll bar together in both directions. For 10 in the box the bar stands
// at 32767 - 10 = 32757; one click on the up arrow lowers it to 32756, and the box shows 11.
void frmLayer::pairSpin(QLineEdit *box, QScrollBar *bar)
{
    // The bar counts down: its top stands for the largest number, so the
    // up arrow makes the number grow.
    bar->setRange(0, kSpinMaximum);
    bar->setSingleStep(1);
    // Set before the signals are connected, so the box stays empty instead of receiving a 0. The
    // first click on the up arrow then gives 1.
    bar->setValue(kSpinMaximum);
    // The two connections don't chase each other: setValue and setText signal only a real change.
    // Typing 10 moves the bar, which writes 10 back, and the unchanged text ends the round.
    connect(bar, &QScrollBar::valueChanged, box, [box, bar](int value) {
        box->setText(QString::number(bar->maximum() - value));
    });
    connect(box, &QLineEdit::textChanged, bar, [bar](const QString &text) {
        const std::optional<int> number = ReadTypedNumber(text, 0, kSpinMaximum);
        // Text that is no number in range leaves the bar where it is; so does
        // one it already stands for, and that text then stays as typed.
        if (number)
            bar->setValue(kSpinMaximum - *number);
    });
}

// Gathers the values from all pages, hidden ones included, since the stack keeps them alive. Text
// is passed on exactly as typed, so top and left may be empty or hold something other than a
// number.
LayerChoices frmLayer::choices() const
{
    LayerChoices c;
    c.id = Text1->text();
    c.title = Text4->text();
    c.align = Combo2->currentText();
    c.heightTwips = Sizer->layerHeight();
    c.widthTwips = Sizer->layerWidth();
    c.visible = Check1->isChecked();
    c.position = Combo1->currentText();
    c.top = Text2->text();
    c.left = Text3->text();
    c.background = Color->currentText();
    c.borderWidth = Combo3->currentText();
    c.borderStyle = Combo4->currentText();
    c.borderColor = Color2->currentText();
    c.content = Codes->Text();
    return c;
}

// The page must be 0 to 2, because it indexes kHeaders unchecked; the click handlers keep to that
// range. They also adjust the buttons, which this method doesn't touch.
void frmLayer::showPage(int page)
{
    m_page = page;
    w->setCurrentIndex(page);
    Label1->setText(QString::fromLatin1(kHeaders[page].title));
    Label4->setText(QString::fromLatin1(kHeaders[page].hint));
}

void frmLayer::Command5_Click()
{
    // On the last page the button finishes the wizard. The early return matters: going on would
    // ask showPage for page 3, past the end of kHeaders.
    if (m_page >= 2) {
        InsertAtCaret(activeDocument(), BuildLayerTag(choices()));
        close();
        return;
    }
    showPage(m_page + 1);
    Command6->setEnabled(true);
    // Tests the page just entered, as showPage has already updated m_page: going from 1 to 2
    // changes the caption.
    if (m_page == 2)
        Command5->setText(QStringLiteral("&Finish"));
}

void frmLayer::Command6_Click()
{
    if (m_page <= 0)
        return;
    showPage(m_page - 1);
    // A page reached by going back is never the last one, so the caption can be reset without a
    // test.
    Command5->setText(QStringLiteral("&Next"));
    if (m_page == 0)
        Command6->setEnabled(false);
}

void frmLayer::Command7_Click()
{
    close();
}

// Copies the ID only when the title box gains focus while empty. A title that has text is kept
// even if the ID changes later, and one whose box is never entered stays empty.
bool frmLayer::eventFilter(QObject *watched, QEvent *event)
{
    // A title left empty takes the id as its starting point.
    if (watched == Text4 && event->type() == QEvent::FocusIn && Text4->text().isEmpty())
        Text4->setText(Text1->text());
    // The focus event is passed on rather than consumed, so the title box still handles it in the
    // usual way.
    return InsertDialog::eventFilter(watched, event);
}
