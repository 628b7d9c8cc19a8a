// List dialog: the items of a bulleted, numbered or square-bulleted list, typed, ordered and inserted.
#pragma once

#include "widgets/insertdialog.h"

struct ListChoices;
class QCheckBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QRadioButton;

// The item text box always edits the item selected in the list.
class frmList : public InsertDialog
{
    Q_OBJECT
public:
    explicit frmList(MainWindow *main);

    ListChoices choices() const;

    // Copies the selected item into Text1 and gives Text1 the focus.
    void List1_MouseDown();
    void Text1_Change();
    void Command3_Click(); // New
    void Command4_Click(); // Delete
    void Command6_Click(); // Move up
    void Command7_Click(); // Move down
    void Command1_Click(); // OK
    void Command2_Click(); // Cancel
    void Command5_Click(); // Help

    QLabel *Label14;
    QLineEdit *Text1;
    QRadioButton *Option1;
    QRadioButton *Option2;
    QRadioButton *Option3;
    QPushButton *Command3;
    QPushButton *Command4;
    QPushButton *Command6;
    QPushButton *Command7;
    QListWidget *List1;
    QCheckBox *Check1;
    QPushButton *Command1;
    QPushButton *Command2;
    QPushButton *Command5;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void moveItem(int from, int to);
};
