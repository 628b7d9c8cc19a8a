// Painting the colour dialog: where the ring and the arrows stand, the ring's
// colour, the arrow picture and a whole paint on an image.
#include "colour/colorfields.h"
#include "colour/pickerpaint.h"

#include <QApplication>
#include <QPainter>
#include <QTest>

// The data tables below carry these types as columns, and QTest::addColumn and QFETCH need them
// known to Qt's meta-type system.
Q_DECLARE_METATYPE(PickerMode)
Q_DECLARE_METATYPE(Triple)
Q_DECLARE_METATYPE(MarkerOffsets)

namespace {
// With 258 pixels a side, the last pixel is 257, which is the largest offset expected in the
// tables below.
constexpr int W = 258, H = 258, BH = 258;

// The arrow picture's rows as strings: 'x' drawn, '.' transparent.
QStringList rowsOf(const QImage &image)
{
    QStringList rows;
    for (int y = 0; y < image.height(); ++y) {
        QString row;
        for (int x = 0; x < image.width(); ++x) {
            const QRgb p = image.pixel(x, y);
            // A visible pixel that is not pure black becomes '?', which no expected row contains,
            // so a wrongly tinted or blended edge fails the comparison instead of passing as
            // drawn.
            row += qAlpha(p) == 0 ? '.' : (qRed(p) == 0 && qGreen(p) == 0 && qBlue(p) == 0 ? 'x' : '?');
        }
        rows << row;
    }
    return rows;
}
} // namespace

class TestPickerPaint : public QObject
{
    Q_OBJECT
private slots:
    void markerOffsets_data();
    void markerOffsets();
    void circleColour_data();
    void circleColour();
    void arrowPicture();
    void paintsFramesPicturesAndMarkers();
};

void TestPickerPaint::markerOffsets_data()
{
    QTest::addColumn<PickerMode>("mode");
    QTest::addColumn<qint32>("color");
    QTest::addColumn<Triple>("hsb");
    QTest::addColumn<MarkerOffsets>("expected");
    // In hue mode saturation runs to the right, brightness runs upwards and the hue stands on the
    // bar, where 0 is at the bottom. Full saturation and brightness therefore give dx 257 and dy
    // 0, and hue 0 gives dyb 257.
    QTest::newRow("hue, top right") << PickerMode::Hue << 0xFFFFFF << Triple { 0, 100, 100 } << MarkerOffsets { 257, 0, 257 };
    QTest::newRow("hue, bottom left") << PickerMode::Hue << 0 << Triple { 0, 0, 0 } << MarkerOffsets { 0, 257, 257 };
    QTest::newRow("hue 359 at the top") << PickerMode::Hue << 0 << Triple { 359, 0, 0 } << MarkerOffsets { 0, 257, 0 };
    QTest::newRow("hue, halves") << PickerMode::Hue << 0 << Triple { 179.5, 50, 50 } << MarkerOffsets { 128, 128, 128 };
    // Fractions are dropped, not rounded: hue 180 gives 180 * 257 / 359 = 128.86, so dx is 128,
    // and brightness 25 gives 75 * 257 / 100 = 192.75, so dy is 192.
    QTest::newRow("saturation, hue 180") << PickerMode::Saturation << 0 << Triple { 180, 50, 25 } << MarkerOffsets { 128, 192, 128 };
    QTest::newRow("brightness") << PickerMode::Brightness << 0 << Triple { 359, 0, 100 } << MarkerOffsets { 257, 257, 0 };
    QTest::newRow("red on pure red") << PickerMode::Red << 0x0000FF << Triple {} << MarkerOffsets { 0, 257, 0 };
    // Colours are packed with red in the low byte, so this one has red 128, green 255 and blue 0.
    // Red sets dx, 128 * 257 / 255 = 129; blue 0 puts dy at the bottom; full green puts dyb at the
    // top.
    QTest::newRow("green") << PickerMode::Green << 0x00FF80 << Triple {} << MarkerOffsets { 129, 257, 0 };
    QTest::newRow("blue") << PickerMode::Blue << 0x000000 << Triple {} << MarkerOffsets { 0, 257, 257 };
}

void TestPickerPaint::markerOffsets()
{
    QFETCH(PickerMode, mode);
    QFETCH(qint32, color);
    QFETCH(Triple, hsb);
    QFETCH(MarkerOffsets, expected);
    const MarkerOffsets m = MarkerOffsetsFor(mode, color, hsb, W, H, BH);
    QCOMPARE(m.dx, expected.dx);
    QCOMPARE(m.dy, expected.dy);
    QCOMPARE(m.dyb, expected.dyb);
}

void TestPickerPaint::circleColour_data()
{
    QTest::addColumn<qint32>("color");
    QTest::addColumn<qint32>("circle");
    // The ring must contrast with the colour under it: white on dark, black on light. Pure red and
    // pure blue count as dark, pure green as light.
    QTest::newRow("red") << 0x0000FF << 0xFFFFFF;
    QTest::newRow("blue") << 0xFF0000 << 0xFFFFFF;
    QTest::newRow("black") << 0 << 0xFFFFFF;
    QTest::newRow("green") << 0x00FF00 << 0;
    QTest::newRow("yellow") << 0x00FFFF << 0;
    QTest::newRow("white") << 0xFFFFFF << 0;
    // These two greys pin the switch from a white to a black ring between 127 and 128.
    QTest::newRow("grey 127") << 0x7F7F7F << 0xFFFFFF;
    QTest::newRow("grey 128") << 0x808080 << 0;
}

void TestPickerPaint::circleColour()
{
    QFETCH(qint32, color);
    QFETCH(qint32, circle);
    QCOMPARE(CircleColor(color), circle);
}

void TestPickerPaint::arrowPicture()
{
    const StdPicture arrows = MakeArrowPicture();
    QCOMPARE(arrows.Type, int(StdPicture::Icon));
    // Two triangles four pixels wide with a gap of 21 make the width of 29. The gap lets the bar
    // show between them, and the tips lie on the middle row, 3.
    QCOMPARE(arrows.image.size(), QSize(29, 7));
    const QStringList expected {
        "x...........................x",
        "xx.........................xx",
        "xxx.......................xxx",
        "xxxx.....................xxxx",
        "xxx.......................xxx",
        "xx.........................xx",
        "x...........................x",
    };
    QCOMPARE(rowsOf(arrows.image), expected);
}

void TestPickerPaint::paintsFramesPicturesAndMarkers()
{
    QImage canvas(481, 316, QImage::Format_RGB32);
    // Red is neither the background nor a frame colour, so a corner the painter failed to cover
    // would show up in the grey checks below.
    canvas.fill(Qt::red);
    const StdPicture arrows = MakeArrowPicture();
    PickerPaintInput in;
    in.clientWidth = 481;
    in.clientHeight = 316;
    in.background = 0xC0C0C0;
    in.field = QPoint(8, 29);
    in.bar = QPoint(275, 28);
    in.fieldPicture = std::make_shared<const StdPicture>(
        ColorFields::BufferPicture(ColorFields::RGBField(0, 0, W, H), W, H));
    in.barPicture = std::make_shared<const StdPicture>(
        ColorFields::BufferPicture(ColorFields::RGBBar(0, BH), ColorFields::BarWidth, BH));
    // The input holds a plain pointer here, so the local picture has to outlive the PaintPicker
    // call.
    in.arrows = &arrows;
    in.mode = PickerMode::Red;
    in.color = 0x000080; // red 128: arrows on bar row (127 * 257) div 255 = 127
    {
        // The inner scope ends the painter before any pixel of the canvas is read.
        QPainter p(&canvas);
        PaintPicker(&p, in);
    }
    auto at = [&](int x, int y) { return QColor(canvas.pixel(x, y)); };
    const QColor grey(0xC0, 0xC0, 0xC0), black(Qt::black);
    QCOMPARE(at(0, 0), grey);
    QCOMPARE(at(480, 315), grey);
    // The black frame just outside the field and the bar.
    QCOMPARE(at(7, 28), black);
    QCOMPARE(at(8 + 258, 29 + 258), black);
    // The bar's picture starts 5 pixels to the right of in.bar, at x 280, which puts its frame at
    // 279 and leaves room for the left arrow.
    QCOMPARE(at(275 + 5 - 1, 27), black);
    // The pictures at their places: the field's bottom-right, the bar's top.
    QCOMPARE(at(8, 29 + 257), black);
    // The field was made for red 0, so its top right corner, with green and blue both full, is
    // cyan.
    QCOMPARE(at(8 + 257, 29), QColor(0, 255, 255));
    QCOMPARE(at(280, 28), QColor(255, 0, 0));
    // The arrows' tips on the bar's row 127, left and right of the bar.
    const int row = 28 + 127;
    // The arrow picture starts at x 273, two pixels left of in.bar. Its tips are in columns 3 and
    // 25, so they land on 276 and 298.
    QCOMPARE(at(275 + 1, row), black);
    QCOMPARE(at(275 + 23, row), black);
    QCOMPARE(at(275 - 2, row - 3), black);
    // Between the triangles the bar shows through.
    QCOMPARE(at(285, row), QColor((130 * 255) / 257, 0, 0));
    // This is column 4 of the arrow picture's top row, a transparent one, so the grey background
    // must remain.
    QCOMPARE(at(275 + 2, row - 3), grey);
    // The ring, white on a dark colour, centred on the field's bottom-left
    // pixel (green 0, blue 0); its quarter over the dark field shows.
    int white = 0;
    // The field is nearly black in this corner and its frame is outside the counted square, so
    // white pixels here can come only from the ring. A low minimum is enough and leaves the exact
    // outline of the circle open.
    for (int y = 29 + 257 - 8; y <= 29 + 257; ++y)
        for (int x = 8; x <= 8 + 8; ++x)
            white += at(x, y) == QColor(Qt::white);
    QVERIFY2(white >= 5, qPrintable(QString::number(white)));
}

QTEST_MAIN(TestPickerPaint)
#include "tst_pickerpaint.moc"
