#include "platform/afterreturn.h"

#include <QEvent>

AfterReturn::AfterReturn(QObject *context, std::function<void()> function)
    : m_context(context), m_function(std::move(function))
{
}

void AfterReturn::run(QObject *context, std::function<void()> function)
{
    // Deleted later: the event loop hands the deletion over only once it
    // is back at the level it was asked from.
    (new AfterReturn(context, std::move(function)))->deleteLater();
}

bool AfterReturn::event(QEvent *event)
{
    if (event->type() != QEvent::DeferredDelete)
        return QObject::event(event);
    const QPointer<QObject> context = m_context;
    std::function<void()> function = std::move(m_function);
    delete this;
    if (context && function)
        function();
    return true;
}
