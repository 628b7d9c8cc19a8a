// The release history text: its line count, header, separator, blocks and line forms.
#include "web/releasehistory.h"

#include <QRegularExpression>
#include <QTest>

// Checks the text that ReleaseHistoryText() returns against totals and phrases written out here.
// Most tests read it through lines(), which cuts it at CR LF, and some through block(), which
// takes one version's lines out of that list. lineBreaks() works on the raw text instead and so
// backs the splitting the others rely on. The slots share no state and can run in any order.
// Adding a line to the history changes the line total, the break total and the item count of its
// block, so those numbers must move together.
class TestReleaseHistory : public QObject
{
    Q_OBJECT
private slots:
    void headerAndSize();
    void lineBreaks();
    void separatorBetweenTwoAndOneFive();
    void blocks_data();
    void blocks();
    void trailingBlanks();

private:
    static QStringList lines() { return ReleaseHistoryText().split(QStringLiteral("\r\n")); }
    // The lines of the block whose version line is version, without the
    // version line and the empty line that closes it.
    static QStringList block(const QString &version);
};

// An unknown version gives an empty list. The version has to match a whole line, so an item that
// merely mentions "1.1" is not taken for the start of a block.
QStringList TestReleaseHistory::block(const QString &version)
{
    const QStringList all = lines();
    const qsizetype start = all.indexOf(version);
    if (start < 0)
        return {};
    // With 2.1 at index 3 and its 24 item lines after it, the closing empty line is found at 28,
    // and mid(4, 24) returns just the items.
    qsizetype end = all.indexOf(QString(), start);
    // The last block has no empty line after it. 1.0.53 stands at index 140 of 142, so end becomes
    // 142 and mid(141, 1) gives its single line.
    if (end < 0)
        end = all.size();
    return all.mid(start + 1, end - start - 1);
}

void TestReleaseHistory::headerAndSize()
{
    const QStringList all = lines();
    QCOMPARE(all.size(), 142);
    QCOMPARE(all.at(0), QString("Tarnel History"));
    // The underline is as long as the title: "Tarnel History" has 14 characters.
    QCOMPARE(all.at(1), QString(14, QLatin1Char('=')));
    QCOMPARE(all.at(2), QString());
    QCOMPARE(all.at(3), QString("2.1"));
    QCOMPARE(all.last(), QString(" First Version of Tarnel, over hundred downloads on the first week"));
    QCOMPARE(all.at(all.size() - 2), QString("1.0.53"));
}

void TestReleaseHistory::lineBreaks()
{
    const QString text = ReleaseHistoryText();
    // A break at the end would make split() add an empty last line, and the line total would grow
    // by one.
    QVERIFY(!text.endsWith(QLatin1Char('\n')));
    QVERIFY(!text.endsWith(QLatin1Char('\r')));
    // Every break is CR LF: no bare LF or CR anywhere.
    QCOMPARE(text.count(QLatin1Char('\n')), 141);
    QCOMPARE(text.count(QLatin1Char('\r')), 141);
    QCOMPARE(text.count(QStringLiteral("\r\n")), 141);
}

void TestReleaseHistory::separatorBetweenTwoAndOneFive()
{
    const QStringList all = lines();
    const QString separator = QLatin1Char(' ') + QString(50, QLatin1Char('-'));
    QCOMPARE(all.count(separator), 1);
    const qsizetype at = all.indexOf(separator);
    QCOMPARE(all.at(at - 1), QString());
    QCOMPARE(all.at(at + 1), QString());
    QCOMPARE(all.at(at + 2), QString("1.5"));
    // The 2.0 block closes right above: its last item, then the empty line.
    QVERIFY(all.at(at - 2).startsWith(" - "));
    // Eight lines up: the version line, the six items that blocks_data() also counts for 2.0, and
    // the empty line.
    QCOMPARE(all.lastIndexOf(QString("2.0"), at), at - 8);
}

void TestReleaseHistory::blocks_data()
{
    QTest::addColumn<QString>("version");
    QTest::addColumn<QString>("summary");
    QTest::addColumn<int>("items");
    QTest::addColumn<QList<int>>("continuations"); // per item that runs on, in order
    QTest::addColumn<QString>("closing");

    QTest::newRow("2.1") << "2.1" << QString() << 24 << QList<int>() << QString();
    QTest::newRow("2.0") << "2.0" << QString() << 6 << QList<int>() << QString();
    // Three of the 15 items run on, the third of them over two further lines, so the block's body
    // has 19 lines.
    QTest::newRow("1.5") << "1.5" << QString() << 15 << QList<int>({1, 1, 2}) << QString();
    QTest::newRow("1.4") << "1.4" << QString() << 17 << QList<int>() << QString();
    QTest::newRow("1.3") << "1.3" << QString() << 10 << QList<int>() << QString();
    QTest::newRow("1.2") << "1.2" << QString() << 3 << QList<int>() << QString();
    QTest::newRow("1.1") << "1.1" << " Many bugs fixed. Totally new program code. New features:" << 26
                         << QList<int>() << QString();
    QTest::newRow("1.0.93") << "1.0.93" << " Lots of bugs fixed. New features:" << 11 << QList<int>()
                            << " + some minor features";
}

void TestReleaseHistory::blocks()
{
    QFETCH(QString, version);
    QFETCH(QString, summary);
    QFETCH(int, items);
    QFETCH(QList<int>, continuations);
    QFETCH(QString, closing);

    QStringList body = block(version);
    // Must come before takeFirst() and takeLast(), which need a list that is not empty.
    QVERIFY2(!body.isEmpty(), qPrintable(version));
    // The summary and the closing line have neither of the two forms the loop accepts, so they are
    // taken off first.
    if (!summary.isEmpty())
        QCOMPARE(body.takeFirst(), summary);
    if (!closing.isEmpty())
        QCOMPARE(body.takeLast(), closing);

    QList<int> runOns; // continuation lines of each item so far
    for (const QString &line : body) {
        // An item has its text right after " - ". The size test keeps at(3) inside the line.
        if (line.startsWith(QLatin1String(" - ")) && line.size() > 3 && line.at(3) != QLatin1Char(' ')) {
            runOns.append(0);
            continue;
        }
        QVERIFY2(line.startsWith(QLatin1String("   ")) && line.size() > 3 && line.at(3) != QLatin1Char(' '),
                 qPrintable(line));
        QVERIFY2(!runOns.isEmpty(), "a continuation line before any item");
        ++runOns.last();
    }
    const int itemCount = int(runOns.size());
    QCOMPARE(itemCount, items);
    // Done after the items are counted, as it drops those that fit on one line: the 15 entries of
    // 1.5 shrink to {1, 1, 2}.
    runOns.removeAll(0);
    QCOMPARE(runOns, continuations);
}

void TestReleaseHistory::trailingBlanks()
{
    const QStringList all = lines();
    QStringList ending;
    for (const QString &line : all)
        if (line.endsWith(QLatin1Char(' ')))
            ending.append(line);
    QCOMPARE(ending.size(), 2);

    // The first continuation line of the 1.5 block's three-line item.
    const QStringList five = block("1.5");
    const qsizetype first = five.indexOf(ending.at(0));
    // Rules out both -1 for not found and 0, which would leave no item line before it to look at.
    QVERIFY(first > 0);
    QVERIFY(five.at(first - 1).startsWith(" - "));
    QVERIFY(five.at(first).startsWith("   "));
    QVERIFY(five.at(first + 1).startsWith("   "));

    // The last item of the 1.1 block.
    QCOMPARE(block("1.1").last(), ending.at(1));
    QVERIFY(ending.at(1).startsWith(" - "));
}

// Runs the slots without an application object, which plain string work does not need.
QTEST_APPLESS_MAIN(TestReleaseHistory)
#include "tst_releasehistory.moc"
