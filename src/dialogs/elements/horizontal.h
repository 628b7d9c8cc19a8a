// Horizontal rule dialog: builds one hr tag from width, thickness, colour, alignment and shading.
#pragma once

#include "widgets/insertdialog.h"

struct HrChoices;
class FButton;
class PreviewLine;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QRadioButton;

class HorizontaL : public InsertDialog
{
    Q_OBJECT
public:
    explicit HorizontaL(MainWindow *main);

    // The dialog's choices as its controls hold them.
    HrChoices choices() const;

    void Combo1_Change();
    void Command3_Click(); // colour
    void Command1_Click(); // OK
    void Command2_Click(); // Cancel
    void Command4_Click(); // Help

    QGroupBox *Frame1;
    PreviewLine *Line1;
    QLabel *Label2;
    QLineEdit *Text1;
    QRadioButton *Option1;
    QRadioButton *Option2;
    QLabel *Label1;
    QComboBox *Combo1;
    QLabel *Label3;
    QLabel *Image3;
    QLineEdit *Text2;
    FButton *Command3;
    QLabel *Label5;
    QComboBox *Combo2;
    QCheckBox *Check1;
    QPushButton *Command1;
    QPushButton *Command2;
    QPushButton *Command4;
};
