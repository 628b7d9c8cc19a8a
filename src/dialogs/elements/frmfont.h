// Font dialog: a font element or CSS font declarations from a priority list of fonts, a size, a colour and style switches.
#pragma once

#include "widgets/insertdialog.h"

#include <QIcon>
#include <QMap>

struct FontChoices;
class QAction;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QListWidget;
class QToolBar;

class frmFont : public InsertDialog
{
    Q_OBJECT
public:
    explicit frmFont(MainWindow *main);

    // The folder of the dialog's pictures, made at build time.
    static QString pictureFolder();

    // The dialog's choices as its controls hold them.
    FontChoices choices() const;
    // A toolbar button by its index, 1 to 12 (4 and 9 are separators).
    QAction *Button(int index) const;

    void Command4_Click(); // add the font to the priority list
    void Command5_Click(); // remove the selected entry
    void Command3_Click(); // move it up
    void Command7_Click(); // move it down
    void Toolbar1_ButtonClick(int index);
    void Command1_Click(); // OK
    void Command2_Click(); // Cancel
    void Command6_Click(); // close the style preview

    QComboBox *FontList;
    QPushButton *Command4;
    QPushButton *Command5;
    QPushButton *Command3;
    QPushButton *Command7;
    QListWidget *List2;
    QComboBox *Combo1;
    QToolBar *Toolbar1;
    QPushButton *Command1;
    QPushButton *Command2;
    QFrame *Picture2;
    QLabel *Label1;
    QFrame *Picture1;
    QLineEdit *Text1;
    QPushButton *Command6;

    // The chosen colour as a decimal colour value, empty while none is chosen.
    QString SelectedColor;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void FillFontList();
    void showFontPreview();
    void showStylePreview();
    void setPressed(int index, bool pressed);
    bool pressed(int index) const;

    QMap<QString, QIcon> m_pictures; // ImageList1, by key
    QList<QAction *> m_buttons;      // Toolbar1's buttons, index 1 first
};
