// Frameset dialog: lays out two frames on a preview with a draggable splitter, with each frame's name, address, margins and scrolling, and inserts the frameset.
#pragma once

#include "widgets/insertdialog.h"

class FButton;
class FrameSplitter;
class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QRadioButton;
class QTabWidget;
struct FramesetChoices;

class frmFrame : public InsertDialog
{
    Q_OBJECT
public:
    explicit frmFrame(MainWindow *main);

    void Option1_Click(); // vertical: frames side by side
    void Option2_Click(); // horizontal: one above the other
    void Label1_MouseDown();
    void Label1_MouseMove(int X, int Y);
    void Label1_MouseUp();
    void Text3_Change();
    void Text4_Change();
    void Command2_Click(); // browse for frame 1's address
    void Command3_Click(); // browse for frame 2's address
    void Command4_Click(); // Build
    void Command1_Click(); // Cancel

    // The screen's size in pixels, which pixel mode divides between the frames.
    QSize screenPixels() const;

    QTabWidget *SSTab1;
    // Frame Split
    QFrame *Picture1;
    FrameSplitter *Label1;
    QLabel *Label6;
    QLabel *Label7;
    QRadioButton *Option1;
    QRadioButton *Option2;
    QLabel *Label2;
    QLineEdit *Text3;
    QLabel *Label3;
    QLineEdit *Text4;
    QLabel *Label4;
    QLineEdit *Text1;
    QLabel *Label5;
    QLineEdit *Text2;
    QCheckBox *Check1;
    // Frame info
    QLabel *Label18;
    QFrame *Shape2;
    QLabel *Label8;
    QComboBox *Text5;
    FButton *Command2;
    QLabel *Label9;
    QLineEdit *Text6;
    QLabel *Label10;
    QLineEdit *Text7;
    QLabel *Label12;
    QComboBox *Combo1;
    QCheckBox *Check2;
    QLabel *Label17;
    QFrame *Shape1;
    QLabel *Label14;
    QComboBox *Text10;
    FButton *Command3;
    QLabel *Label13;
    QLineEdit *Text9;
    QLabel *Label11;
    QLineEdit *Text8;
    QLabel *Label15;
    QComboBox *Combo2;
    QCheckBox *Check3;
    // No Frames
    QLabel *Label16;
    QPlainTextEdit *Text11;
    QCheckBox *Check4;

    QPushButton *Command4;
    QPushButton *Command1;

private:
    QWidget *splitPage();
    QWidget *infoPage();
    QWidget *noFramesPage();
    // The two name labels of the preview, placed after the splitter.
    void placeNames();
    void nameChanged(QLineEdit *box, QLabel *preview, QLabel *header, QFrame *line, const QString &fallback);
    void browse(QComboBox *address, QLineEdit *name);
    FramesetChoices choices() const;

    int m_thickness;
};
