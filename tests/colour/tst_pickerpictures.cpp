// The colour dialog's picture cache: which change renders the field, the bar
// or nothing in each mode, and how a field is drawn.
#include "colour/pickerpictures.h"

#include <QApplication>
#include <QTest>

Q_DECLARE_METATYPE(PickerMode)
Q_DECLARE_METATYPE(Triple)

namespace {

// Web colours are off unless a test asks for them, which keeps the calls below down to the values
// that matter.
void update(PickerPictures &p, PickerMode mode, const Triple &hsb, qint32 color, bool web = false)
{
    p.Update(mode, hsb, color, web);
}

// Adds both ways of drawing a field, so a test can ask whether a field was rendered without caring
// whether acceleration was on.
int fields(const PickerPictures &p) { return p.renders.plainFields + p.renders.gradientFields; }

// A web colour has only channels that are multiples of 51, from 0 to 255 in six levels. A single
// pixel off that grid makes the whole picture fail.
bool pictureWebSafe(const StdPicture &pic)
{
    for (int y = 0; y < pic.image.height(); ++y)
        for (int x = 0; x < pic.image.width(); ++x) {
            const QColor c = pic.image.pixel(x, y);
            if (c.red() % 51 || c.green() % 51 || c.blue() % 51)
                return false;
        }
    return true;
}

} // namespace

class TestPickerPictures : public QObject
{
    Q_OBJECT
private slots:
    void firstUpdateRendersBothThenNothing_data();
    void firstUpdateRendersBothThenNothing();
    void whatAChangeRenders_data();
    void whatAChangeRenders();
    void webColoursRenderBothPlainly();
    void acceleratedFieldsAndDroppingThem();
    void replacedPicturesStayValid();
};

void TestPickerPictures::firstUpdateRendersBothThenNothing_data()
{
    QTest::addColumn<PickerMode>("mode");
    // The first entry spells out std::pair so that the element type of the list can be deduced;
    // the plain braces after it then convert to that type.
    for (auto [name, mode] : { std::pair{ "hue", PickerMode::Hue }, { "saturation", PickerMode::Saturation },
                               { "brightness", PickerMode::Brightness }, { "red", PickerMode::Red },
                               { "green", PickerMode::Green }, { "blue", PickerMode::Blue } })
        QTest::newRow(name) << mode;
}

void TestPickerPictures::firstUpdateRendersBothThenNothing()
{
    QFETCH(PickerMode, mode);
    PickerPictures p;
    update(p, mode, { 30, 40, 50 }, 0x336699);
    QCOMPARE(p.renders.plainFields, 1);
    QCOMPARE(p.renders.bars, 1);
    QVERIFY(p.CurrentField && p.CurrentBar);
    QCOMPARE(p.CurrentField->image.size(), QSize(258, 258));
    QCOMPARE(p.CurrentBar->image.size(), QSize(16, 258));
    // Holding both pointers keeps the first pictures alive, so a replacement could not reuse their
    // address and the comparisons below really show that the same pictures are still current.
    const PicturePtr field = p.CurrentField, bar = p.CurrentBar;
    update(p, mode, { 30, 40, 50 }, 0x336699);
    QCOMPARE(fields(p), 1);
    QCOMPARE(p.renders.bars, 1);
    QCOMPARE(p.CurrentField, field);
    QCOMPARE(p.CurrentBar, bar);
}

void TestPickerPictures::whatAChangeRenders_data()
{
    QTest::addColumn<PickerMode>("mode");
    QTest::addColumn<Triple>("before");
    QTest::addColumn<Triple>("after");
    QTest::addColumn<qint32>("colorBefore");
    QTest::addColumn<qint32>("colorAfter");
    QTest::addColumn<bool>("field");
    QTest::addColumn<bool>("bar");
    const Triple base { 30, 40, 50 };
    const qint32 c = 0x102030; // red 0x30, green 0x20, blue 0x10
    // In hue mode only the hue is fixed across the field, and the bar shows the same run of hues
    // whatever the colour. Moving saturation and brightness just moves the markers, so nothing is
    // rendered.
    QTest::newRow("hue: saturation and brightness") << PickerMode::Hue << base << Triple { 30, 90, 10 } << c << c << false << false;
    QTest::newRow("hue: hue") << PickerMode::Hue << base << Triple { 31, 40, 50 } << c << c << true << false;
    QTest::newRow("saturation: saturation") << PickerMode::Saturation << base << Triple { 30, 41, 50 } << c << c << true << false;
    // Here the bar runs through saturation for the current hue and brightness, so a change of
    // either one redraws it, while the field depends on the saturation alone.
    QTest::newRow("saturation: hue") << PickerMode::Saturation << base << Triple { 31, 40, 50 } << c << c << false << true;
    QTest::newRow("saturation: brightness") << PickerMode::Saturation << base << Triple { 30, 40, 51 } << c << c << false << true;
    QTest::newRow("brightness: brightness") << PickerMode::Brightness << base << Triple { 30, 40, 51 } << c << c << true << false;
    QTest::newRow("brightness: hue") << PickerMode::Brightness << base << Triple { 31, 40, 50 } << c << c << false << true;
    QTest::newRow("brightness: saturation") << PickerMode::Brightness << base << Triple { 30, 41, 50 } << c << c << false << true;
    QTest::newRow("red: red") << PickerMode::Red << base << base << c << 0x102031 << true << false;
    // Red sits in the low byte, so 0xFFFF30 keeps red at 0x30 and changes only green and blue. The
    // field spans those two and the bar is fixed, hence no rendering.
    QTest::newRow("red: green and blue") << PickerMode::Red << base << base << c << 0xFFFF30 << false << false;
    QTest::newRow("green: green") << PickerMode::Green << base << base << c << 0x102130 << true << false;
    // Green stays at 0x20 in the middle byte while both outer bytes go to 0xFF.
    QTest::newRow("green: red and blue") << PickerMode::Green << base << base << c << 0xFF20FF << false << false;
    QTest::newRow("blue: blue") << PickerMode::Blue << base << base << c << 0x112030 << true << false;
    QTest::newRow("blue: red and green") << PickerMode::Blue << base << base << c << 0x10FFFF << false << false;
}

void TestPickerPictures::whatAChangeRenders()
{
    QFETCH(PickerMode, mode);
    QFETCH(Triple, before);
    QFETCH(Triple, after);
    QFETCH(qint32, colorBefore);
    QFETCH(qint32, colorAfter);
    QFETCH(bool, field);
    QFETCH(bool, bar);
    // What has to be rendered must not depend on how fields are drawn, so each row runs with
    // acceleration off and on, with a fresh cache each time.
    for (bool accelerated : { false, true }) {
        PickerPictures p;
        p.Accelerated = accelerated;
        update(p, mode, before, colorBefore);
        // This is a copy of the counters, taken after the first update has drawn its pictures. The
        // differences below therefore count only what the second update did.
        const PickerPictures::Renders was = p.renders;
        const PicturePtr oldField = p.CurrentField, oldBar = p.CurrentBar;
        update(p, mode, after, colorAfter);
        QCOMPARE(fields(p) - (was.plainFields + was.gradientFields), field ? 1 : 0);
        QCOMPARE(p.renders.bars - was.bars, bar ? 1 : 0);
        // The counters and the pointers have to agree: a new picture exactly when one was
        // rendered, the old one otherwise.
        QCOMPARE(p.CurrentField != oldField, field);
        QCOMPARE(p.CurrentBar != oldBar, bar);
        // Fields are drawn as gradients while accelerated, bars never.
        QCOMPARE(p.renders.gradientFields > 0, accelerated);
    }
}

void TestPickerPictures::webColoursRenderBothPlainly()
{
    PickerPictures p;
    p.Accelerated = true;
    update(p, PickerMode::Saturation, { 200, 70, 80 }, 0);
    QCOMPARE(p.renders.gradientFields, 1);
    // This triple is chosen so that the plain picture has colours off the web grid; otherwise the
    // later web-safe checks would prove nothing.
    QVERIFY(!pictureWebSafe(*p.CurrentField));
    // Turning web colours on renders both, plainly, although accelerated.
    update(p, PickerMode::Saturation, { 200, 70, 80 }, 0, true);
    // The gradient count stands still because the web field was drawn plainly. A smooth gradient
    // would run through colours between the steps of 51.
    QCOMPARE(p.renders.gradientFields, 1);
    QCOMPARE(p.renders.plainFields, 1);
    // One bar came from the first update and one from the switch, although hue and brightness did
    // not change.
    QCOMPARE(p.renders.bars, 2);
    QVERIFY(pictureWebSafe(*p.CurrentField));
    QVERIFY(pictureWebSafe(*p.CurrentBar));
    QVERIFY(p.entry(PickerMode::Saturation).WebSafe);
    // And off again: both once more, the field as a gradient.
    update(p, PickerMode::Saturation, { 200, 70, 80 }, 0, false);
    QCOMPARE(p.renders.gradientFields, 2);
    QCOMPARE(p.renders.bars, 3);
    // The flag belongs to each mode: another mode's first update is its own.
    update(p, PickerMode::Red, { 0, 0, 0 }, 0x123456, true);
    // Saturation mode last ran with web colours off, yet red mode's first picture is web-safe, as
    // its own update asked.
    QVERIFY(pictureWebSafe(*p.CurrentField));
}

void TestPickerPictures::acceleratedFieldsAndDroppingThem()
{
    PickerPictures p;
    update(p, PickerMode::Hue, { 0, 0, 0 }, 0);
    // Each mode has its own entry, so this second mode adds a field and a bar without replacing
    // those of hue mode.
    update(p, PickerMode::Blue, { 0, 0, 0 }, 0x800000);
    QCOMPARE(p.renders.plainFields, 2);
    // Switching acceleration drops every field and keeps the bars.
    p.DropFields();
    p.Accelerated = true;
    // Blue is the current mode here, so an empty hue entry shows that dropping reaches modes not
    // on display.
    QVERIFY(!p.entry(PickerMode::Hue).Field);
    QVERIFY(p.entry(PickerMode::Hue).Bar);
    update(p, PickerMode::Hue, { 0, 0, 0 }, 0);
    QCOMPARE(p.renders.gradientFields, 1);
    // Still the two bars from before the drop, one for each mode.
    QCOMPARE(p.renders.bars, 2);
    update(p, PickerMode::Blue, { 0, 0, 0 }, 0x800000);
    QCOMPARE(p.renders.gradientFields, 2);
    QCOMPARE(p.renders.bars, 2);
    // A drawn gradient field shows what the plain one shows, near enough.
    const QColor topRight = p.CurrentField->image.pixel(257, 0);
    // In blue mode the top right corner has full red and green over the current blue, 0x80 or 128.
    // A difference of one for each channel allows for rounding in the gradient.
    QVERIFY(qAbs(topRight.red() - 255) <= 1 && qAbs(topRight.green() - 255) <= 1 && qAbs(topRight.blue() - 128) <= 1);
}

void TestPickerPictures::replacedPicturesStayValid()
{
    PickerPictures p;
    update(p, PickerMode::Red, {}, 0x000010);
    const PicturePtr first = p.CurrentField;
    // In the bottom left corner of a red field green and blue are 0, so the pixel shows the red
    // value alone, 0x10 here.
    const QColor before = first->image.pixel(0, 257);
    update(p, PickerMode::Red, {}, 0x0000F0);
    QVERIFY(p.CurrentField != first);
    // The cache must put a new picture in place rather than draw over the old one, because a
    // holder such as this test may still be using it.
    QCOMPARE(QColor(first->image.pixel(0, 257)), before);
    QCOMPARE(QColor(p.CurrentField->image.pixel(0, 257)), QColor(0xF0, 0, 0));
    // The size is part of the check: a field of another size is drawn again.
    p.FieldWidth = 100;
    // Colour and mode are the same as in the last update, so only the changed width can cause this
    // rendering.
    update(p, PickerMode::Red, {}, 0x0000F0);
    QCOMPARE(p.CurrentField->image.width(), 100);
}

QTEST_MAIN(TestPickerPictures)
#include "tst_pickerpictures.moc"
