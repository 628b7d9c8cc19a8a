// Faded text dialog: colours a text character by character from a start colour towards an end colour.
#pragma once

#include "widgets/insertdialog.h"

class FButton;
class QLabel;
class QLineEdit;
class TextArtBox;

class frmFader : public InsertDialog
{
    Q_OBJECT
public:
    explicit frmFader(MainWindow *main);

    // The markup Insert puts in for the texts as they stand.
    QString markup() const;

    void FButton1_Click(); // start colour
    void FButton2_Click(); // end colour
    void Command1_Click(); // Insert
    void Command2_Click(); // Cancel

    TextArtBox *Text1;
    QLabel *Label1;
    QLabel *Label2;
    QLineEdit *Text2;
    FButton *FButton1;
    QLabel *Label4;
    QLabel *Label3;
    QLineEdit *Text3;
    FButton *FButton2;
    QPushButton *Command1;
    QPushButton *Command2;

private:
    void pickColour(QLineEdit *text, QLabel *swatch);
};
