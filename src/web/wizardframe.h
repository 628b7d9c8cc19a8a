// What the page and site wizards share: their pictures, made at build time from the icon theme, and their frame of header, pages and button row.
#pragma once

#include <QList>
#include <QPixmap>
#include <QString>

class FButton;
class QLabel;
class QPushButton;
class QWidget;

namespace WizardFrame {

// A picture by its file name without ".ico" ("Browse", "Up"); an empty
// picture when the shipped data lacks it.
QPixmap picture(const QString &name, int side = 16);
// A picture button showing that picture, with its objectName.
FButton *pictureButton(QWidget *parent, const char *name, const QString &picture);

// The bold heading and the line under it on the left of holder, the
// wizard's picture on the right.
void layOutHeader(QWidget *holder, QLabel *heading, QLabel *sub, QLabel *image, const QString &picture);
// The buttons in a row at the right of holder, all of one size.
void layOutButtons(QWidget *holder, const QList<QPushButton *> &buttons);
// Header, pages and button row from top to bottom; the pages take the room.
void layOut(QWidget *wizard, QWidget *header, QWidget *pages, QWidget *buttons);

} // namespace WizardFrame
