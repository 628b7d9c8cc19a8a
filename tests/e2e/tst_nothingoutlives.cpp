// End to end with the program itself on a real X server: however it ends during a check of a large page (SIGTERM, SIGHUP, SIGINT, Ctrl+Q) or after its preview showed a page, nothing it started outlives it (its tidy, the web engine's helpers) and no name of its own short-lived files (tarnel-*) stays in its temporary or runtime folder; killed, it leaves no tidy either.
#include "app/frmmain.h"
#include "e2e/e2e_program.h"
#include "e2e/e2e_xdotool.h"
#include "platform/heldprocess.h"
#include "platform/ownprocesses.h"
#include "platform/settingsstore.h"
#include "support/needs.h"
#include "support/testenv.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QProcess>
#include <QScopeGuard>
#include <QPushButton>
#include <QStorageInfo>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <csignal>
#include <memory>

namespace {

constexpr int kWait = 60000;
// The window's place and size the test stores, in pixels.
constexpr int kLeft = 100;
constexpr int kTop = 60;
constexpr int kWidth = 900;
constexpr int kHeight = 700;

// Answers the notice the program shows once a page too large to colour is
// in (a window of its own beside main), as a person does: OK. False when it
// never came.
bool answerTheLargePageNotice(qint64 pid, const QString &main)
{
    QString notice;
    const bool shown = QTest::qWaitFor(
        [&] {
            QByteArray ids;
            RunXdotool({"search", "--onlyvisible", "--pid", QString::number(pid), "--name", "Tarnel"}, &ids);
            for (const QByteArray &id : ids.split('\n'))
                if (!id.isEmpty() && QString::fromLatin1(id) != main)
                    notice = QString::fromLatin1(id);
            return !notice.isEmpty();
        },
        kWait);
    return shown && RunXdotool({"windowfocus", "--sync", notice, "key", "Return"});
}

// Where a person clicks, in the main window, to bring up the Error Checker
// layer (the toolbox's layer button) and on its Check! button.
struct CheckPlaces
{
    QPoint layers;
    QPoint check;
};

// The places in the program's window laid out from the settings in config:
// the same window built here from the same settings, on the same screen,
// shows them where the program's does.
bool placesOfTheCheck(const QString &config, const QString &page, CheckPlaces &at)
{
    SettingsStore::setFolder(config + "/tarnel");
    bool found = false;
    {
        frmMain main;
        if (StartOnPage(main, page)) {
            main.menuItem("mnuToolBoxErrorChecker")->trigger();
            found = QTest::qWaitFor([&main] { return main.Command3->isVisible(); }, kWait);
            // Once the window is laid out (a moment after it shows).
            QTest::qWait(500);
            at.layers = main.Image1->mapTo(&main, main.Image1->rect().center());
            at.check = main.Command3->mapTo(&main, main.Command3->rect().center());
        }
        main.hide();
    }
    fMainForm = nullptr;
    SettingsStore::setFolder(QString());
    return found;
}

// Every name of the program's short-lived files in the folder in, whatever
// its kind (the previews' files, a check's, things let go of).
QStringList namesIn(const QString &in)
{
    return QDir(in).entryList({QStringLiteral("tarnel-*")}, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
}

// The process whose command line names a file in folder and starts with a
// program whose name ends in "tidy" (a check's tidy), held; empty when none.
HeldProcess tidyIn(const QString &folder)
{
    for (const QString &name : QDir("/proc").entryList(QDir::Dirs)) {
        bool number = false;
        const qint64 pid = name.toLongLong(&number);
        QFile cmdline("/proc/" + name + "/cmdline");
        if (!number || !cmdline.open(QIODevice::ReadOnly))
            continue;
        const QList<QByteArray> words = cmdline.readAll().split('\0');
        if (!words.join(' ').contains(QFile::encodeName(folder) + '/'))
            continue;
        HeldProcess held = HeldProcess::hold(pid);
        if (held.running() && std::any_of(words.cbegin(), words.cend(), [](const QByteArray &w) { return w.endsWith("tidy"); }))
            return held;
    }
    return HeldProcess();
}

// Those of tree still running, by number and program.
QStringList stillRunning(const std::vector<HeldProcess> &tree)
{
    QStringList running;
    for (const HeldProcess &p : tree)
        if (p.running())
            running << QString::number(p.pid()) + " (" + QString::fromLocal8Bit(p.program()) + ")";
    return running;
}

// A page of lines lines, as large as a long manual (about 47 bytes a line).
QByteArray largePage(int lines)
{
    QByteArray page = "<!DOCTYPE html>\n<html><head><title>large</title></head><body>\n";
    page.reserve(lines * 48 + 200);
    for (int i = 0; i < lines; ++i)
        page += "<p>line " + QByteArray::number(i) + " of a large page, <a name=\"n" + QByteArray::number(i) + "\">here</a></p>\n";
    return page + "</body></html>\n";
}

// Tidy as it goes over a page it takes minutes over: it has written part of
// its report and goes on, for ten minutes unless something ends it first.
// Only its command line, the one the program gives tidy, is looked at.
const QByteArray kTidyThatTakesMinutes = "#!/bin/sh\n"
                                         "while [ $# -gt 0 ] && [ \"$1\" != -f ]; do shift; done\n"
                                         "yes 'line 1 column 1 - Warning: <a> anchor \"n1\" already defined' "
                                         "| head -n 20000 > \"$2\"\n"
                                         "for i in $(seq 600); do sleep 1; done\n";

} // namespace

class TestNothingOutlives : public QObject
{
    Q_OBJECT
private slots:
    void nothingOutlivesTheProgram_data();
    void nothingOutlivesTheProgram();
};

void TestNothingOutlives::nothingOutlivesTheProgram_data()
{
    QTest::addColumn<bool>("check");  // a check on a large page, else the preview of a small one with a picture
    QTest::addColumn<QString>("end"); // a signal's name, or the keys of a quit
    QTest::addColumn<int>("code");    // what the program returns; -1: killed
    QTest::newRow("SIGTERM during a check") << true << "TERM" << 128 + SIGTERM;
    QTest::newRow("SIGHUP during a check") << true << "HUP" << 128 + SIGHUP;
    QTest::newRow("SIGINT during a check") << true << "INT" << 128 + SIGINT;
    QTest::newRow("Ctrl+Q during a check") << true << "ctrl+q" << 0;
    QTest::newRow("SIGKILL during a check") << true << "KILL" << -1;
    QTest::newRow("Ctrl+Q after a preview") << false << "ctrl+q" << 0;
    QTest::newRow("SIGTERM after a preview") << false << "TERM" << 128 + SIGTERM;
}

void TestNothingOutlives::nothingOutlivesTheProgram()
{
    QFETCH(bool, check);
    QFETCH(QString, end);
    QFETCH(int, code);
    const QString program = TestEnv::builtProgram();
    if (program.isEmpty())
        QSKIP("The program (target tarnel) is not built beside the tests: build it first.");
    // xdotool clicks and types as a person does.
    SKIP_WITHOUT_PACKAGE(Needs::program("xdotool"), "xdotool");
    TestEnv env(true);
    const QString config = env.scratch() + "/xdg";
    StoreQuietStart(config, check ? "HTML" : "Split", QRect(kLeft, kTop, kWidth, kHeight));
    // Folders of the program's own, so that nothing of other runs counts: a
    // runtime folder as a desktop gives one (the user's own, in memory) where
    // the machine has memory to put it in.
    const QString temp = env.scratch() + "/tmp";
    QVERIFY(QDir().mkpath(temp));
    QTemporaryDir memory(QStringLiteral("/dev/shm/tst-nothingoutlives-XXXXXX"));
    const bool inMemory = memory.isValid() && QStorageInfo(memory.path()).fileSystemType().startsWith("tmpfs");
    const QString runtime = inMemory ? memory.path() : env.scratch() + "/run";
    QVERIFY(QDir().mkpath(runtime));
    QVERIFY(QFile::setPermissions(runtime, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));

    QString page;
    CheckPlaces at;
    if (check) {
        // The program runs the tidy of its own Tidy folder first.
        const QString tidy = env.writeFile("home/Tidy/tidy", kTidyThatTakesMinutes);
        QVERIFY(QFile::setPermissions(tidy, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
        QVERIFY(placesOfTheCheck(config, env.writeFile("small.html", "<html><body><p>small</p></body></html>"), at));
        // 300,000 lines: a copy of about 14 MB for the check.
        page = env.writeFile("site/large.html", largePage(300000));
    } else {
        page = env.writeFile("site/page.html", "<html><body><p>pass</p><img src=\"logo.png\"></body></html>");
        QImage logo(20, 10, QImage::Format_RGB32);
        logo.fill(Qt::red);
        QVERIFY(logo.save(env.scratch() + "/site/logo.png"));
    }

    QProcessEnvironment environment = ProgramEnvironment(env, config);
    environment.insert("TMPDIR", temp);
    environment.insert("XDG_RUNTIME_DIR", runtime);
    QProcess run;
    QVERIFY(StartProgram(run, environment, {page}));
    const qint64 pid = run.processId();
    const QString window = MainWindowOf(pid, kWidth);
    QVERIFY(!window.isEmpty());

    HeldProcess tidy;
    // A tidy the program left running (a fault) does not outlive the test.
    const auto endLeftTidy = qScopeGuard([&tidy] {
        if (tidy.running())
            tidy.end();
    });
    if (check) {
        QVERIFY(answerTheLargePageNotice(pid, window));
        // The toolbox's layer button, Error Checker, then Check!, as a person
        // clicks them.
        QVERIFY(RunXdotool({"mousemove", "--sync", "--window", window, QString::number(at.layers.x()),
                            QString::number(at.layers.y()), "click", "1"}));
        QVERIFY(RunXdotool({"key", "--clearmodifiers", "e"}));
        QTest::qWait(500);
        QVERIFY(RunXdotool({"mousemove", "--sync", "--window", window, QString::number(at.check.x()),
                            QString::number(at.check.y()), "click", "1"}));
        QVERIFY2(QTest::qWaitFor([&] { return (tidy = tidyIn(temp)).held(); }, kWait), "no check started");
        // The copy of the page and part of the report are written.
        const auto reportBegun = [&temp] {
            const QStringList names = namesIn(temp);
            return std::any_of(names.cbegin(), names.cend(), [&temp](const QString &name) {
                return QFileInfo(temp + "/" + name + "/ERROR.TXT").size() > 0;
            });
        };
        QVERIFY(QTest::qWaitFor(reportBegun, kWait));
    } else {
        // The preview reads the picture through a folder of the run's own.
        QTRY_VERIFY_WITH_TIMEOUT(!namesIn(runtime).isEmpty() || !namesIn(temp).isEmpty(), kWait);
    }
    const std::vector<HeldProcess> tree = OwnProcesses::Descendants(pid);

    if (end == "ctrl+q")
        QVERIFY(RunXdotool({"windowfocus", "--sync", window, "key", "--clearmodifiers", "ctrl+q"}));
    else
        QCOMPARE(::kill(pid_t(pid), end == "TERM" ? SIGTERM : end == "HUP" ? SIGHUP : end == "INT" ? SIGINT : SIGKILL), 0);
    QVERIFY(run.waitForFinished(kWait));
    if (code < 0) {
        QCOMPARE(run.exitStatus(), QProcess::CrashExit);
        // The system ends its tidy with it, though nothing of the program ran.
        QTRY_VERIFY_WITH_TIMEOUT(!tidy.running(), kWait);
        return;
    }
    QCOMPARE(run.exitStatus(), QProcess::NormalExit);
    QCOMPARE(run.exitCode(), code);
    // Every process it started ends with it, and nothing of its short-lived
    // files waits for the next start: it was taken apart before it ended.
    QVERIFY(!check || tidy.held());
    QVERIFY2(QTest::qWaitFor([&tree] { return stillRunning(tree).isEmpty(); }, kWait),
             qPrintable(stillRunning(tree).join(", ")));
    QCOMPARE(namesIn(temp), QStringList());
    QCOMPARE(namesIn(runtime), QStringList());
}

int main(int argc, char *argv[])
{
    TestEnv::prepareApplication();
    // As the program itself: laid out the same, it puts its controls in the same places.
    QApplication app(argc, argv);
    TestEnv::applicationMade();
    TestNothingOutlives tc;
    QTEST_SET_MAIN_SOURCE_PATH
    return Needs::exitCode(QTest::qExec(&tc, argc, argv));
}

#include "tst_nothingoutlives.moc"
