/*
 * Gives a combo box its flat look by watching its events and drawing thin frames over its own
 * painting. Attach puts the painter as event filter on the combo box, its edit part and its
 * drop-down list. The filter keeps the focus and hover flags and asks for repaints; on a repaint,
 * paintOver turns the current state into rings and draws them.
 */
#include "widgets/ccontrolflater.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QLineEdit>
#include <QPainter>
#include <QPaintEvent>
#include <QStyle>

cControlFlater::cControlFlater(QObject *parent)
    : QObject(parent)
{
}

// Takes the filters off a combo box that outlives the painter.
cControlFlater::~cControlFlater()
{
    DetachWindow();
}

// The earlier attachment goes even when the new control is refused, so false leaves the painter
// watching nothing. An attached painter must live on the heap, because the end of the combo box
// runs delete this.
bool cControlFlater::Attach(QWidget *control)
{
    DetachWindow();
    auto *combo = qobject_cast<QComboBox *>(control);
    if (!combo)
        return false;
    m_combo = combo;
    // Make the drop-down list now: asking for it later, from inside an event,
    // would create it while the combo box is still handling that event.
    m_view = m_combo->view();
    m_combo->installEventFilter(this);
    // Has Qt send the HoverEnter and HoverLeave events that eventFilter handles.
    m_combo->setAttribute(Qt::WA_Hover);
    // The combo box announces its end before it takes its children apart; the
    // painter ends right there, so nothing of a half-destroyed combo box is
    // ever touched (the painter would otherwise go among those children).
    connect(combo, &QObject::destroyed, this, [this] {
        // Cleared first, so that DetachWindow, called by the destructor, finds nothing left to
        // undo.
        m_combo = nullptr;
        m_edit = nullptr;
        m_view = nullptr;
        delete this;
    });
    // Only an editable combo box has a line edit; otherwise m_edit stays null.
    if (QLineEdit *edit = m_combo->lineEdit()) {
        m_edit = edit;
        edit->installEventFilter(this);
    }
    if (m_view)
        m_view->installEventFilter(this);
    return true;
}

void cControlFlater::DetachWindow()
{
    if (m_combo) {
        // Without this, the end of a combo box left behind would delete a painter that now serves
        // another one.
        disconnect(m_combo, &QObject::destroyed, this, nullptr);
        m_combo->removeEventFilter(this);
        if (m_view)
            m_view->removeEventFilter(this);
    }
    if (m_edit)
        m_edit->removeEventFilter(this);
    m_combo = nullptr;
    m_edit = nullptr;
    m_view = nullptr;
}

// The first match wins: disabled beats an open list, and an open list beats focus and hover.
// Either focus or hover alone is enough for Hot.
cControlFlater::DrawState cControlFlater::comboState(bool disabled, bool listOpen, bool hasFocus, bool mouseOver)
{
    if (disabled)
        return DisabledLook;
    if (listOpen)
        return Pressed;
    if (!hasFocus && !mouseOver)
        return Flat;
    return Hot;
}

cControlFlater::DrawState cControlFlater::currentState() const
{
    if (!m_combo)
        return Flat;
    const bool listOpen = m_view && m_view->isVisible();
    return comboState(!m_combo->isEnabled(), listOpen, HasFocus, MouseOver);
}

// Rings come in drawing order, later ones over earlier ones. For a client of 100 x 20 at 0,0 and a
// button width of 16, the two outer rings leave x 2 to 97 and y 2 to 17; the button then spans x
// 82 to 97, and its inner ring x 83 to 96, y 3 to 16.
QList<cControlFlater::Ring> cControlFlater::comboRings(DrawState state, const QRect &client, int buttonWidth)
{
    using R = QPalette::ColorRole;
    const R face = QPalette::Button, shadow = QPalette::Dark, light = QPalette::Light, window = QPalette::Base;
    QList<Ring> rings;
    QRect r = client;
    if (state == DisabledLook || state == Flat)
        rings.append({r, face, face});
    else
        rings.append({r, shadow, light});
    r.adjust(1, 1, -1, -1);
    rings.append({r, state == DisabledLook ? light : face, state == DisabledLook ? light : face});
    r.adjust(1, 1, -1, -1);

    QRect b = r;
    b.setLeft(r.right() + 1 - buttonWidth);
    rings.append({b, face, face});
    b.adjust(1, 1, -1, -1);
    rings.append({b, face, face});

    switch (state) {
    case Flat: {
        b.adjust(0, -1, 0, 1);
        rings.append({b, light, light});
        // A line one pixel wide just left of the button, at x 82 in the example above.
        QRect line = b;
        line.setLeft(b.left() - 1);
        line.setWidth(1);
        rings.append({line, window, window});
        break;
    }
    case Hot:
        b.adjust(0, -1, 1, 1);
        rings.append({b, light, shadow});
        break;
    case Pressed:
        // Ends at the same rectangle as Hot, x 83 to 97 and y 2 to 17 in the example; only the two
        // colours change places.
        b.adjust(-1, -2, 0, 0);
        b.translate(1, 1);
        rings.append({b, shadow, light});
        break;
    case DisabledLook:
        break;
    }
    return rings;
}

bool cControlFlater::eventFilter(QObject *watched, QEvent *event)
{
    if (!m_combo)
        return false;
    const bool onView = m_view && watched == m_view;
    switch (event->type()) {
    case QEvent::FocusIn:
        HasFocus = true;
        DrawControl();
        break;
    case QEvent::FocusOut:
        HasFocus = false;
        DrawControl();
        break;
    case QEvent::Enter:
    case QEvent::HoverEnter:
        if (!onView && !MouseOver) {
            MouseOver = true;
            DrawControl();
        }
        break;
    case QEvent::Leave:
    case QEvent::HoverLeave: {
        // Still inside while the pointer is over the combo box or its edit part.
        const QPoint p = QCursor::pos();
        QWidget *under = QApplication::widgetAt(p);
        if (!onView && under != m_combo && (!m_edit || under != m_edit)) {
            MouseOver = false;
            DrawControl();
        }
        break;
    }
    case QEvent::MouseButtonPress:
        MouseDown = true;
        DrawControl();
        break;
    case QEvent::MouseButtonRelease:
        MouseDown = false;
        DrawControl();
        break;
    case QEvent::EnabledChange:
    case QEvent::Hide:
    case QEvent::Show:
        // The list opening or closing changes the button's look.
        DrawControl();
        break;
    case QEvent::Paint:
        if (watched == m_combo && !m_painting) {
            // Let the combo box paint itself first, then draw the frame over it.
            m_painting = true;
            // The filter is off while the event is sent again, or it would come straight back
            // here. Returning true then keeps Qt from delivering the same event a second time.
            m_combo->removeEventFilter(this);
            QApplication::sendEvent(m_combo, event);
            m_combo->installEventFilter(this);
            paintOver(m_combo);
            m_painting = false;
            return true;
        }
        break;
    default:
        break;
    }
    return false;
}

// Only queues a repaint; the frame itself is drawn when the paint event reaches eventFilter.
void cControlFlater::DrawControl()
{
    if (m_combo)
        m_combo->update();
}

void cControlFlater::paintOver(QWidget *w)
{
    QPainter p(w);
    const QPalette pal = w->palette();
    const int buttonWidth = w->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, w);
    for (const Ring &ring : comboRings(currentState(), w->rect(), buttonWidth)) {
        const QRect &r = ring.rect;
        p.setPen(pal.color(ring.topLeft));
        p.drawLine(r.left(), r.bottom(), r.left(), r.top());
        p.drawLine(r.left(), r.top(), r.right(), r.top());
        // A ring one pixel wide is done after its left edge; a second pass would paint over it in
        // the other colour.
        if (r.left() != r.right()) {
            p.setPen(pal.color(ring.bottomRight));
            p.drawLine(r.right(), r.top(), r.right(), r.bottom());
            p.drawLine(r.right(), r.bottom(), r.left(), r.bottom());
        }
    }
}

void AttachFlatCombos(QWidget *window)
{
    if (!window)
        return;
    // findChildren leaves out the window itself, so a combo box passed in directly is added below.
    QList<QComboBox *> combos = window->findChildren<QComboBox *>();
    if (auto *self = qobject_cast<QComboBox *>(window))
        combos.prepend(self);
    for (QComboBox *combo : combos) {
        if (combo->findChild<cControlFlater *>(QString(), Qt::FindDirectChildrenOnly))
            continue; // already flat
        auto *painter = new cControlFlater(combo);
        painter->Attach(combo);
    }
}
