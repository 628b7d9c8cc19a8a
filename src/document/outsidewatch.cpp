#include "document/outsidewatch.h"

#include <QDateTime>
#include <QJsonArray>
#include <QJsonDocument>
#include <QTimer>
#include <QUrl>
#include <QWebEnginePage>
#include <QWebEngineScript>
#include <QWebEngineScriptCollection>
#include <QWebEngineUrlRequestInterceptor>

namespace {

double now()
{
    return double(QDateTime::currentMSecsSinceEpoch());
}

// Runs in the program's own world of the page before the page's own
// scripts: it keeps which addresses came to the page (or failed), from the
// engine's timings of what the page loaded and from the load and error of
// its elements, and tells which of the ones asked about came, and whether
// the page has everything it asked for.
const char kOutsideCame[] = R"JS(
(function () {
  var came = new Set();
  function clean(u) { try { return new URL(u, document.baseURI).href.split('#')[0]; } catch (e) { return u; } }
  function add(u) { if (typeof u === 'string' && u) came.add(clean(u)); }
  function note(e) { var t = e.target; if (t && t.nodeType === 1) { add(t.href); add(t.src); } }
  document.addEventListener('load', note, true);
  document.addEventListener('error', note, true);
  try {
    new PerformanceObserver(function (list) { list.getEntries().forEach(function (e) { add(e.name); }); })
      .observe({ type: 'resource', buffered: true });
  } catch (e) {}
  globalThis.tarnelOutsideCame = function (asked) {
    performance.getEntriesByType('resource').forEach(function (e) { add(e.name); });
    return [performance.timeOrigin, document.readyState === 'complete',
            asked.filter(function (u) { return came.has(clean(u)); })];
  };
})();
)JS";

// The least time between two questions to the page.
constexpr int kQuestionGapMs = 250;

bool isOutside(const QUrl &url)
{
    const QString scheme = url.scheme().toLower();
    return scheme == QLatin1String("http") || scheme == QLatin1String("https");
}

bool sameOrigin(const QUrl &a, const QUrl &b)
{
    return a.scheme().compare(b.scheme(), Qt::CaseInsensitive) == 0
        && a.host().compare(b.host(), Qt::CaseInsensitive) == 0 && a.port() == b.port();
}

} // namespace

// The page's own guard, after the profile's: notes each load of the page and
// each outside style sheet or script its top document asks for, and refuses
// what was given up.
class OutsideGuard : public QWebEngineUrlRequestInterceptor
{
public:
    OutsideGuard(OutsideWatch *watch, QObject *parent)
        : QWebEngineUrlRequestInterceptor(parent)
        , m_watch(watch)
    {
    }

    void interceptRequest(QWebEngineUrlRequestInfo &info) override
    {
        OutsideWatch *watch = m_watch;
        if (!watch)
            return;
        using Info = QWebEngineUrlRequestInfo;
        const Info::ResourceType type = info.resourceType();
        if (type == Info::ResourceTypeMainFrame) {
            watch->pageAsked();
            return;
        }
        const QUrl url = info.requestUrl();
        if (!isOutside(url))
            return;
        const QString address = url.adjusted(QUrl::RemoveFragment).toString(QUrl::FullyEncoded);
        // What was given up is refused whatever asks for it (a preload too).
        if (watch->m_waits.isGivenUp(address)) {
            info.block(true);
            return;
        }
        // Only what the page itself waits for: its style sheets and scripts,
        // asked by its top document (a frame's are the frame's business).
        if ((type != Info::ResourceTypeStylesheet && type != Info::ResourceTypeScript)
            || !sameOrigin(info.initiator(), info.firstPartyUrl()))
            return;
        if (watch->asked(address))
            info.block(true);
    }

private:
    QPointer<OutsideWatch> m_watch;
};

OutsideWatch::OutsideWatch(QObject *parent)
    : QObject(parent)
    , m_timer(new QTimer(this))
{
    m_timer->setSingleShot(true);
    connect(m_timer, &QTimer::timeout, this, &OutsideWatch::ask);
}

void OutsideWatch::watch(QWebEnginePage *page)
{
    m_waits.restart();
    m_timer->stop();
    m_questionAt = 0;
    m_page = page;
    if (!page)
        return;
    QWebEngineScript came;
    came.setName(QStringLiteral("outsidecame"));
    came.setSourceCode(QString::fromLatin1(kOutsideCame));
    came.setInjectionPoint(QWebEngineScript::DocumentCreation);
    came.setWorldId(QWebEngineScript::ApplicationWorld);
    came.setRunsOnSubFrames(false);
    page->scripts().insert(came);
    // Goes with the page.
    page->setUrlRequestInterceptor(new OutsideGuard(this, page));
}

void OutsideWatch::forget()
{
    m_waits.forget();
    m_timer->stop();
}

QString OutsideWatch::text(const QStringList &addresses)
{
    if (addresses.isEmpty())
        return QString();
    const QString named = addresses.size() == 1
        ? addresses.first()
        : QStringLiteral("%1 and %2 more").arg(addresses.first()).arg(addresses.size() - 1);
    return QStringLiteral("The preview stopped waiting for %1, which did not answer: the page shows without it, and "
                          "without the style sheets and scripts it asks anew of that server. "
                          "Refresh Browser (F5) asks for them again.")
        .arg(named);
}

void OutsideWatch::pageAsked()
{
    m_waits.pageAsked(now());
    // A question to the document on its way out may never be answered.
    m_questionAt = 0;
}

bool OutsideWatch::asked(const QString &url)
{
    if (m_waits.asked(url, now()))
        return true;
    if (!m_timer->isActive())
        schedule();
    return false;
}

void OutsideWatch::schedule()
{
    const double due = m_waits.nextQuestion();
    if (!m_page || due == 0) {
        m_timer->stop();
        return;
    }
    const double at = now();
    double when = std::max(due, at);
    // One question at a time, and not in a tight loop while the page on its
    // way out answers.
    if (m_questionAt > 0)
        when = std::max(when, m_questionAt + std::max(AnswerMs, kQuestionGapMs));
    m_timer->start(int(std::min(when - at, 60000.0)) + 1);
}

void OutsideWatch::ask()
{
    const QStringList waiting = m_waits.waiting();
    if (!m_page || waiting.isEmpty())
        return;
    if (m_questionAt > 0 && now() - m_questionAt < AnswerMs) {
        schedule();
        return;
    }
    const quint64 question = ++m_question;
    m_questionAt = now();
    const QString list = QString::fromUtf8(QJsonDocument(QJsonArray::fromStringList(waiting)).toJson(QJsonDocument::Compact));
    // Asked in the program's own world: the page's scripts can neither see
    // the question nor answer it.
    m_page->runJavaScript(
        QStringLiteral("typeof tarnelOutsideCame === 'function' ? tarnelOutsideCame(%1) : null").arg(list),
        QWebEngineScript::ApplicationWorld, [self = QPointer<OutsideWatch>(this), question](const QVariant &answer) {
            if (!self)
                return;
            if (question == self->m_question)
                self->m_questionAt = 0;
            const QVariantList a = answer.toList();
            if (a.size() == 3) {
                const QStringList came = a.at(2).toStringList();
                const QStringList gaveUp = self->m_waits.answer(a.at(0).toDouble(), QSet<QString>(came.cbegin(), came.cend()),
                                                                a.at(1).toBool(), now());
                if (!gaveUp.isEmpty())
                    emit self->gaveUp(gaveUp);
            }
            if (self)
                self->schedule();
        });
    // Asked again should no answer come.
    schedule();
}
