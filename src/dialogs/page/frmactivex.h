// Insert ActiveX dialog: lists the registered controls and inserts an object (or insert) start tag for the chosen one.
#pragma once

#include "platform/wineregistry.h"
#include "widgets/insertdialog.h"

#include <QStringList>

class IntervalTimer;
class QLineEdit;
class QListWidget;
class QRadioButton;
class QScrollBar;
class QTabBar;
class QTimer;

// The registry is read by a scan that Timer1 starts once the dialog is up;
// it reads one class key per turn of the event loop, so the list fills while
// the person watches and the buttons answer. The scan's timers belong to the
// dialog: closing it ends the scan. OK during the scan uses the rows so far.
class frmActiveX : public InsertDialog
{
    Q_OBJECT
public:
    explicit frmActiveX(MainWindow *main);

    bool GetKeyValue(quint32 keyRoot, const QString &keyName, const QString &subKeyRef, QString &keyVal) const;
    bool EnumerateSections(quint32 classKey, const QString &sectionKey, QStringList &sections, int &count) const;
    // Starts the scan; it goes on key by key from the event loop.
    void DisplayCOMComponents();
    // True while keys remain to be read.
    bool scanning() const;

    void Timer1_Timer();
    void Command1_Click(); // OK
    void Command2_Click(); // Cancel

    QTabBar *TabStrip1;
    QListWidget *List1;
    QListWidget *List2;
    QListWidget *List3;
    QListWidget *List4;
    QRadioButton *Option1;
    QRadioButton *Option2;
    QLineEdit *Text1;
    QLineEdit *Text2;
    QScrollBar *VScroll1;
    QScrollBar *VScroll2;
    QPushButton *Command1;
    QPushButton *Command2;
    IntervalTimer *Timer1;

private:
    void scanNext();
    void pairSpin(QLineEdit *box, QScrollBar *bar);

    WineRegistry m_registry;
    QStringList m_classKeys;
    int m_next = 0;
    QTimer *m_step;
};
