#include "document/pagewatch.h"

#include <QCoreApplication>
#include <QFile>
#include <QPointer>
#include <QTimer>
#include <QWebEnginePage>
#include <QWebEngineScript>
#include <csignal>
#include <sys/types.h>
#include <unistd.h>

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
        m_reading = true;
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
    // A question put to the renderer a load has since left for another is
    // never answered: the page's renderer now is asked afresh.
    if (m_waiting && m_page->renderProcessPid() != m_askedOf)
        m_waiting = false;
    if (m_waiting) {
        weigh();
        return;
    }
    m_waiting = true;
    const quint64 question = ++m_question;
    m_asked.start();
    m_askedOf = m_page->renderProcessPid();
    m_waitedBefore = waitedForProcessorMs(m_askedOf);
    m_held = m_reading ? residentBytes(m_askedOf) : -1;
    m_grewAt = 0;
    // Asked in the program's own world, where the page's scripts can neither
    // see the question nor answer it for the renderer. A page whose renderer
    // runs a script without end never gets to it.
    QPointer<PageWatch> self = this;
    m_page->runJavaScript(QStringLiteral("1"), QWebEngineScript::ApplicationWorld, [self, question](const QVariant &answer) {
        // A question dropped with its page comes back empty: no answer. An
        // answer the renderer gave just before it was ended, or to a question
        // put to the page before, says nothing of the page now.
        if (!self || !answer.isValid() || !self->m_waiting || self->m_question != question)
            return;
        self->m_waiting = false;
        // Once it answers with its page loaded, the page is read and laid out.
        if (!self->m_page->isLoading())
            self->m_reading = false;
        self->setState(State::Answering);
    });
}

void PageWatch::weigh()
{
    const qint64 unanswered = unansweredMs();
    // A renderer that reads a large page, or lays it out, answers only between
    // long stretches of that work (seconds each on a busy machine), and takes
    // memory all the while for what it builds; a script that runs in place
    // takes none. So while its page loads, the silence counts from when the
    // renderer last grew, for as long as it keeps growing, within a bound: a
    // script that keeps taking memory is told all the same.
    if (m_reading) {
        const qint64 held = residentBytes(m_askedOf);
        if (held >= 0 && m_held < 0)
            m_held = held;
        else if (held >= 0 && held - m_held >= ReadingGrowth) {
            m_held = held;
            m_grewAt = unanswered;
        }
    }
    if (unanswered - m_grewAt >= NotAnsweringMs || unanswered >= MostReadingMs)
        setState(State::NotAnswering);
}

qint64 PageWatch::unansweredMs() const
{
    // A renderer that waits its turn for a processor is not stuck: on a busy
    // machine, where it gives way to every other program, it reads and lays
    // out a large page for many times as long. Only the time it could have
    // answered in counts: the time it ran, or slept (held up by something
    // other than the processor).
    if (!m_waiting)
        return 0;
    const qint64 elapsed = m_asked.elapsed();
    const qint64 pid = m_page->renderProcessPid();
    const qint64 waited = pid == m_askedOf ? waitedForProcessorMs(pid) : -1;
    if (waited < 0 || m_waitedBefore < 0)
        return elapsed;
    return elapsed - qBound<qint64>(0, waited - m_waitedBefore, elapsed);
}

qint64 PageWatch::waitedForProcessorMs(qint64 pid)
{
    if (pid <= 0)
        return -1;
    // The thread's processor time, its time waiting on a run queue and its
    // turns, in ns; the main thread's id is the process's.
    QFile stat(QStringLiteral("/proc/%1/task/%1/schedstat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly))
        return -1;
    const QList<QByteArray> fields = stat.readAll().trimmed().split(' ');
    bool ok = false;
    const qint64 waited = fields.value(1).toLongLong(&ok);
    return ok ? waited / 1000000 : -1;
}

qint64 PageWatch::residentBytes(qint64 pid)
{
    // The program's own memory says nothing of a page.
    if (pid <= 0 || pid == QCoreApplication::applicationPid())
        return -1;
    // Sizes in pages: the whole, then what is resident.
    QFile statm(QStringLiteral("/proc/%1/statm").arg(pid));
    if (!statm.open(QIODevice::ReadOnly))
        return -1;
    bool ok = false;
    const qint64 pages = statm.readAll().split(' ').value(1).toLongLong(&ok);
    return ok ? pages * ::sysconf(_SC_PAGESIZE) : -1;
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
