// Text to character codes dialog: turns typed text into numeric character references at the caret.
#pragma once

#include <QDialog>

class QFrame;
class QPlainTextEdit;
class QPushButton;

class frmTagCode : public QDialog
{
    Q_OBJECT
public:
    explicit frmTagCode(QWidget *owner);

    void Command1_Click(); // OK
    void Command2_Click(); // Cancel

    QPlainTextEdit *Text1;
    QPushButton *Command1;
    QPushButton *Command2;
    QFrame *Line1;
    QFrame *Line2;
};
