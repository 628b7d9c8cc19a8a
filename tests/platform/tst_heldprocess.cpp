// Tests of processes held by a descriptor of their own: the tree under a process is found and held, a number of another's process is never held as one's own, and a process that ended and whose number went to another is never signalled through that number.
#include "platform/heldprocess.h"
#include "platform/ownprocesses.h"

#include <QCoreApplication>
#include <QTest>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <linux/sched.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// A child that waits until it is ended; when more, it first starts a child of
// its own that waits the same way. Only what is safe after a fork runs in it.
pid_t startWaiting(bool withChild = false)
{
    const pid_t pid = ::fork();
    if (pid == 0) {
        if (withChild && ::fork() == 0)
            for (;;)
                ::pause();
        for (;;)
            ::pause();
    }
    return pid;
}

// A child that waits, given the number number: -1 with errno when the system
// refuses to give it (it takes the right to restore processes).
pid_t startWaitingAs(pid_t number)
{
    clone_args args{};
    args.exit_signal = SIGCHLD;
    args.set_tid = reinterpret_cast<__u64>(&number);
    args.set_tid_size = 1;
    const long pid = ::syscall(SYS_clone3, &args, sizeof args);
    if (pid == 0)
        for (;;)
            ::pause();
    return pid_t(pid);
}

void endAndCollect(pid_t pid)
{
    ::kill(pid, SIGKILL);
    ::waitpid(pid, nullptr, 0);
}

bool collectedByNow(pid_t pid)
{
    return ::waitpid(pid, nullptr, WNOHANG) == pid;
}

QList<qint64> pidsOf(const std::vector<HeldProcess> &held)
{
    QList<qint64> pids;
    for (const HeldProcess &p : held)
        pids << p.pid();
    return pids;
}

} // namespace

class TestHeldProcess : public QObject
{
    Q_OBJECT
private slots:
    void findsAndHoldsItsOwnTreeOnly();
    void aNumberGivenToAnotherIsNeverSignalled();
};

void TestHeldProcess::findsAndHoldsItsOwnTreeOnly()
{
    const pid_t child = startWaiting(true);
    QVERIFY(child > 0);
    // The child's own child, once it is there.
    qint64 grandchild = 0;
    QTRY_VERIFY([&] {
        for (const HeldProcess &p : OwnProcesses::Descendants())
            if (p.parent() == child)
                grandchild = p.pid();
        return grandchild > 0;
    }());
    const std::vector<HeldProcess> tree = OwnProcesses::Descendants();
    const QList<qint64> pids = pidsOf(tree);
    // Parents before their children, each held and running.
    QVERIFY(pids.contains(child));
    QVERIFY(pids.indexOf(child) < pids.indexOf(grandchild));
    QVERIFY(std::all_of(tree.cbegin(), tree.cend(), [](const HeldProcess &p) { return p.held() && p.running(); }));
    // Under the child, only its child.
    QCOMPARE(pidsOf(OwnProcesses::Descendants(child)), QList<qint64>{grandchild});

    // A number under this program is held as its own; this process, its
    // parent and the system's first process are not under it.
    const HeldProcess own = HeldProcess::holdOwn(grandchild);
    QVERIFY(own.held());
    QCOMPARE(own.pid(), grandchild);
    QVERIFY(!HeldProcess::holdOwn(QCoreApplication::applicationPid()).held());
    QVERIFY(!HeldProcess::holdOwn(::getppid()).held());
    QVERIFY(!HeldProcess::holdOwn(1).held());
    QVERIFY(!HeldProcess::holdOwn(0).held());

    // Ended through the handle, the grandchild ends; its parent does not.
    QVERIFY(own.end());
    QTRY_VERIFY(!own.running());
    QVERIFY(!collectedByNow(child));
    endAndCollect(child);
}

void TestHeldProcess::aNumberGivenToAnotherIsNeverSignalled()
{
    // Found and held as the program finds its helpers.
    const pid_t first = startWaiting();
    QVERIFY(first > 0);
    std::vector<HeldProcess> found = OwnProcesses::Descendants();
    const auto it = std::find_if(found.begin(), found.end(), [first](const HeldProcess &p) { return p.pid() == first; });
    QVERIFY(it != found.end());
    const HeldProcess held = std::move(*it);
    QCOMPARE(held.program(), QCoreApplication::arguments().value(0).toLocal8Bit());

    // It ends and is collected; another process of this test takes its number.
    endAndCollect(first);
    const pid_t other = startWaitingAs(first);
    if (other < 0 && (errno == EPERM || errno == EINVAL || errno == ENOSYS))
        QSKIP("The row gives a new process the number of one that ended, which takes the right to restore processes: run the test as root.");
    QCOMPARE(other, first);

    // What was held is gone: nothing is read of it, and the signal never
    // reaches the process that has its number now.
    QVERIFY(!held.there());
    QVERIFY(!held.running());
    QVERIFY(held.program().isEmpty());
    QCOMPARE(held.parent(), qint64(0));
    QVERIFY(!held.end());
    QTest::qWait(100);
    QVERIFY2(!collectedByNow(other), "the process that took the number was ended");
    QCOMPARE(::kill(other, 0), 0);
    endAndCollect(other);
}

QTEST_GUILESS_MAIN(TestHeldProcess)
#include "tst_heldprocess.moc"
