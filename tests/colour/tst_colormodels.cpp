/*
 * Checks the colour conversions against fixed tables and against QColor. A packed colour goes out
 * to HSB, CMYK, Lab and hex text, and HSB comes back to a packed colour. Comparing the displayed
 * text instead of raw doubles in the tables also fixes the rounding the user sees. The other tests
 * cover the helpers around the conversions: web-safe snapping, range limits, hex digits, system
 * colours and the decimal separator.
 */
#include "colour/colormodels.h"
#include "colour/olecolor.h"
#include "platform/units.h"

#include <QApplication>
#include <QColor>
#include <QLocale>
#include <QTest>

using namespace ColorModels;

namespace {
qint32 rgb(int r, int g, int b) { return r + 256 * g + 65536 * b; }
// Uses the C locale so that the expected texts can be written with a point on any system; the
// separator has its own test at the end.
QString labText(qint32 c)
{
    const Triple lab = XYZToLab(ColorToXYZ(c));
    return OneDecimalText(lab[0], QLocale::c()) + " " + OneDecimalText(lab[1], QLocale::c()) + " " + OneDecimalText(lab[2], QLocale::c());
}
} // namespace

class TestColorModels : public QObject
{
    Q_OBJECT
private slots:
    void fromColor_data();
    void fromColor();
    void toColor_data();
    void toColor();
    void hsbMatchesQColorOverWebSafe();
    void hueNearFullCircleShowsWholeNumber();
    void webSafeBoundaries_data();
    void webSafeBoundaries();
    void clampValue_data();
    void clampValue();
    void hexDigitsPadAndCut();
    void systemColoursResolveBeforeReading();
    void labUsesSystemDecimalSeparator();
};

void TestColorModels::fromColor_data()
{
    QTest::addColumn<qint32>("color");
    QTest::addColumn<QString>("hsb");
    QTest::addColumn<QString>("cmyk");
    QTest::addColumn<QString>("lab");
    QTest::addColumn<QString>("hex");
    QTest::newRow("black") << rgb(0, 0, 0) << "0 0 0" << "0 0 0 100" << "0.0 0.0 0.0" << "000000";
    QTest::newRow("white") << rgb(255, 255, 255) << "0 0 100" << "0 0 0 0" << "100.0 0.0 0.0" << "FFFFFF";
    QTest::newRow("red") << rgb(255, 0, 0) << "0 100 100" << "0 100 100 0" << "53.2 40.0 33.6" << "FF0000";
    QTest::newRow("green") << rgb(0, 255, 0) << "120 100 100" << "100 0 100 0" << "87.7 -43.1 41.6" << "00FF00";
    QTest::newRow("blue") << rgb(0, 0, 255) << "240 100 100" << "100 100 0 0" << "32.3 39.6 -53.9" << "0000FF";
    // (127 * 100) div 255 = 49: the integer division truncates.
    QTest::newRow("grey 128") << rgb(128, 128, 128) << "0 0 50" << "0 0 0 49" << "" << "808080";
    // Blue is largest, so the hue is 240 + 60 * (51 - 102) / 102 = 210, and the saturation is 102
    // / 153, shown as 67. Black is 255 - 153 = 102, or 40 percent. The other inks are what remains
    // after taking that off, without rescaling: 204 - 102 gives 40, 153 - 102 gives 20.
    QTest::newRow("51/102/153") << rgb(51, 102, 153) << "210 67 60" << "40 20 0 40" << "" << "336699";
    // Ties for the largest channel: red's formula wins over green's, green's over blue's.
    QTest::newRow("tie red-green") << rgb(255, 255, 0) << "60 100 100" << "0 0 100 0" << "" << "FFFF00";
    QTest::newRow("tie green-blue") << rgb(0, 255, 255) << "180 100 100" << "100 0 0 0" << "" << "00FFFF";
    // Y = 0.003494 lies below 0.008856: the linear branch L = 903.3 * Y.
    QTest::newRow("dark grey linear") << rgb(20, 20, 20) << "0 0 8" << "0 0 0 92" << "3.2 0.0 0.0" << "141414";
}

void TestColorModels::fromColor()
{
    QFETCH(qint32, color);
    QFETCH(QString, hsb);
    QFETCH(QString, cmyk);
    QFETCH(QString, lab);
    QFETCH(QString, hex);
    const Triple t = ColorToHSB(color);
    QCOMPARE(WholeText(t[0]) + " " + WholeText(t[1]) + " " + WholeText(t[2]), hsb);
    const CMYKBytes k = ColorToCMYK(color);
    QCOMPARE(QString("%1 %2 %3 %4").arg(k.c).arg(k.m).arg(k.y).arg(k.k), cmyk);
    // Rows with no Lab text leave this conversion out.
    if (!lab.isEmpty())
        QCOMPARE(labText(color), lab);
    // Hex text puts red first although red is the lowest byte of the value: 0x996633 reads 336699.
    QCOMPARE(HexText(color), hex);
}

void TestColorModels::toColor_data()
{
    QTest::addColumn<double>("h");
    QTest::addColumn<double>("s");
    QTest::addColumn<double>("b");
    QTest::addColumn<qint32>("color");
    // 76.5 rounds to the even 76, 127.5 to 128.
    QTest::newRow("grey 30") << 0.0 << 0.0 << 30.0 << rgb(76, 76, 76);
    QTest::newRow("grey 50") << 0.0 << 0.0 << 50.0 << rgb(128, 128, 128);
    QTest::newRow("dark red") << 0.0 << 100.0 << 50.0 << rgb(128, 0, 0);
    // 210 / 60 = 3.5 is sector 3, halfway through. The largest channel is 153, the smallest 153 *
    // (1 - 2/3) = 51 and the middle one 153 * (1 - 1/3) = 102.
    QTest::newRow("51/102/153") << 210.0 << 200.0 / 3 << 60.0 << rgb(51, 102, 153);
    // A saturation rounded to two decimals must still give the same colour: 153 * (1 - 0.6667) =
    // 50.995 rounds to 51.
    QTest::newRow("rounded box values") << 210.0 << 66.67 << 60.0 << rgb(51, 102, 153);
    QTest::newRow("sector 5") << 300.0 << 100.0 << 100.0 << rgb(255, 0, 255);
}

void TestColorModels::toColor()
{
    QFETCH(double, h);
    QFETCH(double, s);
    QFETCH(double, b);
    QFETCH(qint32, color);
    QCOMPARE(HSBToColor(MakeTriple(h, s, b)), color);
}

void TestColorModels::hsbMatchesQColorOverWebSafe()
{
    // QColor's HSV conversion is an independent implementation; both ways must agree
    // with it within the rounding of its whole-degree hue and 0..255 scales.
    const int levels[] = { 0, 51, 102, 153, 204, 255 };
    for (int r : levels)
        for (int g : levels)
            for (int b : levels) {
                // Covers the 216 combinations of the six levels. The text built below names the
                // colour in a failure message, since the loop would not tell which one broke.
                const QColor q(r, g, b);
                const Triple t = ColorToHSB(rgb(r, g, b));
                const QByteArray where = QString("%1,%2,%3").arg(r).arg(g).arg(b).toLatin1();
                // Greys have no hue and QColor reports -1 for them, so there is nothing to
                // compare.
                if (q.hsvHue() >= 0)
                    QVERIFY2(qAbs(t[0] - q.hsvHueF() * 360) < 0.01, where);
                QVERIFY2(qAbs(t[1] - q.hsvSaturationF() * 100) < 0.01, where);
                QVERIFY2(qAbs(t[2] - q.valueF() * 100) < 0.01, where);
                // The round trip through unrounded HSB must be exact, while the comparison with
                // QColor's own way back allows each channel to differ by one.
                QCOMPARE(HSBToColor(t), rgb(r, g, b));
                const QColor back = QColor::fromHsvF(q.hsvHueF() < 0 ? 0 : q.hsvHueF(), q.hsvSaturationF(), q.valueF());
                const QColor ours = Units::colorFromValue(quint32(HSBToColor(t)));
                QVERIFY2(qAbs(back.red() - ours.red()) <= 1 && qAbs(back.green() - ours.green()) <= 1
                             && qAbs(back.blue() - ours.blue()) <= 1, where);
            }
}

void TestColorModels::hueNearFullCircleShowsWholeNumber()
{
    // The hue is 360 - 60 / 255, about 359.76. It stays below 360 as a number but its text rounds
    // up to 360, so the text can exceed the largest hue, 359, used in the clamp test.
    const Triple t = ColorToHSB(rgb(255, 0, 1));
    QVERIFY(t[0] > 359.5 && t[0] < 360);
    QCOMPARE(WholeText(t[0]), QString("360"));
    QCOMPARE(WholeText(59.5), QString("60"));
    // Halves go to the even neighbour: 59.5 up to 60, but 50.5 down to 50.
    QCOMPARE(WholeText(50.5), QString("50"));
}

void TestColorModels::webSafeBoundaries_data()
{
    QTest::addColumn<int>("in");
    QTest::addColumn<int>("out");
    // Levels are 51 apart, so the switch falls halfway between them: 25.5, 76.5 and 229.5 are the
    // limits tested here from both sides.
    QTest::newRow("25") << 25 << 0;
    QTest::newRow("26") << 26 << 51;
    QTest::newRow("76") << 76 << 51;
    QTest::newRow("77") << 77 << 102;
    QTest::newRow("229") << 229 << 204;
    QTest::newRow("230") << 230 << 255;
}

void TestColorModels::webSafeBoundaries()
{
    QFETCH(int, in);
    QFETCH(int, out);
    const WebSafeLevels table = MakeWebSafeTable();
    QCOMPARE(int(table[in]), out);
    // Channels are snapped separately. For 26 the colour is (26, 229, 26) and the result (51, 204,
    // 51); the differing green shows that no channel takes another's level.
    QCOMPARE(SnapWebSafe(rgb(in, 255 - in, in), table), rgb(out, table[255 - in], out));
}

void TestColorModels::clampValue_data()
{
    QTest::addColumn<double>("v");
    QTest::addColumn<double>("expected");
    QTest::newRow("below") << -3.0 << 0.0;
    QTest::newRow("inside") << 120.5 << 120.5;
    QTest::newRow("above") << 400.0 << 359.0;
    // A NaN compares false with both limits, so it needs its own outcome: the lower limit, 0 here.
    QTest::newRow("not a number") << qQNaN() << 0.0;
}

void TestColorModels::clampValue()
{
    QFETCH(double, v);
    QFETCH(double, expected);
    QCOMPARE(ClampValue(v, 0, 359), expected);
}

void TestColorModels::hexDigitsPadAndCut()
{
    QCOMPARE(HexDigits(10, 2), QString("0A"));
    // The width is exact: short numbers get leading zeros and long ones lose their leading digits.
    // This also cuts the run of F digits of a negative number.
    QCOMPARE(HexDigits(0x12345, 2), QString("45"));
    QCOMPARE(HexDigits(-1, 4), QString("FFFF"));
}

void TestColorModels::systemColoursResolveBeforeReading()
{
    QPalette pal = QApplication::palette();
    pal.setColor(QPalette::Dark, QColor(51, 102, 153));
    QApplication::setPalette(pal);
    // The high bit marks a system colour and the low byte holds its index, here 0x10, the button
    // shadow, which is read from the palette's Dark role.
    const qint32 shadow = qint32(0x80000010u);
    QCOMPARE(TranslateColor(shadow), rgb(51, 102, 153));
    QCOMPARE(HexText(shadow), QString("336699"));
    QCOMPARE(TranslateColor(-1), -1);
    QCOMPARE(TranslateColor(0x123456), 0x123456);
    // Palette indexes and unknown system indexes name no colour.
    QCOMPARE(TranslateColor(0x01000005), 0);
    QCOMPARE(TranslateColor(qint32(0x80000040u)), 0);
}

void TestColorModels::labUsesSystemDecimalSeparator()
{
    const QLocale german(QLocale::German);
    QCOMPARE(OneDecimalText(53.24, german), QString("53,2"));
    // A small negative value that rounds to zero must not keep its minus sign.
    QCOMPARE(OneDecimalText(-0.01, german), QString("0,0"));
}

QTEST_MAIN(TestColorModels)
#include "tst_colormodels.moc"
