// Release history window: the program's changelog as read-only text.
#pragma once

#include <QDialog>

class QPlainTextEdit;
class MainWindow;

class frmHistory : public QDialog
{
    Q_OBJECT
public:
    explicit frmHistory(MainWindow *main);

    QPlainTextEdit *Text1;

protected:
    void resizeEvent(QResizeEvent *event) override;
};
