// Start tag dialog: inserts the start tag of a chosen element, with its end tag around the selection when asked.
#pragma once

#include "widgets/insertdialog.h"

class QCheckBox;
class QFrame;
class QListWidget;

class frmTag : public InsertDialog
{
    Q_OBJECT
public:
    explicit frmTag(MainWindow *main);

    void Command1_Click(); // OK
    void Command2_Click(); // Cancel

    QListWidget *List1;
    QCheckBox *Check1;
    QPushButton *Command1;
    QPushButton *Command2;
    QFrame *Line1;
};
