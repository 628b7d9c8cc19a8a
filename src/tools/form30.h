// Estimated Download Time window: the page and the files its src references name, their sizes and transfer times.
#pragma once

#include "widgets/insertdialog.h"

#include <memory>

class DownloadCount;
class IntervalTimer;
class QComboBox;
class QLabel;
class QListWidget;
class QProgressBar;

class Form30 : public InsertDialog
{
    Q_OBJECT
public:
    explicit Form30(MainWindow *main);
    ~Form30() override;

    void Timer1_Timer();
    void Combo1_Click();
    void Command2_Click(); // Close

    QLabel *Label1;
    QListWidget *List1;
    QLabel *Label2;
    QLabel *Label28, *Label31; // the page
    QLabel *Label29, *Label32; // the files it refers to
    QLabel *Label30, *TotalFil1; // both together
    QLabel *Label3;
    QLabel *Label34, *Label37; // 56 k
    QLabel *Label35, *Label38; // ISDN
    QComboBox *Combo1;
    QLabel *Label39;
    QProgressBar *ProgressBar1;
    QPushButton *Command2;
    IntervalTimer *Timer1;

    void done(int result) override;

private:
    void startCount();
    void finishCount();

    std::unique_ptr<DownloadCount> m_count;
    bool m_closed = false;
};
