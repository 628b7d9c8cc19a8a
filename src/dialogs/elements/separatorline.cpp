/*
 * Makes a frame whose vertical shape and sunken shadow give the line, owned by the given parent.
 */
#include "dialogs/elements/separatorline.h"

#include <QFrame>

QFrame *MakeSeparatorLine(QWidget *parent, const char *name)
{
    auto *line = new QFrame(parent);
    line->setObjectName(QLatin1String(name));
    line->setFrameShape(QFrame::VLine);
    line->setFrameShadow(QFrame::Sunken);
    return line;
}
