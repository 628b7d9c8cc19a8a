// How web views are drawn: the OpenGL renderers that draw in software, told apart from those of a graphics card by their names, and the graphics devices without which OpenGL is left out.
#include "document/webprofile.h"
#include "support/testenv.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

class TestWebViewDrawing : public QObject
{
    Q_OBJECT
private slots:
    void softwareRenderers_data();
    void softwareRenderers();
    void graphicsDevices_data();
    void graphicsDevices();
};

void TestWebViewDrawing::softwareRenderers_data()
{
    QTest::addColumn<QByteArray>("renderer");
    QTest::addColumn<bool>("software");
    // As the drivers name themselves (GL_RENDERER).
    QTest::newRow("Mesa llvmpipe") << QByteArray("llvmpipe (LLVM 15.0.6, 256 bits)") << true;
    QTest::newRow("Mesa softpipe") << QByteArray("softpipe") << true;
    QTest::newRow("old Mesa swrast") << QByteArray("Software Rasterizer") << true;
    // The software renderer's name is wrapped in another, so it has to be found anywhere in the
    // text, not just at its start.
    QTest::newRow("zink over lavapipe") << QByteArray("zink (llvmpipe (LLVM 15.0.6, 256 bits))") << true;
    QTest::newRow("SwiftShader") << QByteArray("Google SwiftShader") << true;
    QTest::newRow("WSL without a card") << QByteArray("D3D12 (Microsoft Basic Render Driver)") << true;
    // A card whose driver is built with LLVM too is a card.
    QTest::newRow("AMD radeonsi") << QByteArray("AMD Radeon RX 580 Series (polaris10, LLVM 15.0.6, DRM 3.49, 6.1.0-13-amd64)")
                                  << false;
    QTest::newRow("Intel") << QByteArray("Mesa Intel(R) UHD Graphics 620 (KBL GT2)") << false;
    QTest::newRow("NVIDIA") << QByteArray("NVIDIA GeForce GTX 1080/PCIe/SSE2") << false;
    // Here too the name in brackets tells what draws, and it is a card's.
    QTest::newRow("virtual machine's card") << QByteArray("virgl (NVIDIA GeForce GTX 1080/PCIe/SSE2)") << false;
    // An empty name counts as not software, so false doesn't prove that there is a card.
    QTest::newRow("no OpenGL") << QByteArray() << false;
}

void TestWebViewDrawing::softwareRenderers()
{
    QFETCH(QByteArray, renderer);
    QFETCH(bool, software);
    QCOMPARE(IsSoftwareRenderer(renderer), software);
}

void TestWebViewDrawing::graphicsDevices_data()
{
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<bool>("device");
    QTest::newRow("nothing") << QStringList() << false;
    QTest::newRow("an empty dri") << QStringList{"dri/"} << false;
    // The folder by itself is no device; an entry such as card0 or renderD128 directly in dri has
    // to exist.
    QTest::newRow("only the names of the cards' places") << QStringList{"dri/by-path/"} << false;
    QTest::newRow("a card") << QStringList{"dri/card0"} << true;
    QTest::newRow("a render node alone") << QStringList{"dri/renderD128"} << true;
    QTest::newRow("NVIDIA's driver") << QStringList{"nvidiactl"} << true;
    // A framebuffer device such as fb0 is not enough for OpenGL.
    QTest::newRow("other devices") << QStringList{"null", "fb0", "input/"} << false;
}

void TestWebViewDrawing::graphicsDevices()
{
    QFETCH(QStringList, names);
    QFETCH(bool, device);
    // Stands in for /dev, so the result doesn't depend on the machine's own devices. Plain empty
    // files do, as the rows go by names alone.
    QTemporaryDir dev;
    for (const QString &name : names) {
        const QString path = dev.filePath(name);
        // A closing slash in a row's name asks for a folder; any other name becomes an empty file.
        if (name.endsWith(u'/')) {
            QVERIFY(QDir().mkpath(path));
            continue;
        }
        // Makes dri for a name like dri/card0. For nvidiactl the parent is the temporary folder
        // itself, and mkpath also succeeds on a folder that exists.
        QVERIFY(QDir().mkpath(QFileInfo(path).path()));
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
    }
    // Checked only after the loop, once all the row's entries are in place; for the row without
    // names the folder is empty.
    QCOMPARE(HasGraphicsDevice(dev.path()), device);
}

TARNEL_TEST_MAIN(TestWebViewDrawing)
#include "tst_webviewdrawing.moc"
