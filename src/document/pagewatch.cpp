#include "document/pagewatch.h"

#include <QCoreApplication>
#include <QPointer>
#include <QTimer>
#include <QWebEnginePage>
#include <QWebEngineScript>
#include <csignal>
#include <sys/types.h>

PageWatch::PageWatch(QWebEnginePage *page)
    : QObject(page)
    , m_page(page)
    , m_timer(new QTimer(this))
{
    m_timer->setInterval(AskEveryMs);
    connect(m_timer, &QTimer::timeout, this, &PageWatch::ask);
    connect(page, &QWebEnginePage::loadStarted, this, [this] {
        // A question put to the page before may go to a document that is
        // now gone and never be answered: the new one is asked afresh.
        m_live = true;
        m_waiting = false;
        if (!m_timer->isActive())
            m_timer->start();
    });
    connect(page, &QWebEnginePage::renderProcessTerminated, this,
            [this](QWebEnginePage::RenderProcessTerminationStatus status, int) {
                m_live = false;
                m_waiting = false;
                m_timer->stop();
                // A renderer the program ended keeps the reason it was ended for.
                if (status != QWebEnginePage::NormalTerminationStatus && m_state != State::Ended) {
                    m_reason = Reason::RendererDied;
                    setState(State::Ended);
                }
            });
}

void PageWatch::ask()
{
    if (!m_live)
        return;
    if (m_waiting) {
        if (m_asked.elapsed() >= NotAnsweringMs)
            setState(State::NotAnswering);
        return;
    }
    m_waiting = true;
    m_asked.start();
    // Asked in the program's own world, where the page's scripts can neither
    // see the question nor answer it for the renderer. A page whose renderer
    // runs a script without end never gets to it.
    QPointer<PageWatch> self = this;
    m_page->runJavaScript(QStringLiteral("1"), QWebEngineScript::ApplicationWorld, [self](const QVariant &answer) {
        // A question dropped with its page comes back empty: no answer.
        if (!self || !answer.isValid())
            return;
        self->m_waiting = false;
        self->setState(State::Answering);
    });
}

void PageWatch::endRenderer(Reason why)
{
    const qint64 pid = m_page->renderProcessPid();
    // A renderer inside the program's own process (a single-process engine)
    // cannot be ended alone.
    if (pid > 0 && pid != QCoreApplication::applicationPid())
        ::kill(pid_t(pid), SIGKILL);
    m_live = false;
    m_waiting = false;
    m_timer->stop();
    if (m_state != State::Ended)
        m_reason = why;
    setState(State::Ended);
}

QString PageWatch::text(State state, Reason why)
{
    switch (state) {
    case State::NotAnswering:
        return QStringLiteral("This page is not answering: a script of it may run without end.");
    case State::Ended:
        switch (why) {
        case Reason::OpenedWindows:
            return QStringLiteral("This page was stopped. It kept opening windows.");
        case Reason::AskedDialogs:
            return QStringLiteral("This page was stopped. It kept asking with alert, confirm or prompt.");
        case Reason::RendererDied:
            return QStringLiteral("This page was stopped. Its renderer ended unexpectedly (it may have run out of memory).");
        case Reason::StoppedAnswering:
            break;
        }
        return QStringLiteral("This page was stopped. It stopped answering: a script of it may run without end.");
    case State::Answering:
        break;
    }
    return QString();
}

void PageWatch::setState(State state)
{
    if (state == m_state)
        return;
    m_state = state;
    emit stateChanged(state);
}
