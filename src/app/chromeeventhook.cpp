/*
 * Makes each hook a child of the widget it filters, so the widget deletes it and callers need not
 * keep the pointer.
 */
#include "app/chromeeventhook.h"

ChromeEventHook::ChromeEventHook(QObject *target, Handler handler)
    : QObject(target)
    , m_handler(std::move(handler))
{
    target->installEventFilter(this);
}

ChromeEventHook *ChromeEventHook::watch(QObject *target, Handler handler)
{
    return new ChromeEventHook(target, std::move(handler));
}

bool ChromeEventHook::eventFilter(QObject *watched, QEvent *event)
{
    // Without a handler, events pass through untouched.
    if (watched == parent() && m_handler && m_handler(event))
        return true;
    return QObject::eventFilter(watched, event);
}
