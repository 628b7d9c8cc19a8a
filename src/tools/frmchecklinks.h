// Check Links window: lists every href of the active document with the state of the local files it names.
#pragma once

#include "widgets/insertdialog.h"

#include <QIcon>
#include <memory>

class IntervalTimer;
class LinkScan;
class QPushButton;
class QTreeWidget;

class frmCheckLinks : public InsertDialog
{
    Q_OBJECT
public:
    explicit frmCheckLinks(MainWindow *main);
    ~frmCheckLinks() override;

    // True when a file or folder of that name (or pattern) exists.
    bool FileExists(const QString &sFile) const;

    void Timer1_Timer();
    void Command1_Click(); // Close

    // The folder the status pictures are read from.
    static QString pictureFolder();

    QTreeWidget *LI;
    QPushButton *Command1;
    IntervalTimer *Timer1;

private:
    bool scanOne();
    void widenToColumns();

    std::unique_ptr<LinkScan> m_scan;
    QIcon m_pictures[7]; // by the status number, 1 to 6
};
