// Select Drive: asks which mounted volume a browser search should walk.
#pragma once

#include <QDialog>

class QComboBox;
class QLabel;
class QPushButton;

// The root the last volume prompt chose ("/", "/media/usb/"), or empty after
// Cancel. Kept for the whole run; only the prompt's OK and Cancel change it.
extern QString SelectedDrive;

class frmDrive : public QDialog
{
    Q_OBJECT
public:
    explicit frmDrive(QWidget *owner);

    void Command1_Click(); // OK
    void Command2_Click(); // Cancel

    QLabel *Label1;
    QComboBox *Drive1; // each mounted volume; the item data holds its mount path
    QPushButton *Command1, *Command2;
};
