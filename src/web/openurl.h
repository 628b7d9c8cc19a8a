// Open from web window: fetches a page by its address into a new document and keeps the address history.
#pragma once

#include "widgets/insertdialog.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QListWidget;

// Modeless; one instance, deleted when closed, so the next showing reads
// Files.dat again. The transfer runs on the main window's Inet1, whose state
// handler writes the status lines into List1.
class OpenUrl : public InsertDialog
{
    Q_OBJECT
public:
    explicit OpenUrl(MainWindow *main);

    void Form_Load();
    void Command1_Click(); // Open
    void Command2_Click(); // Close

    // True while a fetch waits.
    bool fetching() const { return m_fetching; }

    QLabel *Label1;
    QComboBox *Combo1;
    QPushButton *Command1;
    QPushButton *Command2;
    QCheckBox *Check1;
    QLabel *Label2;
    QListWidget *List1;
    QListWidget *List2;
    QLabel *Image1;

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    bool m_fetching = false;
    bool m_closing = false;
};
