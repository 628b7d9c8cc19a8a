/*
 * Builds the parts a wizard window is made of: its pictures, header, button row and the column
 * that holds them. Each layout function puts a new layout on the widget it is given, so that
 * widget must not have one yet.
 */
#include "web/wizardframe.h"

#include "platform/programfolder.h"
#include "platform/units.h"
#include "widgets/fbutton.h"

#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace WizardFrame {

QPixmap picture(const QString &name, int side)
{
    // An icon can hold several sizes; QIcon picks the one for the side asked and may return a
    // smaller picture, but never a larger one.
    const QIcon icon(ProgramFolder::shippedDataPath() + QStringLiteral("/Wizard/") + name + QStringLiteral(".ico"));
    return icon.pixmap(side, side);
}

FButton *pictureButton(QWidget *parent, const char *name, const QString &pictureName)
{
    auto *b = new FButton(parent);
    b->setObjectName(QLatin1String(name));
    // Both faces get the same picture, so the button looks the same up and held down.
    const QPixmap face = picture(pictureName);
    b->setPicture1(face);
    b->setPicture2(face);
    return b;
}

void layOutHeader(QWidget *holder, QLabel *heading, QLabel *sub, QLabel *image, const QString &pictureName)
{
    QFont bold = heading->font();
    bold.setBold(true);
    heading->setFont(bold);
    image->setPixmap(picture(pictureName, 32));
    auto *headings = new QVBoxLayout;
    headings->addWidget(heading);
    headings->addWidget(sub);
    auto *row = new QHBoxLayout(holder);
    row->setContentsMargins(0, 0, 0, 0);
    row->addLayout(headings, 1);
    row->addWidget(image);
}

void layOutButtons(QWidget *holder, const QList<QPushButton *> &buttons)
{
    auto *row = new QHBoxLayout(holder);
    row->setContentsMargins(0, 0, 0, 0);
    // The stretch comes before the buttons and takes the spare width, which pushes them right.
    row->addStretch();
    for (QPushButton *b : buttons) {
        b->setFixedSize(Units::twipsToPixels(1095), Units::twipsToPixels(375));
        row->addWidget(b);
    }
}

void layOut(QWidget *wizard, QWidget *header, QWidget *pages, QWidget *buttons)
{
    auto *column = new QVBoxLayout(wizard);
    const int m = Units::twipsToPixels(120);
    column->setContentsMargins(m, m, m, m);
    column->addWidget(header);
    column->addWidget(pages, 1);
    column->addWidget(buttons);
}

} // namespace WizardFrame
