// The colour dialog's colour state: taking a colour, the box texts, drags on
// the field and the bar, typed values and the arrow keys.
#include "colour/olecolor.h"
#include "colour/pickerstate.h"

#include <QCoreApplication>
#include <QTest>

Q_DECLARE_METATYPE(PickerMode)
Q_DECLARE_METATYPE(Triple)

namespace {
// Packs red into the low byte and blue into the third, so rgb(51, 102, 153) is 0x996633. Nothing
// is clamped: a channel outside 0 to 255 would spill into its neighbours.
qint32 rgb(int r, int g, int b) { return r | (g << 8) | (b << 16); }
} // namespace

class TestPickerState : public QObject
{
    Q_OBJECT
private slots:
    void acceptTakesAColourOnce();
    void webSafeSnapping();
    void texts_data();
    void texts();
    void drags_data();
    void drags();
    void hueSurvivesAGreyField();
    void typedValues_data();
    void typedValues();
    void boxNumber_data();
    void boxNumber();
    void arrowStep_data();
    void arrowStep();
};

void TestPickerState::acceptTakesAColourOnce()
{
    ColorPickerState s;
    // Not const, because Accept takes the colour by reference and may change it, as the web-safe
    // test shows.
    qint32 c = rgb(51, 102, 153);
    QVERIFY(s.Accept(c));
    QCOMPARE(s.CurrentColor, c);
    // Nothing changed: nothing happens.
    QVERIFY(!s.Accept(c));
    // A triple from the user stays; a stale one follows the colour.
    s.CurrentHSB = { 10, 20, 30 };
    // The colour is the same as before but the triple is new, and that alone counts as a change.
    // Accept keeps the triple as given even though it does not describe this colour.
    QVERIFY(s.Accept(c));
    QCOMPARE(s.CurrentHSB, (Triple { 10, 20, 30 }));
    s.MarkStale();
    QVERIFY(s.HSBStale());
    QVERIFY(s.Accept(c));
    // Now the triple is worked out from the colour: blue is the largest channel, so the hue is 60
    // * (4 + (51 - 102) / 102) = 210.
    QCOMPARE(qRound(s.CurrentHSB[0]), 210);
    QVERIFY(!s.HSBStale());
}

void TestPickerState::webSafeSnapping()
{
    ColorPickerState s;
    s.WebSafeOnly = true;
    // Channels go to the nearest multiple of 51. The values sit on both sides of a midpoint: 25
    // falls to 0, 26 rises to 51 and 230 rises to 255.
    qint32 c = rgb(25, 26, 230);
    QVERIFY(s.Accept(c));
    // The caller's variable is snapped too, so it goes on with the same colour that the state
    // holds.
    QCOMPARE(c, rgb(0, 51, 255));
    QCOMPARE(s.CurrentColor, rgb(0, 51, 255));
    s.WebSafeOnly = false;
    // Snapping would turn 229 into 204, so an unchanged 229 proves that it is off.
    c = rgb(229, 0, 0);
    s.Accept(c);
    QCOMPARE(s.CurrentColor, rgb(229, 0, 0));
}

void TestPickerState::texts_data()
{
    QTest::addColumn<qint32>("color");
    QTest::addColumn<QStringList>("expected"); // R G B H S B C M Y K L a b hex
    QTest::newRow("black") << 0 << QStringList { "0", "0", "0", "0", "0", "0", "0", "0", "0", "100", "0.0", "0.0", "0.0", "000000" };
    QTest::newRow("white") << 0xFFFFFF << QStringList { "255", "255", "255", "0", "0", "100", "0", "0", "0", "0", "100.0", "0.0", "0.0", "FFFFFF" };
    QTest::newRow("red") << 0x0000FF << QStringList { "255", "0", "0", "0", "100", "100", "0", "100", "100", "0", "53.2", "40.0", "33.6", "FF0000" };
    // Black is 100 - 60 = 40 and is subtracted from each ink without rescaling: cyan is 80 - 40 =
    // 40, magenta 60 - 40 = 20. Saturation is rounded, from 66.67 to 67.
    QTest::newRow("51 102 153") << rgb(51, 102, 153) << QStringList { "51", "102", "153", "210", "67", "60", "40", "20", "0", "40", "41.6", "-0.1", "-16.9", "336699" };
    // Black drops its fraction, 49.8 giving 49, whereas brightness rounds 50.2 to 50. The two
    // boxes therefore need not add up to 100.
    QTest::newRow("grey 128") << 0x808080 << QStringList { "128", "128", "128", "0", "0", "50", "0", "0", "0", "49", "53.6", "0.0", "0.0", "808080" };
    QTest::newRow("hue 359.76 shows 360") << rgb(255, 0, 1) << QStringList { "255", "0", "1", "360", "100", "100", "0", "100", "99", "0", "53.2", "40.0", "33.6", "FF0001" };
}

void TestPickerState::texts()
{
    QFETCH(qint32, color);
    QFETCH(QStringList, expected);
    ColorPickerState s;
    // A stale triple and no colour make Accept take every row as a change and derive the triple
    // from the colour, whatever a fresh state starts with.
    s.MarkStale();
    s.CurrentColor = NoColor;
    QVERIFY(s.Accept(color));
    // The C locale fixes the decimal point, so the expected texts hold on a machine with other
    // regional settings.
    const PickerTexts t = s.Texts(QLocale::c());
    const QStringList got { t.red, t.green, t.blue, t.hue, t.sat, t.bri, t.cyan, t.magenta, t.yellow, t.black,
                            t.labL, t.labA, t.labB, t.hex };
    QCOMPARE(got, expected);
}

void TestPickerState::drags_data()
{
    QTest::addColumn<bool>("onBar");
    QTest::addColumn<PickerMode>("mode");
    QTest::addColumn<double>("x");
    QTest::addColumn<double>("y");
    QTest::addColumn<Triple>("hsb");   // expected triple (HSB modes)
    QTest::addColumn<qint32>("color"); // expected colour
    using ColorModels::HSBToColor;
    // From the colour 10, 20, 30 with the triple 100, 50, 50.
    QTest::newRow("bar, hue, above the top") << true << PickerMode::Hue << 0.0 << -40.0 << Triple { 359, 50, 50 } << HSBToColor({ 359, 50, 50 });
    // Positions outside the bar are clamped to its ends, since a drag can go on beyond the edge.
    // Only the hue changes; the other two values stay at 50.
    QTest::newRow("bar, hue, below the bottom") << true << PickerMode::Hue << 0.0 << 400.0 << Triple { 0, 50, 50 } << HSBToColor({ 0, 50, 50 });
    // The last pixel is 257, so 128.5 is exactly half way and gives 359 / 2 = 179.5. Drag
    // positions may be fractions, and so may the hue.
    QTest::newRow("bar, hue, middle") << true << PickerMode::Hue << 0.0 << 128.5 << Triple { 179.5, 50, 50 } << HSBToColor({ 179.5, 50, 50 });
    QTest::newRow("bar, saturation, top") << true << PickerMode::Saturation << 0.0 << 0.0 << Triple { 100, 100, 50 } << HSBToColor({ 100, 100, 50 });
    QTest::newRow("bar, brightness, bottom") << true << PickerMode::Brightness << 0.0 << 257.0 << Triple { 100, 50, 0 } << 0;
    // RGB rows leave the triple empty because drags() does not compare it in these modes. The two
    // channels that are not dragged keep their 20 and 30.
    QTest::newRow("bar, red, above the top") << true << PickerMode::Red << 0.0 << -1.0 << Triple {} << rgb(255, 20, 30);
    QTest::newRow("bar, green, below the bottom") << true << PickerMode::Green << 0.0 << 999.0 << Triple {} << rgb(10, 0, 30);
    // Half way up is 127.5, which is rounded to 128.
    QTest::newRow("bar, blue, middle") << true << PickerMode::Blue << 0.0 << 128.5 << Triple {} << rgb(10, 20, 128);
    QTest::newRow("field, hue, top right") << false << PickerMode::Hue << 257.0 << 0.0 << Triple { 100, 100, 100 } << HSBToColor({ 100, 100, 100 });
    QTest::newRow("field, hue, beyond the bottom left") << false << PickerMode::Hue << -30.0 << 300.0 << Triple { 100, 0, 0 } << 0;
    // In saturation mode x carries the hue, up to 359, and y the brightness, which is 0 at the
    // bottom. The colour is black, yet the triple keeps hue and saturation.
    QTest::newRow("field, saturation") << false << PickerMode::Saturation << 257.0 << 257.0 << Triple { 359, 50, 0 } << 0;
    QTest::newRow("field, brightness") << false << PickerMode::Brightness << 0.0 << 0.0 << Triple { 0, 100, 50 } << rgb(128, 0, 0);
    QTest::newRow("field, red") << false << PickerMode::Red << 257.0 << 0.0 << Triple {} << rgb(10, 255, 255);
    QTest::newRow("field, green, outside") << false << PickerMode::Green << -5.0 << 300.0 << Triple {} << rgb(0, 20, 0);
    // In blue mode x sets red and y sets green, while blue stays at 30.
    QTest::newRow("field, blue") << false << PickerMode::Blue << 128.5 << 257.0 << Triple {} << rgb(128, 0, 30);
}

void TestPickerState::drags()
{
    QFETCH(bool, onBar);
    QFETCH(PickerMode, mode);
    QFETCH(double, x);
    QFETCH(double, y);
    QFETCH(Triple, hsb);
    QFETCH(qint32, color);
    ColorPickerState s;
    s.CurrentColor = rgb(10, 20, 30);
    s.CurrentHSB = { 100, 50, 50 };
    QCOMPARE(onBar ? s.BarDrag(mode, y, 258) : s.FieldDrag(mode, x, y, 258, 258), color);
    // The comparison relies on the order of PickerMode, with the three HSB modes ahead of the RGB
    // ones. HSB drags set the triple directly; RGB drags leave it stale until it is derived again
    // from the colour.
    if (mode <= PickerMode::Brightness)
        QCOMPARE(s.CurrentHSB, hsb);
    else
        QVERIFY(s.HSBStale());
}

void TestPickerState::hueSurvivesAGreyField()
{
    // At the field's left edge the colour is grey, and the hue stays.
    ColorPickerState s;
    s.CurrentHSB = { 200, 80, 80 };
    for (double y : { 0.0, 100.0, 257.0 }) {
        // With x at 0 the saturation is 0, so the colour runs from white at the top to black at
        // the bottom.
        qint32 c = s.FieldDrag(PickerMode::Hue, 0, y, 258, 258);
        s.Accept(c);
        // A grey has no hue of its own, so deriving the triple again inside Accept would lose the
        // 200 and make the hue marker jump during the drag.
        QCOMPARE(s.CurrentHSB[0], 200.0);
        QCOMPARE(s.CurrentHSB[1], 0.0);
        QCOMPARE(c & 0xFF, (c >> 8) & 0xFF);
    }
}

void TestPickerState::typedValues_data()
{
    QTest::addColumn<QStringList>("rgbTexts");
    QTest::addColumn<QStringList>("hsbTexts");
    QTest::addColumn<qint32>("color");
    QTest::newRow("rgb") << QStringList { "255", "128", "0" } << QStringList() << rgb(255, 128, 0);
    // Reading comes first, clamping second: "12abc" gives 12, 400 is cut to 255 and -5 is raised
    // to 0.
    QTest::newRow("rgb cut to digits and clamped") << QStringList { "12abc", "400", "-5" } << QStringList() << rgb(12, 255, 0);
    QTest::newRow("rgb no numbers") << QStringList { "x", "", " 7" } << QStringList() << rgb(0, 0, 7);
    // The typed hue stops at 359, not 360, while saturation stops at 100.
    QTest::newRow("hsb clamped") << QStringList() << QStringList { "400", "150", "100" } << ColorModels::HSBToColor({ 359, 100, 100 });
    QTest::newRow("hsb") << QStringList() << QStringList { "210", "66.67", "60" } << rgb(51, 102, 153);
}

void TestPickerState::typedValues()
{
    QFETCH(QStringList, rgbTexts);
    QFETCH(QStringList, hsbTexts);
    QFETCH(qint32, color);
    ColorPickerState s;
    // A row fills just one of the two lists, and the empty one decides which kind of box is
    // tested.
    if (!rgbTexts.isEmpty()) {
        QCOMPARE(s.TypedRGB(rgbTexts[0], rgbTexts[1], rgbTexts[2]), color);
        QVERIFY(s.HSBStale());
    } else {
        QCOMPARE(s.TypedHSB(hsbTexts[0], hsbTexts[1], hsbTexts[2]), color);
        QVERIFY(s.CurrentHSB[0] <= 359);
    }
}

void TestPickerState::boxNumber_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("number");
    QTest::newRow("digits") << "400" << 400.0;
    QTest::newRow("letters after") << "12abc" << 12.0;
    QTest::newRow("leading blanks") << "   7" << 7.0;
    QTest::newRow("no number") << "abc" << 0.0;
    QTest::newRow("empty") << "" << 0.0;
    QTest::newRow("fraction") << "1.5x" << 1.5;
    QTest::newRow("point first") << ".5" << 0.5;
    QTest::newRow("sign") << "-3" << -3.0;
    QTest::newRow("sign alone") << "-" << 0.0;
    // The number ends at the first character that cannot belong to it, whatever the locale's
    // decimal sign, so the comma leaves 1.
    QTest::newRow("comma is no point") << "1,5" << 1.0;
    QTest::newRow("blank inside") << "12 3" << 12.0;
    QTest::newRow("exponent") << "1e2" << 100.0;
    // An exponent counts only with digits behind it; otherwise the number ends before the letter.
    QTest::newRow("exponent without digits") << "2e" << 2.0;
    // A value beyond the range of a double reads as 0 rather than infinity.
    QTest::newRow("too large") << "1e999" << 0.0;
}

void TestPickerState::boxNumber()
{
    QFETCH(QString, text);
    QFETCH(double, number);
    QCOMPARE(ColorPickerState::BoxNumber(text), number);
}

void TestPickerState::arrowStep_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("key");
    QTest::addColumn<double>("upper");
    QTest::addColumn<QString>("result"); // "-": nothing
    QTest::newRow("up") << "50" << int(Qt::Key_Up) << 100.0 << "51";
    QTest::newRow("up keeps the fraction") << "12.5" << int(Qt::Key_Up) << 100.0 << "13.5";
    QTest::newRow("up at the limit") << "100" << int(Qt::Key_Up) << 100.0 << "-";
    // The hue box may step to 360, which Texts() can show as well, although TypedHSB() brings the
    // value back to 359.
    QTest::newRow("hue reaches 360") << "359" << int(Qt::Key_Up) << 360.0 << "360";
    QTest::newRow("down") << "1" << int(Qt::Key_Down) << 100.0 << "0";
    // A step that would go below 0 is refused altogether, not shortened to reach 0.
    QTest::newRow("down at 0") << "0.5" << int(Qt::Key_Down) << 100.0 << "-";
    // The upper limit does not hold back a step down, so a value typed too high can be lowered one
    // at a time.
    QTest::newRow("down from above the limit") << "400" << int(Qt::Key_Down) << 360.0 << "399";
    // Stepping needs the whole text to be a number, unlike BoxNumber(), which would read 12 from
    // it.
    QTest::newRow("no number") << "12abc" << int(Qt::Key_Up) << 100.0 << "-";
    QTest::newRow("other key") << "5" << int(Qt::Key_Left) << 100.0 << "-";
}

void TestPickerState::arrowStep()
{
    QFETCH(QString, text);
    QFETCH(int, key);
    QFETCH(double, upper);
    QFETCH(QString, result);
    const std::optional<QString> stepped = ColorPickerState::ArrowStep(text, key, upper, QLocale::c());
    // A dash can stand for no result because a real step returns the text of a number.
    QCOMPARE(stepped.value_or("-"), result);
}

QTEST_GUILESS_MAIN(TestPickerState)
#include "tst_pickerstate.moc"
