// Rich Text to HTML window: opens an RTF or text file, shows it, and inserts it at the caret as HTML.
#pragma once

#include "widgets/insertdialog.h"

class QAction;
class QCheckBox;
class QFrame;
class QMenu;
class QMenuBar;
class RtfBox;

class frmRTF : public InsertDialog
{
    Q_OBJECT
public:
    explicit frmRTF(MainWindow *main);

    void mnuOpen_Click();
    void mnuClose_Click();
    void Check1_Click();
    void Command1_Click(); // Insert
    void Command2_Click(); // Exit

    QMenuBar *menuBar;
    QMenu *mnuFile;
    QAction *mnuOpen;
    QAction *mnuClose;
    RtfBox *RTF;
    QFrame *Line1;
    QFrame *Line2;
    QPushButton *Command1;
    QPushButton *Command2;
    QCheckBox *Check1;
};
