// An event filter that hands another widget's events to a function, for the main window's bars and lists.
#pragma once

#include <QObject>
#include <functional>

class QEvent;

// The main window's own filter belongs to the toolbox; the bars watch their
// widgets (a tab strip's mouse-up, an address field losing the focus, a click
// on a status panel) through one of these each. The hook lives as long as the
// widget it watches.
class ChromeEventHook : public QObject
{
    Q_OBJECT
public:
    // Returns true from the handler to swallow the event.
    using Handler = std::function<bool(QEvent *)>;
    static ChromeEventHook *watch(QObject *target, Handler handler);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    ChromeEventHook(QObject *target, Handler handler);
    Handler m_handler;
};
