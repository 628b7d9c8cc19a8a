// Keywords wizard: lists the words of the active document and writes the ticked ones as a keywords meta tag.
#pragma once

#include "widgets/insertdialog.h"

class QLabel;
class QListWidget;
class QStackedWidget;

class frmKeywords : public InsertDialog
{
    Q_OBJECT
public:
    explicit frmKeywords(MainWindow *main);

    void Command5_Click(); // Next
    void Command7_Click(); // Cancel

    QFrame *Frame2;
    QLabel *Label1;
    QLabel *Label4;
    QStackedWidget *Pages; // the four pages, Picture1_0 to Picture1_3
    QListWidget *List2;
    QFrame *Frame1;
    QPushButton *Command5;
    QPushButton *Command7;
    int Step = 0; // 0 before the analysis, 1 after it

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void analyse();
    void writeTag();
    // Lets the window repaint; false once the window has been closed.
    bool pump();

    QString m_copy; // the document's text as it was at opening
    bool m_hasDocument = false;
    bool m_busy = false;
    bool m_closed = false;
    bool m_written = false;
};
