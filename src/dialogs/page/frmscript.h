// Script tag dialog: rewrites the selected script start tag from its source, type, language and defer.
#pragma once

#include "dialogs/page/pagetagdialog.h"
#include "dialogs/page/pagetags.h"

class FButton;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;

class frmScript : public PageTagDialog
{
    Q_OBJECT
public:
    // Reads the script tag selected in the active document.
    explicit frmScript(MainWindow *main);

    ScriptFields fields() const;

    void FButton1_Click(); // browse for the source file
    void Command1_Click() override;

    QLabel *Label1;
    QLineEdit *Text1;
    FButton *FButton1;
    QLabel *Label2;
    QComboBox *Combo1;
    QLabel *Label3;
    QComboBox *Combo2;
    QCheckBox *Check1;

private:
    // Attributes of the old tag the dialog does not show, in the order met.
    QList<AttributePair> m_store;
};
