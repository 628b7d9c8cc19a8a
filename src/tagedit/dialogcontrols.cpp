/*
 * Builds fixed-size buttons and the common dialog layout from measures in twips, converted to
 * pixels.
 */
#include "tagedit/dialogcontrols.h"

#include "platform/units.h"

#include <QDialog>
#include <QFrame>
#include <QHBoxLayout>
#include <QPushButton>

QPushButton *CommandButton(QWidget *parent, const char *name, const QString &text, double widthTwips)
{
    auto *b = new QPushButton(text, parent);
    b->setObjectName(name);
    b->setFixedSize(Units::twipsToPixels(widthTwips), Units::twipsToPixels(375));
    // Buttons inside a QDialog are auto-default unless told otherwise, and Enter would then press
    // one.
    b->setAutoDefault(false);
    return b;
}

void ArrangeBesideButtons(QDialog *dialog, QLayout *boxes, QLayout *buttons, double widthTwips, double heightTwips)
{
    auto *line = new QFrame(dialog);
    line->setObjectName("Line1");
    line->setFrameShape(QFrame::VLine);
    line->setFrameShadow(QFrame::Sunken);

    const int margin = Units::twipsToPixels(120);
    // Becomes the dialog's own layout, so the dialog must not have one yet.
    auto *all = new QHBoxLayout(dialog);
    all->setContentsMargins(margin, margin, margin, margin);
    all->addLayout(boxes, 1);
    all->addWidget(line);
    all->addLayout(buttons);
    // Comes last, as sizeHint() needs the filled layout; a larger hint wins over the given size.
    dialog->setFixedSize(QSize(Units::twipsToPixels(widthTwips), Units::twipsToPixels(heightTwips))
                             .expandedTo(dialog->sizeHint()));
}
