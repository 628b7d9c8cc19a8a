#include "document/outsidewaits.h"

#include <QUrl>

#include <algorithm>

namespace {
// Loads of the page remembered: enough to place any document still answering.
constexpr qsizetype kPagesKept = 8;
// Addresses that came remembered: a page that names a new one at each load
// and gets it would fill any list.
constexpr qsizetype kCameKept = 512;

// The server of an address: its scheme, host and port.
QString serverOf(const QString &url)
{
    const QUrl u(url);
    const QString scheme = u.scheme().toLower();
    return scheme + QLatin1String("://") + u.host().toLower() + QLatin1Char(':')
        + QString::number(u.port(scheme == QLatin1String("https") ? 443 : 80));
}
} // namespace

void OutsideWaits::pageAsked(double at)
{
    m_pages.append(at);
    if (m_pages.size() > kPagesKept)
        m_pages.removeFirst();
}

bool OutsideWaits::asked(const QString &url, double at)
{
    if (m_givenUp.contains(url) || (m_serversGivenUp.contains(serverOf(url)) && !m_came.contains(url)))
        return true;
    auto it = m_waits.find(url);
    if (it == m_waits.end())
        m_waits.insert(url, {at, at});
    else
        it->last = std::max(it->last, at);
    return false;
}

QStringList OutsideWaits::givenUp() const
{
    QStringList list(m_givenUp.cbegin(), m_givenUp.cend());
    list.sort();
    return list;
}

QStringList OutsideWaits::waiting() const
{
    QStringList list = m_waits.keys();
    list.sort();
    return list;
}

double OutsideWaits::nextQuestion() const
{
    double next = 0;
    for (const Wait &w : m_waits) {
        const double due = std::max(w.first + GiveUpMs, w.last + OwnWaitMs);
        if (next == 0 || due < next)
            next = due;
    }
    return next;
}

QStringList OutsideWaits::answer(double origin, const QSet<QString> &came, bool complete, double now)
{
    // The load this document is: the latest one asked by the time it began.
    // A load asked well after it began is a later one, whose document has
    // not come yet: what this one says is of a page on its way out.
    double load = 0;
    for (double at : std::as_const(m_pages)) {
        if (at > origin + OlderDocumentMs)
            return {};
        load = std::max(load, at);
    }
    QStringList gaveUp;
    for (auto it = m_waits.begin(); it != m_waits.end();) {
        // What came for the page shown came for every ask before it too.
        if (complete || came.contains(it.key())) {
            this->came(it.key());
            it = m_waits.erase(it);
            continue;
        }
        // Asked by the page shown, which has waited on it long enough, and
        // the page's loads before it longer.
        const Wait &w = it.value();
        if (w.last >= load && now - w.first >= GiveUpMs && now - w.last >= OwnWaitMs) {
            m_givenUp.insert(it.key());
            m_serversGivenUp.insert(serverOf(it.key()));
            gaveUp << it.key();
            it = m_waits.erase(it);
            continue;
        }
        ++it;
    }
    return gaveUp;
}

void OutsideWaits::came(const QString &url)
{
    if (m_came.contains(url))
        return;
    m_came.insert(url);
    m_cameOrder.append(url);
    if (m_cameOrder.size() > kCameKept)
        m_came.remove(m_cameOrder.takeFirst());
}

void OutsideWaits::forget()
{
    m_givenUp.clear();
    m_serversGivenUp.clear();
    m_waits.clear();
}

void OutsideWaits::restart()
{
    m_waits.clear();
    m_pages.clear();
}
