/*
 * Checks the tip dialog through two Options settings and the TIPS.TXT file in the program folder.
 * The Tip setting holds the number of the tip last shown, counted from 1; loading the dialog moves
 * on to the following one, and closing it leaves the new number stored. Most tests therefore seed
 * the settings, build the dialog, close it and read the settings back. TestEnv comes first in each
 * test, since the expected numbers count on nothing left over from an earlier one.
 */
#include "app/frmmain.h"
#include "app/frmtip.h"
#include "platform/programfolder.h"
#include "platform/settingsstore.h"
#include "platform/windows1252.h"
#include "support/testenv.h"

#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>

// Qt Test runs the private slots as tests and feeds sequence from sequence_data by its name; shown
// stands outside the slots and is only a helper.
class TestTip : public QObject
{
    Q_OBJECT
private slots:
    void firstStart();
    void sequence_data();
    void sequence();
    void nextTipWrapsToSecond();
    void writesTheTipsFile();
    void turnedOffClosesAtLoad();
    void untickingWritesAtOnce();
    void secondShowingDoesNotGrowTheList();
    void loadTipsAppends();
    void helpMenuTurnsTipsBackOn();
    void startupShowsNothingWhenTurnedOff();

private:
    static QString shown(frmTip &tip) { return tip.lblTipText->text(); }
};

void TestTip::firstStart()
{
    TestEnv env;
    {
        frmTip tip;
        QVERIFY(!tip.closedAtLoad());
        QCOMPARE(tip.windowTitle(), QStringLiteral("Tip of the Day"));
        // With no Tip stored the round starts as if 1 were, so the welcome text is passed over and
        // tip 2 appears, at position 1 of the zero-based list.
        QCOMPARE(tip.CurrentTip(), 2);
        QCOMPARE(shown(tip), frmTip::BuiltInTips().at(1));
        QVERIFY(tip.chkLoadTipsAtStartup->isChecked());
        QCOMPARE(GetSetting("Options", "Show Tips at Startup"), QStringLiteral("1"));
        QTest::mouseClick(tip.Command1, Qt::LeftButton);
    }
    QCOMPARE(GetSetting("Options", "Tip"), QStringLiteral("2"));
}

void TestTip::sequence_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<int>("expected");
    QTest::newRow("default") << "1" << 2;
    QTest::newRow("middle") << "10" << 11;
    QTest::newRow("before last") << "47" << 48;
    // 48 + 1 is past the end, and the round restarts at 2 because tip 1 is the welcome.
    QTest::newRow("last") << "48" << 2;
    QTest::newRow("zero shows the welcome") << "0" << 1;
    // Numbers that name no tip start the round again.
    QTest::newRow("negative") << "-5" << 2;
    QTest::newRow("beyond the list") << "500" << 2;
    // Text gives the same result as a stored 0: 0 + 1 is the welcome tip.
    QTest::newRow("not a number") << "abc" << 1;
}

void TestTip::sequence()
{
    QFETCH(QString, stored);
    QFETCH(int, expected);
    TestEnv env;
    SaveSetting("Options", "Tip", stored);
    {
        frmTip tip;
        QCOMPARE(tip.CurrentTip(), expected);
        QCOMPARE(shown(tip), frmTip::BuiltInTips().at(expected - 1));
        tip.reject();
    }
    QCOMPARE(GetSetting("Options", "Tip"), QString::number(expected));
}

void TestTip::nextTipWrapsToSecond()
{
    TestEnv env;
    // 47 + 1 opens on tip 48, the last, so the first click on Command2 has to wrap and the second
    // takes an ordinary step.
    SaveSetting("Options", "Tip", "47");
    frmTip tip;
    QCOMPARE(shown(tip), QStringLiteral("You have reached the last tip ..."));
    QTest::mouseClick(tip.Command2, Qt::LeftButton);
    QCOMPARE(tip.CurrentTip(), 2);
    QCOMPARE(shown(tip), frmTip::BuiltInTips().at(1));
    QTest::mouseClick(tip.Command2, Qt::LeftButton);
    QCOMPARE(tip.CurrentTip(), 3);
    tip.reject();
    QCOMPARE(GetSetting("Options", "Tip"), QStringLiteral("3"));
}

void TestTip::writesTheTipsFile()
{
    TestEnv env;
    // Whatever the user put there is replaced.
    {
        QFile old(ProgramFolder::path() + "/TIPS.TXT");
        QVERIFY(old.open(QIODevice::WriteOnly));
        old.write("my own tip\r\n");
    }
    frmTip tip;
    QFile f(ProgramFolder::path() + "/TIPS.TXT");
    QVERIFY(f.open(QIODevice::ReadOnly));
    const QByteArray bytes = f.readAll();
    QCOMPARE(bytes.count("\r\n"), 48);
    QVERIFY(bytes.endsWith("You have reached the last tip ...\r\n"));
    // The text ends in CRLF, so split yields a 49th, empty piece; mid keeps the 48 tips.
    QCOMPARE(Windows1252::decode(bytes).split("\r\n").mid(0, 48), frmTip::BuiltInTips());
    QCOMPARE(tip.tips(), frmTip::BuiltInTips());
    QVERIFY(frmTip::BuiltInTips().at(0).startsWith("Welcome to Tarnel 2"));
    tip.reject();
}

void TestTip::turnedOffClosesAtLoad()
{
    TestEnv env;
    SaveSetting("Options", "Show Tips at Startup", "0");
    SaveSetting("Options", "Tip", "7");
    frmTip tip;
    QVERIFY(tip.closedAtLoad());
    QVERIFY(!tip.isVisible());
    QVERIFY(tip.lblTipText->text().isEmpty());
    // A dialog that closes at load shows no tip and must not use up a number: 7 stays 7.
    QCOMPARE(GetSetting("Options", "Tip"), QStringLiteral("7"));
    QCOMPARE(GetSetting("Options", "Show Tips at Startup"), QStringLiteral("0"));
}

void TestTip::untickingWritesAtOnce()
{
    TestEnv env;
    frmTip tip;
    tip.show();
    QTest::mouseClick(tip.chkLoadTipsAtStartup, Qt::LeftButton);
    QVERIFY(!tip.chkLoadTipsAtStartup->isChecked());
    // Read while the dialog still exists, so the click itself must have stored the value, not the
    // closing.
    QCOMPARE(GetSetting("Options", "Show Tips at Startup"), QStringLiteral("0"));
    QTest::mouseClick(tip.chkLoadTipsAtStartup, Qt::LeftButton);
    QCOMPARE(GetSetting("Options", "Show Tips at Startup"), QStringLiteral("1"));
    tip.reject();
}

void TestTip::secondShowingDoesNotGrowTheList()
{
    TestEnv env;
    {
        frmTip first;
        first.reject();
    }
    frmTip second;
    QCOMPARE(second.tips().size(), 48);
    QCOMPARE(second.CurrentTip(), 3);
    second.reject();
}

void TestTip::loadTipsAppends()
{
    TestEnv env;
    QVERIFY(!frmTip::WriteTipsFile(ProgramFolder::path())); // a folder is no file
    frmTip tip;
    QVERIFY(tip.LoadTips(env.writeFile("older.txt", "one\r\ntwo\r\nthree\r\n")));
    // The CRLF after the third line adds no empty fourth tip, and the 48 already loaded stay.
    QCOMPARE(tip.tips().size(), 48 + 3);
    QVERIFY(!tip.LoadTips(QString()));
    QVERIFY(!tip.LoadTips(env.scratch() + "/none.txt"));
    tip.reject();
}

void TestTip::helpMenuTurnsTipsBackOn()
{
    TestEnv env;
    SaveSetting("Options", "Show Tips at Startup", "0");
    frmMain main;
    QPointer<frmTip> seen;
    bool ticked = false;
    // Triggering the menu item keeps control until the dialog closes, so the look at the open
    // dialog is queued beforehand; the zero timer fires inside that wait. The reject call ends the
    // wait and lets the trigger below return.
    QTimer::singleShot(0, this, [&] {
        seen = main.findChild<frmTip *>();
        if (seen) {
            ticked = seen->chkLoadTipsAtStartup->isChecked();
            seen->reject();
        }
    });
    main.menuItem("mnuHelpTip")->trigger();
    QVERIFY(seen.isNull() || !seen->isVisible());
    QVERIFY(ticked);
    QCOMPARE(GetSetting("Options", "Show Tips at Startup"), QStringLiteral("1"));
    QCOMPARE(GetSetting("Options", "Tip"), QStringLiteral("2"));
}

void TestTip::startupShowsNothingWhenTurnedOff()
{
    TestEnv env;
    SaveSetting("Options", "Show Tips at Startup", "0");
    frmMain main;
    // Returns at once: nothing modal is left waiting.
    main.ShowTipAtStart();
    QVERIFY(!main.findChild<frmTip *>() || !main.findChild<frmTip *>()->isVisible());
    QCOMPARE(GetSetting("Options", "Show Tips at Startup"), QStringLiteral("0"));
}

TARNEL_TEST_MAIN(TestTip)
#include "tst_tip.moc"
