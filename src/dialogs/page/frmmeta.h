// Meta Information dialog: lists the page's meta tags as rows, edits, reorders, adds and deletes them, and writes them back.
#pragma once

#include "dialogs/page/metatags.h"
#include "widgets/insertdialog.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;

class frmMeta : public InsertDialog
{
    Q_OBJECT
public:
    // Reads the active document's meta tags into the rows.
    explicit frmMeta(MainWindow *main);

    void List1_Show();        // the selected row into the boxes
    void UpdateMetaItem();    // the boxes into the selected row (or a new one)
    void Command3_Click();    // New
    void Command4_Click();    // Delete
    void Command6_Click();    // move up
    void Command7_Click();    // move down
    void Command1_Click();    // OK

    QLabel *Label1;
    QComboBox *Combo1;
    QLineEdit *Text1;
    QCheckBox *Check1;
    QPushButton *Command6;
    QPushButton *Command7;
    QPushButton *Command3;
    QPushButton *Command4;
    QListWidget *List1;
    QPushButton *Command1;
    QPushButton *Command2;
    QPushButton *Command5;
    QListWidget *List2; // the rows as read, in page order; never shown

private:
    void readTags();
    void selectRow(int row);

    QList<MetaTag> m_old;
    qsizetype m_selStart = 0;
    qsizetype m_selLength = 0;
    QString m_prefix = QStringLiteral("name=");
    // Set while a row is shown in the boxes or the name list is rebuilt, so
    // the change signals that raises rewrite nothing.
    bool m_loading = false;
};
