// Body tag dialog: rewrites the selected body start tag from its picture, its five page colours and a colour scheme.
#pragma once

#include "dialogs/page/pagetagdialog.h"
#include "dialogs/page/pagetags.h"

#include <QColor>

class FButton;
class QComboBox;
class QLabel;
class QLineEdit;

class frmBody : public PageTagDialog
{
    Q_OBJECT
public:
    // Reads the body tag selected in the active document.
    explicit frmBody(MainWindow *main);

    // The fields as the controls hold them, with the attributes kept aside.
    BodyFields fields() const;
    // The colour a preview element shows now (Slot order).
    QColor previewColour(int slot) const;

    void Combo1_Click();
    void colourButton_Click(int slot); // Command4 to Command8
    void FButton1_Click();             // background picture
    void Command1_Click() override;

    QLabel *Label1;
    QLineEdit *Text1;
    FButton *FButton1;
    QList<QLabel *> colourLabels;   // Label2 to Label6
    QList<QLineEdit *> colourBoxes; // Text2 to Text6
    QList<FButton *> colourButtons; // Command4 to Command8
    QWidget *Picture4;
    QLabel *Label10;
    QLabel *Label11;
    QLabel *Label12;
    QLabel *Label13;
    QLabel *Label7;
    QComboBox *Combo1;

private:
    void setPreview(int slot, const QColor &colour);

    // Attributes of the old tag the dialog does not show, in the order met.
    QList<AttributePair> m_store;
};
