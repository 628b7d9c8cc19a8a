// Comment dialog: writes a typed text as an HTML comment over the source editor's selection.
#pragma once

#include "widgets/insertdialog.h"

class QFrame;
class QLabel;
class QPlainTextEdit;

class frmComment : public InsertDialog
{
    Q_OBJECT
public:
    explicit frmComment(MainWindow *main);

    void Text1_Change();
    void Command1_Click(); // OK
    void Command2_Click(); // Cancel

    QLabel *Label1;
    QPlainTextEdit *Text1;
    QPushButton *Command1;
    QPushButton *Command2;
    QFrame *Line1;
};
