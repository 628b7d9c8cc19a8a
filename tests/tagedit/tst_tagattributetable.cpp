/*
 * Checks the table that maps an upper-case tag name to its attribute names, and the functions that
 * put those names into a combo box or a list widget. Lookups through TagAttributeNames are
 * compared directly, and FillTagAttributes is then judged by what the widget holds afterwards. A
 * known tag replaces the old entries, while an unknown one returns false and changes nothing. Some
 * rows name an attribute twice, and the tests expect both entries to be kept.
 */
#include "tagedit/tagattributetable.h"

#include <QApplication>
#include <QComboBox>
#include <QListWidget>
#include <QTest>

class TestTagAttributeTable : public QObject
{
    Q_OBJECT
private slots:
    void wholeTable();
    void rows_data();
    void rows();
    void unknownNamesLeaveTheListAlone_data();
    void unknownNamesLeaveTheListAlone();
    void fillingReplacesAnotherTag();
    void sortedListShowsDuplicatesTogether();
};

namespace {
QStringList items(const QComboBox &box)
{
    QStringList out;
    for (int i = 0; i < box.count(); ++i)
        out << box.itemText(i);
    return out;
}
} // namespace

void TestTagAttributeTable::wholeTable()
{
    const QStringList tags = TagAttributeTableTags();
    QCOMPARE(tags.size(), 98);
    qsizetype names = 0;
    for (const QString &t : tags) {
        const auto row = TagAttributeNames(t);
        // On failure this leaves the test function, so the row is not dereferenced below when the
        // lookup found nothing.
        QVERIFY2(row, qPrintable(t));
        QCOMPARE(t, t.toUpper());
        for (const QString &n : *row)
            QVERIFY2(!n.isEmpty() && n == n.toLower(), qPrintable(t + ": " + n));
        // Repeated names count each time: TD adds 26 although bgcolor is in it twice.
        names += row->size();
    }
    QCOMPARE(names, qsizetype(985));
    QVERIFY(tags.contains("TFOOT") && tags.contains("XMP") && !tags.contains("LAYER"));
}

void TestTagAttributeTable::rows_data()
{
    QTest::addColumn<QString>("tag");
    QTest::addColumn<QStringList>("names");
    QTest::newRow("TD") << "TD"
                        << QStringList{"align", "bgcolor", "class", "id", "lang", "style", "title", "abbr", "axis",
                                       "char", "charoff", "dir", "headers", "scope", "background", "bordercolor",
                                       "bordercolordark", "bordercolorlight", "language", "valign", "width", "height",
                                       "bgcolor", "nowrap", "rowspan", "colspan"};
    QTest::newRow("OL") << "OL"
                        << QStringList{"type", "start", "compact", "class", "id", "lang", "style", "title",
                                       "language", "type", "dir"};
    QTest::newRow("BASE") << "BASE" << QStringList{"href", "target"};
    QTest::newRow("KEYGEN") << "KEYGEN" << QStringList{"challange", "name"};
    QTest::newRow("MULTICOL") << "MULTICOL" << QStringList{"cols", "qutter", "width"};
    QTest::newRow("META") << "META"
                          << QStringList{"http-equiv", "scheme", "name", "content", "lang", "dir", "language",
                                         "title", "url"};
}

void TestTagAttributeTable::rows()
{
    QFETCH(QString, tag);
    QFETCH(QStringList, names);
    // The result is dereferenced unchecked, so a tag added to the data must have a row in the
    // table.
    QCOMPARE(*TagAttributeNames(tag), names);
    // The combo box keeps the order of adding and shows no pick afterwards.
    QComboBox box;
    box.setEditable(true);
    // Adding to an empty combo box makes the new item current. The old entry therefore shows both
    // that filling clears the box and that no text is left in the edit field.
    box.addItem("old");
    QVERIFY(FillTagAttributes(tag, &box));
    QCOMPARE(items(box), names);
    QCOMPARE(box.currentText(), QString());
}

void TestTagAttributeTable::unknownNamesLeaveTheListAlone_data()
{
    QTest::addColumn<QString>("tag");
    // The lookup is case-sensitive: "TD" has a row, "td" has none.
    QTest::newRow("lower case") << "td";
    QTest::newRow("empty") << "";
    QTest::newRow("no row") << "LAYER";
    QTest::newRow("brackets") << "<TD>";
}

void TestTagAttributeTable::unknownNamesLeaveTheListAlone()
{
    QFETCH(QString, tag);
    QVERIFY(!TagAttributeNames(tag));
    QComboBox box;
    // The widgets start with entries because a fill that cleared before looking up the tag would
    // go unnoticed on empty ones.
    box.addItems({"href", "target"});
    QVERIFY(!FillTagAttributes(tag, &box));
    QCOMPARE(items(box), (QStringList{"href", "target"}));
    QListWidget list;
    list.addItem("kept");
    QVERIFY(!FillTagAttributes(tag, &list));
    QCOMPARE(list.count(), 1);
}

void TestTagAttributeTable::fillingReplacesAnotherTag()
{
    // TFOOT clears the list like every other row.
    QListWidget list;
    FillTagAttributes("TD", &list);
    FillTagAttributes("TFOOT", &list);
    // TD puts in 26 names; if they stayed, the count would be 38 instead of 12.
    QCOMPARE(list.count(), 12);
    QCOMPARE(list.item(0)->text(), QString("class"));
    QCOMPARE(list.item(11)->text(), QString("align"));
}

void TestTagAttributeTable::sortedListShowsDuplicatesTogether()
{
    QListWidget list;
    // Sorting must be on before the fill. OL has type at positions 0 and 9 of its row, and sorting
    // brings the two together.
    list.setSortingEnabled(true);
    FillTagAttributes("OL", &list);
    QCOMPARE(list.count(), 11);
    const auto typeRows = list.findItems("type", Qt::MatchExactly);
    QCOMPARE(typeRows.size(), 2);
    QCOMPARE(list.row(typeRows[1]) - list.row(typeRows[0]), 1);
}

QTEST_MAIN(TestTagAttributeTable)
#include "tst_tagattributetable.moc"
