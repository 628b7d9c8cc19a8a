// Font families as a page names them: the maker Qt adds in brackets taken off, a family of several makers once.
#include "platform/fontfamilies.h"

#include <QTest>

// Checks string functions on fixed names, with no need of installed fonts: familyOnly takes the
// maker off the end of one name, and withoutFoundries does so through a list, where families that
// become equal by it appear once. Each test reads its rows from the data function of the same
// name, the input beside the result expected.
class TestFontFamilies : public QObject
{
    Q_OBJECT
private slots:
    void familyOnly_data();
    void familyOnly();
    void withoutFoundries_data();
    void withoutFoundries();
};

void TestFontFamilies::familyOnly_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("family");
    QTest::newRow("maker taken off") << "Nimbus Sans [urw]" << "Nimbus Sans";
    QTest::newRow("maker of capitals") << "Nimbus Sans [UKWN]" << "Nimbus Sans";
    QTest::newRow("plain family") << "DejaVu Sans" << "DejaVu Sans";
    QTest::newRow("brackets inside the family stay") << "Font [x] Sans" << "Font [x] Sans";
    // The blank is part of what marks a maker; without it the brackets belong to the name.
    QTest::newRow("no blank before the bracket") << "Odd[x]" << "Odd[x]";
    // Cutting here would leave an empty family, so the name stays whole, its leading blank
    // included.
    QTest::newRow("brackets alone") << " [x]" << " [x]";
    QTest::newRow("empty") << "" << "";
}

void TestFontFamilies::familyOnly()
{
    QFETCH(QString, name);
    QFETCH(QString, family);
    QCOMPARE(FontFamilies::familyOnly(name), family);
}

void TestFontFamilies::withoutFoundries_data()
{
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<QStringList>("families");
    // Both Nimbus Sans entries shrink to one, at the place of the first, and the order of the rest
    // holds.
    QTest::newRow("two makers, one family")
        << QStringList{"Arial", "Nimbus Sans [urw]", "Nimbus Sans [UKWN]", "Zurich"}
        << QStringList{"Arial", "Nimbus Sans", "Zurich"};
    QTest::newRow("a family also listed alone")
        << QStringList{"Nimbus Sans", "Nimbus Sans [urw]"} << QStringList{"Nimbus Sans"};
    // Names given twice as they stand stay twice, as the font lists keep them.
    QTest::newRow("a name twice stays") << QStringList{"Arial", "Arial"} << QStringList{"Arial", "Arial"};
    QTest::newRow("none") << QStringList{} << QStringList{};
}

void TestFontFamilies::withoutFoundries()
{
    QFETCH(QStringList, names);
    QFETCH(QStringList, families);
    QCOMPARE(FontFamilies::withoutFoundries(names), families);
}

// No application object is made, so the functions tested here must work without one.
QTEST_APPLESS_MAIN(TestFontFamilies)
#include "tst_fontfamilies.moc"
