// Base of the dialogs that rewrite a page-level tag selected by Edit Tag: the OK, Cancel and Help column beside the fields.
#pragma once

#include "widgets/insertdialog.h"

class QLayout;

class PageTagDialog : public InsertDialog
{
    Q_OBJECT
public:
    virtual void Command1_Click() = 0; // OK

    QPushButton *Command1 = nullptr;
    QPushButton *Command2 = nullptr; // Cancel: closes, the document untouched
    QPushButton *Command3 = nullptr; // Help, on the dialogs that have a keyword

protected:
    PageTagDialog(MainWindow *main, const char *name, const QString &caption);

    // Puts the fields beside the button column: OK (pressed by Enter),
    // Cancel, and Help when helpKeyword is given.
    void addButtons(QLayout *fields, const QString &helpKeyword = QString());
    // The text selected in the active document's source; empty without one.
    QString selectedText() const;
};
