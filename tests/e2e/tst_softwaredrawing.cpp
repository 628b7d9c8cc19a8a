// End to end with the program itself on a real X server: where the system has no graphics device, the program goes without OpenGL (no driver of it loaded) and its preview still shows the page on the screen; the programs it starts do not inherit that choice.
#include "document/webprofile.h"
#include "e2e/e2e_program.h"
#include "e2e/e2e_screen.h"
#include "e2e/e2e_xdotool.h"
#include "platform/heldprocess.h"
#include "platform/ownprocesses.h"
#include "platform/settingsstore.h"
#include "support/needs.h"
#include "support/testenv.h"

#include <QApplication>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QProcess>
#include <QScopeGuard>
#include <QScreen>
#include <QTest>

namespace {

constexpr int kWait = 60000;
constexpr int kWidth = 1000; // the main window's stored width, in pixels

// Pixels of image near pure red.
int RedPixels(const QImage &image)
{
    int red = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            red += c.red() > 230 && c.green() < 25 && c.blue() < 25;
        }
    return red;
}

QByteArray ProcFile(qint64 pid, const char *name)
{
    QFile f(QStringLiteral("/proc/%1/%2").arg(pid).arg(QLatin1String(name)));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

class TestSoftwareDrawing : public QObject
{
    Q_OBJECT
private slots:
    void withoutAGraphicsDeviceThePreviewDrawsWithoutOpenGl();
};

void TestSoftwareDrawing::withoutAGraphicsDeviceThePreviewDrawsWithoutOpenGl()
{
    const QString program = TestEnv::builtProgram();
    if (program.isEmpty())
        QSKIP("The program (target tarnel) is not built beside the tests: build it first.");
    SKIP_WITHOUT_PACKAGE(Needs::program("xdotool"), "xdotool");
    TestEnv env(true);
    const QString config = env.scratch() + "/xdg";
    StoreQuietStart(config, "Split", QRect(40, 40, kWidth, 760));
    // A red block of 300 by 200 pixels, and nothing else red on the screen.
    const QString page = env.writeFile(
        "site/red.html", "<html><body style=\"margin:0\"><div style=\"width:300px;height:200px;background:#f00\"></div>"
                         "</body></html>");

    QProcess run;
    QVERIFY(StartProgram(run, ProgramEnvironment(env, config), {page}));
    const auto endRun = qScopeGuard([&run] {
        run.kill();
        run.waitForFinished(kWait);
    });
    const qint64 pid = run.processId();
    QVERIFY(!MainWindowOf(pid, kWidth).isEmpty());

    // The preview shows the block, as the person sees the screen.
    VERIFY_SCREEN_WITHIN(RedPixels(QGuiApplication::primaryScreen()->grabWindow(0).toImage()) >= 300 * 200 * 9 / 10,
                         kWait);

    // The driver OpenGL would draw with is not in the program (a machine
    // with a graphics device loads it as before).
    if (!HasGraphicsDevice(QStringLiteral("/dev"))) {
        const QByteArray maps = ProcFile(pid, "maps");
        QVERIFY(!maps.isEmpty());
        for (const char *driver : {"/dri/", "libLLVM", "libgallium", "libGLX_mesa"})
            QVERIFY2(!maps.contains(driver), driver);
    }
    // The choice stays the program's own: what it started (the web engine's
    // helpers and renderers) does not inherit it.
    const std::vector<HeldProcess> started = OwnProcesses::Descendants(pid);
    QVERIFY(!started.empty());
    for (const HeldProcess &p : started) {
        const QByteArray environ = ProcFile(p.pid(), "environ");
        QVERIFY(!environ.isEmpty());
        QVERIFY2(!environ.split('\0').contains("QT_XCB_GL_INTEGRATION=none"), qPrintable(QString::number(p.pid())));
    }
}

TARNEL_TEST_MAIN(TestSoftwareDrawing)
#include "tst_softwaredrawing.moc"
