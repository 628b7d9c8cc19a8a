// End to end with the program itself on a real X server: Ctrl+Q keeps the window's place for the next start, a quit that moved nothing leaves the settings file as it was, a quit in the split view asks about the changed page, saves it and ends every process the program started, and a quit after a copy hands the copied lines to the desktop's clipboard keeper, from which they are pasted afterwards (with none, it does not wait for one; one that never answers is given up on).
#include "e2e/e2e_childprogram.h"
#include "e2e/e2e_program.h"
#include "e2e/e2e_xdotool.h"
#include "platform/ownprocesses.h"
#include "platform/settingsstore.h"
#include "support/needs.h"
#include "support/replacedwatch.h"
#include "support/testenv.h"

#include <QApplication>
#include <QClipboard>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QSettings>
#include <QTest>
#include <QThread>

#include <algorithm>

namespace {

constexpr int kWait = 60000;
// The window's width the test stores before the first start, in pixels.
constexpr int kStoredWidth = 800;

// Stores, in env's scratch folder, the settings of a quiet start in the
// split view with the window in a place of its own, not maximized (twips: 15
// a pixel); the folder the program reads them from (its XDG_CONFIG_HOME).
QString storeSplitStart(const TestEnv &env)
{
    const QString config = env.scratch() + "/xdg";
    StoreQuietStart(config, "Split", QRect(100, 60, kStoredWidth, 600));
    return config;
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

// The desktop's clipboard keeper (clipboard_keeper, built beside the tests),
// as the test sees it: what it was asked and handed, as it says. A silent one
// owns the keeper's place and never answers.
class Keeper
{
public:
    bool start(bool silent)
    {
        const QString program = QCoreApplication::applicationDirPath() + QStringLiteral("/clipboard_keeper");
        return m_child.startProgram(program, silent ? QStringList{QStringLiteral("--silent")} : QStringList{},
                                    [this] { return m_keeping; }, kWait);
    }

    // How many times it was asked to take the clipboard.
    int asked()
    {
        m_child.read();
        return m_asked;
    }

    // The text it was handed, once it says it has it.
    QString kept()
    {
        m_child.read();
        return m_kept;
    }

private:
    bool m_keeping = false;
    int m_asked = 0;
    QString m_kept;
    ChildProgram m_child{[this](const QByteArray &line) {
        if (line == "keeping")
            m_keeping = true;
        else if (line == "asked")
            ++m_asked;
        else if (line.startsWith("kept "))
            m_kept = QString::fromUtf8(QByteArray::fromHex(line.mid(5)));
    }};
};

// Starts the program on pages in env with config as its settings; its main
// window once it shows, empty when it never did.
QString startOn(QProcess &run, const TestEnv &env, const QString &config, const QStringList &pages)
{
    return StartProgram(run, ProgramEnvironment(env, config), pages) ? MainWindowOf(run.processId(), kStoredWidth)
                                                                      : QString();
}

// The processes of pid's tree once the preview shows its page (its renderer
// runs, started by a helper of the web engine the program started), each
// held, so a number given to another process after one of them ended is not
// taken for it; empty when the renderer never came.
std::vector<HeldProcess> treeWithItsRenderer(qint64 pid)
{
    const auto renderer = [pid] {
        const std::vector<HeldProcess> tree = OwnProcesses::Descendants(pid);
        return std::any_of(tree.cbegin(), tree.cend(), [pid](const HeldProcess &p) { return p.parent() != pid; });
    };
    if (!QTest::qWaitFor(renderer, kWait))
        return {};
    return OwnProcesses::Descendants(pid);
}

} // namespace

class TestQuitPlace : public QObject
{
    Q_OBJECT
private slots:
    void aQuitWritesThePlaceOnlyWhenItChanged();
    void aQuitInSplitAsksSavesAndEndsEveryProcess();
    void aQuitAfterACopyHandsTheClipboardToTheKeeper_data();
    void aQuitAfterACopyHandsTheClipboardToTheKeeper();
    void aCancelledQuitKeepsEveryDocument();
};

void TestQuitPlace::aQuitWritesThePlaceOnlyWhenItChanged()
{
    const QString program = TestEnv::builtProgram();
    if (program.isEmpty())
        QSKIP("The program (target tarnel) is not built beside the tests: build it first.");
    // xdotool moves the window and types the quit.
    SKIP_WITHOUT_PACKAGE(Needs::program("xdotool"), "xdotool");
    TestEnv env;
    const QString config = storeSplitStart(env);
    const QString ini = config + "/tarnel/tarnel.ini";
    const QString page = env.writeFile("site/page.html", "<html><body><p>place</p></body></html>");
    const QProcessEnvironment environment = ProgramEnvironment(env, config);
    // Starts the program, gives its window width (0: as it came up), then
    // quits with Ctrl+Q; whether that quit replaced the settings file.
    const auto quitWrites = [&](int width) {
        QProcess run;
        if (!StartProgram(run, environment, {page}))
            return -1;
        const QString window = MainWindowOf(run.processId(), kStoredWidth);
        if (window.isEmpty() || !RunXdotool({"windowfocus", "--sync", window}))
            return -2;
        // What the start itself writes is on disk by then.
        QTest::qWait(3000);
        if (width > 0) {
            if (!RunXdotool({"windowsize", "--sync", window, QString::number(width), "600"}))
                return -3;
            QTest::qWait(1000);
        }
        const ReplacedWatch watch(ini);
        if (!watch.held())
            return -4;
        if (!RunXdotool({"windowfocus", "--sync", window, "key", "--clearmodifiers", "ctrl+q"}))
            return -5;
        if (!run.waitForFinished(kWait) || run.exitStatus() != QProcess::NormalExit)
            return -6;
        return watch.replaced() ? 1 : 0;
    };
    const auto stored = [&ini](const char *key) {
        return QSettings(ini, QSettings::IniFormat).value(QStringLiteral("Settings/") + key).toString();
    };

    // The first quit writes what was not stored yet (the toolbox's); the
    // window came up where it was stored and stays there.
    QCOMPARE(quitWrites(0), 1);
    QCOMPARE(stored("MainWidth"), QString::number(kStoredWidth * 15));
    // As it came up, nothing is written.
    QCOMPARE(quitWrites(0), 0);
    // Made wider, the quit writes the new width.
    QCOMPARE(quitWrites(1000), 1);
    QCOMPARE(stored("MainWidth"), QString("15000"));
}

// Ctrl+Q in the split view with a page changed: the question comes, Yes
// saves the page, the settings are written, and every process the program
// started (the web engine's helpers and the preview's renderer) ends with
// it; none is left behind.
void TestQuitPlace::aQuitInSplitAsksSavesAndEndsEveryProcess()
{
    const QString program = TestEnv::builtProgram();
    if (program.isEmpty())
        QSKIP("The program (target tarnel) is not built beside the tests: build it first.");
    // xdotool types the letter and the quit.
    SKIP_WITHOUT_PACKAGE(Needs::program("xdotool"), "xdotool");
    TestEnv env;
    const QString config = storeSplitStart(env);
    const QString ini = config + "/tarnel/tarnel.ini";
    const QByteArray text = "<html><body><p>tree</p></body></html>";
    const QString page = env.writeFile("site/page.html", text);
    QProcess run;
    const QString window = startOn(run, env, config, {page});
    QVERIFY(!window.isEmpty());
    const qint64 pid = run.processId();
    const std::vector<HeldProcess> tree = treeWithItsRenderer(pid);
    QVERIFY(!tree.empty());

    // A letter, then the quit; the question about the page is answered Yes.
    QVERIFY(RunXdotool({"windowfocus", "--sync", window, "key", "--clearmodifiers", "x", "ctrl+q"}));
    // The question is the program's other visible window (the main window's
    // class is named as the question is titled).
    QString asked;
    const auto questionShows = [&] {
        QByteArray ids;
        RunXdotool({"search", "--onlyvisible", "--pid", QString::number(pid), "--name", "^Tarnel$"}, &ids);
        for (const QByteArray &id : ids.split('\n')) {
            if (!id.isEmpty() && QString::fromLatin1(id) != window)
                asked = QString::fromLatin1(id);
        }
        return !asked.isEmpty();
    };
    QTRY_VERIFY_WITH_TIMEOUT(questionShows(), kWait);
    QVERIFY(RunXdotool({"windowfocus", "--sync", asked, "key", "--clearmodifiers", "alt+y"}));
    QVERIFY2(run.waitForFinished(kWait), "the program did not end at Ctrl+Q");
    QElapsedTimer sinceEnd;
    sinceEnd.start();
    // Every process of the program's tree ends with it (one that has ended
    // waiting for its parent to collect it counts as ended).
    const auto left = [&tree] { return stillRunning(tree); };
    while (!left().isEmpty() && sinceEnd.elapsed() < kWait)
        QThread::msleep(5);
    const qint64 treeEndedMs = sinceEnd.elapsed();
    qInfo("the last process of the tree ended %lld ms after the program", treeEndedMs);
    QVERIFY2(left().isEmpty(), qPrintable(left().join(", ") + " outlived the program"));
    QCOMPARE(run.exitStatus(), QProcess::NormalExit);
    QCOMPARE(run.exitCode(), 0);

    QFile saved(page);
    QVERIFY(saved.open(QIODevice::ReadOnly));
    const QByteArray back = saved.readAll();
    QCOMPARE(back.size(), text.size() + 1);
    QCOMPARE(back.count('x'), text.count('x') + 1);
    QCOMPARE(QSettings(ini, QSettings::IniFormat).value("Settings/ToolBoxView").toString(), QString("True"));
}

void TestQuitPlace::aQuitAfterACopyHandsTheClipboardToTheKeeper_data()
{
    QTest::addColumn<QString>("keeper");
    QTest::newRow("a keeper runs") << "answers";
    QTest::newRow("no keeper") << "none";
    QTest::newRow("a keeper that never answers") << "silent";
}

// Three lines of the page copied, then Ctrl+Q: the program ends holding the
// clipboard. A keeper running is handed the three lines as the program ends,
// and whoever pastes afterwards gets them from it; with none there is nobody
// to hand them to, and nothing is waited for. A keeper that is asked and
// never answers is given up on: the program still ends, and the lines with
// it. Either way the program ends, having written its settings, and every
// process it started ends with it.
void TestQuitPlace::aQuitAfterACopyHandsTheClipboardToTheKeeper()
{
    QFETCH(QString, keeper);
    QCOMPARE(QGuiApplication::platformName(), QString("xcb"));
    const QString program = TestEnv::builtProgram();
    if (program.isEmpty())
        QSKIP("The program (target tarnel) is not built beside the tests: build it first.");
    // xdotool types the copy and the quit.
    SKIP_WITHOUT_PACKAGE(Needs::program("xdotool"), "xdotool");
    TestEnv env;
    const QString config = storeSplitStart(env);
    const QString ini = config + "/tarnel/tarnel.ini";
    const QString page = env.writeFile("site/page.html", "<html>\n<body>\n<p>kept</p>\n</body>\n</html>\n");
    const QString copied = QStringLiteral("<html>\n<body>\n<p>kept</p>\n");
    Keeper kept;
    if (keeper != "none")
        QVERIFY(kept.start(keeper == "silent"));
    QProcess run;
    const QString window = startOn(run, env, config, {page});
    QVERIFY(!window.isEmpty());
    const qint64 pid = run.processId();
    const std::vector<HeldProcess> tree = treeWithItsRenderer(pid);
    QVERIFY(!tree.empty());

    // The first three lines of the source, copied as a person copies them.
    QVERIFY(RunXdotool({"windowfocus", "--sync", window, "key", "--clearmodifiers", "ctrl+Home", "shift+Down",
                        "shift+Down", "shift+Down", "ctrl+c"}));
    QTRY_COMPARE_WITH_TIMEOUT(QApplication::clipboard()->text(), copied, kWait);

    QVERIFY(RunXdotool({"windowfocus", "--sync", window, "key", "--clearmodifiers", "ctrl+q"}));
    QElapsedTimer sinceKey;
    sinceKey.start();
    QVERIFY2(run.waitForFinished(kWait), "the program did not end at Ctrl+Q");
    const qint64 endedMs = sinceKey.elapsed();
    // How soon is the bench's to weigh (its quit cases), never a test's: here
    // only that it ends, and with what.
    qInfo("the program ended %lld ms after Ctrl+Q", endedMs);
    QCOMPARE(run.exitStatus(), QProcess::NormalExit);
    QCOMPARE(run.exitCode(), 0);
    if (keeper != "none")
        QTRY_COMPARE_WITH_TIMEOUT(kept.asked(), 1, kWait);
    if (keeper == "answers") {
        QTRY_COMPARE_WITH_TIMEOUT(kept.kept(), copied, kWait);
        // What a person pastes now comes from the keeper.
        QTRY_COMPARE_WITH_TIMEOUT(QApplication::clipboard()->text(), copied, kWait);
    } else {
        QTRY_VERIFY_WITH_TIMEOUT(QApplication::clipboard()->text().isEmpty(), kWait);
        QVERIFY(kept.kept().isEmpty());
    }

    QElapsedTimer sinceEnd;
    sinceEnd.start();
    while (!stillRunning(tree).isEmpty() && sinceEnd.elapsed() < kWait)
        QThread::msleep(5);
    QVERIFY2(stillRunning(tree).isEmpty(), qPrintable(stillRunning(tree).join(", ") + " outlived the program"));
    qInfo("the last process of the tree ended %lld ms after the program", sinceEnd.elapsed());
    // What the quit writes (the toolbox's place, not stored before) is on disk.
    QCOMPARE(QSettings(ini, QSettings::IniFormat).value("Settings/ToolBoxView").toString(), QString("True"));
}

// Three pages in the split view, two of them changed, Ctrl+Q: No to the
// first question, Cancel to the second. The program goes on with every page,
// the one answered No still changed (the next quit asks about it again); that
// quit, answered No twice, leaves both files as they were on disk.
void TestQuitPlace::aCancelledQuitKeepsEveryDocument()
{
    const QString program = TestEnv::builtProgram();
    if (program.isEmpty())
        QSKIP("The program (target tarnel) is not built beside the tests: build it first.");
    SKIP_WITHOUT_PACKAGE(Needs::program("xdotool"), "xdotool");
    TestEnv env;
    const QString config = storeSplitStart(env);
    QStringList pages;
    QList<QByteArray> texts;
    for (const char *name : {"a", "b", "c"}) {
        texts << QByteArray("<html><body><p>page ") + name + "</p></body></html>";
        pages << env.writeFile(QString("site/%1.html").arg(name), texts.last());
    }
    QProcess run;
    const QString window = startOn(run, env, config, pages);
    QVERIFY(!window.isEmpty());
    const qint64 pid = run.processId();
    QTest::qWait(2000);
    // The question about a page is the program's other visible window, a
    // new one for each question (the one answered may still be on its way
    // from the screen).
    QStringList answered{window};
    const auto answer = [&](const char *key) {
        QString asked;
        QElapsedTimer waited;
        waited.start();
        while (asked.isEmpty() && waited.elapsed() < kWait) {
            QByteArray ids;
            RunXdotool({"search", "--onlyvisible", "--pid", QString::number(pid), "--name", "^Tarnel$"}, &ids);
            for (const QByteArray &id : ids.split('\n'))
                if (!id.isEmpty() && !answered.contains(QString::fromLatin1(id)))
                    asked = QString::fromLatin1(id);
            QTest::qWait(100);
        }
        answered << asked;
        // Held a moment as a person reads it, then answered.
        QTest::qWait(500);
        return !asked.isEmpty() && RunXdotool({"windowfocus", "--sync", asked, "key", "--clearmodifiers", key});
    };
    // A page is made the active one through the Window menu's list (alt+w,
    // its number), and typed into.
    const auto typeInto = [&](int number, const char *letters) {
        return RunXdotool({"windowfocus", "--sync", window, "key", "--clearmodifiers", "alt+w", QString::number(number)})
               && (QTest::qWait(500), true)
               && RunXdotool({"windowfocus", "--sync", window, "type", "--delay", "150", letters});
    };
    QVERIFY(typeInto(3, "ccc"));
    QVERIFY(typeInto(2, "bbb"));
    QTest::qWait(1000);

    QVERIFY(RunXdotool({"windowfocus", "--sync", window, "key", "--clearmodifiers", "ctrl+q"}));
    QVERIFY(answer("alt+n"));
    QVERIFY(answer("Escape"));
    // Cancelled: the program goes on.
    QVERIFY2(!run.waitForFinished(3000), "the program ended although its quit was cancelled");

    // The next quit asks about both again: the page answered No kept its change.
    QVERIFY(RunXdotool({"windowfocus", "--sync", window, "key", "--clearmodifiers", "ctrl+q"}));
    QVERIFY(answer("alt+n"));
    QVERIFY(answer("alt+n"));
    QVERIFY2(run.waitForFinished(kWait), "the program did not end at the second Ctrl+Q");
    for (int i = 0; i < 3; ++i)
        QCOMPARE(TestEnv::readFile(pages[i]), texts[i]);
}

int main(int argc, char *argv[])
{
    TestEnv::prepareApplication();
    QApplication app(argc, argv);
    TestEnv::applicationMade();
    app.setAttribute(Qt::AA_Use96Dpi, true);
    TestQuitPlace tc;
    QTEST_SET_MAIN_SOURCE_PATH
    return Needs::exitCode(QTest::qExec(&tc, argc, argv));
}

#include "tst_quitplace.moc"
