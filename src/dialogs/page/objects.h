// The Objects toolbar control: nineteen buttons that insert common objects and form fields or open the dialogs that build them.
#pragma once

#include <QString>
#include <QWidget>

class QToolBar;
class MainWindow;

// What a button of the toolbar does.
struct ObjectButton
{
    enum Kind { Window, Literal, TableRow, TableColumn, Frame, Colour };
    const char *text;    // the button's text
    const char *picture; // its picture's file in the Objects folder, without ".ico"
    Kind kind;
    const char *target;  // the window's name, or the literal inserted
};

// The buttons in toolbar order (index 0 is button 1).
extern const ObjectButton kObjectButtons[19];

// A control of its own for whichever window wants it: it makes its width the
// toolbar's. Every action works on the active document of the moment and
// does nothing without one.
class Objects : public QWidget
{
    Q_OBJECT
public:
    explicit Objects(MainWindow *main, QWidget *parent = nullptr);

    // Runs the action of button index (1 to 19).
    void Toolbar3_ButtonClick(int index);

    // The folder the pictures are read from.
    static QString pictureFolder();

    QToolBar *Toolbar3;

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    MainWindow *m_main;
};
