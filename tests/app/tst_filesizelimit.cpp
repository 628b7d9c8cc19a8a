// The program started under a file size limit (ulimit -f): a file that may not grow any further fails its write, and the program goes on instead of being ended by the system's signal.
#include "support/testenv.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QTest>

#include <csignal>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

class TestFileSizeLimit : public QObject
{
    Q_OBJECT
private slots:
    void programOutlivesTheLimit();
};

// A fresh start copies the shipped files into the program folder, several
// larger than the limit: those writes fail (the files are not there, and
// nothing half written is), the start goes on to make the program folder's
// own folders, and the program runs until it is told to end.
void TestFileSizeLimit::programOutlivesTheLimit()
{
    const QString program = TestEnv::builtProgram();
    if (program.isEmpty())
        QSKIP("The program (target tarnel) is not built beside the tests: build it first.");
    TestEnv env;
    const QString home = env.scratch() + "/home";
    const QString config = env.scratch() + "/config";
    const rlim_t limit = 4096;
    const pid_t child = fork();
    QVERIFY(child >= 0);
    if (child == 0) {
        // As a shell with `ulimit -f` starts it: the signal as the system
        // sets it, whatever this test does with it.
        std::signal(SIGXFSZ, SIG_DFL);
        rlimit r{limit, limit};
        setrlimit(RLIMIT_FSIZE, &r);
        setenv("TARNEL_HOME", QFile::encodeName(home).constData(), 1);
        setenv("XDG_CONFIG_HOME", QFile::encodeName(config).constData(), 1);
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
        execl(QFile::encodeName(program).constData(), "tarnel", static_cast<char *>(nullptr));
        _exit(127);
    }
    int status = 0;
    bool ended = false;
    // The folders the start makes after the shipped files are in (or not).
    const bool started = QTest::qWaitFor(
        [&] {
            ended = waitpid(child, &status, WNOHANG) == child;
            return ended || QFileInfo(home + "/Macro").isDir();
        },
        120000);
    if (!ended) {
        kill(child, SIGKILL);
        waitpid(child, &status, 0);
    }
    QVERIFY2(!ended, qPrintable(QStringLiteral("the program ended at start: %1 %2")
                                    .arg(WIFSIGNALED(status) ? "signal" : "exit")
                                    .arg(WIFSIGNALED(status) ? WTERMSIG(status) : WEXITSTATUS(status))));
    QVERIFY(started);
    QVERIFY(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);

    // What was written is whole; what could not be is not there at all.
    qint64 largest = 0;
    QStringList leftovers;
    QDirIterator it(home, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QFileInfo file(it.next());
        largest = qMax(largest, file.size());
        if (file.fileName().startsWith(".tarnel-"))
            leftovers << file.filePath();
    }
    QVERIFY(largest <= qint64(limit));
    QCOMPARE(leftovers, QStringList());
    QVERIFY(!QFileInfo::exists(home + "/Tarnel Help 2.qch"));
}

QTEST_GUILESS_MAIN(TestFileSizeLimit)
#include "tst_filesizelimit.moc"
