/*
 * Previews moving text and, on OK, puts a marquee tag into the active document. A running timer
 * moves Label1 inside Picture1 by asking MarqueeStep for the next position, so the text box and
 * direction buttons affect the preview while it runs. The remaining settings sit in m_lowerPart,
 * which the two fold buttons show and hide together. The constructor must lay out and measure that
 * part before it hides it and fixes the window size. OK gathers the fields in choices() and hands
 * them to BuildMarqueeTag and InsertAtCaret.
 */
#include "dialogs/elements/frmmarquee.h"

#include "dialogs/elements/dialogpictures.h"
#include "dialogs/elements/htmlcolorcombo.h"
#include "dialogs/elements/separatorline.h"
#include "document/insertroutines.h"
#include "widgets/fbutton.h"

#include <QComboBox>
#include <QEvent>
#include <QFont>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

namespace {

// How much taller the window is with its lower part shown.
constexpr double kLowerPartTwips = 2535;
constexpr double kSeparatorTop = 120;
constexpr double kSeparatorBottomCollapsed = 2040;
constexpr double kSeparatorBottomExpanded = 4560;

// The pressed picture is the same arrow drawn one pixel right and down on a pixmap of equal size,
// so the button seems to sink without growing.
QPixmap foldPicture(bool down, bool pressed)
{
    QPixmap pm = DialogPictures::arrow(!down);
    if (pressed) {
        QPixmap shifted(pm.size());
        shifted.fill(Qt::transparent);
        QPainter p(&shifted);
        p.drawPixmap(1, 1, pm);
        return shifted;
    }
    return pm;
}

// Twips are 1/1440 inch, so at 96 pixels to the inch one pixel is 15 twips: 10 pixels give 150.
int toTwips(int pixels)
{
    return pixels * 15;
}

} // namespace

frmMarquee::frmMarquee(MainWindow *main)
    : InsertDialog(main, "frmMarquee", QStringLiteral("Marquee"))
{
    // A width or height of 0 means the widget's own size hint; a given height is a minimum, so a
    // large font is not cut off.
    auto place = [](QWidget *w, double left, double top, double width = 0, double height = 0) {
        w->move(px(left), px(top));
        const QSize hint = w->sizeHint();
        w->resize(width > 0 ? px(width) : hint.width(), height > 0 ? qMax(px(height), hint.height()) : hint.height());
    };

    Picture1 = named(new QWidget(this), "Picture1");
    Picture1->setAutoFillBackground(true);
    {
        QPalette pal = Picture1->palette();
        pal.setColor(QPalette::Window, Qt::white);
        Picture1->setPalette(pal);
    }
    Picture1->setGeometry(px(120), px(120), px(5775), px(855));
    // A child widget is clipped to its parent, so the text slides out of
    // sight at the box's edges.
    Label1 = named(new QLabel(QStringLiteral("Marquee"), Picture1), "Label1");
    QFont bold(QStringLiteral("Arial"));
    bold.setPointSizeF(12);
    bold.setBold(true);
    Label1->setFont(bold);
    Label1->adjustSize();
    Label1->move(px(2400), px(240));

    Option1 = named(new QRadioButton(QStringLiteral("From left"), this), "Option1");
    Option4 = named(new QRadioButton(QStringLiteral("Up"), this), "Option4");
    Option3 = named(new QRadioButton(QStringLiteral("Down"), this), "Option3");
    Option2 = named(new QRadioButton(QStringLiteral("From Right"), this), "Option2");
    Option1->setChecked(true);
    // Sized to their captions: a click beside the caption chooses nothing.
    place(Option1, 120, 1080);
    place(Option4, 1800, 1080);
    place(Option3, 3240, 1080);
    place(Option2, 4680, 1080);

    Label2 = named(new QLabel(QStringLiteral("Text:"), this), "Label2");
    place(Label2, 120, 1440);
    Text1 = named(new QLineEdit(QStringLiteral("Marquee"), this), "Text1");
    place(Text1, 120, 1680, 5775);

    Command2 = makeButton("Command2", QStringLiteral("&OK"));
    Command1 = makeButton("Command1", QStringLiteral("&Cancel"));
    setDefaultButton(Command2);
    place(Command2, 6240, 120, 1215, 375);
    place(Command1, 6240, 600, 1215, 375);

    Line1 = MakeSeparatorLine(this, "Line1");
    Line2 = MakeSeparatorLine(this, "Line2");
    Line2->hide(); // the sunken frame draws both edges of the etched line
    setSeparatorBottom(kSeparatorBottomCollapsed);

    FButton1 = named(new FButton(this), "FButton1");
    FButton1->setPicture1(foldPicture(true, false));
    FButton1->setPicture2(foldPicture(true, true));
    FButton1->move(px(7200), px(2040) - FButton::sidePixels() / 2);

    // The lower part: what the preview does not show.
    auto label = [&](const QString &caption, double left, double top) {
        auto *l = new QLabel(caption, this);
        place(l, left, top + 40);
        m_lowerPart << l;
        return l;
    };
    label(QStringLiteral("Align *"), 120, 2400);
    Combo1 = named(new QComboBox(this), "Combo1");
    Combo1->addItems({QStringLiteral("(None)"), QStringLiteral("Left"), QStringLiteral("Right"),
                      QStringLiteral("Top"), QStringLiteral("Texttop"), QStringLiteral("Middle"),
                      QStringLiteral("Absmiddle"), QStringLiteral("Baseline"), QStringLiteral("Bottom"),
                      QStringLiteral("Absbottom")});
    place(Combo1, 1560, 2400, 1815);
    label(QStringLiteral("Background Color *"), 120, 2880);
    Color = named(new HtmlColorCombo(this), "Color");
    place(Color, 1560, 2880, 1815);
    label(QStringLiteral("Loop (Repeats) *"), 120, 3360);
    Combo2 = named(new QComboBox(this), "Combo2");
    Combo2->setEditable(true);
    Combo2->setInsertPolicy(QComboBox::NoInsert);
    Combo2->addItems({QStringLiteral("-1"), QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("2"),
                      QStringLiteral("3"), QStringLiteral("4"), QStringLiteral("5"), QStringLiteral("6"),
                      QStringLiteral("7"), QStringLiteral("8"), QStringLiteral("9")});
    // Adding items to an empty combo box selects the first one, here -1. Clearing index and text
    // lets the loop value start out empty.
    Combo2->setCurrentIndex(-1);
    Combo2->setEditText(QString());
    place(Combo2, 1560, 3360, 1815);
    label(QStringLiteral("Behavior *"), 120, 3840);
    Combo3 = named(new QComboBox(this), "Combo3");
    Combo3->addItems({QStringLiteral("(None)"), QStringLiteral("Scroll"), QStringLiteral("Slide"),
                      QStringLiteral("Alternate")});
    place(Combo3, 1560, 3840, 1815);

    label(QStringLiteral("Width *"), 3720, 2400);
    Text2 = named(new QLineEdit(this), "Text2");
    place(Text2, 5040, 2400, 1215);
    label(QStringLiteral("Height *"), 3720, 2880);
    Text3 = named(new QLineEdit(this), "Text3");
    place(Text3, 5040, 2880, 1215);
    label(QStringLiteral("H space *"), 3720, 3360);
    Text5 = named(new QLineEdit(this), "Text5");
    place(Text5, 5040, 3360, 1215);
    label(QStringLiteral("V space *"), 3720, 3840);
    Text4 = named(new QLineEdit(this), "Text4");
    place(Text4, 5040, 3840, 1215);

    Label5 = named(new QLabel(QStringLiteral("* Not visible in preview"), this), "Label5");
    place(Label5, 120, 4440);
    FButton2 = named(new FButton(this), "FButton2");
    FButton2->setPicture1(foldPicture(false, false));
    FButton2->setPicture2(foldPicture(false, true));
    FButton2->move(px(7200), px(4440));
    // Everything listed here is shown and hidden as one, including FButton2, the button that
    // collapses it.
    m_lowerPart << Combo1 << Color << Combo2 << Combo3 << Text2 << Text3 << Text5 << Text4 << Label5 << FButton2;
    // Needs the boxes and both fold buttons in place, and must come before setFixedSize() below,
    // which uses the m_extraWidth it may set.
    fitLowerColumns();

    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(10);

    setTabOrder(Option1, Option4);
    setTabOrder(Option4, Option3);
    setTabOrder(Option3, Option2);
    setTabOrder(Option2, Text1);
    setTabOrder(Text1, Command2);
    setTabOrder(Command2, Command1);

    connect(Command2, &QPushButton::clicked, this, &frmMarquee::Command2_Click);
    connect(Command1, &QPushButton::clicked, this, &frmMarquee::Command1_Click);
    connect(FButton1, &FButton::Click, this, &frmMarquee::FButton1_Click);
    connect(FButton2, &FButton::Click, this, &frmMarquee::FButton2_Click);
    for (QRadioButton *option : {Option1, Option2, Option3, Option4})
        connect(option, &QRadioButton::clicked, this, &frmMarquee::Option_Click);
    connect(Text1, &QLineEdit::textChanged, this, &frmMarquee::Text1_Change);
    connect(Timer1, &QTimer::timeout, this, &frmMarquee::Timer1_Timer);
    Text1->installEventFilter(this);

    for (QWidget *w : m_lowerPart)
        w->hide();
    setFixedSize(px(7575) + m_extraWidth, px(2220));
    m_collapsedHeight = height();
    Timer1->start();
}

// Starts from the positions the constructor gave and is meant to run once: a second call would
// find Combo1 already moved, get a shift of 0 and could pull the right columns back.
void frmMarquee::fitLowerColumns()
{
    // Each column of the lower part starts after the widest caption before
    // it, so that no caption runs under its box; what stands to the right
    // moves along, and the window widens when it must.
    const int gap = px(90);
    QList<QLabel *> leftCaptions, rightCaptions;
    // Left captions stand at 120 twips and right ones at 3720, so 3000 separates them. Label5 is a
    // footnote and would only widen the left column.
    for (QWidget *w : std::as_const(m_lowerPart))
        if (auto *l = qobject_cast<QLabel *>(w); l && l != Label5)
            (l->x() < px(3000) ? leftCaptions : rightCaptions) << l;
    auto widest = [](const QList<QLabel *> &captions) {
        int most = 0;
        for (const QLabel *l : captions)
            most = qMax(most, l->sizeHint().width());
        return most;
    };
    const QList<QWidget *> leftBoxes = {Combo1, Color, Combo2, Combo3};
    const QList<QWidget *> rightBoxes = {Text2, Text3, Text5, Text4};
    // Never negative, so short captions keep the designed layout. At 15 twips to the pixel, a
    // widest caption of 110 pixels gives 8 + 110 + 6 - 104 = 20, and the left boxes move 20 pixels
    // right.
    const int leftShift = qMax(0, px(120) + widest(leftCaptions) + gap - Combo1->x());
    for (QWidget *box : leftBoxes)
        box->move(box->x() + leftShift, box->y());
    // Combo1 stands for its whole column because the four boxes were given the same width. The 1
    // is added because QRect::right() is x + width - 1.
    const int captionsAt = qMax(px(3720) + leftShift, Combo1->geometry().right() + 1 + gap);
    for (QLabel *l : rightCaptions)
        l->move(captionsAt, l->y());
    const int boxesAt = qMax(px(5040) + leftShift, captionsAt + widest(rightCaptions) + gap);
    for (QWidget *box : rightBoxes)
        box->move(boxesAt, box->y());
    const int right = Text2->geometry().right() + 1 + gap;
    // FButton2 starts at 7200 twips, or 480 pixels. If the right boxes start at 396 and are 81
    // wide, right is 396 + 81 + 6 = 483, so both fold buttons move 3 pixels and the constructor
    // widens the window by 3.
    if (right > FButton2->x()) {
        const int grow = right - FButton2->x();
        for (QWidget *w : {static_cast<QWidget *>(FButton1), static_cast<QWidget *>(FButton2)})
            w->move(w->x() + grow, w->y());
        m_extraWidth = grow;
    }
}

MarqueeDirection frmMarquee::direction() const
{
    // The first chosen option in the order the OK button reads them.
    if (Option1->isChecked())
        return MarqueeDirection::FromLeft;
    if (Option2->isChecked())
        return MarqueeDirection::FromRight;
    if (Option3->isChecked())
        return MarqueeDirection::Down;
    // Option4 needs no test: radio buttons under one parent exclude each other, so Up is what
    // remains.
    return MarqueeDirection::Up;
}

// Takes the texts as they stand: an untouched align or behavior is passed on as "(None)", an empty
// field as an empty string.
MarqueeChoices frmMarquee::choices() const
{
    MarqueeChoices c;
    c.direction = direction();
    c.align = Combo1->currentText();
    c.behavior = Combo3->currentText();
    c.bgcolor = Color->currentText();
    c.loop = Combo2->currentText();
    c.width = Text2->text();
    c.height = Text3->text();
    c.hspace = Text5->text();
    c.vspace = Text4->text();
    c.text = Text1->text();
    return c;
}

void frmMarquee::Command2_Click()
{
    Timer1->stop();
    InsertAtCaret(activeDocument(), BuildMarqueeTag(choices()));
    close();
}

void frmMarquee::Command1_Click()
{
    close();
}

void frmMarquee::setSeparatorBottom(double twips)
{
    const int top = px(kSeparatorTop);
    Line1->setGeometry(px(6120) - 1, top, 3, px(twips) - top);
    Line2->setGeometry(px(6120), top, 1, px(twips) - top);
}

void frmMarquee::FButton1_Click()
{
    showLowerPart(true);
}

void frmMarquee::FButton2_Click()
{
    showLowerPart(false);
}

// The height changes relative to the current one, so calls must alternate between true and false.
// The buttons ensure this, since only one of them is visible at a time. At 15 twips to the pixel,
// 148 pixels become 148 + 169 = 317 and then 148 again.
void frmMarquee::showLowerPart(bool shown)
{
    setFixedHeight(height() + (shown ? 1 : -1) * px(kLowerPartTwips));
    setSeparatorBottom(shown ? kSeparatorBottomExpanded : kSeparatorBottomCollapsed);
    for (QWidget *w : m_lowerPart)
        w->setVisible(shown);
    FButton1->setVisible(!shown);
}

// Up and Down can leave the text at another height, so a click on a direction centres it
// vertically again and keeps its horizontal position. All values here are pixels, unlike in
// Timer1_Timer().
void frmMarquee::Option_Click()
{
    Label1->move(Label1->x(), MarqueeCentredTop(Label1->height(), Picture1->height()));
}

void frmMarquee::Text1_Change()
{
    Label1->setText(Text1->text());
    // Without this the label would keep its old width, cutting off longer text and giving the
    // timer a wrong size to step with.
    Label1->adjustSize();
}

// Label1's position is the animation's stored state: each tick reads it, steps it and writes it
// back, so a new text or direction counts from the next tick. MarqueeStep is given twips, hence
// the conversion both ways.
void frmMarquee::Timer1_Timer()
{
    const QRect label(toTwips(Label1->x()), toTwips(Label1->y()), toTwips(Label1->width()),
                      toTwips(Label1->height()));
    const QRect preview(toTwips(Picture1->x()), toTwips(Picture1->y()), toTwips(Picture1->width()),
                        toTwips(Picture1->height()));
    const QPoint next = MarqueeStep(direction(), label, preview);
    Label1->move(px(next.x()), px(next.y()));
}

bool frmMarquee::eventFilter(QObject *watched, QEvent *event)
{
    // Entering the box while it still holds the sample text selects it, so
    // typing replaces it.
    if (watched == Text1 && event->type() == QEvent::FocusIn && Text1->text() == QLatin1String("Marquee"))
        QTimer::singleShot(0, Text1, [this] {
            // Runs after the current event, because a mouse click that brings the focus also
            // places the cursor and would clear a selection made at once. The text may have
            // changed by then, so it is tested again.
            if (Text1->text() == QLatin1String("Marquee"))
                Text1->selectAll();
        });
    return InsertDialog::eventFilter(watched, event);
}
