// Compress Source dialog: shortens the active document's source, shows how much is left, writes it back on OK.
#pragma once

#include "tools/compresspasses.h"

#include "widgets/insertdialog.h"

#include <memory>

class IntervalTimer;
class QCheckBox;
class QLabel;
class QProgressBar;
class QPushButton;

// Works on a copy of the text; the document changes only on OK, in one edit.
class frmCompress : public InsertDialog
{
    Q_OBJECT
public:
    explicit frmCompress(MainWindow *main);
    ~frmCompress() override;

    void Command1_Click(); // Start, then OK
    void Command2_Click(); // Cancel
    void Timer1_Timer();

    // The working copy as it stands.
    QString workingCopy() const;

    QLabel *Label1;
    QLabel *Label2;
    QCheckBox *Check1;
    QCheckBox *Check2;
    QCheckBox *Check3;
    QCheckBox *Check4;
    QCheckBox *Check5;
    QProgressBar *ProgressBar1;
    QLabel *Label3;
    QPushButton *Command1;
    QPushButton *Command2;
    IntervalTimer *Timer1;

private:
    void showProgress();
    void finish();

    QString m_text; // the working copy before and after a run
    QString m_folder; // the page's folder; empty for an untitled page
    std::unique_ptr<CompressRun> m_run;
};
