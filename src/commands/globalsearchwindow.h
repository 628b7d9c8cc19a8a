// Global Search and Replace window: replaces a text in every matching file of one folder and reports what changed.
#pragma once

#include <QDialog>

class GlobalSearchPicture;
class IntervalTimer;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class MainWindow;

// Works on files on disk only: open documents are neither read nor changed.
// The rewriting itself is RunGlobalSearch (globalsearch.h); the window reads
// its boxes into it and shows the report, the progress and the messages.
class frmGlobalSearch : public QDialog
{
    Q_OBJECT
public:
    explicit frmGlobalSearch(MainWindow *main);

    // Handlers, one per control event (the controls call these).
    void cmdStart_Click();
    void Command1_Click();
    void Image1_MouseDown();
    void Image1_MouseUp();
    void Image3_MouseUp();
    void Image4_MouseUp();
    void Timer1_Timer();

    // Whether a run is going on (it pumps events, so the window answers meanwhile).
    bool running() const { return m_running; }

    QLabel *Label2;
    QPlainTextEdit *txtContaining;
    QLabel *Label3;
    QPlainTextEdit *txtREplace;
    QLabel *lblLookin;
    QLineEdit *txtFolder;
    GlobalSearchPicture *Image1;
    GlobalSearchPicture *Image2;
    QLabel *Label1;
    QComboBox *Combo1;
    QProgressBar *prg;
    QPushButton *cmdStart;
    QPushButton *Command1;
    GlobalSearchPicture *Image3;
    GlobalSearchPicture *Image4;
    QListWidget *List1;
    QFrame *Line3;
    QFrame *Line4;
    IntervalTimer *Timer1;

protected:
    void closeEvent(QCloseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void reject() override;

private:
    void showReport(bool shown);

    bool m_running = false;
    // Set by a press on the browse picture, so its release opens the dialog once.
    bool m_browsePressed = false;
    int m_hiddenHeight = 0;
    int m_shownHeight = 0;
};
