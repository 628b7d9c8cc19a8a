/*
 * Makes and arranges the controls that dialogs have in common. The picture functions draw at the
 * button's own side length and set one picture for both the up and the held-down face.
 */
#include "widgets/dialogcontrols.h"

#include "platform/units.h"
#include "widgets/fbutton.h"

#include <QDialog>
#include <QFrame>
#include <QHBoxLayout>
#include <QPainter>
#include <QPushButton>
#include <QStyle>

QPushButton *CommandButton(QWidget *parent, const char *name, const QString &text, double widthTwips)
{
    auto *b = new QPushButton(text, parent);
    b->setObjectName(name);
    b->setFixedSize(Units::twipsToPixels(widthTwips), Units::twipsToPixels(375));
    // A push button in a dialog starts as auto-default, which would let Enter press it.
    b->setAutoDefault(false);
    return b;
}

// Call this once boxes and buttons are filled, since the size hint is read here and the size then
// stays fixed.
void ArrangeBesideButtons(QDialog *dialog, QLayout *boxes, QLayout *buttons, double widthTwips, double heightTwips)
{
    auto *line = new QFrame(dialog);
    line->setObjectName("Line1");
    line->setFrameShape(QFrame::VLine);
    line->setFrameShadow(QFrame::Sunken);

    const int margin = Units::twipsToPixels(120);
    auto *all = new QHBoxLayout(dialog);
    all->setContentsMargins(margin, margin, margin, margin);
    all->addLayout(boxes, 1);
    all->addWidget(line);
    all->addLayout(buttons);
    // The larger value wins in each direction: a design of 400 x 200 pixels with a hint of 420 x
    // 180 gives 420 x 200.
    dialog->setFixedSize(QSize(Units::twipsToPixels(widthTwips), Units::twipsToPixels(heightTwips))
                             .expandedTo(dialog->sizeHint()));
}

void ShowFilePicture(FButton *button)
{
    const int side = FButton::sidePixels();
    const QPixmap folder = button->style()->standardIcon(QStyle::SP_DirOpenIcon).pixmap(side, side);
    button->setPicture1(folder);
    button->setPicture2(folder);
}

void ShowColourPicture(FButton *button)
{
    const int side = FButton::sidePixels();
    QPixmap colours(side, side);
    colours.fill(Qt::transparent);
    QPainter p(&colours);
    // The right and lower squares take side - half, so an odd side leaves no gap: 17 splits into 8
    // and 9.
    const int half = side / 2;
    p.fillRect(0, 0, half, half, QColor(0xE0, 0x30, 0x30));
    p.fillRect(half, 0, side - half, half, QColor(0x30, 0xB0, 0x30));
    p.fillRect(0, half, half, side - half, QColor(0x30, 0x60, 0xE0));
    p.fillRect(half, half, side - half, side - half, QColor(0xF0, 0xC0, 0x20));
    p.end();
    button->setPicture1(colours);
    button->setPicture2(colours);
}
