// Runs a function once whatever is running now has gone back to the event loop.
#pragma once

#include <QObject>
#include <QPointer>
#include <functional>

// A queued call runs in the next event loop that turns, and that may be a
// dialog opened by the very code that queued it (a save asks for a name):
// work that takes a window apart would then run under code still using it.
// This runs the function once every handler running at the time it was armed
// has returned, as a deleteLater() made then takes effect; a dialog opened
// meanwhile does not run it. Nothing runs when context is gone by then.
class AfterReturn : public QObject
{
public:
    static void run(QObject *context, std::function<void()> function);

protected:
    bool event(QEvent *event) override;

private:
    AfterReturn(QObject *context, std::function<void()> function);
    QPointer<QObject> m_context;
    std::function<void()> m_function;
};
