// Flash and Shockwave dialog: inserts a plug-in movie in one of two fixed templates and keeps the movie history of the shared address file.
#pragma once

#include "widgets/insertdialog.h"

class FButton;
class QAction;
class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QListWidget;
class QToolBar;

// Opens short; the expand button shows the playback settings below, which the
// Shockwave template does not use (they are disabled while it is chosen).
class frmFlash : public InsertDialog
{
    Q_OBJECT
public:
    explicit frmFlash(MainWindow *main);

    void FButton1_Click(); // pick a movie
    void FButton2_Click(); // expand
    void FButton3_Click(); // collapse
    void Toolbar1_ButtonClick(QAction *button);
    void Command1_Click(); // OK
    void Command2_Click(); // Cancel
    bool expanded() const;

    QComboBox *Combo1;
    FButton *FButton1;
    QToolBar *Toolbar1;
    QAction *Flash;
    QAction *Shockwave;
    QLineEdit *Text2; // Height
    QLineEdit *Text3; // Width
    FButton *FButton2;
    QWidget *Lower;
    QComboBox *Combo2;
    QCheckBox *Check1;
    QCheckBox *Check2;
    FButton *FButton3;
    QLabel *Label5;
    QLineEdit *Text1; // version
    QListWidget *List2;
    QFrame *Line1;
    QPushButton *Command1;
    QPushButton *Command2;

private:
    void loadHistory();
};
