// HTML tag dialog: rewrites the selected html start tag from its title, version, xmlns, dir and lang.
#pragma once

#include "dialogs/page/pagetagdialog.h"
#include "dialogs/page/pagetags.h"

class FButton;
class QComboBox;
class QLabel;
class QLineEdit;

class frmHTML : public PageTagDialog
{
    Q_OBJECT
public:
    // Reads the html tag selected in the active document.
    explicit frmHTML(MainWindow *main);

    HtmlFields fields() const;

    void FButton1_Click(); // browse for the xmlns file
    void Command1_Click() override;

    QLabel *Label1;
    QLineEdit *Text1;
    QLabel *Label2;
    QLineEdit *Text2;
    QLabel *Label3;
    QLineEdit *Text3;
    FButton *FButton1;
    QLabel *Label4;
    QComboBox *Combo1;
    QLabel *Label5;
    QComboBox *Combo2;

private:
    // Attributes of the old tag the dialog does not show, in the order met.
    QList<AttributePair> m_store;
};
