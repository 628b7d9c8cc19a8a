// End to end with the program itself on a real X server: Ctrl+Q keeps the window's place for the next start, and a quit that moved nothing leaves the settings file as it was.
#include "e2e/e2e_program.h"
#include "platform/settingsstore.h"
#include "support/needs.h"
#include "support/replacedwatch.h"
#include "support/testenv.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QSettings>
#include <QStandardPaths>
#include <QTest>

namespace {

constexpr int kWait = 60000;
// The window's width the test stores before the first start, in pixels.
constexpr int kStoredWidth = 800;

bool runXdotool(const QStringList &arguments, QByteArray *out = nullptr)
{
    QProcess tool;
    tool.start(QStringLiteral("xdotool"), arguments);
    const bool ran = tool.waitForFinished(kWait) && tool.exitCode() == 0;
    if (out)
        *out = tool.readAllStandardOutput();
    return ran;
}

// The main window of the program pid once it shows: the splash before it
// bears the same name but is not as wide as the place the test stores.
QString mainWindowOf(qint64 pid)
{
    QElapsedTimer waited;
    waited.start();
    while (waited.elapsed() < kWait) {
        QByteArray ids;
        runXdotool({"search", "--onlyvisible", "--pid", QString::number(pid), "--name", "Tarnel"}, &ids);
        for (const QByteArray &id : ids.split('\n')) {
            QByteArray geometry;
            if (!id.isEmpty() && runXdotool({"getwindowgeometry", QString::fromLatin1(id)}, &geometry)
                && geometry.contains(QByteArray("Geometry: ") + QByteArray::number(kStoredWidth) + 'x'))
                return QString::fromLatin1(id);
        }
        QTest::qWait(200);
    }
    return QString();
}

} // namespace

class TestQuitPlace : public QObject
{
    Q_OBJECT
private slots:
    void aQuitWritesThePlaceOnlyWhenItChanged();
};

void TestQuitPlace::aQuitWritesThePlaceOnlyWhenItChanged()
{
    const QString program = TestEnv::builtProgram();
    if (program.isEmpty())
        QSKIP("The program is not built beside the tests.");
    // xdotool moves the window and types the quit.
    SKIP_WITHOUT_PACKAGE(Needs::program("xdotool"), "xdotool");
    TestEnv env;
    const QString config = env.scratch() + "/xdg";
    SettingsStore::setFolder(config + "/tarnel");
    QuietStartSettings();
    SaveSetting("Settings", "Mode", "Split");
    // A window in a place of its own, not maximized (twips: 15 a pixel).
    SaveSetting("Settings", "WindowState", "0");
    SaveSetting("Settings", "MainLeft", "1500");
    SaveSetting("Settings", "MainTop", "900");
    SaveSetting("Settings", "MainWidth", QString::number(kStoredWidth * 15));
    SaveSetting("Settings", "MainHeight", "9000");
    SettingsStore::sync();
    SettingsStore::setFolder(QString());
    const QString ini = config + "/tarnel/tarnel.ini";
    const QString page = env.writeFile("site/page.html", "<html><body><p>place</p></body></html>");

    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("TARNEL_HOME", env.scratch() + "/home");
    environment.insert("XDG_CONFIG_HOME", config);
    environment.insert("QT_QPA_PLATFORM", "xcb");
    // Starts the program, gives its window width (0: as it came up), then
    // quits with Ctrl+Q; whether that quit replaced the settings file.
    const auto quitWrites = [&](int width) {
        QProcess run;
        run.setProcessEnvironment(environment);
        run.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        run.start(program, {page});
        if (!run.waitForStarted())
            return -1;
        const QString window = mainWindowOf(run.processId());
        if (window.isEmpty() || !runXdotool({"windowfocus", "--sync", window}))
            return -2;
        // What the start itself writes is on disk by then.
        QTest::qWait(3000);
        if (width > 0) {
            if (!runXdotool({"windowsize", "--sync", window, QString::number(width), "600"}))
                return -3;
            QTest::qWait(1000);
        }
        const ReplacedWatch watch(ini);
        if (!watch.held())
            return -4;
        if (!runXdotool({"windowfocus", "--sync", window, "key", "--clearmodifiers", "ctrl+q"}))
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

TARNEL_TEST_MAIN(TestQuitPlace)
#include "tst_quitplace.moc"
