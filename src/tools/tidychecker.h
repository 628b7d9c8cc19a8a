// The toolbox's Error Checker layer: "Check!" runs tidy over the active document, the list shows its messages, a click goes to one.
#pragma once

#include <QObject>
#include <QString>
#include <memory>

class frmMain;
class IntervalTimer;
class QListWidgetItem;
class QTemporaryDir;
class TidyRunner;

// The handlers of the layer's controls, which the main window builds
// (Command3 "Check!", List5). Every handler looks the active document up
// afresh.
class TidyChecker : public QObject
{
    Q_OBJECT
public:
    explicit TidyChecker(frmMain *main);
    ~TidyChecker() override;

    // Writes the document to a private run folder and starts tidy on it. A
    // check started while another runs replaces it.
    void Command3_Click();
    // Polls the running check every 100 ms; once tidy has ended, its
    // messages and totals go to the list and the run folder is removed.
    void Timer5_Timer();
    // Puts the caret on the line and column the row names.
    void List5_Click(QListWidgetItem *item);

    IntervalTimer *Timer5;

private:
    // Tells the person the check failed, with the cause when one is known.
    void fail(const QString &cause = QString());
    void endRun();

    frmMain *m;
    std::unique_ptr<QTemporaryDir> m_run;
    std::unique_ptr<TidyRunner> m_tidy;
};
