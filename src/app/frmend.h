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

    // What the first tick does to end the program. The program's start sets
    // it to end the process there and then; left unset (a test's windows),
    // the tick only leaves the application's loops.
    static void setEnding(std::function<void()> ending);

private:
    void Timer1_Timer();
};
