// Release history window: the program's changelog as read-only text.
#pragma once

#include <QDialog>

class QPlainTextEdit;
class frmMain;

class frmHistory : public QDialog
{
    Q_OBJECT
public:
    explicit frmHistory(frmMain *main);

    QPlainTextEdit *Text1;

protected:
    void resizeEvent(QResizeEvent *event) override;
};
