// What a page waits for from servers: an address that has not come within the limit, over the loads that asked it again, is given up once and refused from then on until the person asks again, with the new addresses of its server, so a page that names a new one at each load is given up once, not at every load; one that came, or that the page shown has not waited on long enough itself, never is; an answer of a document on its way out changes nothing.
#include "document/outsidewaits.h"

#include <QTest>
#include <QUrl>

namespace {
const QString kSheet = QStringLiteral("http://127.0.0.1:8000/style.css");
const QString kScript = QStringLiteral("http://127.0.0.1:8000/app.js");
constexpr double kGiveUp = OutsideWaits::GiveUpMs;
} // namespace

class TestOutsideWaits : public QObject
{
    Q_OBJECT
private slots:
    void anAddressThatNeverComesIsGivenUpOnce();
    void whatCameIsNeverGivenUp();
    void theWaitCountsOverTheLoadsThatAskedAgain();
    void theShownPageWaitsOnItsOwnAskAWhile();
    void anAnswerFromAPageOnItsWayOutChangesNothing();
    void aCompletePageWaitsForNothing();
    void askedAgainOnceThePersonAsks();
    void aNewAddressEachLoadIsGivenUpOnce_data();
    void aNewAddressEachLoadIsGivenUpOnce();
};

void TestOutsideWaits::anAddressThatNeverComesIsGivenUpOnce()
{
    OutsideWaits w;
    w.pageAsked(1000);
    QVERIFY(!w.asked(kSheet, 1050));
    QVERIFY(!w.asked(kScript, 1060));
    QCOMPARE(w.waiting(), QStringList({kScript, kSheet}));
    QCOMPARE(w.nextQuestion(), 1050 + kGiveUp);
    // Too early: nothing given up yet.
    QVERIFY(w.answer(990, {}, false, 1050 + kGiveUp - 1).isEmpty());
    // The style sheet never came; the script did.
    QCOMPARE(w.answer(990, {kScript}, false, 1060 + kGiveUp), QStringList{kSheet});
    QVERIFY(w.isGivenUp(kSheet));
    QVERIFY(!w.isGivenUp(kScript));
    QCOMPARE(w.nextQuestion(), 0.0);
    // The page's next load is refused it at once, and is not told again.
    w.pageAsked(5000);
    QVERIFY(w.asked(kSheet, 5050));
    QVERIFY(w.waiting().isEmpty());
    QVERIFY(w.answer(4990, {}, false, 5050 + kGiveUp * 2).isEmpty());
    QCOMPARE(w.givenUp(), QStringList{kSheet});
}

void TestOutsideWaits::whatCameIsNeverGivenUp()
{
    OutsideWaits w;
    w.pageAsked(1000);
    w.asked(kSheet, 1050);
    QVERIFY(w.answer(990, {kSheet}, false, 1050 + kGiveUp).isEmpty());
    QVERIFY(w.waiting().isEmpty());
    // Asked again by a later load, it waits from that ask on.
    w.pageAsked(9000);
    w.asked(kSheet, 9050);
    QCOMPARE(w.nextQuestion(), 9050 + kGiveUp);
}

void TestOutsideWaits::theWaitCountsOverTheLoadsThatAskedAgain()
{
    // A person typing refreshes the page every second or so: each load asks
    // again, and none of them waits the limit out alone.
    OutsideWaits w;
    double t = 1000;
    QStringList gaveUp;
    for (int load = 0; load < 6 && gaveUp.isEmpty(); ++load) {
        w.pageAsked(t);
        w.asked(kSheet, t + 20);
        t += 1200;
        gaveUp = w.answer(t - 1200 - 5, {}, false, t);
    }
    QCOMPARE(gaveUp, QStringList{kSheet});
    QVERIFY(t <= 1000 + kGiveUp + 2 * 1200);
}

void TestOutsideWaits::theShownPageWaitsOnItsOwnAskAWhile()
{
    // An address that kept a load waiting, asked again by the page shown a
    // moment ago, gets its moment to come.
    OutsideWaits w;
    w.pageAsked(1000);
    w.asked(kSheet, 1050);
    w.pageAsked(3400);
    w.asked(kSheet, 3450);
    QVERIFY(w.answer(3390, {}, false, 3600).isEmpty());
    QCOMPARE(w.nextQuestion(), 3450 + OutsideWaits::OwnWaitMs);
    QCOMPARE(w.answer(3390, {}, false, 3450 + OutsideWaits::OwnWaitMs), QStringList{kSheet});
}

void TestOutsideWaits::anAnswerFromAPageOnItsWayOutChangesNothing()
{
    OutsideWaits w;
    w.pageAsked(1000);
    w.asked(kSheet, 1050);
    // A later load, asked while the document before still answers.
    w.pageAsked(3000);
    w.asked(kSheet, 3050);
    // The old one says the style sheet came to it: the new one still waits.
    QVERIFY(w.answer(990, {kSheet}, true, 3100).isEmpty());
    QCOMPARE(w.waiting(), QStringList{kSheet});
    // Nor does it give up what the old one waits for.
    QVERIFY(w.answer(990, {}, false, 9000).isEmpty());
    QCOMPARE(w.answer(2995, {}, false, 9000), QStringList{kSheet});
}

void TestOutsideWaits::aCompletePageWaitsForNothing()
{
    OutsideWaits w;
    w.pageAsked(1000);
    w.asked(kSheet, 1050);
    w.asked(kScript, 1060);
    QVERIFY(w.answer(990, {}, true, 1060 + kGiveUp).isEmpty());
    QVERIFY(w.waiting().isEmpty());
    QVERIFY(w.givenUp().isEmpty());
}

void TestOutsideWaits::askedAgainOnceThePersonAsks()
{
    OutsideWaits w;
    w.pageAsked(1000);
    w.asked(kSheet, 1050);
    QCOMPARE(w.answer(990, {}, false, 1050 + kGiveUp), QStringList{kSheet});
    w.forget();
    QVERIFY(!w.isGivenUp(kSheet));
    w.pageAsked(8000);
    QVERIFY(!w.asked(kSheet, 8050));
    QCOMPARE(w.waiting(), QStringList{kSheet});
    // Another page watched: what this one waited for means nothing there,
    // but what was given up stays so.
    QCOMPARE(w.answer(7990, {}, false, 8050 + kGiveUp), QStringList{kSheet});
    w.restart();
    QVERIFY(w.isGivenUp(kSheet));
    QCOMPARE(w.nextQuestion(), 0.0);
}

void TestOutsideWaits::aNewAddressEachLoadIsGivenUpOnce_data()
{
    // What the page asks at its n-th load ("%1"), of a server that never
    // answers in time.
    QTest::addColumn<QString>("address");
    QTest::newRow("time against caches") << QStringLiteral("http://127.0.0.1:8001/app.js?t=%1");
    QTest::newRow("callback's name") << QStringLiteral("http://127.0.0.1:8001/api?callback=cb%1");
    QTest::newRow("style sheet of a build") << QStringLiteral("https://127.0.0.1/b%1/site.css");
    QTest::newRow("no port") << QStringLiteral("http://localhost/app.js?t=%1");
}

void TestOutsideWaits::aNewAddressEachLoadIsGivenUpOnce()
{
    // The page loads again without what it gave up, asks a new address of
    // the same server, and is given up again, a load every few seconds for
    // as long as it is shown: unless the server is given up with it.
    QFETCH(QString, address);
    const QString server = QUrl(address).adjusted(QUrl::RemovePath | QUrl::RemoveQuery).toString();
    const QString lib = server + QStringLiteral("/lib.js");
    OutsideWaits w;
    double t = 1000;
    int toldOf = 0, refused = 0;
    for (int load = 1; load <= 20; ++load) {
        w.pageAsked(t);
        // A script of the server that came at the first load is asked as before.
        QVERIFY(!w.asked(lib, t + 10));
        if (w.asked(address.arg(load), t + 20))
            ++refused;
        // What came came, what did not is given up once it was waited for.
        toldOf += int(w.answer(t - 5, {lib}, false, t + 20 + kGiveUp).size());
        t += 20 + kGiveUp + 100;
    }
    QCOMPARE(toldOf, 1);
    QCOMPARE(refused, 19);
    QCOMPARE(w.givenUp(), QStringList{address.arg(1)});
    // Another server, or another port of the host, is waited for.
    QVERIFY(!w.asked(kSheet, t));
    QVERIFY(!w.asked(QStringLiteral("http://127.0.0.1:8002/app.js?t=1"), t));
    // The person asks for the page again: its new address is waited for once more.
    w.forget();
    QVERIFY(!w.asked(address.arg(21), t + 10));
    QVERIFY(w.waiting().contains(address.arg(21)));
}

QTEST_APPLESS_MAIN(TestOutsideWaits)
#include "tst_outsidewaits.moc"
