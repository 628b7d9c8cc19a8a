/*
 * Lists the places where the search text was found and takes the user to the one chosen. Whether
 * the window is docked or floating is held as text in Label2, whose change signal updates the
 * close image and the tips. The strip, the grip and the close image are plain labels, so one event
 * filter catches their mouse events and hands them to the handlers. A row keeps its hit's position
 * just as text, which List1_Click parses again, so the list can outlive edits to the document.
 */
#include "commands/frmsearchresults.h"

#include "commands/searchhits.h"
#include "document/codehighlight.h"
#include "document/frmdocument.h"
#include "document/statelabel.h"
#include "platform/units.h"
#include "shell/mainwindow.h"

#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>

namespace {

int px(double twips) { return Units::twipsToPixels(twips); }
double tw(int pixels) { return Units::pixelsToTwips(pixels); }

const char *const kDragTip = "Drag to make this list float";

void place(QWidget *w, double left, double top, double width, double height)
{
    w->setGeometry(px(left), px(top), px(width), px(height));
}

// A label paints its background with the Window colour and a list with Base, so both are set.
// Without the auto fill the label would show its parent's background.
void fillLight(QWidget *w)
{
    QPalette pal = w->palette();
    pal.setColor(QPalette::Window, pal.color(QPalette::Midlight));
    pal.setColor(QPalette::Base, pal.color(QPalette::Midlight));
    w->setPalette(pal);
    w->setAutoFillBackground(true);
}

// Three rows of dots, the look of a handle.
QPixmap gripPicture()
{
    QPixmap pm(33, 5);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setPen(QGuiApplication::palette().color(QPalette::Shadow));
    // x runs 1, 4, up to 31 and y 0, 2, 4: eleven dots a row, all inside the 33 by 5 picture.
    for (int x = 1; x < 33; x += 3)
        for (int y = 0; y < 5; y += 2)
            p.drawPoint(x, y);
    return pm;
}

QPixmap crossPicture()
{
    QPixmap pm(9, 9);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setPen(QPen(Qt::black, 1.5));
    p.drawLine(1, 1, 7, 7);
    p.drawLine(7, 1, 1, 7);
    return pm;
}

int buttonNumber(Qt::MouseButton b)
{
    switch (b) {
    case Qt::LeftButton: return 1;
    case Qt::RightButton: return 2;
    case Qt::MiddleButton: return 4;
    default: return 0;
    }
}

} // namespace

frmSearchResults::frmSearchResults(MainWindow *owner)
    : QFrame(MainWindow::owner(owner), Qt::Tool | Qt::FramelessWindowHint)
    , m_main(owner)
{
    setObjectName("frmSearchResults");
    setFrameShape(QFrame::Box);
    setLineWidth(1);
    setFixedSize(px(2445), px(3705));

    Label1 = new QLabel(this);
    Label1->setObjectName("Label1");
    place(Label1, 0, 0, 2535, 135);
    fillLight(Label1);
    Label1->setCursor(Qt::SizeAllCursor);

    Image1 = new QLabel(this);
    Image1->setObjectName("Image1");
    place(Image1, 975, 30, 495, 75);
    Image1->setPixmap(gripPicture());
    Image1->setCursor(Qt::SizeAllCursor);

    Image2 = new QLabel(this);
    Image2->setObjectName("Image2");
    place(Image2, 2295, 15, 135, 135);
    Image2->setPixmap(crossPicture());
    Image2->setToolTip(QStringLiteral("Close"));

    // The dock state lies behind the list and is never seen.
    Label2 = new StateLabel(QStringLiteral("Label2"), QString(), this);
    place(Label2, 960, 1440, 375, 495);

    List1 = new QListWidget(this);
    List1->setObjectName("List1");
    place(List1, 15, 150, 2415, 3540);
    fillLight(List1);
    // Thousands of hits in a long page: every row is one line high.
    List1->setUniformItemSizes(true);

    for (QLabel *l : {Label1, Image1, Image2})
        l->installEventFilter(this);
    connect(Label2, &StateLabel::Change, this, &frmSearchResults::Label2_Change);
    connect(List1, &QListWidget::itemClicked, this, &frmSearchResults::List1_Click);
    // The arrow keys choose a hit as a click does; a press of the mouse
    // waits for its click, so one choice runs once.
    connect(List1, &QListWidget::currentRowChanged, this, [this](int row) {
        if (row >= 0 && QGuiApplication::mouseButtons() == Qt::NoButton)
            List1_Click();
    });

    // Set after the connection above, so that Label2_Change runs and gives the close image and the
    // tips their docked state.
    Label2->setText(QStringLiteral("1"));
}

// Text that is empty or no number converts to 0 and so counts as floating.
bool frmSearchResults::isDocked() const
{
    return Label2->text().trimmed().toInt() != 0;
}

void frmSearchResults::ClearHits()
{
    const QSignalBlocker block(List1);
    List1->clear();
}

// Rows are added after those already listed, so a fresh list needs ClearHits first.
void frmSearchResults::BuildHits()
{
    frmDocument *doc = m_main->ActiveForm();
    if (!doc)
        return;
    // One copy of the text, one pass, no events in between: nothing else can
    // change the document or the search text while the list is built.
    const QStringList items = HitItemTexts(FindAllHits(doc->rtfText->Text(), m_main->Text1->text()));
    const QSignalBlocker block(List1);
    List1->addItems(items);
}

void frmSearchResults::ShowDocked(QWidget *button)
{
    const QPoint corner = button->mapToGlobal(QPoint(button->width(), button->height()));
    // The size is fixed, so width() is right even before the window is shown: a button ending at x
    // 800 and a width of 160 put the left edge at 640.
    move(corner.x() - width(), corner.y() + px(30));
    show();
    raise();
    // Active itself, so the next activation of the main window hides it again.
    activateWindow();
    Label2->setText(QStringLiteral("1"));
}

void frmSearchResults::Image2_Click()
{
    // A window the main window has loaded under this name is unloaded there; any other instance
    // closes itself. The click arrives through this object's own event filter, so deleteLater puts
    // off the deletion until that call has returned.
    if (m_main->loadedWindow(QStringLiteral("frmSearchResults")) == this) {
        m_main->unloadWindow(QStringLiteral("frmSearchResults"));
        return;
    }
    close();
    deleteLater();
}

void frmSearchResults::Label1_MouseDown(int Button, double X, double Y)
{
    if (Button != 1)
        return;
    // The press alone undocks the window, even if no move follows.
    Dragging = true;
    DragStartX = qRound(X);
    DragStartY = qRound(Y);
    Label2->setText(QStringLiteral("0"));
}

void frmSearchResults::Label1_MouseMove(double X, double Y)
{
    if (!Dragging)
        return;
    const QRect area = screen() ? screen()->geometry() : QRect();
    // The mouse position is relative to the label, which moves with the window, so the current x()
    // is read at each move. A window at 3000 pressed at 600 and now at 750 goes to 3000 + 750 -
    // 600 = 3150, before any snapping.
    const double left = SnapToScreenEdge(tw(x()) + X - DragStartX, tw(width()), tw(area.left()),
                                         tw(area.width()));
    const double top = SnapToScreenEdge(tw(y()) + Y - DragStartY, tw(height()), tw(area.top()),
                                        tw(area.height()));
    move(px(left), px(top));
}

void frmSearchResults::Label1_MouseUp()
{
    Dragging = false;
}

void frmSearchResults::Label2_Change()
{
    const bool docked = isDocked();
    Image2->setVisible(!docked);
    const QString tip = docked ? QString::fromLatin1(kDragTip) : QString();
    Image1->setToolTip(tip);
    Label1->setToolTip(tip);
}

void frmSearchResults::List1_Click()
{
    frmDocument *doc = m_main->ActiveForm();
    if (!doc)
        return;
    CodeHighlight *ed = doc->rtfText;
    const qsizetype length = ed->TextLength();
    // The list may be older than the text: positions past its end stop there.
    if (QListWidgetItem *item = List1->currentItem())
        if (const auto position = HitItemPosition(item->text()))
            ed->setSelStart(qMin(*position, length));
    // The start must be set first, since it is read back here. The length comes from the search
    // box as it is now, cut at the text's end: 8 characters from position 95 of 100 select 5.
    ed->setSelLength(qMin<qsizetype>(m_main->Text1->text().size(), length - ed->SelStart()));
    m_main->widget()->activateWindow();
    ed->SetFocus();
}

bool frmSearchResults::eventFilter(QObject *watched, QEvent *event)
{
    const auto type = event->type();
    if (type != QEvent::MouseButtonPress && type != QEvent::MouseButtonRelease && type != QEvent::MouseMove)
        return QFrame::eventFilter(watched, event);
    auto *me = static_cast<QMouseEvent *>(event);
    if (watched == Image2) {
        // The label that took the press also gets the release, wherever the pointer is by then, so
        // letting go outside the image cancels the click.
        if (type == QEvent::MouseButtonRelease && me->button() == Qt::LeftButton
            && Image2->rect().contains(me->position().toPoint())) {
            Image2_Click();
            return true;
        }
        return false;
    }
    // The strip and the grip.
    const double X = me->position().x() * Units::TwipsPerPixel;
    const double Y = me->position().y() * Units::TwipsPerPixel;
    switch (type) {
    case QEvent::MouseButtonPress: Label1_MouseDown(buttonNumber(me->button()), X, Y); break;
    case QEvent::MouseMove: Label1_MouseMove(X, Y); break;
    default: Label1_MouseUp(); break;
    }
    return true;
}
