// Site wizard: a folder, a list of page names and a style-sheet choice become a folder of linked pages.
#pragma once

#include "web/sitewizard.h"
#include "widgets/insertdialog.h"

class FButton;
class QCheckBox;
class QFrame;
class QLabel;
class QLineEdit;
class QListWidget;
class QStackedWidget;

// Modeless and owned by the main window; it deletes itself when closed, so
// every opening starts again from the folder page with the designed lists.
class frmSiteWizard : public InsertDialog
{
    Q_OBJECT
public:
    explicit frmSiteWizard(MainWindow *main);

    int page() const { return m_page; }
    // The chosen pages and the selected one, as List1 holds them.
    ChosenPages chosen() const;
    // Whether Finish is writing the site now.
    bool writing() const { return m_writing; }

    void Command1_Click(); // Next, Finish or Exit
    void Command2_Click(); // Back
    void Command3_Click(); // New Folder
    void FButton1_Click(); // browse for a folder
    void List2_Click();
    void Command5_Click(); // add
    void Command6_Click(); // remove
    void Command8_Click(); // move up
    void Command7_Click(); // move down

    QFrame *Frame1;
    QLabel *Label1;
    QLabel *Label2;
    QLabel *Image1;
    QStackedWidget *Pages;
    QList<QWidget *> Picture1;
    QWidget *Picture2;
    // Folder page.
    QLabel *Label3;
    QLabel *Label4;
    QLineEdit *txtFolder;
    QPushButton *Command3;
    FButton *FButton1;
    // Page-list page.
    QLabel *Label6;
    QListWidget *List2;
    QLineEdit *Text1;
    QListWidget *List1;
    QPushButton *Command5;
    QPushButton *Command6;
    QPushButton *Command8;
    QPushButton *Command7;
    // Style-sheet page.
    QLabel *Label5;
    QCheckBox *Check1;
    FButton *FButton2;
    // Status panel.
    QLabel *Label7;
    QListWidget *List3;
    FButton *FButton3;
    // Below the status list, hidden until a close is refused: why the wizard
    // stays open while Finish writes the site, then that it may close.
    QLabel *Label8;
    // Button row.
    QFrame *Frame2;
    QPushButton *Command4;
    QPushButton *Command2;
    QPushButton *Command1;

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    QWidget *buildFolderPage();
    QWidget *buildListPage();
    QWidget *buildStylePage();
    QWidget *buildStatusPanel();
    void setChosen(const ChosenPages &pages);
    void status(const QString &line);
    // Whether the folder box names a folder; offers to create a missing one
    // and otherwise tells what is wrong (false: stay on the folder page).
    bool folderReady();
    // Makes the folder the person named (withParents: the folders above it
    // too), asking first about a link there or another user's on the way;
    // false, told, when it is not made.
    bool makeFolder(const QString &path, bool withParents);
    void Finish();
    void Exit();

    int m_page = 0;
    bool m_writing = false;
};
