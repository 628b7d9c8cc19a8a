// Table wizard: columns and rows on a live preview, table and cell attributes, cell contents, in three steps.
#pragma once

#include "widgets/insertdialog.h"

struct TableChoices;
class HtmlColorCombo;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QRadioButton;
class QScrollBar;
class QStackedWidget;
class TablePreview;

class frmTables : public InsertDialog
{
    Q_OBJECT
public:
    explicit frmTables(MainWindow *main);

    // The table as the controls hold it now.
    TableChoices choices() const;

    void Command1_Click(); // rows +
    void Command2_Click(); // rows -
    void Command3_Click(); // columns +
    void Command4_Click(); // columns -
    void Command5_Click(); // Next, or Finish on the last page
    void Command6_Click(); // Back
    void Command7_Click(); // Cancel
    void Text1_Change();
    void Text2_Change();

    // Header band.
    QFrame *Frame1;
    QLabel *Image1;
    QLabel *Label1;
    QLabel *Label4;

    QStackedWidget *Pages;
    QList<QWidget *> w; // the three pages, in step order

    // Step 0: size.
    TablePreview *Picture1;
    QLineEdit *Text1; // columns (hidden)
    QLineEdit *Text2; // rows (hidden)
    QPushButton *Command1;
    QPushButton *Command2;
    QPushButton *Command3;
    QPushButton *Command4;

    // Step 1: properties.
    QComboBox *TAlign;
    QComboBox *VAlign;
    QLineEdit *Text6; // height
    QScrollBar *VScroll4;
    QCheckBox *Check1;
    QLineEdit *Text5; // width
    QScrollBar *VScroll3;
    QCheckBox *Check2;
    QLineEdit *Text3; // spacing
    QScrollBar *VScroll1;
    QLineEdit *Text4; // padding
    QScrollBar *VScroll2;
    QLineEdit *Text7; // border
    QScrollBar *VScroll5;
    HtmlColorCombo *Color;

    // Step 2: cell contents.
    QRadioButton *Option5;
    QRadioButton *Option1;
    QRadioButton *Option2;
    QRadioButton *Option3;
    QRadioButton *Option4;
    QLineEdit *Text8;

    QProgressBar *ProgressBar1;
    QPushButton *Command6;
    QPushButton *Command5;
    QPushButton *Command7;

    int CurrentStep = 0;

private:
    QWidget *buildSizePage();
    QWidget *buildPropertiesPage();
    QWidget *buildContentsPage();
    // A number box with its spinner beside it; the spinner writes its
    // maximum less its value into the box.
    QWidget *spinnerPair(QLineEdit *box, QScrollBar *spinner);
    // Adds step to a count and enables its minus button above one.
    void stepCount(QLineEdit *box, QPushButton *minus, int step);
    void showStep(int step);
    void finish();
};
