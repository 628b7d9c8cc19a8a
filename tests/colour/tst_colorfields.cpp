// The field and bar renderers on their pixel buffers, the gradient strips and
// the small routines beside them.
#include "colour/colorfields.h"

#include <QApplication>
#include <QTest>

using namespace ColorFields;

namespace {
constexpr int W = 258, H = 258, BH = 258;
constexpr qint32 kRed = 0x0000FF, kGreen = 0x00FF00, kBlue = 0xFF0000, kWhite = 0xFFFFFF;

qint32 rgb(int r, int g, int b) { return r | (g << 8) | (b << 16); }

bool allWebSafe(const QByteArray &buffer, int width, int height)
{
    const qint32 stride = RowStride(width * 3);
    for (int y = 0; y < height; ++y)
        for (int i = 0; i < width * 3; ++i)
            if (uchar(buffer[y * stride + i]) % 51 != 0)
                return false;
    return true;
}

// Every pixel of a bar row is the row's colour.
bool rowsAreSolid(const QByteArray &buffer, int height)
{
    for (int y = 0; y < height; ++y)
        for (int x = 1; x < BarWidth; ++x)
            if (BufferPixel(buffer, BarWidth, x, y) != BufferPixel(buffer, BarWidth, 0, y))
                return false;
    return true;
}
} // namespace

class TestColorFields : public QObject
{
    Q_OBJECT
private slots:
    void smallRoutines();
    void bufferLayout();
    void hueField();
    void saturationAndBrightnessFields();
    void hueSectorsOfAFullField();
    void rgbField();
    void bars_data();
    void bars();
    void webSafeRendering();
    void gradientStrips();
    void picturesAndTheirSize();
};

void TestColorFields::smallRoutines()
{
    QCOMPARE(RowStride(774), 776);
    QCOMPARE(RowStride(48), 48);
    QCOMPARE(RowStride(0), 0);
    QCOMPARE(RowStride(1), 4);
    QCOMPARE(ToSignedWord(0), qint16(0));
    QCOMPARE(ToSignedWord(32767), qint16(32767));
    QCOMPARE(ToSignedWord(32768), qint16(-32768));
    QCOMPARE(ToSignedWord(65280), qint16(-256));
    QCOMPARE(ToSignedWord(65535), qint16(-1));
}

void TestColorFields::bufferLayout()
{
    // Bottom-up rows, blue-green-red, each padded to 776 bytes and zero there.
    const QByteArray buf = RGBField(10, 0, W, H);
    QCOMPARE(buf.size(), 776 * H);
    QCOMPARE(uchar(buf[0]), uchar(0));   // blue: up is 0 on the bottom row
    QCOMPARE(uchar(buf[1]), uchar(0));   // green: across is 0 in the left column
    QCOMPARE(uchar(buf[2]), uchar(10));  // red: the fixed value
    QCOMPARE(uchar(buf[774]), uchar(0));
    QCOMPARE(uchar(buf[775]), uchar(0));
    QCOMPARE(uchar(buf[776]), uchar(0)); // row 1: (1 * 255) div 257 is still 0
    QCOMPARE(uchar(buf[776 * 257]), uchar(255)); // the top row is the last
}

void TestColorFields::hueField()
{
    const QByteArray buf = HueField({ 0, 100, 100 }, W, H);
    for (int x : { 0, 100, 257 })
        QCOMPARE(BufferPixel(buf, W, x, 0), 0);
    QCOMPARE(BufferPixel(buf, W, 0, 257), kWhite);
    QCOMPARE(BufferPixel(buf, W, 257, 257), kRed);
    for (int y : { 1, 100, 128, 256 }) {
        const int grey = (255 * y) / 257;
        QCOMPARE(BufferPixel(buf, W, 0, y), rgb(grey, grey, grey));
        // The right column is the pure hue scaled by the height.
        QCOMPARE(BufferPixel(buf, W, 257, y), rgb(grey, 0, 0));
    }
    // Another hue: the top-right pixel is that hue at full strength.
    const QByteArray green = HueField({ 120, 100, 100 }, W, H);
    QCOMPARE(BufferPixel(green, W, 257, 257), kGreen);
    QCOMPARE(BufferPixel(green, W, 0, 257), kWhite);
}

void TestColorFields::saturationAndBrightnessFields()
{
    // Saturation 0: every row one grey, v div 8, black at the bottom, 255 at the top.
    const QByteArray sat = SaturationField(0, W, H);
    for (int y : { 0, 1, 100, 200, 257 }) {
        const int grey = ((y * 2040) / 257) / 8;
        for (int x : { 0, 42, 43, 128, 200, 257 })
            QCOMPARE(BufferPixel(sat, W, x, y), rgb(grey, grey, grey));
    }
    QCOMPARE(BufferPixel(sat, W, 5, 257), kWhite);
    // Brightness 0: all black.
    const QByteArray bri = BrightnessField(0, W, H);
    QCOMPARE(bri.count('\0'), bri.size());
}

void TestColorFields::hueSectorsOfAFullField()
{
    // The top row at saturation 100 runs red, green, blue and back to red.
    const QByteArray sat = SaturationField(100, W, H);
    QCOMPARE(BufferPixel(sat, W, 0, 257), kRed);
    QCOMPARE(BufferPixel(sat, W, 257, 257), kRed);
    QCOMPARE(BufferPixel(sat, W, 85, 257), kGreen);
    QCOMPARE(BufferPixel(sat, W, 86, 257), kGreen);
    QCOMPARE(BufferPixel(sat, W, 171, 257), kBlue);
    QCOMPARE(BufferPixel(sat, W, 172, 257), kBlue);
    // Each second sector mirrors the one before: columns 42 and 43 swap red and green.
    const qint32 c42 = BufferPixel(sat, W, 42, 257), c43 = BufferPixel(sat, W, 43, 257);
    QCOMPARE(c42 & 0xFF, (c43 >> 8) & 0xFF);
    QCOMPARE((c42 >> 8) & 0xFF, c43 & 0xFF);
    // The bottom row is black whatever the saturation.
    QCOMPARE(BufferPixel(sat, W, 100, 0), 0);
    // Brightness mode: the bottom row has no saturation, so it is the grey of the brightness.
    const QByteArray bri = BrightnessField(100, W, H);
    QCOMPARE(BufferPixel(bri, W, 30, 0), kWhite);
    QCOMPARE(BufferPixel(bri, W, 0, 257), kRed);
    QCOMPARE(BufferPixel(bri, W, 171, 257), kBlue);
}

void TestColorFields::rgbField()
{
    const QByteArray red = RGBField(128, 0, W, H);
    QCOMPARE(BufferPixel(red, W, 0, 0), rgb(128, 0, 0));
    QCOMPARE(BufferPixel(red, W, 257, 257), rgb(128, 255, 255));
    const QByteArray green = RGBField(7, 1, W, H);
    QCOMPARE(BufferPixel(green, W, 257, 0), rgb(255, 7, 0));
    QCOMPARE(BufferPixel(green, W, 0, 257), rgb(0, 7, 255));
    const QByteArray blue = RGBField(9, 2, W, H);
    QCOMPARE(BufferPixel(blue, W, 257, 0), rgb(255, 0, 9));
    QCOMPARE(BufferPixel(blue, W, 0, 257), rgb(0, 255, 9));
    QCOMPARE(BufferPixel(blue, W, 128, 128), rgb(127, 127, 9));
}

void TestColorFields::bars_data()
{
    QTest::addColumn<QByteArray>("bar");
    QTest::addColumn<qint32>("bottom");
    QTest::addColumn<qint32>("top");
    QTest::newRow("hue") << HueBar(BH) << kRed << ColorModels::HSBToColor({ 359, 100, 100 });
    QTest::newRow("saturation") << SaturationBar(0, 100, BH) << kWhite << kRed;
    QTest::newRow("saturation, dim") << SaturationBar(240, 50, BH) << rgb(128, 128, 128) << rgb(0, 0, 128);
    QTest::newRow("brightness") << BrightnessBar(120, 100, BH) << 0 << kGreen;
    QTest::newRow("red") << RGBBar(0, BH) << 0 << kRed;
    QTest::newRow("green") << RGBBar(1, BH) << 0 << kGreen;
    QTest::newRow("blue") << RGBBar(2, BH) << 0 << kBlue;
}

void TestColorFields::bars()
{
    QFETCH(QByteArray, bar);
    QFETCH(qint32, bottom);
    QFETCH(qint32, top);
    QCOMPARE(bar.size(), 48 * BH);
    QCOMPARE(BufferPixel(bar, BarWidth, 0, 0), bottom);
    QCOMPARE(BufferPixel(bar, BarWidth, 15, BH - 1), top);
    QVERIFY(rowsAreSolid(bar, BH));
}

void TestColorFields::webSafeRendering()
{
    const WebSafeLevels web = ColorModels::MakeWebSafeTable();
    QVERIFY(allWebSafe(HueField({ 33, 100, 100 }, W, H, &web), W, H));
    QVERIFY(allWebSafe(SaturationField(37, W, H, &web), W, H));
    QVERIFY(allWebSafe(BrightnessField(61, W, H, &web), W, H));
    QVERIFY(allWebSafe(RGBField(100, 1, W, H, &web), W, H));
    QVERIFY(allWebSafe(HueBar(BH, &web), BarWidth, BH));
    QVERIFY(allWebSafe(RGBBar(0, BH, &web), BarWidth, BH));
    // The table only moves each byte to its nearest level.
    QCOMPARE(BufferPixel(RGBField(100, 0, W, H, &web), W, 0, 0), rgb(102, 0, 0));
    QVERIFY(!allWebSafe(RGBField(100, 0, W, H), W, H));
}

void TestColorFields::gradientStrips()
{
    // Red mode at red 255: the fixed channel goes over as 65025, the
    // horizontal one runs from 0 to 65280, the vertical from 65025 at the top.
    const QList<GradientStrip> red = RGBFieldGradient(255, 0, W, H);
    QCOMPARE(red.size(), H);
    QCOMPARE(quint16(red[0].v0.red), quint16(65025));
    QCOMPARE(quint16(red[0].v1.red), quint16(65025));
    QCOMPARE(red[0].v0.green, qint16(0));
    QCOMPARE(red[0].v1.green, qint16(-256));
    QCOMPARE(quint16(red[0].v0.blue), quint16(65025));
    QCOMPARE(red[257].v0.blue, qint16(0));
    QCOMPARE(red[10].v0.y, 10);
    QCOMPARE(red[10].v1.y, 11);
    QCOMPARE(red[10].v1.x, W);
    QVERIFY(!red[0].vertical);
    // Blue mode: red across, green down.
    const QList<GradientStrip> blue = RGBFieldGradient(0, 2, W, H);
    QCOMPARE(blue[0].v1.red, qint16(-256));
    QCOMPARE(quint16(blue[0].v0.green), quint16(65025));
    QCOMPARE(blue[0].v0.blue, qint16(0));

    // Hue: rows from white-to-hue at the top to black at the bottom.
    const QList<GradientStrip> hue = HueFieldGradient({ 0, 100, 100 }, W, H);
    QCOMPARE(hue.size(), H);
    QCOMPARE(hue[0].v0.red, qint16(-256));
    QCOMPARE(hue[0].v0.blue, qint16(-256));
    QCOMPARE(hue[0].v1.red, qint16(-256));
    QCOMPARE(hue[0].v1.green, qint16(0));
    QCOMPARE(hue[257].v1.red, qint16(0));
    // Saturation: one vertical strip per column, the hue across.
    const QList<GradientStrip> sat = SaturationFieldGradient(100, W, H);
    QCOMPARE(sat.size(), W);
    QVERIFY(sat[0].vertical);
    QCOMPARE(sat[0].v1.y, H);
    QCOMPARE(sat[0].v0.red, qint16(-256));
    QCOMPARE(sat[0].v1.red, qint16(0));
    const QList<GradientStrip> bri = BrightnessFieldGradient(100, W, H);
    QCOMPARE(bri[0].v0.red, qint16(-256));
    QCOMPARE(bri[0].v0.green, qint16(0));
    QCOMPARE(bri[0].v1.green, qint16(-256)); // no saturation at the bottom: white
}

void TestColorFields::picturesAndTheirSize()
{
    const StdPicture field = BufferPicture(RGBField(128, 0, W, H), W, H);
    QVERIFY(PictureFits(&field, W, H));
    QVERIFY(!PictureFits(&field, 16, H));
    QVERIFY(!PictureFits(nullptr, W, H));
    // The buffer's bottom row is the picture's last.
    QCOMPARE(QColor(field.image.pixel(0, H - 1)), QColor(128, 0, 0));
    QCOMPARE(QColor(field.image.pixel(W - 1, 0)), QColor(128, 255, 255));

    // A gradient field: the strips' 16-bit ends land on their high bytes.
    const StdPicture gradient = GradientPicture(RGBFieldGradient(255, 0, W, H), W, H);
    QVERIFY(PictureFits(&gradient, W, H));
    const QColor topLeft = gradient.image.pixel(0, 0), topRight = gradient.image.pixel(W - 1, 0);
    QCOMPARE(topLeft.red(), 254);
    QCOMPARE(topLeft.green(), 0);
    QCOMPARE(topLeft.blue(), 254);
    QCOMPARE(topRight.green(), 255);
    QCOMPARE(QColor(gradient.image.pixel(0, H - 1)).blue(), 0);
}

QTEST_MAIN(TestColorFields)
#include "tst_colorfields.moc"
