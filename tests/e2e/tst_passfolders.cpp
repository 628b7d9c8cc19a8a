// End to end with the program itself on a real X server: the folder of the files its previews read is named after the run, in the session's runtime folder when that is the user's own and in memory, else in the temporary folder; the folders that killed runs left in either are removed when it starts (a live run's kept), and its own goes when the person quits, with every other name of its short-lived files; a run killed leaves its folder to the next start.
#include "e2e/e2e_program.h"
#include "platform/owntree.h"
#include "platform/settingsstore.h"
#include "support/goneruns.h"
#include "support/needs.h"
#include "support/testenv.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QStorageInfo>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>

namespace {

constexpr int kWait = 60000;

// The folders of runs in the temporary folder in, by name.
QStringList runFolders(const QString &in)
{
    return QDir(in).entryList({QStringLiteral("tarnel-pass-*")}, QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot);
}

// Every name of short-lived files of the program's in the folder in,
// whatever its kind (things let go of too).
QStringList allNames(const QString &in)
{
    return QDir(in).entryList({QStringLiteral("tarnel-*")}, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
}

// The program's settings where it looks for them (a quiet start in the
// split view), a temporary folder of the test's own and a page with a
// picture beside it: what the program is started on.
bool PrepareRun(TestEnv &env, QString &config, QString &temp, QString &page)
{
    config = env.scratch() + "/xdg";
    SettingsStore::setFolder(config + "/tarnel");
    QuietStartSettings();
    SaveSetting("Settings", "Mode", "Split");
    SettingsStore::sync();
    temp = env.scratch() + "/tmp";
    page = env.writeFile("site/page.html", "<html><body><p>pass</p><img src=\"logo.png\"></body></html>");
    QImage logo(20, 10, QImage::Format_RGB32);
    logo.fill(Qt::red);
    return QDir().mkpath(temp) && logo.save(env.scratch() + "/site/logo.png");
}

// Quits the program run as a person does, Ctrl+Q into its window; whether
// it ended of itself.
bool QuitByKey(QProcess &run)
{
    QProcess typing;
    typing.start("xdotool", {"search", "--sync", "--onlyvisible", "--pid", QString::number(run.processId()),
                             "--name", "Tarnel", "windowfocus", "--sync", "key", "--clearmodifiers", "ctrl+q"});
    return typing.waitForFinished(kWait) && run.waitForFinished(kWait) && run.exitStatus() == QProcess::NormalExit;
}

// The folder of the run pid (empty while there is none).
QString folderOf(const QString &in, qint64 pid)
{
    const QStringList names = runFolders(in).filter(QRegularExpression(QStringLiteral("^tarnel-pass-%1-").arg(pid)));
    return names.size() == 1 ? in + "/" + names.first() : QString();
}

} // namespace

class TestPassFolders : public QObject
{
    Q_OBJECT
private slots:
    void aRunsFolderGoesWithItAndAKilledRunsAtTheNextStart();
    void aRuntimeFolderInMemoryHoldsItAndLeftoversGoFromBoth();
};

void TestPassFolders::aRunsFolderGoesWithItAndAKilledRunsAtTheNextStart()
{
    const QString program = TestEnv::builtProgram();
    if (program.isEmpty())
        QSKIP("The program (target tarnel) is not built beside the tests: build it first.");
    // xdotool types the quit.
    SKIP_WITHOUT_PACKAGE(Needs::program("xdotool"), "xdotool");
    TestEnv env;
    QString config, temp, page;
    QVERIFY(PrepareRun(env, config, temp, page));

    // A run that was killed left its folder; one still going (this test) has its own.
    qint64 gonePid = 0;
    quint64 goneStart = 0;
    QVERIFY(GoneRuns::GoneRun(gonePid, goneStart));
    const QString killed = temp + "/" + GoneRuns::RunFolderName(gonePid, goneStart, "Ab12Cd");
    QVERIFY(QDir().mkpath(killed + "/0123456789abcdef"));
    const QString live = temp + "/" + GoneRuns::RunFolderName(QCoreApplication::applicationPid(), OwnTree::StartOfThisRun(), "Ef34Gh");
    QVERIFY(QDir().mkpath(live));

    QProcessEnvironment environment = ProgramEnvironment(env, config);
    environment.insert("TMPDIR", temp);
    // No runtime folder: the temporary folder holds them.
    environment.remove("XDG_RUNTIME_DIR");
    const auto start = [&](QProcess &run) { return StartProgram(run, environment, {page}); };

    // Started, the program removes the killed run's folder, keeps the live
    // one's, and its preview reads the picture through a folder of its own.
    QProcess first;
    QVERIFY(start(first));
    QTRY_VERIFY_WITH_TIMEOUT(!folderOf(temp, first.processId()).isEmpty(), kWait);
    const QString firstFolder = folderOf(temp, first.processId());
    QCOMPARE(QFileInfo(firstFolder).fileName().section('-', 3, 3).toULongLong(), GoneRuns::StartOf(first.processId()));
    QVERIFY(!QFileInfo::exists(killed));
    QVERIFY(QFileInfo(live).isDir());

    // Killed, it leaves its folder ...
    ::kill(pid_t(first.processId()), SIGKILL);
    QVERIFY(first.waitForFinished(kWait));
    QVERIFY(QFileInfo(firstFolder).isDir());

    // ... which the next start removes; quit, that run's own goes with it.
    QProcess second;
    QVERIFY(start(second));
    QTRY_VERIFY_WITH_TIMEOUT(!folderOf(temp, second.processId()).isEmpty(), kWait);
    const QString secondFolder = folderOf(temp, second.processId());
    QVERIFY(!QFileInfo::exists(firstFolder));
    QVERIFY2(QuitByKey(second), "the program did not end at Ctrl+Q");
    QVERIFY(!QFileInfo::exists(secondFolder));
    // Nothing of the run's waits for the next start, its things let go of neither.
    QCOMPARE(allNames(temp), QStringList({QFileInfo(live).fileName()}));
}

void TestPassFolders::aRuntimeFolderInMemoryHoldsItAndLeftoversGoFromBoth()
{
    const QString program = TestEnv::builtProgram();
    if (program.isEmpty())
        QSKIP("The program is not built beside the tests.");
    SKIP_WITHOUT_PACKAGE(Needs::program("xdotool"), "xdotool");
    // A runtime folder as a desktop session gives one: the user's own, for
    // the user alone, in memory.
    QTemporaryDir runtime(QStringLiteral("/dev/shm/tst-passfolders-XXXXXX"));
    if (!runtime.isValid() || !QStorageInfo(runtime.path()).fileSystemType().startsWith("tmpfs"))
        QSKIP("The machine has no file system in memory at /dev/shm.");
    TestEnv env;
    QString config, temp, page;
    QVERIFY(PrepareRun(env, config, temp, page));

    // Killed runs left folders in both places.
    qint64 gonePid = 0;
    quint64 goneStart = 0;
    QVERIFY(GoneRuns::GoneRun(gonePid, goneStart));
    const QString inRuntime = runtime.path() + "/" + GoneRuns::RunFolderName(gonePid, goneStart, "Ab12Cd");
    const QString inTemp = temp + "/" + GoneRuns::RunFolderName(gonePid, goneStart, "Ef34Gh");
    for (const QString &killed : {inRuntime, inTemp})
        QVERIFY(QDir().mkpath(killed + "/0123456789abcdef/home"));

    QProcessEnvironment environment = ProgramEnvironment(env, config);
    environment.insert("TMPDIR", temp);
    environment.insert("XDG_RUNTIME_DIR", runtime.path());
    QProcess run;
    QVERIFY(StartProgram(run, environment, {page}));
    // Its preview reads the picture through a folder in the runtime folder.
    QTRY_VERIFY_WITH_TIMEOUT(!folderOf(runtime.path(), run.processId()).isEmpty(), kWait);
    const QString own = folderOf(runtime.path(), run.processId());
    QVERIFY(folderOf(temp, run.processId()).isEmpty());
    QVERIFY(!QFileInfo::exists(inRuntime));
    QVERIFY(!QFileInfo::exists(inTemp));

    QVERIFY2(QuitByKey(run), "the program did not end at Ctrl+Q");
    QVERIFY(!QFileInfo::exists(own));
    QCOMPARE(allNames(runtime.path()), QStringList());
    QCOMPARE(allNames(temp), QStringList());
}

TARNEL_TEST_MAIN(TestPassFolders)
#include "tst_passfolders.moc"
