/*
 * Lays a strip over the top of its parent by hand: each state change of the followed watch fills
 * and places it or hides it, and the parent's resizes place it again.
 */
#include "document/pagenote.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

PageNote::PageNote(QWidget *parent)
    : QFrame(parent)
    , m_text(new QLabel(this))
    , m_reload(new QPushButton(QStringLiteral("Reload"), this))
{
    setObjectName("PageNote");
    setFrameShape(QFrame::StyledPanel);
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, QColor(0xff, 0xf4, 0xd8));
    pal.setColor(QPalette::WindowText, Qt::black);
    setPalette(pal);
    m_text->setWordWrap(true);
    m_reload->setObjectName("Reload");
    // The keyboard stays where the person types.
    m_reload->setFocusPolicy(Qt::NoFocus);
    auto *row = new QHBoxLayout(this);
    row->addWidget(m_text, 1);
    row->addWidget(m_reload);
    connect(m_reload, &QPushButton::clicked, this, &PageNote::reload);
    // The parent's resizes reach the note only through this filter, so parent must not be null.
    parent->installEventFilter(this);
    hide();
}

void PageNote::follow(PageWatch *watch)
{
    // With the note as context, the connection ends when either object goes.
    connect(watch, &PageWatch::stateChanged, this, [this, watch] { showFor(watch); });
}

void PageNote::showFor(const PageWatch *watch)
{
    if (watch->state() == PageWatch::State::Answering) {
        hide();
        return;
    }
    // Set before place(), whose height comes from the text's size hint.
    m_text->setText(watch->text());
    place();
    QFrame::show();
    raise();
}

bool PageNote::eventFilter(QObject *watched, QEvent *event)
{
    // A hidden note can wait: showFor() places it before showing.
    if (watched == parentWidget() && event->type() == QEvent::Resize && isVisible())
        place();
    return QFrame::eventFilter(watched, event);
}

void PageNote::place()
{
    const QWidget *over = parentWidget();
    // Never taller than the parent: a hint of 48 over a parent 30 high gives 30.
    setGeometry(0, 0, over->width(), qMin(over->height(), sizeHint().height()));
}
