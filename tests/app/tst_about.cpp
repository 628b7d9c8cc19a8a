/*
 * Checks the about window in two layers: first the plain step functions behind the bouncing
 * picture and the scrolling credits, with numbers worked out by hand, then the window itself.
 * Timer handlers are called directly, so the tests need not wait for a tick. Where a click or menu
 * item opens a modal dialog, a zero-delay single shot is queued beforehand to inspect and close
 * it, since the opening call does not return until the dialog is closed.
 */
#include "app/aboutmotion.h"
#include "app/frmabout.h"
#include "app/frmmain.h"
#include "app/frmsysinfo.h"
#include "platform/intervaltimer.h"
#include "support/testenv.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

// Qt Test runs the private slots in the order declared here, and runs bounce once for each row
// that bounce_data adds.
class TestAbout : public QObject
{
    Q_OBJECT
private slots:
    void bounce_data();
    void bounce();
    void bounceSpeedSettlesAtTen();
    void creditsCycle();
    void windowContent();
    void pictureStartsBouncingOnClick();
    void directionsCarryOver();
    void systemInformation();
    void openedFromHelpMenu();
};

void TestAbout::bounce_data()
{
    QTest::addColumn<double>("left");
    QTest::addColumn<double>("top");
    QTest::addColumn<bool>("right");
    QTest::addColumn<bool>("down");
    QTest::addColumn<int>("speed");
    QTest::addColumn<double>("newLeft");
    QTest::addColumn<double>("newTop");
    QTest::addColumn<bool>("newRight");
    QTest::addColumn<bool>("newDown");
    QTest::addColumn<int>("newSpeed");
    // Picture 720 x 720 twips in an area of 6600 x 4500.
    QTest::newRow("first step: up and left, 99 twips") << 240.0 << 240.0 << false << false << 100
                                                        << 141.0 << 141.0 << false << false << 99;
    // The speed drops before the move: 98 becomes 97 and 43 - 97 = -54. Passing 0 turns the
    // direction and resets the speed to 100, which the vertical move then uses: 500 - 100 = 400.
    QTest::newRow("left edge passes 0: bounce, full speed up") << 43.0 << 500.0 << false << false << 98
                                                               << -54.0 << 400.0 << true << false << 100;
    // The horizontal bounce has already reset the speed, so the top moves by 100 to -57 and not by
    // 97 to -54.
    QTest::newRow("both edges: vertical uses the reset speed") << 43.0 << 43.0 << false << false << 98
                                                               << -54.0 << -57.0 << true << true << 100;
    // 5800 + 89 = 5889, and with the width of 720 the right side is at 6609, past 6600. The
    // position is kept as it is, not pulled back to the edge.
    QTest::newRow("right edge") << 5800.0 << 1000.0 << true << true << 90
                                << 5889.0 << 1100.0 << false << true << 100;
    // No horizontal bounce here, so both moves use 89; the lower side comes to 3789 + 720 = 4509,
    // past 4500.
    QTest::newRow("bottom edge") << 1000.0 << 3700.0 << true << true << 90
                                 << 1089.0 << 3789.0 << true << false << 100;
    QTest::newRow("slow speed stays 10") << 1000.0 << 1000.0 << true << false << 10
                                         << 1010.0 << 990.0 << true << false << 10;
}

void TestAbout::bounce()
{
    QFETCH(double, left);
    QFETCH(double, top);
    QFETCH(bool, right);
    QFETCH(bool, down);
    QFETCH(int, speed);
    BounceState s;
    s.left = left;
    s.top = top;
    s.width = s.height = 720;
    s.right = right;
    s.down = down;
    // The speed is passed by reference and comes back changed, so it is compared along with the
    // state.
    BounceStep(s, speed, 100, 6600, 4500);
    QTEST(s.left, "newLeft");
    QTEST(s.top, "newTop");
    QTEST(s.right, "newRight");
    QTEST(s.down, "newDown");
    QTEST(speed, "newSpeed");
}

void TestAbout::bounceSpeedSettlesAtTen()
{
    BounceState s;
    s.left = 3000;
    s.top = 2000;
    s.width = s.height = 10;
    s.right = true;
    s.down = true;
    int speed = 100;
    // Far from every edge for these steps: the speed only falls.
    for (int i = 0; i < 5; ++i)
        BounceStep(s, speed, 100, 1e6, 1e6);
    QCOMPARE(speed, 95);
    // 85 more steps bring the speed from 95 to 10, and the other 115 show that it stays there. All
    // steps together cover 6055 twips, far less than the area of 1e6.
    for (int i = 0; i < 200; ++i)
        BounceStep(s, speed, 100, 1e6, 1e6);
    QCOMPARE(speed, 10);
}

void TestAbout::creditsCycle()
{
    const double height = 8235;
    int interval = 3000;
    double top = 0;

    // The first step ends the opening pause of 3000 ms and already moves the credits.
    CreditsStep(interval, top, height);
    QCOMPARE(interval, 50);
    QCOMPARE(top, -10.0);

    // Up 10 twips a tick until the credits have left at the top.
    int ticks = 1;
    // The bound on ticks ends the loop should the interval never become 49.
    while (!(interval == 49) && ticks < 10000) {
        CreditsStep(interval, top, height);
        ++ticks;
    }
    QCOMPARE(interval, 49);
    QCOMPARE(top, 990.0); // restarted at 1000, moved once
    // 834 ticks bring the credits to -8340, 105 twips beyond their height of 8235; tick 835
    // restarts them.
    QCOMPARE(ticks, 835);

    // Back up at 49 ms steps until the first position, then a pause.
    while (interval == 49)
        CreditsStep(interval, top, height);
    // From 990 to -10 takes 100 steps of 10 twips. The pause comes at -10, where the first step
    // had left the credits, so the cycle closes.
    QCOMPARE(interval, 5000);
    QCOMPARE(top, -10.0);
    CreditsStep(interval, top, height);
    QCOMPARE(interval, 50);
    QCOMPARE(top, -20.0);
}

void TestAbout::windowContent()
{
    TestEnv env;
    frmAbout about;
    QCOMPARE(about.windowTitle(), QStringLiteral("About Tarnel"));
    QCOMPARE(about.lblVersion->text(), QStringLiteral("Version %1.%2.%3").arg(TARNEL_VERSION_MAJOR)
                                           .arg(TARNEL_VERSION_MINOR).arg(TARNEL_VERSION_BUILD));
    QCOMPARE(about.cmdSysInfo->text(), QStringLiteral("&System Info..."));
    QCOMPARE(about.cmdOK->text(), QStringLiteral("OK"));
    QVERIFY(!about.HS->isVisible());
    QCOMPARE(about.HS->maximum(), 100);
    QCOMPARE(about.HS->value(), 100);
    // Timer1 rests at 0 until the picture is clicked, while the credits' Timer2 is set from the
    // start.
    QCOMPARE(about.Timer1->Interval(), 0);
    QCOMPARE(about.Timer2->Interval(), 3000);
    QCOMPARE(about.Picture2->parentWidget(), about.Picture1);
    QVERIFY(about.Picture2->findChild<QLabel *>("Label6"));

    about.Timer2_Timer();
    QCOMPARE(about.Timer2->Interval(), 50);
    QCOMPARE(about.creditsTop(), -10.0);
}

void TestAbout::pictureStartsBouncingOnClick()
{
    TestEnv env;
    frmAbout about;
    about.show();
    QVERIFY(!about.Timer1->isActive());
    const QPoint start = about.Image1->pos();
    QTest::mouseClick(about.Image1, Qt::LeftButton);
    QCOMPARE(about.Timer1->Interval(), 5);
    // One step by hand; HS holds the speed, so it falls from 100 to 99.
    about.Timer1_Timer();
    QVERIFY(about.Image1->x() < start.x());
    QVERIFY(about.Image1->y() < start.y());
    QCOMPARE(about.HS->value(), 99);
    about.reject();
}

void TestAbout::directionsCarryOver()
{
    TestEnv env;
    {
        // The block destroys the first window before the second is made, so the directions have to
        // outlast the window. From 240 at speed 100, as in the first bounce row, the steps give
        // 141, 43, then -54 and -57: the third step turns both directions.
        frmAbout first;
        // Run into the top-left corner: both directions turn.
        for (int i = 0; i < 4; ++i)
            first.Timer1_Timer();
    }
    frmAbout second;
    const QPoint start = second.Image1->pos();
    second.Timer1_Timer();
    QVERIFY(second.Image1->x() > start.x());
    QVERIFY(second.Image1->y() > start.y());
}

void TestAbout::systemInformation()
{
    // Static, so the expected lines are had without a window; their number is compared with the
    // dialog's rows below.
    const auto lines = frmSysInfo::SystemInfoLines();
    QStringList names;
    for (const auto &l : lines)
        names << l.first;
    QVERIFY(names.contains("Operating system"));
    QVERIFY(names.contains("Qt version in use"));
    for (const auto &l : lines)
        if (l.first == QLatin1String("Qt version in use"))
            QCOMPARE(l.second, QString::fromLatin1(qVersion()));

    TestEnv env;
    frmAbout about;
    QPointer<frmSysInfo> seen;
    int rows = 0;
    // Runs inside the dialog's own event loop, which the click below starts. If no dialog is
    // found, rows stays 0 and the comparison at the end fails.
    QTimer::singleShot(0, this, [&] {
        seen = about.findChild<frmSysInfo *>();
        if (seen) {
            rows = seen->lstInfo->topLevelItemCount();
            seen->accept();
        }
    });
    QTest::mouseClick(about.cmdSysInfo, Qt::LeftButton);
    QCOMPARE(rows, int(lines.size()));
}

void TestAbout::openedFromHelpMenu()
{
    TestEnv env;
    frmMain main;
    QAction *item = main.menuItem("mnuHelpAbout");
    QVERIFY(item->isEnabled());
    QPointer<frmAbout> seen;
    bool modal = false;
    // Queued before the trigger, which blocks while the dialog is open; isModal has to be read
    // before the click on OK closes it.
    QTimer::singleShot(0, this, [&] {
        seen = main.findChild<frmAbout *>();
        if (seen) {
            modal = seen->isModal();
            QTest::mouseClick(seen->cmdOK, Qt::LeftButton);
        }
    });
    item->trigger();
    // Also proves that the dialog was found: seen would be null as well if it had never opened,
    // and the check after this one would pass for nothing.
    QVERIFY(modal);
    // Closed means gone: the next showing starts afresh.
    QVERIFY(seen.isNull());
}

TARNEL_TEST_MAIN(TestAbout)
#include "tst_about.moc"
