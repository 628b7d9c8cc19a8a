/*
 * Shows a popup grid of colour cells whose shared index ties together a cell's place, its colour
 * text and its label in m_cells. The constructor builds the controls and puts one event filter on
 * the cells and the two dialog pictures; that filter turns mouse moves and releases into the
 * handler calls. Hovering updates the swatch and caption, while a click sends the cell's text to
 * the active document and hides the popup. The two pictures hide the popup first and then open a
 * dialog of their own. Losing the window activation hides it as well.
 */
#include "colour/frmcolorpicker.h"

#include "colour/palettecells.h"
#include "document/codehighlight.h"
#include "document/designview.h"
#include "document/frmdocument.h"
#include "document/insertroutines.h"
#include "document/statelabel.h"
#include "document/textutils.h"
#include "platform/prompts.h"
#include "platform/units.h"
#include "shell/mainwindow.h"

#include <QCoreApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>

namespace {

// A twip is 1/1440 inch, so at 96 dots per inch 15 of them make a pixel and a cell of 135 twips is
// 9 pixels wide.
int px(int twips)
{
    return Units::twipsToPixels(twips);
}

// Hands the widget back with its own type, so that creating, naming, placing and storing it fit in
// one statement.
template<typename W>
W *place(W *w, const char *name, int left, int top, int width, int height)
{
    w->setObjectName(QLatin1String(name));
    w->setGeometry(px(left), px(top), px(width), px(height));
    return w;
}

// Setting the palette alone is not enough: a child widget lets its parent show through until
// autoFillBackground is on.
void paintBackground(QWidget *w, const QColor &colour)
{
    QPalette p = w->palette();
    p.setColor(QPalette::Window, colour);
    w->setPalette(p);
    w->setAutoFillBackground(true);
}

// A dropper whose tip, the hot spot, sits at the lower left.
QCursor dropperCursor()
{
    QPixmap pix(32, 32);
    pix.fill(Qt::transparent);
    QPainter p(&pix);
    p.setRenderHint(QPainter::Antialiasing);
    // The wide white stroke goes first and the narrow black one over it, which leaves a white rim
    // that keeps the dropper visible on dark cells.
    p.setPen(QPen(Qt::white, 4, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(2, 29), QPointF(14, 17));
    p.setPen(QPen(Qt::black, 2, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(2, 29), QPointF(14, 17));
    p.setPen(QPen(Qt::white, 1));
    p.setBrush(Qt::black);
    p.drawEllipse(QPointF(18, 13), 6, 6);
    // Painting has to end before the pixmap is handed to the cursor.
    p.end();
    return QCursor(pix, 1, 30);
}

// A colour wheel for the platform dialog.
QPixmap wheelPicture()
{
    QPixmap pix(px(285), px(285));
    pix.fill(Qt::transparent);
    QPainter p(&pix);
    p.setRenderHint(QPainter::Antialiasing);
    QConicalGradient g(pix.rect().center(), 0);
    // Seven stops, 60 degrees apart, close the circle: the last one would be hue 360, which
    // fromHsv does not accept, so the remainder turns it into 0 and red meets red.
    for (int i = 0; i <= 6; ++i)
        g.setColorAt(i / 6.0, QColor::fromHsv((i * 60) % 360, 255, 255));
    p.setBrush(g);
    p.setPen(Qt::darkGray);
    p.drawEllipse(pix.rect().adjusted(1, 1, -2, -2));
    return pix;
}

// A hue and brightness field for the full dialog.
QPixmap fieldPicture()
{
    QImage image(px(285), px(285), QImage::Format_RGB32);
    const int w = image.width(), h = image.height();
    // Hue runs from 0 at the left to 359 at the right, and the value falls from 255 in the top row
    // to 55 in the bottom one. The qMax calls keep a picture one pixel wide or high from dividing
    // by zero.
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            image.setPixelColor(x, y, QColor::fromHsv(x * 359 / qMax(1, w - 1), 255, 255 - y * 200 / qMax(1, h - 1)));
    QPixmap pix = QPixmap::fromImage(image);
    QPainter p(&pix);
    p.setPen(Qt::darkGray);
    // With a one-pixel pen drawRect covers one pixel more than the rectangle's size, so it is
    // shrunk to keep the right and bottom lines inside the picture.
    p.drawRect(pix.rect().adjusted(0, 0, -1, -1));
    return pix;
}

// The cell size is converted to pixels before it is multiplied, so all cells are equally large and
// touch without gaps. With 9-pixel cells, index 40 stands in column 4, row 2, and starts at (36,
// 18).
QRect cellRect(int index)
{
    const QPoint at = PaletteCells::place(index);
    const int size = px(135);
    return QRect(at.x() * size, at.y() * size, size, size);
}

} // namespace

frmColorPicker::frmColorPicker(MainWindow *main)
    : QFrame(MainWindow::owner(main), Qt::Tool | Qt::FramelessWindowHint)
    , m_main(main)
{
    setObjectName("frmColorPicker");
    setFrameShape(QFrame::Box);
    setFrameShadow(QFrame::Plain);
    setLineWidth(1);
    // The inner area plus the one-pixel border on each side.
    setFixedSize(px(2460) + 2, px(2115) + 2);
    setContentsMargins(1, 1, 1, 1);

    // Placed first so that they come first in the tab order; they lie below
    // the visible area and only take Enter, Space and Escape.
    Command1 = place(new QPushButton(QStringLiteral("OK"), this), "Command1", 3420, 5430, 1035, 345);
    Command2 = place(new QPushButton(QStringLiteral("Cancel"), this), "Command2", 4620, 5430, 1035, 345);
    Command1->setDefault(true);
    connect(Command1, &QPushButton::clicked, this, &QWidget::hide);
    connect(Command2, &QPushButton::clicked, this, &QWidget::hide);

    Picture2 = place(new QWidget(this), "Picture2", 15, 15, 2445, 1755);
    const QCursor dropper = dropperCursor();
    m_cells.reserve(PaletteCells::Count);
    for (int k = 0; k < PaletteCells::Count; ++k) {
        auto *c = new QLabel(Picture2);
        c->setObjectName(QStringLiteral("Picture1_%1").arg(k));
        c->setFrameShape(QFrame::Box);
        c->setFrameShadow(QFrame::Plain);
        c->setLineWidth(1);
        c->setGeometry(cellRect(k));
        c->setCursor(dropper);
        // Without tracking, moves arrive only while a button is held, and hovering would show
        // nothing.
        c->setMouseTracking(true);
        const PaletteCells::Cell cell = PaletteCells::at(k);
        if (cell.coloured) {
            paintBackground(c, QColor(cell.red, cell.green, cell.blue));
            c->setToolTip(cell.text);
        } else {
            paintBackground(c, palette().color(QPalette::Base));
        }
        // The hover and click handlers read the colour back from this property; the blank cell
        // stores an empty text, which the click handler tests for.
        c->setProperty("colourText", cell.text);
        c->installEventFilter(this);
        // Cells are appended in index order, so a label's position in m_cells is its palette
        // index. eventFilter relies on this when it looks up the index.
        m_cells << c;
    }

    Picture3 = place(new QLabel(this), "Picture3", 30, 1800, 642, 285);
    Picture3->setFrameShape(QFrame::Box);
    paintBackground(Picture3, Qt::white);
    Label1 = place(new QLabel(QStringLiteral("#FFFFFF"), this), "Label1", 0, 1830, 2535, 195);
    Label1->setAlignment(Qt::AlignCenter);
    // The caption stands over the swatch's row; the swatch keeps its place.
    Label1->setAttribute(Qt::WA_TransparentForMouseEvents);

    Image2 = place(new QLabel(this), "Image2", 1845, 1800, 285, 285);
    Image2->setPixmap(fieldPicture());
    Image2->setToolTip(QStringLiteral("Tarnel Color Picker"));
    Image2->installEventFilter(this);
    Image1 = place(new QLabel(this), "Image1", 2145, 1800, 285, 285);
    Image1->setPixmap(wheelPicture());
    Image1->setToolTip(QStringLiteral("Windows Color Picker"));
    Image1->installEventFilter(this);
}

// Builds clicks out of left-button releases. The release goes to the widget that was pressed, so
// the test against its rectangle lets the user cancel by dragging off before letting go.
bool frmColorPicker::eventFilter(QObject *watched, QEvent *event)
{
    const auto type = event->type();
    if (type != QEvent::MouseMove && type != QEvent::MouseButtonRelease)
        return QFrame::eventFilter(watched, event);
    if (type == QEvent::MouseButtonRelease) {
        auto *me = static_cast<QMouseEvent *>(event);
        auto *w = qobject_cast<QWidget *>(watched);
        if (me->button() != Qt::LeftButton || !w || !w->rect().contains(me->position().toPoint()))
            return QFrame::eventFilter(watched, event);
    }
    if (watched == Image1 || watched == Image2) {
        if (type == QEvent::MouseButtonRelease) {
            if (watched == Image1)
                Image1_Click();
            else
                Image2_Click();
            return true;
        }
        return QFrame::eventFilter(watched, event);
    }
    // The cast pointer is only compared, never followed, so an object that is no cell simply
    // yields -1 and goes on to the base class.
    const int index = m_cells.indexOf(static_cast<QLabel *>(watched));
    if (index < 0)
        return QFrame::eventFilter(watched, event);
    if (type == QEvent::MouseMove)
        Picture1_MouseMove(index);
    else
        Picture1_Click(index);
    return true;
}

bool frmColorPicker::event(QEvent *event)
{
    // A popup that loses the focus has done its work.
    if (event->type() == QEvent::WindowDeactivate)
        hide();
    return QFrame::event(event);
}

void frmColorPicker::showEvent(QShowEvent *event)
{
    QFrame::showEvent(event);
    // The popup must become the active window, since event() hides it on losing that state. Focus
    // on Command1 then lets the keyboard close it.
    activateWindow();
    Command1->setFocus();
}

// Dropping the frame and shrinking the label by a pixel on each side makes the marked cell look
// inset; unmarking restores both. An index without a cell, such as the initial -1, is ignored, so
// callers need not test for it.
void frmColorPicker::setMarked(int index, bool marked)
{
    QLabel *c = cell(index);
    if (!c)
        return;
    c->setFrameShape(marked ? QFrame::NoFrame : QFrame::Box);
    c->setGeometry(marked ? cellRect(index).adjusted(1, 1, -1, -1) : cellRect(index));
}

void frmColorPicker::Picture1_MouseMove(int index)
{
    if (!cell(index))
        return;
    // The old mark is cleared before the new one is set; in the other order, a second move within
    // the same cell would remove its mark. Nothing reacts to the mouse leaving, so the last cell
    // stays marked.
    setMarked(m_hovered, false);
    const QString text = cell(index)->property("colourText").toString();
    Label1->setText(text);
    paintBackground(Picture3, Units::colorFromValue(HtmlToColor(text)));
    setMarked(index, true);
    m_hovered = index;
}

void frmColorPicker::Picture1_Click(int index)
{
    const QString text = cell(index) ? cell(index)->property("colourText").toString() : QString();
    frmDocument *doc = m_main ? m_main->ActiveForm() : nullptr;
    // The blank cell has nothing to give: the selection stays as it was.
    if (doc && !text.isEmpty()) {
        // The text view takes the colour as characters, the design view as a command. Each gets
        // the focus back so that typing can go on there.
        if (!doc->isDesignView()) {
            doc->rtfText->setSelText(text);
            doc->rtfText->SetFocus();
        } else {
            doc->Design->ExecCommand(DesignView::SetForeColor, text);
            doc->Design->setFocus();
        }
    }
    hide();
}

void frmColorPicker::hideBeforeDialog()
{
    hide();
    QCoreApplication::processEvents();
}

void frmColorPicker::Image1_Click()
{
    hideBeforeDialog();
    // Looked up after hideBeforeDialog, because the events processed there may change which
    // document is active. The QPointer turns null if the document is deleted while the dialog is
    // open, hence the second test below.
    QPointer<frmDocument> doc = m_main ? m_main->ActiveForm() : nullptr;
    if (!doc)
        return;
    const std::optional<QColor> chosen = Prompts::instance().color(m_lastColour);
    if (!chosen || !chosen->isValid())
        return;
    // Remembered before the document is tested again, so the choice is kept as the next starting
    // colour even if the document has gone. Cancelling leaves the earlier colour in place.
    m_lastColour = *chosen;
    if (!doc)
        return;
    const QString digits = ColorToHtml(Units::valueFromColor(*chosen));
    if (doc->isDesignView())
        doc->Design->ExecCommand(DesignView::SetForeColor, digits);
    else
        InsertAtCaret(doc, QStringLiteral("#") + digits);
}

void frmColorPicker::Image2_Click()
{
    // This class keeps no pointer to the full dialog; the main window finds it by name.
    hideBeforeDialog();
    if (m_main)
        m_main->showWindow(QStringLiteral("ColorPickers"), true);
}
