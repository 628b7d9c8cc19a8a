// The update check's verdict on a version file, the update location and the steps of the busy picture.
#include "web/updatecheck.h"

#include <QTest>

// Tests the update check without a network: the verdict on the text of a version file, the address
// it would be fetched from, and the widths the busy picture passes through. judge() and location()
// run once per table row, and coinTurns() steps one coin through its whole cycle. The environment
// variable that sets the address is the one thing here shared with the rest of the process, and
// location() clears it after a passing row.
class TestUpdateCheck : public QObject
{
    Q_OBJECT
private slots:
    void runningVersion();
    void judge_data();
    void judge();
    void location_data();
    void location();
    void coinTurns();
};

void TestUpdateCheck::runningVersion()
{
    QCOMPARE(UpdateCheck::RunningVersion(), QStringLiteral("2.1.1168"));
}

void TestUpdateCheck::judge_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<bool>("newer");
    QTest::addColumn<QString>("newest");

    QTest::newRow("same version") << QStringLiteral("2.1.1168\n") << false << QStringLiteral("Newest version is 2.1.1168");
    QTest::newRow("newer") << QStringLiteral("2.2.0\n") << true << QStringLiteral("Newest version is 2.2.0");
    // The versions are compared for being equal, not for order, so an older one is offered as
    // well.
    QTest::newRow("older counts as newer") << QStringLiteral("2.0.5\n") << true << QStringLiteral("Newest version is 2.0.5");
    QTest::newRow("CR LF") << QStringLiteral("2.1.1168\r\n") << true << QStringLiteral("Newest version is 2.1.1168\r");
    // The last character is dropped as if it were the line feed. Without one, the 8 is lost and
    // the versions differ.
    QTest::newRow("no line feed") << QStringLiteral("2.1.1168") << true << QStringLiteral("Newest version is 2.1.116");
    // Only the first line is shown, and only its beginning.
    QTest::newRow("second line") << QStringLiteral("2.1.1168\n\n") << true << QStringLiteral("Newest version is 2.1.1168");
    QTest::newRow("a page") << QStringLiteral("<html>\n<body>Not Found</body>\n</html>\n") << true
                            << QStringLiteral("Newest version is <html>");
    // About six million characters on one line. The shown part stops at 64 and gets an ellipsis;
    // eleven repeats make 66 characters, just enough to cut 64 from.
    QTest::newRow("one endless line") << QStringLiteral("9.9.9 ").repeated(1 << 20) + QLatin1Char('\n') << true
                                      << QStringLiteral("Newest version is ") + QStringLiteral("9.9.9 ").repeated(11).left(64)
            + QChar(0x2026);
    // The other side of that limit: exactly 64 characters are shown whole, without the ellipsis.
    QTest::newRow("just short enough") << QString(64, QLatin1Char('9')) + QLatin1Char('\n') << true
                                       << QStringLiteral("Newest version is ") + QString(64, QLatin1Char('9'));
    QTest::newRow("empty") << QString() << true << QStringLiteral("Newest version is ");
}

void TestUpdateCheck::judge()
{
    QFETCH(QString, file);
    QFETCH(bool, newer);
    QFETCH(QString, newest);
    const UpdateCheck::Verdict v = UpdateCheck::Judge(file);
    QCOMPARE(v.newer, newer);
    const QString last = newer ? QStringLiteral("Newer version available! Press 'Download' to download the new version!")
                               : QStringLiteral("Sorry... You have the newest version...");
    QCOMPARE(v.lines, (QStringList{"Validating Version...", QString(), newest, last}));
}

void TestUpdateCheck::location_data()
{
    QTest::addColumn<QByteArray>("env");
    QTest::addColumn<QString>("location");
    QTest::newRow("default") << QByteArray() << QStringLiteral("http://tarnel.invalid/update/");
    QTest::newRow("set") << QByteArray("http://127.0.0.1:8080/rel/") << QStringLiteral("http://127.0.0.1:8080/rel/");
    QTest::newRow("without slash") << QByteArray("http://h/rel") << QStringLiteral("http://h/rel/");
}

void TestUpdateCheck::location()
{
    QFETCH(QByteArray, env);
    QFETCH(QString, location);
    // An empty value in the table stands for a variable that is not set at all, so the default
    // address is expected.
    if (env.isEmpty())
        qunsetenv("TARNEL_UPDATE_LOCATION");
    else
        qputenv("TARNEL_UPDATE_LOCATION", env);
    QCOMPARE(UpdateCheck::Location(), location);
    qunsetenv("TARNEL_UPDATE_LOCATION");
}

void TestUpdateCheck::coinTurns()
{
    UpdateCheck::Coin coin;
    QList<int> widths;
    // 74 steps make one full turn: 24 widths down from 460 to 0, 25 up from 20 to 500 and 25 down
    // from 480 to 0.
    for (int i = 0; i < 74; ++i) {
        coin.step();
        widths << coin.width;
        // The centre stays where it was.
        QCOMPARE(coin.left * 2 + coin.width, 120 * 2 + 480);
    }
    QList<int> expected;
    for (int w = 460; w >= 0; w -= 20)
        expected << w; // narrows to nothing
    for (int w = 20; w <= 500; w += 20)
        expected << w; // widens one step past the rest width
    for (int w = 480; w >= 0; w -= 20)
        expected << w;
    QCOMPARE(widths, expected);

    // Puts the position and width back but leaves the direction alone, so the next step goes to
    // 500 and the one after turns back to 480.
    coin.rest();
    QCOMPARE(coin.left, 120);
    QCOMPARE(coin.width, 480);
    // The direction is kept: it stopped at nothing, about to widen.
    QVERIFY(coin.widening);
    coin.step();
    QCOMPARE(coin.width, 500);
    QCOMPARE(coin.left, 110);
    coin.step();
    QCOMPARE(coin.width, 480);
}

QTEST_MAIN(TestUpdateCheck)
#include "tst_updatecheck.moc"
