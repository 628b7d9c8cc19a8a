// A timer driven by its interval: 0 stops it, any other value (re)starts it; ticks repeat until stopped.
#pragma once

#include <QTimer>

// Deferred work in the program is armed by giving a timer an interval, and the
// tick handler switches it off again by setting the interval back to 0. A plain
// QTimer with interval 0 would fire at once instead of standing still.
class IntervalTimer : public QTimer
{
    Q_OBJECT
public:
    explicit IntervalTimer(QObject *parent = nullptr, const QString &name = QString())
        : QTimer(parent)
    {
        setObjectName(name);
    }

    int Interval() const { return isActive() ? interval() : m_interval; }
    void setInterval(int ms)
    {
        m_interval = ms;
        if (ms <= 0) {
            stop();
            return;
        }
        start(ms);
    }

private:
    int m_interval = 0;
};
