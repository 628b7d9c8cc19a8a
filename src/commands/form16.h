// Goto dialog: line and bookmark jumps.
#pragma once

#include <QDialog>

class IntervalTimer;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class frmDocument;
class MainWindow;

// Sends the caret of the active document's source editor to a line, a
// character position, the start, the end or a bookmark marker. The source
// editor is used in every view, design view included.
class Form16 : public QDialog
{
    Q_OBJECT
public:
    explicit Form16(MainWindow *main);

    // Handlers, one per control event (the controls call these).
    void Option1_Click(); // Line
    void Option2_Click(); // Character
    void Option3_Click(); // Start
    void Option4_Click(); // End
    void Option5_Click(); // Bookmark
    void Txtgo_Change();
    void Timer1_Timer();
    void Command1_Click(); // OK
    void Command2_Click(); // Cancel

    QLabel *Label2;
    QRadioButton *Option1;
    QRadioButton *Option2;
    QRadioButton *Option4;
    QRadioButton *Option5;
    QRadioButton *Option3;
    QLabel *Label1;
    QLineEdit *Txtgo;
    QComboBox *CMBBook;
    QPushButton *Command1;
    QPushButton *Command2;
    QFrame *Line1;
    QFrame *Line2;
    IntervalTimer *Timer1;

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    void numberMode(const QString &prompt);
    void modeWithoutInput();
    frmDocument *activeDocument() const;

    MainWindow *m_main;
};
