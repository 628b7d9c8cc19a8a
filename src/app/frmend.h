// Closing window: shown while the program ends; its timer's first tick ends the program.
#pragma once

#include <QWidget>

#include <functional>

class QLabel;
class IntervalTimer;

class frmEnd : public QWidget
{
    Q_OBJECT
public:
    explicit frmEnd(QWidget *parent = nullptr);

    QLabel *Label1;
    IntervalTimer *Timer1;

    // What the first tick does to end the program, and what begins the end
    // as the closing window is made: the program ends for certain from then
    // on, and what can end beside the closing window's showing begins
    // there. The program's start sets both, to end the process at the tick;
    // left unset (a test's windows), nothing begins and the tick only leaves
    // the application's loops.
    static void setEnding(std::function<void()> ending, std::function<void()> beginning = {});

private:
    void Timer1_Timer();
};
