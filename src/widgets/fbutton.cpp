#include "widgets/fbutton.h"

#include "platform/units.h"

#include <QEvent>
#include <QLabel>
#include <QMouseEvent>

int FButton::sidePixels()
{
    return Units::twipsToPixels(255);
}

FButton::FButton(QWidget *parent)
    : QWidget(parent)
    , Image1(new QLabel(this))
    , Image2(new QLabel(this))
{
    Image1->setObjectName("Image1");
    Image2->setObjectName("Image2");
    const int side = Units::twipsToPixels(240);
    for (QLabel *l : {Image1, Image2}) {
        l->setGeometry(0, 0, side, side);
        l->setScaledContents(true);
        l->setAttribute(Qt::WA_TransparentForMouseEvents);
    }
    Image2->hide();
    setFixedSize(sidePixels(), sidePixels());
}

QPixmap FButton::Picture1() const { return Image1->pixmap(); }
QPixmap FButton::Picture2() const { return Image2->pixmap(); }

void FButton::setPicture1(const QPixmap &p)
{
    Image1->setPixmap(p);
    update();
}

void FButton::setPicture2(const QPixmap &p)
{
    Image2->setPixmap(p);
    update();
}

// The pictures let the mouse through, so the button itself holds the press
// even while the up picture is hidden. Any mouse button presses, and every
// release that follows a press clicks, wherever the pointer has gone by then.
void FButton::mousePressEvent(QMouseEvent *)
{
    Image2->show();
    Image1->hide();
}

void FButton::mouseReleaseEvent(QMouseEvent *)
{
    Image1->show();
    Image2->hide();
    emit Click();
}

void FButton::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    if (width() != sidePixels() || height() != sidePixels())
        setFixedSize(sidePixels(), sidePixels());
}
