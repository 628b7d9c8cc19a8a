// Macro editor: creates, writes and deletes the macros of the Macro folder.
#pragma once

#include "commands/macrofiles.h"
#include "platform/diskstamp.h"

#include <QDialog>
#include <QList>

#include <optional>

class QComboBox;
class QLabel;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class MainWindow;

// Lists the macros, shows the selected one's text and Ctrl+Shift letter, and
// writes the text back to its file after every change, so there is nothing
// to save on closing. With no macro selected the text goes to the file
// ".mac", which no list shows (playing with nothing chosen plays it).
class frmMacro : public QDialog
{
    Q_OBJECT
public:
    explicit frmMacro(MainWindow *main);

    // The templates of the macro commands the user can pick, in the order
    // the combo box shows them.
    static QStringList CommandTemplates();

    // Handlers, one per control event (the controls call these).
    void Form_Load();
    void List1_Click();
    void Text1_Change();
    void Combo1_Click(int index);
    void Command1_Click(); // Close
    void Command2_Click(); // New
    void Command3_Click(); // Delete
    void Command4_Click(); // Help

    QLabel *Label1;
    QListWidget *List1;
    QLabel *Label2;
    QPlainTextEdit *Text1;
    QLabel *Label3;
    QComboBox *Combo1;
    QLabel *Label4;
    QLabel *Label5;
    QPushButton *Command2;
    QPushButton *Command3;
    QPushButton *Command1;
    QPushButton *Command4;

private:
    void fillList();
    // The row of the selected entry; -1 when none is selected.
    int selectedRow() const;
    // Selects the row without raising List1's change, then loads it.
    void selectRow(int row);
    // The file the content box is written to: the selected macro's, or ".mac".
    QString selectedPath() const;
    // Aims the box's saves at path, as a name the person chose: a link there
    // is asked about (and a refusal told) before anything is read or
    // written through it. False, aimed nowhere, when nothing may be.
    bool aimAt(const QString &path);
    QString contentText() const;
    void setContent(const QString &text);
    void reportError(const QString &description, int number);

    MainWindow *m_main;
    QList<MacroEntry> m_entries;  // one per row of List1
    // The selected file could not be read: the box stays empty and nothing is
    // written over that file.
    bool m_unreadable = false;
    // The file whose failed save the user has been told of; cleared by a save
    // that works and by another selection.
    QString m_saveFailureTold;
    // Where the box's saves go (empty: not aimed yet), the file that stands
    // there, or none (a new file), and its folder as it was judged: every
    // save goes in that very folder.
    QString m_target;
    std::optional<FileIdentity> m_file;
    HeldFolder m_folder;
};
