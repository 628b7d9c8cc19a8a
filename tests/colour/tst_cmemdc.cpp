/*
 * Draws on small cMemDC surfaces and reads the result back. The usual path is Init, a ground
 * colour from Cls, the call under test, then GetPixel or a whole line turned into text by row and
 * column, so a wrong edge shows up in the failure message. Ownership is followed with brushes and
 * pens whose destructors raise a counter held by the test. A palette change applies to the whole
 * application and stays for later tests, so a test that needs a system colour sets it first.
 */
#include "colour/cmemdc.h"

#include <QApplication>
#include <QPainter>
#include <QTest>

namespace {
// Red sits in the lowest byte and blue in the third, the reverse of qRgb, so 0x0000FF is red.
// Checks made directly on a QImage therefore use qRgb and not these constants.
constexpr qint32 kRed = 0x0000FF, kGreen = 0x00FF00, kBlue = 0xFF0000, kWhite = 0xFFFFFF, kMagenta = 0xFF00FF;

// Handles that report their own deletion, to follow who owns what.
struct CountingBrush : GdiBrush
{
    // Unpacks red from the low byte: kBlue, 0xFF0000, gives (0, 0, 255). The counter is kept by
    // pointer, so it must outlive the brush; the tests declare it before the surface because the
    // surface may delete the brush in its destructor.
    explicit CountingBrush(int *deaths, qint32 colour) : deaths(deaths) { brush = QBrush(QColor(colour & 0xFF, (colour >> 8) & 0xFF, (colour >> 16) & 0xFF)); }
    ~CountingBrush() override { ++*deaths; }
    int *deaths;
};
struct CountingPen : GdiPen
{
    explicit CountingPen(int *deaths) : deaths(deaths) { pen = QPen(Qt::green, 1, Qt::SolidLine, Qt::FlatCap); }
    ~CountingPen() override { ++*deaths; }
    int *deaths;
};

// Which of the pixels in a row carry the colour, as a string of 'x' and '.'.
QString row(const cMemDC &dc, int y, qint32 colour)
{
    // One character per pixel, so the text is as long as the surface is wide. The match is exact:
    // a blended pixel counts as '.', which the text test uses to find anything that is not pure
    // white.
    QString s;
    for (int x = 0; x < dc.Width(); ++x)
        s += dc.GetPixel(x, y) == colour ? 'x' : '.';
    return s;
}
QString column(const cMemDC &dc, int x, qint32 colour)
{
    QString s;
    for (int y = 0; y < dc.Height(); ++y)
        s += dc.GetPixel(x, y) == colour ? 'x' : '.';
    return s;
}
} // namespace

// Qt Test runs the private slots as tests in the order declared here. A slot ending in _data is
// not run by itself; it supplies the rows for the slot with the same name without the suffix.
class TestMemDC : public QObject
{
    Q_OBJECT
private slots:
    void newSurfaceIsEmpty();
    void initTwiceReplacesTheSurface();
    void adoptedPainterOutlivesDestroy();
    void fillRectSubstitutesEdges_data();
    void fillRectSubstitutesEdges();
    void frameRectKeepsEdgesAsGiven();
    void drawLineTakesOverItsPen();
    void drawEllipseOutlinesWithoutFilling();
    void clipRectNormalisesAndLifts();
    void extractIconMakesMaskTransparent();
    void setDIBitsReadsBottomUpPaddedRows();
    void setDIBitsRefusesShortBuffer();
    void fillGradientEndColours_data();
    void fillGradientEndColours();
    void brushOwnership();
    void penOwnership();
    void dotBrushIsCachedCheckerboard();
    void translateColor();
    void paintPictureCreatesSurfaceAndHonoursMask();
    void bitBltNeedsADestination();
    void fontRoundTrip();
    void drawTextCalcRectReportsSize();
    void transBltLeavesMaskColourOut();
    void disabledBltEmbossesTheDrawing();
    void drawEdgeSunkenInSystemColours();
    void drawModeCombinesWithTheSurface();
};

void TestMemDC::newSurfaceIsEmpty()
{
    int deaths = 0;
    cMemDC dc;
    QVERIFY(!dc.hDC());
    QCOMPARE(dc.Width(), 0);
    QCOMPARE(dc.Height(), 0);
    QVERIFY(!dc.IsCreated());
    QVERIFY(!dc.IsMemoryDC());
    QVERIFY(!dc.Image());
    QVERIFY(!dc.Font());
    QCOMPARE(dc.ForeColor(), 0);
    QVERIFY(!dc.DotBrush());
    auto *b = new CountingBrush(&deaths, kRed);
    dc.setBrush(b);
    QVERIFY(!dc.Brush());
    // Without a surface setBrush does not take the brush, as the null Brush() shows, so it still
    // belongs to the test and has to be deleted here.
    delete b;
    // Handles that failed to be made (0) draw nothing and do not crash.
    dc.FillRect(0, 0, -1, -1, NoColor, nullptr);
    dc.DrawEdge();
    dc.SetPixel(1, 1);
    QCOMPARE(dc.GetPixel(1, 1), NoColor);
    QVERIFY(!dc.ExtractIcon(kMagenta));
}

void TestMemDC::initTwiceReplacesTheSurface()
{
    int deaths = 0;
    cMemDC dc;
    QVERIFY(dc.Init(100, 50));
    QVERIFY(dc.IsMemoryDC());
    QVERIFY(dc.IsCreated());
    // A fresh surface starts black. The white Cls below makes this tell: black again after the
    // second Init proves a new surface and not a resized old one.
    QCOMPARE(dc.GetPixel(0, 0), 0);
    dc.setBrush(new CountingBrush(&deaths, kRed));
    dc.Cls(kWhite);
    QVERIFY(dc.Init(30, 20));
    // The second Init gives up what the first surface held: the brush is deleted once and the new
    // surface starts without one.
    QCOMPARE(deaths, 1);
    QVERIFY(!dc.Brush());
    QCOMPARE(dc.Image()->image.size(), QSize(30, 20));
    QCOMPARE(dc.GetPixel(5, 5), 0);
    // 30 * 15 = 450 twips, and 450 / 1440 * 2540 = 793.75, which rounds to 794.
    QCOMPARE(dc.Image()->Width, 794); // 30 pixels of 15 twips in hundredths of a millimetre
}

void TestMemDC::adoptedPainterOutlivesDestroy()
{
    QImage canvas(20, 10, QImage::Format_RGB32);
    canvas.fill(Qt::white);
    QPainter painter(&canvas);
    const QPen callerPen(Qt::blue, 3);
    painter.setPen(callerPen);
    {
        cMemDC dc;
        // With a painter as the fourth argument Init makes no surface of its own and draws
        // straight through that painter, hence the same pointer back and IsMemoryDC false.
        QCOMPARE(dc.Init(20, 10, nullptr, &painter), &painter);
        QVERIFY(!dc.IsMemoryDC());
        dc.FillRect(0, 0, 5, 5, kRed);
        dc.DrawLine(0, 9, 10, 9, kGreen);
        QCOMPARE(dc.GetPixel(2, 2), kRed);
        // On an adopted painter Destroy puts the caller's pen back but keeps the painter attached,
        // so hDC stays valid. The green line before it makes sure there is a changed pen to
        // restore.
        dc.Destroy();
        QVERIFY(dc.IsCreated());
        QCOMPARE(dc.hDC(), &painter);
        QCOMPARE(painter.pen(), callerPen);
    }
    // The surface has left its scope here, and its destructor must not have ended a painter it
    // does not own.
    QVERIFY(painter.isActive());
    painter.end();
    QCOMPARE(canvas.pixel(2, 2), qRgb(255, 0, 0));
    QCOMPARE(canvas.pixel(3, 9), qRgb(0, 255, 0));
}

void TestMemDC::fillRectSubstitutesEdges_data()
{
    QTest::addColumn<int>("right");
    QTest::addColumn<int>("bottom");
    QTest::addColumn<QString>("row6");
    QTest::addColumn<QString>("col6");
    QTest::newRow("defaults") << -1 << -1 << "....xxxxxx" << "....xxxx";
    // An edge that lies before its start counts as missing: right 2 is below left 4 and becomes
    // the width 10, bottom 1 is below top 4 and becomes the height 8. The result equals the -1
    // case.
    QTest::newRow("before left and top") << 2 << 1 << "....xxxxxx" << "....xxxx";
    // Right and bottom are exclusive: 4 to 8 paints columns 4..7, and 4 to 7 paints rows 4..6.
    QTest::newRow("as given") << 8 << 7 << "....xxxx.." << "....xxx.";
}

void TestMemDC::fillRectSubstitutesEdges()
{
    QFETCH(int, right);
    QFETCH(int, bottom);
    QFETCH(QString, row6);
    QFETCH(QString, col6);
    cMemDC dc;
    dc.Init(10, 8);
    dc.FillRect(4, 4, right, bottom, kRed);
    QCOMPARE(row(dc, 6, kRed), row6);
    QCOMPARE(column(dc, 6, kRed), col6);
}

void TestMemDC::frameRectKeepsEdgesAsGiven()
{
    cMemDC dc;
    dc.Init(10, 6);
    dc.Cls(kWhite);
    // The frame is one pixel thick and lies inside the exclusive edges: columns 1..8 and rows
    // 1..4, with column 9 and row 5 left white.
    dc.FrameRect(1, 1, 9, 5, 0);
    QCOMPARE(row(dc, 0, 0), QString(".........."));
    QCOMPARE(row(dc, 1, 0), QString(".xxxxxxxx."));
    QCOMPARE(row(dc, 2, 0), QString(".x......x."));
    QCOMPARE(row(dc, 4, 0), QString(".xxxxxxxx."));
    QCOMPARE(row(dc, 5, 0), QString(".........."));
    // Right before left is not replaced by the width: nothing is framed.
    dc.Cls(kWhite);
    dc.FrameRect(5, 1, 2, 5, 0);
    QCOMPARE(row(dc, 1, 0), QString(".........."));
}

void TestMemDC::drawLineTakesOverItsPen()
{
    int deaths = 0;
    cMemDC dc;
    dc.Init(12, 4);
    dc.Cls(kWhite);
    dc.setPen(new CountingPen(&deaths));
    // No colour and no pen: the pen the surface started with (black) draws, and
    // the pen set before is deleted.
    dc.DrawLine(0, 0, 10, 0);
    QCOMPARE(deaths, 1);
    QVERIFY(!dc.Pen());
    QCOMPARE(row(dc, 0, 0), QString("xxxxxxxxxx.."));
    // A negative X1 goes on from where the last line ended.
    dc.DrawLine(0, 2, 4, 2, kRed);
    // The start is taken from the end of the red line, (4, 2), and the 0 given as Y1 is ignored. A
    // line leaves its end point out, so red covers 0..3 and blue 4..7 without overlap.
    dc.DrawLine(-1, 0, 8, 2, kBlue);
    QCOMPARE(row(dc, 2, kRed), QString("xxxx........"));
    QCOMPARE(row(dc, 2, kBlue), QString("....xxxx...."));
    // A line drawn with a colour leaves its pen on the surface, unlike the line above that had
    // neither colour nor pen.
    QVERIFY(dc.Pen());
}

void TestMemDC::drawEllipseOutlinesWithoutFilling()
{
    cMemDC dc;
    dc.Init(21, 11);
    dc.Cls(kWhite);
    // The red brush is set so that a fill would show: the centre must stay white. With -1 for both
    // far edges the ellipse spans the 21 by 11 surface, which puts the centre at (10, 5) and the
    // tested outline points at the middle of the top and left sides.
    dc.setBrush(cMemDC::CreateBrush(kRed));
    dc.DrawEllipse(0, 0, -1, -1, kBlue);
    QCOMPARE(dc.GetPixel(10, 5), kWhite);
    QCOMPARE(dc.GetPixel(10, 0), kBlue);
    QCOMPARE(dc.GetPixel(0, 5), kBlue);
    QCOMPARE(dc.GetPixel(0, 0), kWhite);
}

void TestMemDC::clipRectNormalisesAndLifts()
{
    cMemDC dc;
    dc.Init(10, 4);
    dc.Cls(kWhite);
    // Given with the corners swapped. After ordering, the clip covers columns 2..5 and rows 1..2,
    // so Cls, which otherwise paints the whole surface, leaves row 3 alone.
    dc.SetClipRect(6, 3, 2, 1);
    dc.Cls(kRed);
    QCOMPARE(row(dc, 1, kRed), QString("..xxxx...."));
    QCOMPARE(row(dc, 3, kRed), QString(".........."));
    // A lone -1 removes the clip, and the next Cls reaches row 3 again.
    dc.SetClipRect(-1);
    dc.Cls(kGreen);
    QCOMPARE(row(dc, 3, kGreen), QString("xxxxxxxxxx"));
}

void TestMemDC::extractIconMakesMaskTransparent()
{
    cMemDC dc;
    dc.Init(6, 6);
    dc.Cls(kMagenta);
    dc.FillRect(2, 2, 4, 4, 0);
    const auto icon = dc.ExtractIcon(kMagenta);
    QVERIFY(icon);
    QCOMPARE(icon->Type, int(StdPicture::Icon));
    // Masked pixels lose their colour along with their alpha: magenta becomes 0, 0, 0, 0. The
    // drawn black square differs from them in alpha alone.
    QCOMPARE(icon->image.pixel(0, 0), qRgba(0, 0, 0, 0));
    QCOMPARE(icon->image.pixel(3, 3), qRgba(0, 0, 0, 255));
    QCOMPARE(icon->image.pixel(5, 3), qRgba(0, 0, 0, 0));
    // The picture draws back with its transparency.
    cMemDC other;
    other.Init(6, 6);
    other.Cls(kWhite);
    other.PaintPicture(*icon);
    QCOMPARE(other.GetPixel(0, 0), kWhite);
    QCOMPARE(other.GetPixel(3, 3), 0);
}

void TestMemDC::setDIBitsReadsBottomUpPaddedRows()
{
    cMemDC dc;
    dc.Init(5, 3);
    dc.Cls(kWhite);
    // Two rows of three blue-green-red pixels, each padded from 9 to 12 bytes;
    // the first row is the bottom one on screen.
    const QByteArray bits = QByteArray::fromHex("0000ff 00ff00 ff0000 eeeeee"
                                                "000000 ffffff 808080 eeeeee");
    QCOMPARE(bits.size(), 24);
    // The target starts at (1, 1), so the first buffer row lands on y = 2 and the second on y = 1.
    // The filler bytes must not show up as a fourth pixel, which the white at (4, 1) checks.
    QVERIFY(dc.SetDIBits(1, 1, 3, 2, bits));
    QCOMPARE(dc.GetPixel(1, 2), kRed);
    QCOMPARE(dc.GetPixel(2, 2), kGreen);
    QCOMPARE(dc.GetPixel(3, 2), kBlue);
    QCOMPARE(dc.GetPixel(1, 1), 0);
    QCOMPARE(dc.GetPixel(2, 1), kWhite);
    QCOMPARE(dc.GetPixel(3, 1), 0x808080);
    QCOMPARE(dc.GetPixel(4, 1), kWhite);
    QCOMPARE(dc.GetPixel(0, 0), kWhite);
}

void TestMemDC::setDIBitsRefusesShortBuffer()
{
    cMemDC dc;
    dc.Init(5, 3);
    dc.Cls(kWhite);
    // 21 bytes hold the pixels of both rows but lack the padding after the second: 12 + 9 = 21
    // against 2 * 12 = 24. The last row's padding is thus required too, and a refusal leaves the
    // surface untouched.
    QVERIFY(!dc.SetDIBits(0, 0, 3, 2, QByteArray(21, '\0')));
    QVERIFY(!dc.SetDIBits(0, 0, 3, 2, QByteArray()));
    QCOMPARE(dc.GetPixel(0, 0), kWhite);
}

void TestMemDC::fillGradientEndColours_data()
{
    QTest::addColumn<bool>("vertical");
    QTest::newRow("left to right") << false;
    QTest::newRow("top to bottom") << true;
}

void TestMemDC::fillGradientEndColours()
{
    QFETCH(bool, vertical);
    cMemDC dc;
    dc.Init(100, 100);
    dc.FillGradient(0, 0, 100, vertical ? 100 : 10, kRed, kBlue, vertical);
    const QColor first = QColor::fromRgb(dc.Image()->image.pixel(0, 0));
    const QColor last = QColor::fromRgb(vertical ? dc.Image()->image.pixel(0, 99) : dc.Image()->image.pixel(99, 0));
    const QColor middle = QColor::fromRgb(vertical ? dc.Image()->image.pixel(0, 50) : dc.Image()->image.pixel(50, 0));
    QVERIFY2(first.red() >= 250 && first.blue() <= 5, qPrintable(first.name()));
    QVERIFY2(last.blue() >= 250 && last.red() <= 5, qPrintable(last.name()));
    // Halfway along, red has fallen and blue has risen to about the same value; the margin leaves
    // room for rounding and for pixel 50 not being the exact middle of 100.
    QVERIFY(qAbs(middle.red() - middle.blue()) < 10);
}

void TestMemDC::brushOwnership()
{
    int deaths = 0;
    cMemDC dc;
    dc.Init(4, 4);
    auto *first = new CountingBrush(&deaths, kRed);
    auto *second = new CountingBrush(&deaths, kGreen);
    dc.setBrush(first);
    dc.setBrush(first); // set again: still in use, not deleted
    QCOMPARE(deaths, 0);
    dc.setBrush(second);
    QCOMPARE(deaths, 1);
    dc.Rectangle();
    QCOMPARE(dc.GetPixel(1, 1), kGreen);
    // Back to the brush the surface started with: the surface's brush goes.
    dc.setBrush(nullptr);
    QCOMPARE(deaths, 2);
    dc.Rectangle();
    // White is the brush a surface starts with, so a null brush means that one and not an unfilled
    // rectangle.
    QCOMPARE(dc.GetPixel(1, 1), kWhite);
    // Brushes only lent to a fill stay the caller's.
    auto *lent = new CountingBrush(&deaths, kBlue);
    dc.FillRect(0, 0, -1, -1, NoColor, lent);
    // Destroy runs while the lent brush is still alive, and the unchanged count shows that the
    // fill did not hand it to the surface. Deleting it below brings the count to 3, and the last
    // Destroy to 4.
    dc.Destroy();
    QCOMPARE(deaths, 2);
    delete lent;
    // What the surface holds at the end, it deletes.
    dc.Init(4, 4);
    dc.setBrush(new CountingBrush(&deaths, kRed));
    dc.Destroy();
    QCOMPARE(deaths, 4);
}

void TestMemDC::penOwnership()
{
    int deaths = 0;
    {
        cMemDC dc;
        dc.Init(4, 4);
        dc.setPen(new CountingPen(&deaths));
        dc.setPen(new CountingPen(&deaths));
        QCOMPARE(deaths, 1);
        auto *mine = new CountingPen(&deaths);
        // Unlike a brush passed to FillRect, a pen passed to DrawLine changes hands: it replaces
        // the second pen, which is deleted, and must not be deleted by the caller.
        dc.DrawLine(0, 0, 3, 0, NoColor, mine);
        QCOMPARE(deaths, 2);
        QCOMPARE(dc.Pen(), mine);
    }
    // The scope ends before this check so that the destructor's deletion of the last pen is
    // counted.
    QCOMPARE(deaths, 3);
}

void TestMemDC::dotBrushIsCachedCheckerboard()
{
    int deaths = 0;
    cMemDC dc;
    dc.Init(4, 2);
    const HBRUSH dot = dc.DotBrush();
    QVERIFY(dot);
    QCOMPARE(dc.DotBrush(), dot);
    dc.setBrush(dot);
    // Setting another brush normally deletes the one before. The dot brush is an exception, since
    // the surface keeps it in its cache and hands out the same handle again.
    dc.setBrush(new CountingBrush(&deaths, kRed));
    // Still alive and cached after being displaced.
    QCOMPARE(dc.DotBrush(), dot);
    dc.FillRect(0, 0, -1, -1, NoColor, dot);
    QCOMPARE(row(dc, 0, kWhite), QString("x.x."));
    QCOMPARE(row(dc, 1, kWhite), QString(".x.x"));
}

void TestMemDC::translateColor()
{
    QPalette pal = QApplication::palette();
    pal.setColor(QPalette::Dark, QColor(10, 20, 30));
    QApplication::setPalette(pal);
    QCOMPARE(cMemDC::TranslateColor(-1), -1);
    // The shadow index resolves through the palette's Dark role, red lowest. Cls below takes the
    // same index directly, so drawing calls resolve it themselves.
    QCOMPARE(cMemDC::TranslateColor(COLOR_BTNSHADOW), 10 + 20 * 256 + 30 * 65536);
    QCOMPARE(cMemDC::TranslateColor(0x00123456), 0x00123456);
    cMemDC dc;
    dc.Init(2, 2);
    dc.Cls(COLOR_BTNSHADOW);
    QCOMPARE(dc.GetPixel(1, 1), 10 + 20 * 256 + 30 * 65536);
}

void TestMemDC::paintPictureCreatesSurfaceAndHonoursMask()
{
    QImage bitmap(4, 2, QImage::Format_RGB32);
    bitmap.fill(QColor(255, 0, 255));
    bitmap.setPixel(1, 0, qRgb(0, 0, 255));
    const StdPicture pic = cMemDC::BitmapToPicture(bitmap);
    cMemDC dc;
    // No Init came before: PaintPicture makes a surface of the picture's size, 4 by 2.
    dc.PaintPicture(pic);
    QVERIFY(dc.IsCreated());
    QCOMPARE(dc.Width(), 4);
    QCOMPARE(dc.Height(), 2);
    QCOMPARE(dc.GetPixel(0, 0), kMagenta);
    dc.Cls(kGreen);
    // The zero sizes stand for the picture's own. Magenta is skipped, so in row 0 the green ground
    // shows at 0, 2 and 3 and blue lands at 1.
    dc.PaintPicture(pic, 0, 0, 0, 0, 0, 0, SRCCOPY, kMagenta);
    QCOMPARE(row(dc, 0, kGreen), QString("x.xx"));
    QCOMPARE(dc.GetPixel(1, 0), kBlue);
    QVERIFY(!cMemDC::IconToPicture(QImage()));
}

void TestMemDC::bitBltNeedsADestination()
{
    QImage canvas(6, 6, QImage::Format_RGB32);
    canvas.fill(Qt::white);
    QPainter parent(&canvas);
    cMemDC lonely;
    lonely.Init(3, 3);
    lonely.Cls(kRed);
    // With neither a target argument nor a parent from Init there is nowhere to copy to, and the
    // call does nothing.
    lonely.BitBlt();
    cMemDC child;
    child.Init(3, 3, &parent);
    child.Cls(kRed);
    // A null target falls back on the painter given to Init. Three pixels from 2 cover 2..4, so
    // (5, 5) stays white.
    child.BitBlt(nullptr, 2, 2);
    parent.end();
    QCOMPARE(canvas.pixel(1, 1), qRgb(255, 255, 255));
    QCOMPARE(canvas.pixel(2, 2), qRgb(255, 0, 0));
    QCOMPARE(canvas.pixel(4, 4), qRgb(255, 0, 0));
    QCOMPARE(canvas.pixel(5, 5), qRgb(255, 255, 255));
}

void TestMemDC::fontRoundTrip()
{
    cMemDC dc;
    dc.Init(10, 10);
    StdFont f;
    f.Name = QApplication::font().family();
    f.Size = 24;
    f.Weight = 700;
    f.Italic = true;
    f.Charset = 2;
    dc.setFont(f);
    const auto back = dc.Font();
    QVERIFY(back);
    QCOMPARE(back->Name, f.Name);
    // Bold is not set on the font handed in; it comes back true because of the weight 700.
    QVERIFY(back->Bold);
    QVERIFY(back->Italic);
    QCOMPARE(back->Charset, 2);
    QVERIFY(back->Size >= 24);
    QVERIFY(dc.FontHeight() >= 24 * 96 / 72 - 1 || dc.FontHeight() >= 24);
    QVERIFY(dc.TextWidth("WWW") > dc.TextWidth("W"));
}

void TestMemDC::drawTextCalcRectReportsSize()
{
    cMemDC dc;
    dc.Init(200, 50);
    dc.Cls(kWhite);
    int l = 5, t = 5, r = 6, b = 6;
    // The rectangle is passed by reference. Left and top stay, right and bottom grow from the 1 by
    // 1 start to the size of the text, and nothing is drawn. The second call needs this measured
    // rectangle to show the text.
    dc.DrawText("Hello", l, t, r, b, DT_CALCRECT | DT_SINGLELINE);
    QCOMPARE(l, 5);
    QVERIFY(qAbs(r - l - dc.TextWidth("Hello")) <= 1);
    QCOMPARE(b - t, dc.TextHeight("Hello"));
    QCOMPARE(row(dc, 10, 0).count('x'), 0);
    dc.DrawText("Hello", l, t, r, b, DT_SINGLELINE);
    int dark = 0;
    for (int y = t; y < b; ++y)
        dark += row(dc, y, kWhite).count('.');
    QVERIFY(dark > 0);
}

void TestMemDC::transBltLeavesMaskColourOut()
{
    cMemDC src;
    src.Init(4, 1);
    src.Cls(kMagenta);
    src.SetPixel(1, 0, kBlue);
    cMemDC dest;
    dest.Init(6, 1);
    dest.Cls(kGreen);
    // No mask colour is given and magenta is left out. The 4 pixels go to columns 2..5, so the
    // blue one from column 1 lands on 3.
    src.TransBlt(dest.hDC(), 2);
    QCOMPARE(row(dest, 0, kGreen), QString("xxx.xx"));
    QCOMPARE(dest.GetPixel(3, 0), kBlue);
}

void TestMemDC::disabledBltEmbossesTheDrawing()
{
    cMemDC src;
    src.Init(4, 4);
    src.Cls(kWhite);
    src.SetPixel(1, 1, 0);
    cMemDC dest;
    dest.Init(4, 4);
    dest.Cls(kGreen);
    // The last three colours are the mask, the highlight and the shadow, in that order.
    src.DisabledBlt(dest.hDC(), 0, 0, 0, 0, 0, 0, kWhite, kRed, kBlue);
    // The drawing in the shadow colour, a copy in the highlight colour one pixel
    // right and down, the rest of the destination untouched.
    QCOMPARE(dest.GetPixel(1, 1), kBlue);
    QCOMPARE(dest.GetPixel(2, 2), kRed);
    QCOMPARE(dest.GetPixel(0, 0), kGreen);
    QCOMPARE(dest.GetPixel(3, 3), kGreen);
}

void TestMemDC::drawEdgeSunkenInSystemColours()
{
    QPalette pal = QApplication::palette();
    pal.setColor(QPalette::Dark, QColor(0, 0, 255));   // button shadow
    pal.setColor(QPalette::Light, QColor(255, 0, 0));  // button highlight
    QApplication::setPalette(pal);
    cMemDC dc;
    dc.Init(5, 4);
    dc.Cls(kGreen);
    dc.DrawEdge();
    // Both right-hand corners and the bottom left one belong to the highlight, so the shadow row
    // stops one pixel short.
    QCOMPARE(row(dc, 0, kBlue), QString("xxxx."));
    QCOMPARE(row(dc, 3, kRed), QString("xxxxx"));
    QCOMPARE(column(dc, 4, kRed), QString("xxxx"));
    QCOMPARE(dc.GetPixel(2, 1), kGreen);
}

void TestMemDC::drawModeCombinesWithTheSurface()
{
    cMemDC dc;
    dc.Init(6, 1);
    dc.Cls(kWhite);
    QCOMPARE(dc.DrawMode(), R2_COPYPEN);
    dc.setDrawMode(7); // exclusive or with the pen
    dc.DrawLine(0, 0, 6, 0, kRed);
    // 0xFFFFFF xor 0x0000FF = 0xFFFF00. Drawing the same line again over the first three pixels
    // brings white back there.
    QCOMPARE(dc.GetPixel(0, 0), 0xFFFF00);
    dc.DrawLine(0, 0, 3, 0, kRed);
    QCOMPARE(row(dc, 0, kWhite), QString("xxx..."));
}

// The class is declared in this .cpp, so the moc output has to be included after it.
QTEST_MAIN(TestMemDC)
#include "tst_cmemdc.moc"
