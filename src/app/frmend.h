// Closing window: shown while the program ends; its timer's first tick ends the program.
#pragma once

#include <QWidget>

class QLabel;
class IntervalTimer;

class frmEnd : public QWidget
{
    Q_OBJECT
public:
    explicit frmEnd(QWidget *parent = nullptr);

    QLabel *Label1;
    IntervalTimer *Timer1;

private:
    void Timer1_Timer();
};
