#include "tagedit/dialogcontrols.h"

#include "platform/units.h"

#include <QFrame>
#include <QPushButton>

QPushButton *CommandButton(QWidget *parent, const char *name, const QString &text, double widthTwips)
{
    auto *b = new QPushButton(text, parent);
    b->setObjectName(name);
    b->setFixedSize(Units::twipsToPixels(widthTwips), Units::twipsToPixels(375));
    b->setAutoDefault(false);
    return b;
}

QFrame *EtchedSeparator(QWidget *parent, const char *name)
{
    auto *line = new QFrame(parent);
    line->setObjectName(name);
    line->setFrameShape(QFrame::VLine);
    line->setFrameShadow(QFrame::Sunken);
    return line;
}
