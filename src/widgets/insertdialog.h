// Base of the modal element and page dialogs: one showing per instance, twips geometry, buttons that ignore Enter unless named default, help by keyword.
#pragma once

#include <QDialog>

class QFrame;
class QLayout;
class QPushButton;
class frmDocument;
class MainWindow;

// Every showing builds the dialog anew and the dialog deletes itself when it
// closes (OK, Cancel or the close box), so no state outlives a showing.
//
// Enter: buttons are made with autoDefault off, so a focused button is never
// promoted to default. Enter in any control but another button presses the
// button given to setDefaultButton; without one, Enter presses nothing. Space
// presses the focused button.
class InsertDialog : public QDialog
{
    Q_OBJECT
public:
    // caption: the window's title; name: its objectName.
    InsertDialog(MainWindow *main, const char *name, const QString &caption);

    // Twips to pixels (15 twips to the pixel).
    static int px(double twips);

protected:
    // A push button with its objectName; autoDefault off.
    QPushButton *makeButton(const char *name, const QString &caption);
    // Gives a control its objectName and hands it back.
    template<class W>
    static W *named(W *widget, const char *name)
    {
        widget->setObjectName(QLatin1String(name));
        return widget;
    }
    // The dialogs' common shape: the fields on the left, then the separator
    // line when there is one, then the buttons in a column at the top right.
    void layOut(QLayout *fields, const QList<QPushButton *> &buttons, QFrame *separator = nullptr,
                double marginTwips = 120);
    void setDefaultButton(QPushButton *button);
    // Fixes the size to the client area given in twips (or the layout's need
    // when larger) and centres the dialog over the main window's screen.
    void fixClientSize(double widthTwips, double heightTwips);
    // The active document at this moment; nullptr when none is open.
    frmDocument *activeDocument() const;
    // Opens the help book at the keyword (looked up without regard to case).
    void showHelp(const QString &keyword) const;

    void keyPressEvent(QKeyEvent *event) override;

    MainWindow *m_main;

private:
    QPushButton *m_default = nullptr;
};
