// Image dialog: builds an image tag with its source, alternative text, border, size and alignment, optionally inside a link, or rewrites a selected image tag.
#pragma once

#include "widgets/insertdialog.h"

class FButton;
class QComboBox;
class QLabel;
class QLineEdit;
class QTimer;
struct ImageChoices;

// Insert mode (EditT false) puts the tag, wrapped in a link when one is given,
// at the caret. Edit mode (EditT true) fills the boxes from the image tag
// selected in the source editor 100 ms after the dialog is made, and OK writes
// the new tag over it, keeping the old tag's other attributes as written.
class frmImage : public InsertDialog
{
    Q_OBJECT
    Q_PROPERTY(bool EditT READ EditT WRITE setEditT)
public:
    explicit frmImage(MainWindow *main, bool editT = false);

    bool EditT() const { return m_editT; }
    void setEditT(bool editT);

    void Timer1_Timer();
    void Parser_HTMLProperty(const QString &Property, const QString &PropertyValue);
    void Command3_Click();     // browse for the picture
    void FButton1_Click();     // browse for the link target
    void ActiveButton2_Click(); // measure the picture
    void Command4_Click();     // show the picture at the chosen size
    void Command5_Click();     // compose the alternative text
    void Text3_Change();
    void Text4_Change();
    void Command1_Click(); // OK
    void Command2_Click(); // Cancel
    void Command6_Click(); // Help

    QLabel *Label1;
    QComboBox *Text1;
    FButton *Command3;
    QLabel *Label8;
    QComboBox *Combo3;
    FButton *FButton1;
    QLabel *Label2;
    QLineEdit *Text2;
    QWidget *Picture1;
    QPushButton *Command5;
    QLabel *Label4;
    QComboBox *Combo1;
    QLabel *Label6;
    QLabel *Label5;
    QLineEdit *Text3;
    QLineEdit *Text4;
    FButton *ActiveButton2;
    FButton *Command4;
    QLabel *Label7;
    QComboBox *Combo2;
    QPushButton *Command1;
    QPushButton *Command2;
    QPushButton *Command6;
    // The picture's own width and height, against which the size boxes are marked.
    QLineEdit *Text6;
    QLineEdit *Text5;
    QTimer *Timer1;

private:
    ImageChoices choices() const;
    QString pictureFile() const;
    // The address for a picked file, or nothing when no document is open.
    std::optional<QString> pickFile(const QString &filter, const QString &selectedFilter);

    bool m_editT = false;
};
