/*
 * Checks the lists that completion offers: tag names, the attributes of each tag, the values of an
 * attribute and the special characters. The tests call static functions and compare exact counts
 * plus chosen entries, so adding or removing a table entry means changing numbers here too. Where
 * a row describes what the popup shows, the items pass through PopupList::sorted first, because
 * the tables keep their own order and their repeats. The slots ending in _data fill the rows that
 * Qt Test then feeds, one at a time, to the slot of the same name without that ending.
 */
#include "commands/specialcharacters.h"
#include "completion/attributecompletiontable.h"
#include "completion/attributevaluetable.h"
#include "completion/completiontagnames.h"
#include "support/testenv.h"
#include "widgets/popuplist.h"

#include <QApplication>
#include <QSet>
#include <QTest>

class TestCompletionTables : public QObject
{
    Q_OBJECT
private slots:
    void tagNamesAreTheSortedPreset();
    void attributeTableCounts();
    void attributeTableLabelsNameOfferedTags();
    void attributeRows_data();
    void attributeRows();
    void attributeTableBareNames();
    void tagsWithoutEntryOfferNothing();
    void helpTagsListEveryTagOnce();
    void valueTableKeys();
    void valueRows_data();
    void valueRows();
    void languageCodes();
    void fontsComeLowerCased();
    void specialCharacters();
};

void TestCompletionTables::tagNamesAreTheSortedPreset()
{
    const QStringList names = CompletionTagNames::names();
    QCOMPARE(names.size(), 113);
    // Sorting must change nothing, so the names are already stored in the popup's order.
    QCOMPARE(PopupList::sorted(names), names);
    // A set drops repeats, so a set as large as the list shows that no name occurs twice.
    QCOMPARE(QSet<QString>(names.begin(), names.end()).size(), 113);
    QStringList oneLetter;
    for (const QString &n : names) {
        QCOMPARE(n, n.toLower());
        if (n.size() == 1)
            oneLetter << n;
    }
    // The one-letter names were collected in list order, so this checks their order as well as
    // which ones exist.
    QCOMPARE(oneLetter, QStringList({"a", "b", "i", "p", "q", "s", "u"}));
    for (const char *n : {"ilayer", "multicol", "spacer", "server", "comment", "htmlarea"})
        QVERIFY2(names.contains(QLatin1String(n)), n);
}

// Gathers all figures in one pass over the entries: the total of items, the distinct labels, the
// longest entry and the number of entries that hold just the core attributes.
void TestCompletionTables::attributeTableCounts()
{
    const auto &entries = AttributeCompletionTable::entries();
    QCOMPARE(entries.size(), 99);
    int items = 0;
    int largest = 0;
    QString largestLabel;
    QSet<QString> labels;
    int exactlyCore = 0;
    // The order matters here: list equality compares position by position, so an entry with these
    // seven attributes in another order would not be counted.
    const QStringList core = {"class=", "id=", "lang=", "style=", "title=", "dir=", "language="};
    for (const auto &e : entries) {
        items += e.items.size();
        labels.insert(e.label);
        // The strict comparison keeps the first entry when two are equally long.
        if (e.items.size() > largest) {
            largest = e.items.size();
            largestLabel = e.label;
        }
        if (e.items == core)
            ++exactlyCore;
    }
    // This total includes repeats within an entry, such as the second bgcolor= of <TD>.
    QCOMPARE(items, 1005);
    // As many labels as entries means that no label occurs twice, so a lookup by label has one
    // possible answer.
    QCOMPARE(labels.size(), 99);
    QCOMPARE(largestLabel, QString("<A>"));
    QCOMPARE(largest, 34);
    QCOMPARE(exactlyCore, 21);
}

void TestCompletionTables::attributeTableLabelsNameOfferedTags()
{
    for (const auto &e : AttributeCompletionTable::entries()) {
        QVERIFY(e.label.startsWith('<') && e.label.endsWith('>'));
        // Cuts off the angle brackets: "<TD>" has four characters, and mid(1, 2) leaves "TD".
        const QString name = e.label.mid(1, e.label.size() - 2);
        QCOMPARE(name, name.toUpper());
        // This holds in one direction only. Every label must be an offered tag, but 113 names
        // stand against 99 entries; the other 14 are listed in tagsWithoutEntryOfferNothing.
        QVERIFY2(CompletionTagNames::names().contains(name.toLower()), qPrintable(e.label));
        for (const QString &item : e.items)
            QCOMPARE(item, item.toLower());
    }
}

// The count covers the whole entry, while shownStart is a prefix as long as the row needs to show
// its point.
void TestCompletionTables::attributeRows_data()
{
    QTest::addColumn<QString>("label");
    QTest::addColumn<int>("count");
    QTest::addColumn<QStringList>("shownStart"); // the first items as the sorted popup shows them
    // bgcolor= appears twice on purpose: neither the table nor the sorting removes repeats.
    QTest::newRow("td") << "<TD>" << 26 << QStringList{"abbr=", "align=", "axis=", "background=", "bgcolor=", "bgcolor="};
    QTest::newRow("th like td") << "<TH>" << 26 << QStringList{"abbr=", "align=", "axis="};
    QTest::newRow("base") << "<BASE>" << 3 << QStringList{"href=", "id=", "target="};
    QTest::newRow("tbody") << "<TBODY>" << 12 << QStringList{"align=", "bgcolor=", "char=", "charoff=", "class="};
    QTest::newRow("tfoot") << "<TFOOT>" << 12 << QStringList{"align=", "bgcolor=", "char=", "charoff=", "class="};
    QTest::newRow("col repeats") << "<COL>" << 15 << QStringList{"align=", "char=", "charoff=", "class=", "dir=", "dir="};
    QTest::newRow("keygen") << "<KEYGEN>" << 2 << QStringList{"challange=", "name="};
    QTest::newRow("multicol") << "<MULTICOL>" << 3 << QStringList{"cols=", "qutter=", "width="};
    QTest::newRow("object") << "<OBJECT>" << 27 << QStringList{"accesskey=", "align=", "archive=", "archive="};
    QTest::newRow("h6") << "<H6>" << 8 << QStringList{"align=", "class="};
    // The lookup respects case. Labels are stored in capitals, so "<body>" finds nothing and
    // yields an empty list.
    QTest::newRow("lower case") << "<body>" << 0 << QStringList{};
    QTest::newRow("empty name") << "<>" << 0 << QStringList{};
}

void TestCompletionTables::attributeRows()
{
    QFETCH(QString, label);
    QFETCH(int, count);
    QFETCH(QStringList, shownStart);
    const QStringList items = AttributeCompletionTable::items(label);
    QCOMPARE(items.size(), count);
    // mid() stops at the end of a short list, so an entry with too few items fails the comparison
    // instead of reading past the end.
    QCOMPARE(PopupList::sorted(items).mid(0, shownStart.size()), shownStart);
}

// Most items end in "=", and those that do not are collected here as bare names. The set counts
// each name once, however many tags offer it.
void TestCompletionTables::attributeTableBareNames()
{
    QSet<QString> bare;
    for (const auto &e : AttributeCompletionTable::entries())
        for (const QString &item : e.items)
            if (!item.endsWith('='))
                bare.insert(item);
    QCOMPARE(bare.size(), 18);
    QVERIFY(bare.contains("id"));
    // contains() compares whole strings, so "id" and "id=" are different items and <UL> has only
    // the first.
    QVERIFY(AttributeCompletionTable::items("<UL>").contains("id"));
    QVERIFY(!AttributeCompletionTable::items("<UL>").contains("id="));
}

// These 14 tags are offered as names but have no attribute entry; together with the 99 entries
// they make up the 113 names. The lookup must answer with an empty list.
void TestCompletionTables::tagsWithoutEntryOfferNothing()
{
    for (const char *tag : {"htmlarea", "layer", "link", "nobr", "noembed", "noframes", "nolayer", "noscript",
                            "plaintext", "q", "rt", "server", "tt", "xml"})
        QVERIFY2(AttributeCompletionTable::items("<" + QString(tag).toUpper() + ">").isEmpty(), tag);
}

// Unlike the entries, this list gives tags in lower case without brackets.
void TestCompletionTables::helpTagsListEveryTagOnce()
{
    const auto tags = AttributeCompletionTable::tagsWithAttributes();
    QCOMPARE(tags.size(), 99);
    const auto table = std::find_if(tags.begin(), tags.end(), [](const auto &t) { return t.tag == "table"; });
    QVERIFY(table != tags.end());
    QCOMPARE(table->attributes.first(), QString("align="));
    QVERIFY(table->attributes.contains("border="));
    const auto a = std::find_if(tags.begin(), tags.end(), [](const auto &t) { return t.tag == "a"; });
    // <A> holds 34 items in the table but 33 here, with onkeyup= present just once.
    QCOMPARE(a->attributes.count("onkeyup="), 1);
    QCOMPARE(a->attributes.size(), 33);
}

void TestCompletionTables::valueTableKeys()
{
    const QStringList keys = AttributeValueTable::keys();
    QCOMPARE(keys.size(), 31);
    QCOMPARE(QSet<QString>(keys.begin(), keys.end()).size(), 31);
    // There are fewer rows than keys because attributes can share values: color, text and alink
    // all offer the same list.
    QCOMPARE(AttributeValueTable::rows().size(), 24);
}

void TestCompletionTables::valueRows_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QStringList>("shown"); // as the sorted popup shows them
    const QStringList digits = {"0", "1", "2", "3", "4", "5", "6", "7", "8", "9"};
    QTest::newRow("color") << "color" << QStringList{"(color)"};
    QTest::newRow("text in any tag") << "text" << QStringList{"(color)"};
    QTest::newRow("alink") << "alink" << QStringList{"(color)"};
    // Only the exact lower-case name is a key. A near spelling, capitals or a longer name
    // containing a key must give nothing.
    QTest::newRow("near name") << "colour" << QStringList{};
    QTest::newRow("upper case key") << "COLOR" << QStringList{};
    QTest::newRow("contains key") << "xcolor" << QStringList{};
    QTest::newRow("html is no key") << "html" << QStringList{};
    QTest::newRow("href") << "href" << QStringList{"(file)"};
    QTest::newRow("url") << "url" << QStringList{"(file)"};
    QTest::newRow("codebase") << "codebase" << QStringList{"(file)"};
    QTest::newRow("align") << "align" << QStringList{"bottom", "center", "justify", "left", "middle", "right", "top"};
    QTest::newRow("dir") << "dir" << QStringList{"ltr", "rtl"};
    QTest::newRow("target") << "target" << QStringList{"_blank", "_parent", "_self", "_top"};
    QTest::newRow("shape") << "shape" << QStringList{"circ", "circle", "default", "poly", "polygon", "rect", "rectangle"};
    QTest::newRow("dataformatas") << "dataformatas" << QStringList{"html", "text"};
    QTest::newRow("border") << "border" << digits;
    QTest::newRow("tabindex") << "tabindex" << digits;
    QTest::newRow("rightmargin") << "rightmargin" << digits;
    QTest::newRow("marginheight") << "marginheight" << digits;
    // mid(0, 8) keeps the digits 0 to 7.
    QTest::newRow("size") << "size" << digits.mid(0, 8);
    QTest::newRow("runat") << "runat" << QStringList{"server"};
    QTest::newRow("method") << "method" << QStringList{"get", "post"};
    QTest::newRow("bgproperties") << "bgproperties" << QStringList{"fixed"};
    // The popup does not sort by character code: JavaScript precedes JScript although "S" has a
    // lower code than "a". The repeated 1.2 and 1.3 stay in the list.
    QTest::newRow("language") << "language"
                              << QStringList{"JavaScript", "JavaScript1.1", "JavaScript1.2", "JavaScript1.2",
                                             "JavaScript1.3", "JavaScript1.3", "JavaScript1.4", "JavaScript1.5",
                                             "JScript", "PHP", "TCL", "VB", "VBS", "VBScript", "XML"};
}

void TestCompletionTables::valueRows()
{
    QFETCH(QString, name);
    QFETCH(QStringList, shown);
    QCOMPARE(PopupList::sorted(AttributeValueTable::items(name)), shown);
}

void TestCompletionTables::languageCodes()
{
    const QStringList codes = AttributeValueTable::items("lang");
    QCOMPARE(codes.size(), 116);
    QCOMPARE(PopupList::sorted(codes), codes);
    QCOMPARE(codes.first(), QString("af"));
    QCOMPARE(codes.last(), QString("zu"));
    QVERIFY(codes.contains("ro-mo") && codes.contains("sx") && codes.contains("ji"));
}

void TestCompletionTables::fontsComeLowerCased()
{
    // The second argument supplies the font names, so the result does not depend on the fonts
    // installed on the machine.
    QCOMPARE(AttributeValueTable::items("face", [] { return QStringList{"DejaVu Sans", "Liberation Mono"}; }),
             QStringList({"dejavu sans", "liberation mono"}));
    // Without any fonts the list is empty; no substitute entry appears.
    QVERIFY(AttributeValueTable::items("face", [] { return QStringList(); }).isEmpty());
}

void TestCompletionTables::specialCharacters()
{
    const QStringList items = SpecialCharacters::items();
    QCOMPARE(items.size(), 91);
    QCOMPARE(items.first(), QString("  - &nbsp;"));
    // Fixed positions are checked as well as contents, so an entry moved across one of them is
    // noticed.
    QCOMPARE(items.at(17), QString::fromUtf8("© - &copy;"));
    QCOMPARE(items.last(), QString::fromUtf8("Å - &Aring;"));
    QSet<QString> refs;
    for (const QString &item : items) {
        const QString ref = SpecialCharacters::reference(item);
        QVERIFY2(ref.startsWith('&') && ref.endsWith(';'), qPrintable(item));
        // An item is one character, then " - ", then the reference, hence the 4. "© - &copy;" has
        // 10 characters, 6 of them the reference.
        QCOMPARE(item.size(), 4 + ref.size());
        refs.insert(ref);
    }
    QCOMPARE(refs.size(), 91);
    for (const char *absent : {"&amp;", "&lt;", "&gt;", "&quot;"})
        QVERIFY(!refs.contains(absent));
    QVERIFY(items.contains(QString::fromUtf8("Þ - &THORN;")));
    QVERIFY(items.contains(QString::fromUtf8("ÿ - &yuml;")));
    // Text without a reference gives an empty string, which a caller can test for.
    QCOMPARE(SpecialCharacters::reference("no reference"), QString());
}

TARNEL_TEST_MAIN(TestCompletionTables)
#include "tst_completiontables.moc"
