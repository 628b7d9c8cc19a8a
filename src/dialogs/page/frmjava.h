// Java applet dialog: builds an applet element from six fields, with a picker that fills Code and Base from a class file.
#pragma once

#include "widgets/insertdialog.h"

class FButton;
class QLineEdit;

class frmJava : public InsertDialog
{
    Q_OBJECT
public:
    explicit frmJava(MainWindow *main);

    void FButton1_Click(); // pick a class file
    void Command1_Click(); // OK
    void Command2_Click(); // Cancel

    QLineEdit *Text5; // Name
    QLineEdit *Text1; // Code
    QLineEdit *Text2; // Base
    QLineEdit *Text6; // Alt
    QLineEdit *Text3; // Height
    QLineEdit *Text4; // Width
    FButton *FButton1;
    QPushButton *Command1;
    QPushButton *Command2;
};
