// The program's end asked for by a signal: SIGTERM, SIGHUP and SIGINT are heard on the window's thread at the next turn of any event loop (a dialog's too), never inside the handler; one the program was started ignoring stays ignored; another signal of the same end is heard too, the same signal twice ends the process at once.
#include "platform/endsignals.h"
#include "support/needs.h"
#include "support/testenv.h"

#include <QApplication>
#include <QCoreApplication>
#include <QEventLoop>
#include <QProcess>
#include <QTest>
#include <QTimer>

#include <csignal>
#include <cstdio>

namespace {

constexpr int kWait = 60000;

void say(const QByteArray &line)
{
    std::printf("%s\n", line.constData());
    std::fflush(stdout);
}

// Run as a process of its own (a signal's end is the process's end): raises
// the signals named ("TERM,HUP") in that order, having first ignored those
// named after "ignore=", and says what the program hears. "dialog" raises
// them from within a nested loop, as a modal dialog runs one; "twice" ends
// the list with the first signal again. It ends once it has heard as many
// signals as asked for after "hear=", or at once when that is 0.
int RaiseAndHear(const QStringList &arguments)
{
    int argc = 1;
    char name[] = "tst_endsignals";
    char *argv[] = {name, nullptr};
    QCoreApplication app(argc, argv);
    QList<int> raised;
    int hear = 0;
    bool dialog = false;
    for (const QString &a : arguments) {
        if (a.startsWith("ignore="))
            for (const QString &s : a.mid(7).split(',', Qt::SkipEmptyParts))
                std::signal(s == "TERM" ? SIGTERM : s == "HUP" ? SIGHUP : SIGINT, SIG_IGN);
        else if (a.startsWith("hear="))
            hear = a.mid(5).toInt();
        else if (a == "dialog")
            dialog = true;
        else
            for (const QString &s : a.split(',', Qt::SkipEmptyParts))
                raised << (s == "TERM" ? SIGTERM : s == "HUP" ? SIGHUP : SIGINT);
    }
    QEventLoop *inner = nullptr;
    int heard = 0;
    if (!EndSignals::Install([&](int sig) {
            say("heard " + QByteArray::number(sig) + (inner && inner->isRunning() ? " in the dialog" : ""));
            if (++heard == hear)
                QCoreApplication::exit(0);
        }))
        say("not installed");
    const auto raiseAll = [&] {
        for (const int sig : raised)
            ::raise(sig);
        // Heard later, never within the handler.
        say("raised");
    };
    if (dialog) {
        QEventLoop loop;
        inner = &loop;
        QTimer::singleShot(0, &loop, raiseAll);
        QObject::connect(&app, &QCoreApplication::aboutToQuit, &loop, &QEventLoop::quit);
        if (hear > 0)
            loop.exec();
        return 0;
    }
    raiseAll();
    return hear > 0 ? app.exec() : 0;
}

} // namespace

class TestEndSignals : public QObject
{
    Q_OBJECT
private slots:
    void aSignalIsHeardOnTheLoop_data();
    void aSignalIsHeardOnTheLoop();
};

void TestEndSignals::aSignalIsHeardOnTheLoop_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QByteArray>("said");
    QTest::addColumn<int>("code");
    QTest::newRow("SIGTERM") << QStringList{"TERM", "hear=1"} << QByteArray("raised\nheard 15\n") << 0;
    QTest::newRow("SIGHUP") << QStringList{"HUP", "hear=1"} << QByteArray("raised\nheard 1\n") << 0;
    QTest::newRow("SIGINT") << QStringList{"INT", "hear=1"} << QByteArray("raised\nheard 2\n") << 0;
    QTest::newRow("in a dialog's loop") << QStringList{"TERM", "dialog", "hear=1"}
                                        << QByteArray("raised\nheard 15 in the dialog\n") << 0;
    // A logout sends SIGTERM, then SIGHUP right after: one end, not asked twice.
    QTest::newRow("SIGTERM then SIGHUP") << QStringList{"TERM,HUP", "hear=2"}
                                         << QByteArray("raised\nheard 15\nheard 1\n") << 0;
    // Asked again before the end was done: the process goes at once, as the
    // system's default would have it, and nothing more runs.
    QTest::newRow("SIGTERM twice") << QStringList{"TERM,TERM", "hear=1"} << QByteArray() << 128 + SIGTERM;
    QTest::newRow("SIGINT twice") << QStringList{"INT,HUP,INT", "hear=2"} << QByteArray() << 128 + SIGINT;
    // Started with nohup: the terminal closing does not end it.
    QTest::newRow("SIGHUP ignored from the start") << QStringList{"ignore=HUP", "HUP,TERM", "hear=1"}
                                                   << QByteArray("raised\nheard 15\n") << 0;
}

void TestEndSignals::aSignalIsHeardOnTheLoop()
{
    QFETCH(QStringList, arguments);
    QFETCH(QByteArray, said);
    QFETCH(int, code);
    QProcess child;
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    child.start(QCoreApplication::applicationFilePath(), QStringList{"--raise"} + arguments);
    QVERIFY(child.waitForFinished(kWait));
    QCOMPARE(child.exitStatus(), QProcess::NormalExit);
    QCOMPARE(child.readAllStandardOutput(), said);
    QCOMPARE(child.exitCode(), code);
}

int main(int argc, char *argv[])
{
    if (argc > 1 && QByteArray(argv[1]) == "--raise") {
        QStringList arguments;
        for (int i = 2; i < argc; ++i)
            arguments << QString::fromLocal8Bit(argv[i]);
        return RaiseAndHear(arguments);
    }
    TestEnv::prepareApplication();
    QApplication app(argc, argv);
    TestEnv::applicationMade();
    TestEndSignals tc;
    QTEST_SET_MAIN_SOURCE_PATH
    return Needs::exitCode(QTest::qExec(&tc, argc, argv));
}

#include "tst_endsignals.moc"
