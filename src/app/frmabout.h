// About box: program name, version and credits, the system-information window, and a picture that bounces when clicked.
#pragma once

#include "app/aboutmotion.h"

#include <QDialog>

class IntervalTimer;
class QFrame;
class QLabel;
class QPushButton;
class QScrollBar;

class frmAbout : public QDialog
{
    Q_OBJECT
public:
    explicit frmAbout(QWidget *parent = nullptr);

    // Shows the system-information window.
    void StartSysInfo();

    // One tick of each timer (the timers call these).
    void Timer1_Timer();
    void Timer2_Timer();

    // Top edge of the credits in the viewport, in twips.
    double creditsTop() const { return m_creditsTop; }

    QLabel *lblTitle;
    QLabel *lblVersion;
    QLabel *lblDisclaimer;
    QLabel *Label1;
    QLabel *Label6;            // one of the tester names
    QLabel *Image1;            // the bouncing picture
    QLabel *Image2;
    QPushButton *cmdSysInfo;
    QPushButton *cmdOK;
    QFrame *Picture1;          // viewport of the credits
    QWidget *Picture2;         // the credits
    QScrollBar *HS;            // keeps the bounce speed
    IntervalTimer *Timer1;     // bounce
    IntervalTimer *Timer2;     // credits

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildCredits();
    void placeImage1();

    BounceState m_bounce;
    double m_creditsTop = 0;
    // The picture's directions carry over from one showing to the next.
    static bool s_right;
    static bool s_down;
};
