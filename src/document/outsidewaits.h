// What a page shown waits for from servers, kept as plain bookkeeping: the style sheets and scripts it asked of outside addresses, which of them came, and those that kept it waiting too long and are given up for the page, with their servers, to be refused at its later loads until the person asks for them again.
#pragma once

#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

class OutsideWaits
{
public:
    // How long an address may go without answering, over the loads of the
    // page that asked for it again meanwhile, before it is given up. A page
    // whose head names it shows nothing until then.
    static constexpr double GiveUpMs = 2500;
    // How long the page shown at least waits on its own request: an address
    // that answers in less is never given up for a refresh that asked it
    // again just before the page was asked.
    static constexpr double OwnWaitMs = 1000;
    // A document whose navigation began this long before a load of the page
    // was asked is one from before that load.
    static constexpr double OlderDocumentMs = 1000;

    // A load of the page itself was asked of the engine at `at` (times are in
    // milliseconds since the epoch, as a page's own clock counts them).
    void pageAsked(double at);
    // The page asked at `at` for a style sheet or script at url, an outside
    // address. Whether it is to be refused: the address was given up, or
    // its server (scheme, host and port) was and the address never came. A
    // page that names a new address at each load (a time or a number to
    // keep caches away, a callback's name) would otherwise wait the limit
    // out and load again at every load, for as long as it is shown.
    bool asked(const QString &url, double at);
    bool isGivenUp(const QString &url) const { return m_givenUp.contains(url); }
    QStringList givenUp() const;

    // The addresses to ask the page about: asked and not known to have come.
    QStringList waiting() const;
    // When the page is next to be asked what came; 0 while nothing waits.
    double nextQuestion() const;

    // What the document whose navigation began at origin says at now: which
    // of the addresses asked about came (or failed), and whether it has all
    // it asked for. Gives the addresses given up by this answer, each once.
    QStringList answer(double origin, const QSet<QString> &came, bool complete, double now);

    // The person asked for the page again: what was given up is asked anew.
    void forget();
    // Another page is watched: what this one asked means nothing to it.
    void restart();

private:
    struct Wait
    {
        double first; // the first ask of it that has not been seen to come
        double last;  // the latest ask of it
    };
    void came(const QString &url);

    QHash<QString, Wait> m_waits;
    QList<double> m_pages; // when loads of the page were asked, the latest last
    QSet<QString> m_givenUp;
    QSet<QString> m_serversGivenUp;
    // Addresses seen to come, the latest last: asked again of a server
    // given up since, they are waited for as before.
    QSet<QString> m_came;
    QStringList m_cameOrder;
};
