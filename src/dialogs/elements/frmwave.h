// Wave text dialog: makes a text rise and fall in size, one big or small element per character.
#pragma once

#include "widgets/insertdialog.h"

class QComboBox;
class QLabel;
class TextArtBox;

class frmWave : public InsertDialog
{
    Q_OBJECT
public:
    explicit frmWave(MainWindow *main);

    // The markup Insert puts in for the text and start size as they stand.
    QString markup() const;

    void Command1_Click(); // Insert
    void Command2_Click(); // Cancel

    TextArtBox *Text1;
    QLabel *Label1;
    QComboBox *Combo1; // amplitude: offered, but the wave turns by the start size alone
    QLabel *Label2;
    QComboBox *Combo2;
    QPushButton *Command1;
    QPushButton *Command2;
};
