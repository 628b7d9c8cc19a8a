// Title dialog: edits the text of the document's title element, with a title proposed from the file name.
#pragma once

#include "dialogs/page/pagetagdialog.h"

class QFrame;
class QLabel;
class QLineEdit;

class frmTitle : public PageTagDialog
{
    Q_OBJECT
public:
    // Text1 is filled by whoever opens the dialog (Edit Tag puts the selected title text in it).
    explicit frmTitle(MainWindow *main);

    void Command5_Click(); // auto generate
    void Command1_Click() override;

    QLabel *Label1;
    QLineEdit *Text1;
    QFrame *Picture1;
    QPushButton *Command5;
};
