/*
 * Holds text in a hidden, named label and signals only real changes.
 */
#include "document/statelabel.h"

StateLabel::StateLabel(const QString &name, const QString &text, QWidget *parent)
    : QLabel(text, parent)
{
    setObjectName(name);
    hide();
}

void StateLabel::setText(const QString &text)
{
    if (text == QLabel::text())
        return;
    QLabel::setText(text);
    // Emitted last, so slots reading text() get the new value.
    emit Change();
}
