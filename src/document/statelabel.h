// A hidden label of a document window whose text is a piece of its state; writing another text raises Change.
#pragma once

#include <QLabel>

// Other windows read and write a document's state through these labels
// (Status, Modyfied, Banen, Des, Load, lblAddress, SplitHV); the document
// acts on the change. Writing the text the label already holds changes nothing.
class StateLabel : public QLabel
{
    Q_OBJECT
public:
    StateLabel(const QString &name, const QString &text, QWidget *parent);

    QString text() const { return QLabel::text(); }
    void setText(const QString &text);

signals:
    void Change();
};
