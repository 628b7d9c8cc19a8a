// Tag Designer: a two-page wizard that builds a tag with its attributes and end tag and inserts it at the caret.
#pragma once

#include <QDialog>

class FButton;
class PopupList;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QStackedWidget;

// Page 1 picks the tag, page 2 collects attributes into `Code` from option
// panels chosen by the attribute. The document changes only at Finish, which
// inserts through InsertAtCaret. The window deletes itself when it closes, so
// every showing starts afresh.
class frmTagDesigner : public QDialog
{
    Q_OBJECT
public:
    explicit frmTagDesigner(QWidget *parent = nullptr);

    // Frame of both pages.
    QLabel *Label1;           // title
    QLabel *Label4;           // subtitle
    QLabel *Image1;           // banner
    QPushButton *Command1;    // "&Next" on page 1, "&Finish" on page 2
    QPushButton *Command2;    // "&Back"
    QPushButton *Command3;    // "&Cancel"
    QStackedWidget *Pages;

    // Page 1.
    QFrame *Wiz1;
    QLabel *Label6;
    QLineEdit *Text2;         // search
    PopupList *List1;         // the tags
    QLabel *Label2;

    // Page 2.
    QFrame *Wiz2;
    QPlainTextEdit *Code;     // the attribute text
    PopupList *List2;         // the tag's attributes
    QLabel *Label7;           // "Options for ..."
    QLabel *Label3;
    QStackedWidget *Options;
    QFrame *Cover, *Default, *Color, *Drop, *NoOption, *Hyper;
    QLineEdit *Text1;         // free text value
    QPushButton *Command5;
    QLineEdit *Text3;         // colour value
    FButton *FButton1;
    QPushButton *Command7;
    QComboBox *FontList;      // value from a list
    QPushButton *Command4;
    QLabel *Label8;
    QPushButton *Command6;    // attribute without a value
    QLineEdit *Text4;         // file or address
    FButton *FButton2;
    QPushButton *Command8;

    void Command1_Click();
    void Command2_Click();
    void Text2_Change();
    void List2_Click();
    void FButton1_Click();
    void FButton2_Click();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void next();
    void finish();
    void addAttribute(const QString &value);
    void appendToCode(const QString &text);
    // Empties the list box and adds the items at their sorted places.
    void fillFontList(const QStringList &items);
};
