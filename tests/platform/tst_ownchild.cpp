// A program run as the program's own work: the system ends it when the program ends, however it ends (killed included), bounds its processor time and what it writes, and a program started without those ties outlives its parent.
#include "platform/heldprocess.h"
#include "platform/ownchild.h"
#include "support/needs.h"
#include "support/testenv.h"

#include <QApplication>
#include <QCoreApplication>
#include <QFileInfo>
#include <QProcess>
#include <QTest>

#include <csignal>
#include <cstdio>
#include <unistd.h>

namespace {

constexpr int kWait = 60000;

// Run as a process of its own: starts "sleep" as its child, bound (OwnChild)
// or not, says the child's number and waits to be ended.
int StartAChildAndWait(bool bound)
{
    int argc = 1;
    char name[] = "tst_ownchild";
    char *argv[] = {name, nullptr};
    QCoreApplication app(argc, argv);
    QProcess sleeper;
    if (bound)
        OwnChild::Bind(&sleeper, {});
    sleeper.start(QStringLiteral("sleep"), {QStringLiteral("600")});
    if (!sleeper.waitForStarted())
        return 1;
    std::printf("%lld\n", sleeper.processId());
    std::fflush(stdout);
    for (;;)
        ::pause();
}

} // namespace

class TestOwnChild : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void aChildEndsWithItsParent_data();
    void aChildEndsWithItsParent();
    void theSystemBoundsAChild_data();
    void theSystemBoundsAChild();
};

void TestOwnChild::initTestCase()
{
    // As the program does: a file that may not grow is told, not fatal. The
    // child must not inherit that.
    std::signal(SIGXFSZ, SIG_IGN);
}

void TestOwnChild::aChildEndsWithItsParent_data()
{
    QTest::addColumn<bool>("bound");
    QTest::addColumn<int>("parentEndsBy");
    QTest::newRow("killed") << true << int(SIGKILL);
    QTest::newRow("ended by SIGTERM's default") << true << int(SIGTERM);
    // Such as a browser the person starts: it outlives the editor.
    QTest::newRow("not bound, outlives it") << false << int(SIGKILL);
}

void TestOwnChild::aChildEndsWithItsParent()
{
    QFETCH(bool, bound);
    QFETCH(int, parentEndsBy);
    QProcess parent;
    parent.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    parent.start(QCoreApplication::applicationFilePath(), {"--start-a-child", bound ? "bound" : "free"});
    QVERIFY(parent.waitForStarted(kWait));
    QVERIFY(QTest::qWaitFor([&parent] { return parent.canReadLine(); }, kWait));
    const qint64 pid = parent.readLine().trimmed().toLongLong();
    // Held by a descriptor: the number given to another process after it
    // ended never passes for it.
    const HeldProcess child = HeldProcess::hold(pid);
    QVERIFY(child.held());
    QCOMPARE(child.parent(), parent.processId());
    QVERIFY(child.running());

    ::kill(pid_t(parent.processId()), parentEndsBy);
    QVERIFY(parent.waitForFinished(kWait));
    if (bound) {
        QTRY_VERIFY_WITH_TIMEOUT(!child.running(), kWait);
        return;
    }
    // Its parent gone, the system gave it another; it runs on.
    QTRY_VERIFY_WITH_TIMEOUT(child.parent() != parent.processId(), kWait);
    QTest::qWait(500);
    QVERIFY(child.running());
    QVERIFY(child.end());
    QTRY_VERIFY_WITH_TIMEOUT(!child.running(), kWait);
}

void TestOwnChild::theSystemBoundsAChild_data()
{
    QTest::addColumn<QString>("program");
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<qint64>("fileBytes");
    QTest::addColumn<int>("cpuSeconds");
    QTest::addColumn<int>("endedBy"); // the signal the system ended it with
    // A program busy on the processor with no end: the system stops it
    // whatever the program's own timers do (held up, gone).
    QTest::newRow("processor time") << "sh" << QStringList{"-c", "while :; do :; done"} << qint64(0) << 1
                                    << int(SIGXCPU);
    QTest::newRow("a file grows past the bound") << "head" << QStringList{"-c", "3000000", "/dev/zero"}
                                                 << qint64(1024 * 1024) << 0 << int(SIGXFSZ);
}

void TestOwnChild::theSystemBoundsAChild()
{
    QFETCH(QString, program);
    QFETCH(QStringList, arguments);
    QFETCH(qint64, fileBytes);
    QFETCH(int, cpuSeconds);
    QFETCH(int, endedBy);
    TestEnv env;
    const QString written = env.scratch() + "/written";
    QProcess child;
    OwnChild::Bind(&child, {fileBytes, cpuSeconds});
    child.setStandardOutputFile(written);
    child.start(program, arguments);
    QVERIFY(child.waitForStarted(kWait));
    QVERIFY(child.waitForFinished(kWait));
    QCOMPARE(child.exitStatus(), QProcess::CrashExit);
    QCOMPARE(child.exitCode(), endedBy);
    if (fileBytes > 0)
        QCOMPARE(QFileInfo(written).size(), fileBytes);
}

int main(int argc, char *argv[])
{
    if (argc > 2 && QByteArray(argv[1]) == "--start-a-child")
        return StartAChildAndWait(QByteArray(argv[2]) == "bound");
    TestEnv::prepareApplication();
    QApplication app(argc, argv);
    TestEnv::applicationMade();
    TestOwnChild tc;
    QTEST_SET_MAIN_SOURCE_PATH
    return Needs::exitCode(QTest::qExec(&tc, argc, argv));
}

#include "tst_ownchild.moc"
