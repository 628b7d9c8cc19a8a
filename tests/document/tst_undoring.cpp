#include "document/undoring.h"
#include "support/testenv.h"

#include <QApplication>
#include <QTest>
#include <limits>

class TestUndoRing : public QObject
{
    Q_OBJECT
private slots:
    void stepsBackAndForward();
    void newSnapshotDropsTheRedoBranch();
    void countBoundDropsOldest();
    void sizeBoundDropsOldest();
    void smallEditsCostLittle();
    void oversizedSnapshotStaysAlone();
    void twoEmptyTextsEndTheHistory_data();
    void twoEmptyTextsEndTheHistory();
    void knownSameEndsGiveTheSameHistory_data();
    void knownSameEndsGiveTheSameHistory();
    void changesGiveTheTextsOfWholeSnapshots_data();
    void changesGiveTheTextsOfWholeSnapshots();
};

void TestUndoRing::stepsBackAndForward()
{
    UndoRing ring;
    QVERIFY(!ring.back());
    ring.add("a", 1);
    QVERIFY(!ring.back());
    ring.add("ab", 2);
    ring.add("abc", 3);
    QCOMPARE(ring.back()->text, QStringLiteral("ab"));
    QCOMPARE(ring.back()->caret, 1);
    QVERIFY(!ring.back());
    QCOMPARE(ring.forward()->text, QStringLiteral("ab"));
    QCOMPARE(ring.forward()->text, QStringLiteral("abc"));
    QVERIFY(!ring.forward());
}

void TestUndoRing::newSnapshotDropsTheRedoBranch()
{
    UndoRing ring;
    ring.add("1", 0);
    ring.add("2", 0);
    ring.add("3", 0);
    ring.back();
    ring.back();
    ring.add("x", 0);
    QCOMPARE(ring.count(), 2);
    QVERIFY(!ring.forward());
    QCOMPARE(ring.back()->text, QStringLiteral("1"));
    QCOMPARE(ring.bytes(), qsizetype(6));  // "x" whole and the change from "1"
}

void TestUndoRing::countBoundDropsOldest()
{
    UndoRing ring;
    for (int i = 1; i <= 1000; ++i)
        ring.add(QString::number(i), i);
    QCOMPARE(ring.count(), 999);
    QCOMPARE(ring.current()->text, QStringLiteral("1000"));
    int steps = 0;
    const UndoSnapshot *s = nullptr;
    while (const UndoSnapshot *b = ring.back()) {
        s = b;
        ++steps;
    }
    QCOMPARE(steps, 998);
    QCOMPARE(s->text, QStringLiteral("2"));
}

void TestUndoRing::sizeBoundDropsOldest()
{
    // The current text is held whole, the others as differences: 40 bytes for
    // a 20-character text, 80 for each full replacement.
    UndoRing ring(999, 250);
    for (char c : {'a', 'b', 'c'})
        ring.add(QString(20, QLatin1Char(c)), 0);
    QCOMPARE(ring.count(), 3);
    QCOMPARE(ring.bytes(), qsizetype(200));
    ring.add(QString(20, 'd'), 0);
    QCOMPARE(ring.count(), 3);
    QVERIFY(ring.bytes() <= ring.maxBytes());
    QCOMPARE(ring.back()->text, QString(20, 'c'));
    QCOMPARE(ring.back()->text, QString(20, 'b'));
    QVERIFY(!ring.back());
    QCOMPARE(ring.forward()->text, QString(20, 'c'));
}

void TestUndoRing::smallEditsCostLittle()
{
    UndoRing ring;
    QString text(100000, QLatin1Char('x'));
    ring.add(text, 0);
    for (int i = 0; i < 100; ++i) {
        text.insert(50000, QLatin1Char('y'));
        ring.add(text, i);
    }
    QVERIFY(ring.bytes() < qsizetype(text.size()) * 2 + 1000);
    for (int i = 0; i < 100; ++i)
        ring.back();
    QCOMPARE(ring.current()->text, QString(100000, QLatin1Char('x')));
    for (int i = 0; i < 100; ++i)
        ring.forward();
    QCOMPARE(ring.current()->text, text);
}

void TestUndoRing::oversizedSnapshotStaysAlone()
{
    UndoRing ring(999, 10);
    ring.add("small", 0);
    ring.add(QString(100, 'x'), 7);
    QCOMPARE(ring.count(), 1);
    QCOMPARE(ring.current()->caret, 7);
    QVERIFY(!ring.back());
}

void TestUndoRing::twoEmptyTextsEndTheHistory_data()
{
    QTest::addColumn<QStringList>("snapshots");
    QTest::addColumn<int>("undosFirst");
    QTest::addColumn<bool>("redo");
    QTest::addColumn<bool>("moves");
    QTest::addColumn<QString>("text");  // the current text after the step
    QTest::newRow("undo stops before two empty texts")
        << QStringList{"", "A", "", "", "B"} << 0 << false << false << "B";
    QTest::newRow("undo steps onto one empty text")
        << QStringList{"A", "", "B"} << 0 << false << true << "";
    QTest::newRow("undo reaches an empty first text")
        << QStringList{"", "A"} << 0 << false << true << "";
    QTest::newRow("redo stops before two empty texts")
        << QStringList{"A", "", ""} << 2 << true << false << "A";
    QTest::newRow("redo steps onto one empty text")
        << QStringList{"A", "", "B"} << 2 << true << true << "";
    QTest::newRow("redo reaches an empty last text")
        << QStringList{"A", ""} << 1 << true << true << "";
    QTest::newRow("redo at the end")
        << QStringList{"A", "B"} << 0 << true << false << "B";
}

void TestUndoRing::twoEmptyTextsEndTheHistory()
{
    QFETCH(QStringList, snapshots);
    QFETCH(int, undosFirst);
    QFETCH(bool, redo);
    QFETCH(bool, moves);
    QFETCH(QString, text);
    UndoRing ring;
    for (qsizetype i = 0; i < snapshots.size(); ++i)
        ring.add(snapshots[i], i);
    for (int i = 0; i < undosFirst; ++i)
        QVERIFY(ring.back());
    const int before = ring.index();
    QCOMPARE(redo ? ring.canRedo() : ring.canUndo(), moves);
    const UndoSnapshot *s = redo ? ring.forward() : ring.back();
    QCOMPARE(s != nullptr, moves);
    QCOMPARE(ring.index(), moves ? before + (redo ? 1 : -1) : before);
    QCOMPARE(ring.current()->text, text);
}

void TestUndoRing::knownSameEndsGiveTheSameHistory_data()
{
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("after");
    QTest::addColumn<qsizetype>("sameHead");
    QTest::addColumn<qsizetype>("sameTail");
    const QString big = QString(5000, QLatin1Char('a'));
    QTest::newRow("letter typed mid-text") << big + "xy" + big << big + "xzy" + big << qsizetype(5001)
                                           << qsizetype(5001);
    QTest::newRow("hints short of the change") << big + "b" + big << big + "c" + big << qsizetype(10)
                                               << qsizetype(3);
    // A change inside a run of the same letters: the diff finds less than the hints say.
    QTest::newRow("inside a run") << QString("aaaa") << QString("aaaaa") << qsizetype(2) << qsizetype(2);
    QTest::newRow("nothing known") << QString("abc\r\ndef") << QString("abc\r\nxdef") << qsizetype(0)
                                   << qsizetype(0);
    QTest::newRow("all of it, unchanged") << QString("same") << QString("same")
                                          << std::numeric_limits<qsizetype>::max()
                                          << std::numeric_limits<qsizetype>::max();
    QTest::newRow("text emptied") << QString("gone") << QString() << qsizetype(0) << qsizetype(0);
}

void TestUndoRing::knownSameEndsGiveTheSameHistory()
{
    QFETCH(QString, before);
    QFETCH(QString, after);
    QFETCH(qsizetype, sameHead);
    QFETCH(qsizetype, sameTail);
    UndoRing hinted, plain;
    hinted.add(before, 1);
    plain.add(before, 1);
    hinted.add(after, 2, sameHead, sameTail);
    plain.add(after, 2);
    QCOMPARE(hinted.bytes(), plain.bytes());
    QCOMPARE(hinted.current()->text, after);
    QCOMPARE(hinted.back()->text, before);
    QCOMPARE(hinted.forward()->text, after);
}

void TestUndoRing::changesGiveTheTextsOfWholeSnapshots_data()
{
    QTest::addColumn<QStringList>("snapshots");
    QTest::addColumn<int>("maxCount");
    QTest::addColumn<qsizetype>("maxBytes");
    const QString big = QString(3000, QLatin1Char('a'));
    QTest::newRow("typing and deleting") << QStringList{"", "a", "ab", "a", "a\r\nb", "xa\r\nb"}
                                         << 999 << UndoRing::DefaultMaxBytes;
    QTest::newRow("same letters around the change")
        << QStringList{"aaaa", "aaaaa", "aaa", "aaa", "baaab"} << 999 << UndoRing::DefaultMaxBytes;
    QTest::newRow("empty texts end the history")
        << QStringList{"", "A", "", "", "B", "", "C"} << 999 << UndoRing::DefaultMaxBytes;
    QTest::newRow("bound by count") << QStringList{"1", "12", "123", "1234", "12345"} << 3
                                    << UndoRing::DefaultMaxBytes;
    QTest::newRow("bound by size")
        << QStringList{big, big + "b", "c" + big + "b", big.left(10), big} << 999 << qsizetype(13000);
}

void TestUndoRing::changesGiveTheTextsOfWholeSnapshots()
{
    // A ring that holds no text, told each snapshot as the change from the one
    // before, keeps the same history as one that holds the texts: the same
    // steps, the same texts and carets on the way back and forth, the same size.
    QFETCH(QStringList, snapshots);
    QFETCH(int, maxCount);
    QFETCH(qsizetype, maxBytes);
    UndoRing whole(maxCount, maxBytes), changes(maxCount, maxBytes);
    QString text;  // the owner's text
    changes.holdNoText([&text] { return text; });
    QVERIFY(!changes.holdsText());
    for (qsizetype i = 0; i < snapshots.size(); ++i) {
        whole.add(snapshots[i], i);
        if (i == 0)
            changes.addFirst(snapshots[i].size(), i);
        else
            changes.addChange(0, text, snapshots[i], i);
        text = snapshots[i];
        QCOMPARE(changes.count(), whole.count());
        QCOMPARE(changes.bytes(), whole.bytes());
    }
    auto apply = [&text](const UndoRing::Change *c) {
        text.replace(c->pos, c->remove, c->insert);
        return c->caret;
    };
    int steps = 0;
    while (const UndoSnapshot *s = whole.back()) {
        const UndoRing::Change *c = changes.changeBack();
        QVERIFY(c);
        QCOMPARE(apply(c), s->caret);
        QCOMPARE(text, s->text);
        QCOMPARE(changes.current()->text, s->text);
        QCOMPARE(changes.index(), whole.index());
        ++steps;
    }
    QVERIFY(!changes.changeBack());
    QVERIFY(steps > 0);
    while (const UndoSnapshot *s = whole.forward()) {
        const UndoRing::Change *c = changes.changeForward();
        QVERIFY(c);
        QCOMPARE(apply(c), s->caret);
        QCOMPARE(text, s->text);
    }
    QVERIFY(!changes.changeForward());
    QCOMPARE(text, snapshots.last());
}

TARNEL_TEST_MAIN(TestUndoRing)
#include "tst_undoring.moc"
