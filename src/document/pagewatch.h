// Whether a web page's renderer still answers: a question put to it every second that, left unanswered for a few seconds by the clock while the renderer shows no sign of reading and laying out its page, marks the page as not answering; and the end of that renderer when asked, with why it was ended.
#pragma once

#include <QElapsedTimer>
#include <QObject>

class QTimer;
class QWebEnginePage;

class PageWatch : public QObject
{
    Q_OBJECT
public:
    enum class State {
        Answering,     // the renderer answers (or has not been asked yet)
        NotAnswering,  // no answer for NotAnsweringMs without work on memory: a script that never ends
        Ended,         // the renderer was ended or died; the page shows nothing until it loads again
    };

    // Why a page was stopped.
    enum class Reason {
        StoppedAnswering, // it did not answer (a script without end): the program ended it
        OpenedWindows,    // its script kept asking for windows
        AskedDialogs,     // its script kept asking alert, confirm or prompt
        RendererDied,     // its renderer ended by itself or was ended from outside
    };

    // Watches page for as long as both live (made a child of page).
    explicit PageWatch(QWebEnginePage *page);

    State state() const { return m_state; }
    // Why the page was stopped; meaningful while the state is Ended.
    Reason reason() const { return m_reason; }
    // Ends the page's renderer process at once, whatever it is doing; the
    // page's next load starts a new one.
    void endRenderer(Reason why = Reason::StoppedAnswering);

    // What a view says of the state to the person (empty while it answers).
    // A page that was stopped is said to be so first, then why.
    static QString text(State state, Reason why = Reason::StoppedAnswering);
    // What a view says now.
    QString text() const { return text(m_state, m_reason); }

    // How long the question that waits has gone unanswered by the clock, the
    // time the person waits; 0 while none waits.
    qint64 silentMs() const;
    // The same less the time the renderer waited for a processor meanwhile:
    // the time it could have answered in. 0 while none waits.
    qint64 unansweredMs() const;

    static constexpr int AskEveryMs = 1000;
    // A page silent this long by the clock is not answering, unless it is at
    // work on its page meanwhile (see below).
    static constexpr int NotAnsweringMs = 4000;
    // While its page loads, a renderer whose main thread takes pages of memory
    // at ReadingPages, or spends time in the system giving memory back at
    // ReadingKernelMs, for each NotAnsweringMs of its own time is at work on
    // the page (reading it and laying it out, or letting go of the page
    // before), not stuck, however little of a processor a busy machine gives
    // it; it may stay silent so for at most MostReadingMs of its own time.
    static constexpr qint64 ReadingPages = 256;
    static constexpr qint64 ReadingKernelMs = 200;
    static constexpr int MostReadingMs = 60000;
    // Whether a main thread that did work over ownMs of its own time was at
    // work on its page: some work, at least at the rate above.
    static bool atWorkOnPage(qint64 pages, qint64 kernelMs, qint64 ownMs);

    // How long the renderer's main thread (pid) has waited for a processor
    // while it could run, in ms; -1 when the system does not say.
    static qint64 waitedForProcessorMs(qint64 pid);
    // What the renderer's main thread (pid) has done with memory so far: the
    // pages it took (faults) and its time in the system, in ms. Invalid when
    // the system does not say, or when the renderer is the program itself.
    struct MemoryWork
    {
        qint64 pages = -1;
        qint64 kernelMs = -1;
        bool isValid() const { return pages >= 0 && kernelMs >= 0; }
    };
    static MemoryWork memoryWork(qint64 pid);

signals:
    void stateChanged(PageWatch::State state);

private:
    void ask();
    // Weighs the silence of the renderer asked: not answering, or at work on its page.
    void weigh();
    void setState(State state);
    QWebEnginePage *m_page;
    QTimer *m_timer;
    QElapsedTimer m_asked;  // since the question that waits was put
    qint64 m_askedOf = 0;   // the renderer asked
    qint64 m_waitedBefore = -1; // what it had waited for a processor by then
    bool m_waiting = false; // a question waits for its answer
    quint64 m_question = 0; // the number of the last question put
    bool m_live = false;    // the page has a renderer that was given a page
    bool m_reading = false; // a load began and the renderer has not answered since it ended
    MemoryWork m_worked;    // what the renderer asked had done with memory when last seen at work
    qint64 m_workedAt = 0;  // when that was, in ms of the silence by the clock (silentMs)
    qint64 m_workedOwn = 0; // and in ms of its own time (unansweredMs)
    State m_state = State::Answering;
    Reason m_reason = Reason::StoppedAnswering;
};
