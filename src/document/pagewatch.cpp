#include "document/pagewatch.h"

#include "platform/heldprocess.h"

#include <QCoreApplication>
#include <QFile>
#include <QPointer>
#include <QTimer>
#include <QWebEnginePage>
#include <QWebEngineScript>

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
    m_worked = m_reading ? memoryWork(m_askedOf) : MemoryWork();
    m_workedAt = 0;
    m_workedOwn = 0;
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
    // The person waits by the clock, and is told after a few seconds of it:
    // on a busy machine, where the renderer gives way to every other program
    // and gets a processor a small part of the time, a script without end
    // runs as long by the clock as anywhere, and only a few seconds of its
    // own (the time it waited for a processor not counted) may take minutes.
    const qint64 silent = silentMs();
    const qint64 own = unansweredMs();
    // A renderer that reads a large page and lays it out answers only between
    // long stretches of that work (seconds each on a busy machine), and its
    // main thread works on memory all the while: it takes fresh pages for what
    // it builds, and hands back to the system, as it goes, what the page
    // before held. A script that runs in place does neither. So while its page
    // loads, the silence counts from when the renderer was last seen at such
    // work, within a bound of its own time: a script that keeps taking memory
    // is told all the same. That work is weighed against the time the thread
    // had for it, so a renderer that gets a processor only now and then is at
    // work as long as it works on memory whenever it runs. Its own main
    // thread is what answers, so only what that thread does counts: the
    // engine's helper threads tidying the heap beside a stuck script, or the
    // system taking pages back, say nothing of it.
    if (m_reading) {
        const MemoryWork now = memoryWork(m_askedOf);
        if (now.isValid() && !m_worked.isValid()) {
            m_worked = now;
            m_workedOwn = own;
        } else if (now.isValid()
                   && atWorkOnPage(now.pages - m_worked.pages, now.kernelMs - m_worked.kernelMs, own - m_workedOwn)) {
            m_worked = now;
            m_workedAt = silent;
            m_workedOwn = own;
        }
    }
    if (silent - m_workedAt >= NotAnsweringMs || own >= MostReadingMs)
        setState(State::NotAnswering);
}

bool PageWatch::atWorkOnPage(qint64 pages, qint64 kernelMs, qint64 ownMs)
{
    // Some work, never none: a thread that did not run at all did nothing.
    const qint64 own = qMax<qint64>(0, ownMs);
    return (pages > 0 && pages * NotAnsweringMs >= ReadingPages * own)
        || (kernelMs > 0 && kernelMs * NotAnsweringMs >= ReadingKernelMs * own);
}

qint64 PageWatch::silentMs() const
{
    return m_waiting ? m_asked.elapsed() : 0;
}

qint64 PageWatch::unansweredMs() const
{
    // A renderer that waits its turn for a processor could not have answered
    // meanwhile: only the time it ran, or slept (held up by something other
    // than the processor), counts.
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

PageWatch::MemoryWork PageWatch::memoryWork(qint64 pid)
{
    // The program's own thread says nothing of a page.
    if (pid <= 0 || pid == QCoreApplication::applicationPid())
        return {};
    // The main thread's id is the process's. Its name, in brackets, may hold
    // spaces and brackets itself: the fields follow the last closing one,
    // counted here from the state on: faults minor and major at 7 and 9,
    // time in the system at 12, in clock ticks.
    QFile stat(QStringLiteral("/proc/%1/task/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly))
        return {};
    const QByteArray line = stat.readAll();
    const qsizetype named = line.lastIndexOf(')');
    if (named < 0)
        return {};
    const QList<QByteArray> fields = line.mid(named + 1).trimmed().split(' ');
    bool minorOk = false;
    bool majorOk = false;
    bool kernelOk = false;
    const qint64 minor = fields.value(7).toLongLong(&minorOk);
    const qint64 major = fields.value(9).toLongLong(&majorOk);
    const qint64 ticks = fields.value(12).toLongLong(&kernelOk);
    const long perSecond = ::sysconf(_SC_CLK_TCK);
    if (!minorOk || !majorOk || !kernelOk || perSecond <= 0)
        return {};
    return {minor + major, ticks * 1000 / perSecond};
}

void PageWatch::endRenderer(Reason why)
{
    // A renderer inside the program's own process (a single-process engine)
    // cannot be ended alone; one that is not this program's is never held.
    HeldProcess::holdOwn(m_page->renderProcessPid()).end();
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
