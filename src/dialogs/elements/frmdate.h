// Date and time dialog: today's date or the time in eighteen layouts, or in the user's own layout kept for next time.
#pragma once

#include "widgets/insertdialog.h"

#include <QDateTime>
#include <QLocale>

class QLabel;
class QLineEdit;
class QListWidget;

class frmDate : public InsertDialog
{
    Q_OBJECT
public:
    explicit frmDate(MainWindow *main);

    static QString quickHelpText();

    void Text1_Change();
    void Command1_Click(); // OK
    void Command2_Click(); // Cancel
    void Command3_Click(); // Quick Help

    QListWidget *List1;
    QLabel *Label1;
    QLineEdit *Text1;
    QPushButton *Command1;
    QPushButton *Command2;
    QPushButton *Command3;

private:
    // The moment the window was opened: the entries show it and keep it.
    QDateTime m_now;
    QLocale m_locale;
};
