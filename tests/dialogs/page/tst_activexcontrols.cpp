// The ActiveX controls as read from a Wine prefix: the listing rule, registry reads, the row lookup, the start tag and the spin box numbers.
#include "dialogs/page/activexcontrols.h"
#include "platform/wineregistry.h"
#include "support/testenv.h"
#include "support/needs.h"
#include "support/pythonreadstag.h"

#include <QTest>

using namespace ActiveXControls;

// Checks the ActiveX control functions against a small Wine prefix kept with the test fixtures.
// initTestCase() points WINEPREFIX at it and loads the classes once into m_registry, which the
// listing, value and section tests then share and only read. The remaining tests need no registry:
// they cover the row lookup, the tag builder and the spin box numbers. typedQuoteReadsBack() hands
// a built tag to Python to see that typed quotes survive.
class TestActiveXControls : public QObject
{
    Q_OBJECT
private slots:
    void typedQuoteReadsBack_data();
    void typedQuoteReadsBack();
    // Qt Test runs this before every other test and cleanupTestCase() after them, whatever their
    // place among the slots.
    void initTestCase();
    void cleanupTestCase();
    void listing_data();
    void listing();
    void getKeyValue_data();
    void getKeyValue();
    void enumerateSections();
    void findRow();
    void buildTag_data();
    void buildTag();
    void spinValue_data();
    void spinValue();

private:
    WineRegistry m_registry;
};

namespace {

// Makes the class id of a fixture control from its number, as eight hex digits padded with zeros.
// Number 12 gives 0000000C at the front. The letters are raised because the ids are compared
// exactly with those the registry holds.
QString classKey(int n)
{
    return QStringLiteral("{%1-0000-0000-C000-000000000046}").arg(n, 8, 16, QLatin1Char('0')).toUpper();
}

} // namespace

void TestActiveXControls::initTestCase()
{
    // The variable must be set before classesRoot() runs, or the registry would be looked for in
    // another prefix.
    qputenv("WINEPREFIX", (TestEnv::fixtures() + "/wineprefix").toLocal8Bit());
    m_registry = WineRegistry::classesRoot();
    // A failure here keeps the other tests from running, so a missing fixture shows up once and
    // not as many wrong results.
    QVERIFY(!m_registry.isEmpty());
}

void TestActiveXControls::cleanupTestCase()
{
    qunsetenv("WINEPREFIX");
}

void TestActiveXControls::listing_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<bool>("listed");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("progId");
    // The first three rows differ in the case of the file ending, and all three are listed. A
    // control needs no ProgID: the second is listed with an empty one.
    QTest::newRow(".ocx") << 1 << true << "Lower Grid" << "Lower.Grid.1";
    QTest::newRow(".Ocx, no ProgID") << 2 << true << "Mixed Case" << "";
    QTest::newRow(".OCX") << 3 << true << "Upper Case" << "Upper.Case";
    QTest::newRow(".dll") << 4 << false << "" << "";
    // The ending must close the server's text; a quote or a blank after OCX already keeps the
    // control out.
    QTest::newRow("OCX and a quote") << 5 << false << "" << "";
    QTest::newRow("OCX and a blank") << 6 << false << "" << "";
    QTest::newRow("no name") << 7 << false << "" << "";
    QTest::newRow("no server") << 12 << false << "" << "";
    // Control 14 also stands in system.reg, so this row shows that the value from user.reg wins.
    QTest::newRow("server from user.reg") << 14 << true << "Overridden" << "";
    QTest::newRow("only in user.reg, escapes undone") << 13 << true << "User \"Only\" Control" << "";
}

// ReadControl() returns nothing for a control that is not listed, and the test then stops, so name
// and progId are left empty in those rows. For a listed one, mid(1, 36) skips the opening brace
// and keeps 32 hex digits and 4 hyphens.
void TestActiveXControls::listing()
{
    QFETCH(int, key);
    QFETCH(bool, listed);
    QFETCH(QString, name);
    QFETCH(QString, progId);
    const std::optional<Control> control = ReadControl(m_registry, classKey(key));
    QCOMPARE(bool(control), listed);
    if (!control)
        return;
    QCOMPARE(control->name, name);
    QCOMPARE(control->progId, progId);
    // The class id loses its braces.
    QCOMPARE(control->classId, classKey(key).mid(1, 36));
}

void TestActiveXControls::getKeyValue_data()
{
    QTest::addColumn<quint32>("root");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("value");
    QTest::addColumn<bool>("read");
    QTest::addColumn<QString>("result");
    const QString counter = "CLSID\\" + classKey(12) + "\\";
    // An empty value name asks for the key's default value.
    QTest::newRow("text") << HKEY_CLASSES_ROOT << counter << "" << true << "Counter";
    // A number comes back as text, &h and eight hex digits, so 258 reads as &h00000102.
    QTest::newRow("number") << HKEY_CLASSES_ROOT << counter << "Version" << true << "&h00000102";
    // The call reports success here although it leaves the text untouched, so true alone does not
    // mean that the text was filled.
    QTest::newRow("other type keeps the caller's text") << HKEY_CLASSES_ROOT << counter << "Expand" << true << "before";
    QTest::newRow("hex over lines, and the value after it") << HKEY_CLASSES_ROOT << counter << "After" << true << "still read";
    // A failed read empties the caller's text, in contrast to the unsupported type above, which
    // keeps it.
    QTest::newRow("missing value") << HKEY_CLASSES_ROOT << counter << "Nothing" << false << "";
    QTest::newRow("missing key") << HKEY_CLASSES_ROOT << "CLSID\\{none}\\" << "" << false << "";
    QTest::newRow("another root") << 0x80000002u << counter << "" << false << "";
    QTest::newRow("key outside the classes") << HKEY_CLASSES_ROOT << "Other\\CLSID" << "" << false << "";
}

void TestActiveXControls::getKeyValue()
{
    QFETCH(quint32, root);
    QFETCH(QString, key);
    QFETCH(QString, value);
    QFETCH(bool, read);
    QFETCH(QString, result);
    // The starting text differs from every result but one, so the rows can tell a cleared text
    // from one left alone.
    QString text = "before";
    QCOMPARE(GetKeyValue(m_registry, root, key, value, text), read);
    QCOMPARE(text, result);
}

void TestActiveXControls::enumerateSections()
{
    // Both outputs start with wrong values, so the test fails if the call adds to the list or
    // leaves the count as it was.
    QStringList sections{"stale"};
    int count = -1;
    // The key is written in small letters although the other tests use CLSID: the lookup ignores
    // case.
    QVERIFY(EnumerateSections(m_registry, HKEY_CLASSES_ROOT, "clsid", sections, count));
    // Registry order: system.reg's keys as written, then those only user.reg names.
    QStringList expected;
    // Number 14 comes before 13 because 14 is in system.reg, while 13 exists only in user.reg and
    // is added at the end.
    for (int n : {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 14, 13})
        expected << classKey(n);
    QCOMPARE(sections, expected);
    QCOMPARE(count, 14);
    // A key that does not exist still counts as success, with an empty list and count 0, where
    // GetKeyValue() returns false.
    QVERIFY(EnumerateSections(m_registry, HKEY_CLASSES_ROOT, "NoSuchKey", sections, count));
    QCOMPARE(count, 0);
    QVERIFY(sections.isEmpty());
}

void TestActiveXControls::findRow()
{
    // Rows newest first: the second Twin the scan met stands above the first.
    const QStringList names{"Grid Plus", "Grid", "Twin", "Twin", "Lower Grid"};
    // Case is ignored and the topmost match wins, so of the Twins in rows 2 and 3 the answer is 2.
    QCOMPARE(FindRow(names, "twin"), 2);
    // The whole name must match: Grid passes over "Grid Plus" in row 0, and "Gri" below finds
    // nothing.
    QCOMPARE(FindRow(names, "Grid"), 1);
    QCOMPARE(FindRow(names, "Grid Plus"), 0);
    QCOMPARE(FindRow(names, "Gri"), -1);
    QCOMPARE(FindRow(names, ""), -1);
}

void TestActiveXControls::buildTag_data()
{
    QTest::addColumn<bool>("insertTab");
    QTest::addColumn<bool>("progId");
    QTest::addColumn<QString>("identifier");
    QTest::addColumn<QString>("tag");
    // The first flag picks the element, object or insert, and the second the prefix, CLSID or
    // PROGID. The two are independent, and the four rows cover each pairing.
    QTest::newRow("object, class id") << false << false << "0000000A-0000-0000-C000-000000000046"
        << "<object id=\"My Grid\" classid=\"CLSID:0000000A-0000-0000-C000-000000000046\" height=\"80\" width=\"abc\">";
    QTest::newRow("object, ProgID") << false << true << "Grid.1"
        << "<object id=\"My Grid\" classid=\"PROGID:Grid.1\" height=\"80\" width=\"abc\">";
    QTest::newRow("insert, class id") << true << false << "X"
        << "<insert id=\"My Grid\" classid=\"CLSID:X\" height=\"80\" width=\"abc\">";
    // An empty identifier keeps its prefix and the attribute is still written.
    QTest::newRow("insert, empty ProgID") << true << true << ""
        << "<insert id=\"My Grid\" classid=\"PROGID:\" height=\"80\" width=\"abc\">";
}

void TestActiveXControls::buildTag()
{
    QFETCH(bool, insertTab);
    QFETCH(bool, progId);
    QFETCH(QString, identifier);
    QFETCH(QString, tag);
    TagChoices c;
    c.insertTab = insertTab;
    c.progId = progId;
    c.name = "My Grid";
    c.identifier = identifier;
    c.height = "80";
    // The width is no number on purpose: the builder passes typed sizes on as they are.
    c.width = "abc";
    QCOMPARE(BuildTag(c), tag);
}

void TestActiveXControls::spinValue_data()
{
    QTest::addColumn<QString>("text");
    // Real results lie between 0 and 32767, so -1 cannot be mistaken for one.
    QTest::addColumn<int>("value"); // -1: no change
    // The stored value counts down from 32767: 32767 - 80 is 32687, so a typed 0 gives the largest
    // value and 32767 gives 0.
    QTest::newRow("80") << "80" << 32687;
    QTest::newRow("0") << "0" << 32767;
    QTest::newRow("max") << "32767" << 0;
    QTest::newRow("past max") << "32768" << -1;
    QTest::newRow("negative") << "-1" << -1;
    // A half goes to the even neighbour: 80.5 becomes 80 and 81.5 becomes 82, which gives 32767 -
    // 82 or 32685.
    QTest::newRow("half to even, down") << "80.5" << 32687;
    QTest::newRow("half to even, up") << "81.5" << 32685;
    QTest::newRow("blanks around") << " 12 " << 32755;
    QTest::newRow("letters") << "abc" << -1;
    QTest::newRow("empty") << "" << -1;
    QTest::newRow("infinite") << "inf" << -1;
}

void TestActiveXControls::spinValue()
{
    QFETCH(QString, text);
    QFETCH(int, value);
    const std::optional<int> got = SpinValue(text);
    QCOMPARE(got.value_or(-1), value);
    // The way back must show the rounded number: 80.5 is stored as 32687, and SpinText() turns
    // that into 80. nearbyint() rounds halves to even by default, as the rows expect.
    if (got)
        QCOMPARE(SpinText(*got).toDouble(), std::nearbyint(text.toDouble()));
}


void TestActiveXControls::typedQuoteReadsBack_data()
{
    QTest::addColumn<QString>("written");
    QTest::addColumn<QStringList>("read");
    // The flags keep their defaults, which gives an object tag with the CLSID prefix. Height and
    // width are not set, yet both attributes are written and read back empty.
    ActiveXControls::TagChoices c;
    c.name = "say \"hi\"";
    c.identifier = "x\"y";
    QTest::newRow("id and class") << ActiveXControls::BuildTag(c)
                                  << QStringList{"object", "id=say \"hi\"", "classid=CLSID:x\"y", "height=", "width="};
}

void TestActiveXControls::typedQuoteReadsBack()
{
    // Python's html.parser, a reader that owes nothing to this program, must
    // read the typed value back whole from the tag the builder wrote.
    SKIP_WITHOUT_PACKAGE(Needs::program("python3"), "python3");
    QFETCH(QString, written);
    QFETCH(QStringList, read);
    // The whole list is compared, so a quote that ended id or classid early would show up as a cut
    // value or an extra attribute.
    QCOMPARE(PythonReadsTag(written), read);
}

// Creates a core application without a GUI, so these tests need no display.
QTEST_GUILESS_MAIN(TestActiveXControls)
#include "tst_activexcontrols.moc"
