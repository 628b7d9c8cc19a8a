// Keeps a view's page from waiting for good on a server: the style sheets and scripts the page asks of outside addresses (http, https) are watched, and one that has not come within a few seconds is given up for the page. A style sheet or script in a page's head that never comes would otherwise hold the whole page back from the screen (the engine shows nothing before the style sheets of the head are in, and reads no further than a script until it is); the page is loaded again without it, and its later loads refuse it at once, until the person asks for the page again.
#pragma once

#include "document/outsidewaits.h"

#include <QObject>
#include <QPointer>
#include <QStringList>

class QTimer;
class QWebEnginePage;

class OutsideWatch : public QObject
{
    Q_OBJECT
public:
    explicit OutsideWatch(QObject *parent = nullptr);

    // Watches page from now on, in place of the one watched before; what
    // was given up stays given up. The page may go at any time.
    void watch(QWebEnginePage *page);
    // The person asked for the page again: what was given up is asked anew.
    void forget();
    // The addresses given up for the page, sorted.
    QStringList givenUp() const { return m_waits.givenUp(); }

    // How long an answer to the question what came may take before it is
    // asked again (the page may be gone, or busy).
    static constexpr int AnswerMs = 1000;

    // What the person is told of the addresses given up.
    static QString text(const QStringList &addresses);

signals:
    // Addresses were given up: the page is to load again without them.
    void gaveUp(const QStringList &addresses);

private:
    friend class OutsideGuard;
    void pageAsked();
    bool asked(const QString &url);
    void schedule();
    void ask();

    OutsideWaits m_waits;
    QPointer<QWebEnginePage> m_page;
    QTimer *m_timer;
    quint64 m_question = 0;     // the question asked last
    double m_questionAt = 0;    // when it was asked, while it waits for its answer
};
