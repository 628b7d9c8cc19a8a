// Sound dialog: a background sound or an embedded player for a sound file.
#pragma once

#include "dialogs/elements/soundmarkup.h"
#include "widgets/insertdialog.h"

class FButton;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QScrollBar;
class QTabWidget;

class frmSound : public InsertDialog
{
    Q_OBJECT
public:
    explicit frmSound(MainWindow *main);

    SoundChoices choices() const;

    void Command1_Click(); // OK
    void Command2_Click(); // Cancel
    void FButton1_Click(); // browse for the background sound
    void FButton2_Click(); // browse for the embedded sound
    void HScroll1_Enter();  // typed balance
    void Check3_Click();    // the size boxes follow "Hidden"

    QTabWidget *SSTab1;
    QComboBox *Combo1;
    FButton *FButton1;
    QComboBox *Combo2;
    QScrollBar *HScroll1;
    QScrollBar *HScroll2;
    QLineEdit *Text1;
    QComboBox *Combo4;
    FButton *FButton2;
    QCheckBox *Check1;
    QCheckBox *Check2;
    QLineEdit *Text3;
    QLineEdit *Text4;
    QCheckBox *Check3;
    QPushButton *Command1;
    QPushButton *Command2;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void browseInto(QComboBox *box);
};
