// One run of tidy within its bounds: ended when its time is up (by the program's timer or the system's bound on its processor time) or a file it writes grows past the bound, and told why.
#include "tools/tidy_fixture.h"
#include "tools/tidyrunner.h"

#include <QElapsedTimer>
#include <QSignalSpy>
#include <QTest>

#include <csignal>

class TestTidyRunner : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void boundsEndARun_data();
    void boundsEndARun();
};

void TestTidyRunner::initTestCase()
{
    // As the program does: a file that may not grow is told, not fatal. Tidy
    // must not inherit that.
    std::signal(SIGXFSZ, SIG_IGN);
}

void TestTidyRunner::boundsEndARun_data()
{
    QTest::addColumn<QByteArray>("ownTidy");  // the stand-in tidy; $1 is the file it writes
    QTest::addColumn<bool>("succeeds");
    QTest::addColumn<QString>("cutShort");    // what the reason holds; empty: none
    QTest::newRow("ends by itself") << QByteArray("echo done > \"$1\"; exit 1\n") << true << QString();
    QTest::newRow("crashes") << QByteArray("kill -SEGV $$\n") << false << QString();
    QTest::newRow("runs too long") << QByteArray("exec sleep 600\n") << false
                                   << QString("tidy took longer than 0.4 seconds");
    // The system's bound on its processor time, which holds when the
    // program's own timer cannot run, ends it with SIGXCPU.
    QTest::newRow("the system ends it for its time") << QByteArray("kill -XCPU $$\n") << false
                                                     << QString("tidy took longer than 0.4 seconds");
    QTest::newRow("writes too much") << QByteArray("exec dd if=/dev/zero of=\"$1\" bs=64k count=64 status=none\n")
                                     << false << QString("what tidy wrote grew past 1 MB");
}

// Nothing waits for tidy: its end comes as a signal while the event loop
// turns, whichever way it ends.
void TestTidyRunner::boundsEndARun()
{
    QFETCH(QByteArray, ownTidy);
    QFETCH(bool, succeeds);
    QFETCH(QString, cutShort);
    TidyFixture f;
    f.ownTidy(ownTidy);
    const QString written = f.env.scratch() + "/written.txt";
    TidyRunner tidy;
    QSignalSpy finished(&tidy, &TidyRunner::finished);
    QElapsedTimer took;
    took.start();
    QVERIFY(tidy.start({written}, {1024 * 1024, 400, {written}}));
    QVERIFY(finished.wait(300000));
    QVERIFY(!tidy.isRunning());
    // Far below the stand-in's own 600 s, however busy the machine.
    QVERIFY2(took.elapsed() < 300000, "a bound ends the run, not the run itself");
    QCOMPARE(tidy.succeeded(), succeeds);
    QCOMPARE(tidy.cutShort(), cutShort);
    // The file holds what was written up to the bound, never more.
    QVERIFY(QFileInfo(written).size() <= 1024 * 1024);
}

TARNEL_TEST_MAIN(TestTidyRunner)
#include "tst_tidyrunner.moc"
