// Hyperlink dialog: builds a link to a typed or recent address, a picked file, an anchor of the page or a mail address, or changes the address of a selected link.
#pragma once

#include "widgets/insertdialog.h"

class FButton;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QStackedWidget;
class QTreeWidget;
class QTreeWidgetItem;

// Insert mode (EditT false) puts a whole link at the caret. Edit mode (EditT
// true) reads the link start tag selected in the source editor and on OK sets
// only its href value, leaving the tag's name, its other attributes, the link
// text and the end tag as they were. The opener sets EditT right after making
// the dialog; setting it true reads the selected tag.
class frmHyperlink : public InsertDialog
{
    Q_OBJECT
    Q_PROPERTY(bool EditT READ EditT WRITE setEditT)
public:
    explicit frmHyperlink(MainWindow *main, bool editT = false);

    bool EditT() const { return m_editT; }
    void setEditT(bool editT);

    void TW_NodeClick(QTreeWidgetItem *node);
    void AutoComplete1_Change();
    // True when the key was a shortcut of the address box and is used up.
    bool AutoComplete1_KeyDown(int key, Qt::KeyboardModifiers modifiers);
    void Command4_Click(); // browse for a file
    void List2_Click();
    void Command2_Click(); // OK
    void Command3_Click(); // Cancel
    void Command1_Click(); // Help
    // Fills List1 with the anchors of the active document.
    void FindAnchors();

    QTreeWidget *TW;
    QLabel *Label2;
    QLineEdit *Text1;
    QWidget *Exist;
    QLabel *Label1;
    QComboBox *AutoComplete1;
    FButton *Command4;
    QWidget *Picture1;
    QLabel *Label8;
    QListWidget *List1;
    QWidget *Mail;
    QLabel *Label5;
    QLineEdit *Combo3;
    QLabel *Label4;
    QListWidget *List2;
    QPushButton *Command1;
    QPushButton *Command2;
    QPushButton *Command3;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void fillRecentAddresses();
    void setAddress(const QString &address);
    QString settledAddress() const;
    void insertLink(frmDocument *doc, const QString &address);

    QStackedWidget *m_panes;
    bool m_editT = false;
    bool m_prefilled = false;
};
