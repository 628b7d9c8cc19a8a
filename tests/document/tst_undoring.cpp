/*
 * Drives an undo ring that is told only changes and checks that stepping back and forth rebuilds
 * the right texts and carets. Owner holds the live text: add tells the ring the change from the
 * old text, and back and forward apply the change the ring returns, so text and ring have to move
 * together. The last test runs WholeHistory beside it, a list of complete texts with the same
 * rules for stepping, and compares the two. The other tests use fixed texts for single steps, the
 * dropped redo branch, both bounds and the stop at two empty texts in a row.
 */
#include "document/undoring.h"
#include "support/testenv.h"

#include <QApplication>
#include <QTest>

#include <deque>

namespace {

struct Snapshot
{
    QString text;
    qsizetype caret = 0;
};

// The history as whole texts, kept the plain way: what the ring, told only
// changes, must give back step for step. It is bounded by count only; a ring
// bounded by size tells it how many snapshots it kept.
class WholeHistory
{
public:
    explicit WholeHistory(int maxCount = UndoRing::DefaultMaxCount) : m_maxCount(maxCount) {}

    // Snapshots after the current one go first, as they can't be redone once a new one is taken.
    // With three snapshots and m_current 0, two are popped and the new one gets index 1.
    void add(const QString &text, qsizetype caret)
    {
        while (qsizetype(m_snaps.size()) > m_current + 1)
            m_snaps.pop_back();
        m_snaps.push_back({text, caret});
        ++m_current;
        keepLast(m_maxCount);
    }
    void keepLast(int count)
    {
        // m_current shifts with each snapshot dropped at the front, so it stays on the same text.
        // At 0 the loop ends, which keeps the current snapshot even if more than count remain.
        while (qsizetype(m_snaps.size()) > count && m_current > 0) {
            m_snaps.pop_front();
            --m_current;
        }
    }
    const Snapshot *back()
    {
        // Two empty texts in a row before the current one end the history: in "", A, "", "", B a
        // step back from B is refused, though older texts exist.
        if (m_current <= 0 || (emptyAt(m_current - 1) && emptyAt(m_current - 2)))
            return nullptr;
        return &m_snaps[size_t(--m_current)];
    }
    const Snapshot *forward()
    {
        // The mirror of back: from A in A, "", "" there is no step forward, but in A, "" there is.
        if (m_current + 1 >= qsizetype(m_snaps.size()) || (emptyAt(m_current + 1) && emptyAt(m_current + 2)))
            return nullptr;
        return &m_snaps[size_t(++m_current)];
    }
    int count() const { return int(m_snaps.size()); }
    int index() const { return int(m_current); }

private:
    bool emptyAt(qsizetype i) const
    {
        // False outside the list, so a lone empty text at either end can still be reached.
        return i >= 0 && i < qsizetype(m_snaps.size()) && m_snaps[size_t(i)].text.isEmpty();
    }
    // A deque, because the oldest snapshots leave at the front and the redo branch at the back.
    std::deque<Snapshot> m_snaps;
    // -1 until the first add, which moves it to 0.
    qsizetype m_current = -1;
    int m_maxCount;
};

// An owner of the text, as the editor is: it tells the ring each snapshot as
// the change from its text, and makes the changes Undo and Redo hand back.
struct Owner
{
    UndoRing ring;
    // Has to equal the snapshot the ring stands on, since the changes it hands back are positions
    // in this text.
    QString text;

    explicit Owner(int maxCount = UndoRing::DefaultMaxCount, qsizetype maxBytes = UndoRing::DefaultMaxBytes)
        : ring(maxCount, maxBytes)
    {
    }
    void add(const QString &next, qsizetype caret)
    {
        // The first snapshot has nothing to differ from, so only its length is told. Later ones
        // are passed as the whole old text replaced by the whole new one from position 0, leaving
        // the ring to narrow that down.
        if (!ring.hasCurrent())
            ring.addFirst(next.size(), caret);
        else
            ring.addChange(0, text, next, caret);
        // Set last, as addChange needs the text as it was before.
        text = next;
    }
    // The caret of the snapshot stepped onto; -1 at the end of the history.
    qsizetype back() { return apply(ring.changeBack()); }
    qsizetype forward() { return apply(ring.changeForward()); }

private:
    qsizetype apply(const UndoRing::Change *c)
    {
        // No step is left and the text stays. -1 can't be mistaken for a caret, as the tests pass
        // carets of 0 or more.
        if (!c)
            return -1;
        text.replace(c->pos, c->remove, c->insert);
        return c->caret;
    }
};

} // namespace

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
    void changesGiveTheTextsOfWholeSnapshots_data();
    void changesGiveTheTextsOfWholeSnapshots();
};

void TestUndoRing::stepsBackAndForward()
{
    Owner o;
    QCOMPARE(o.back(), -1);
    o.add("a", 1);
    QCOMPARE(o.back(), -1);
    o.add("ab", 2);
    o.add("abc", 3);
    // The caret belongs to the snapshot reached, 2 for "ab", not to the one left.
    QCOMPARE(o.back(), 2);
    QCOMPARE(o.text, QStringLiteral("ab"));
    QCOMPARE(o.back(), 1);
    QCOMPARE(o.text, QStringLiteral("a"));
    QCOMPARE(o.back(), -1);
    QCOMPARE(o.forward(), 2);
    QCOMPARE(o.text, QStringLiteral("ab"));
    QCOMPARE(o.forward(), 3);
    QCOMPARE(o.text, QStringLiteral("abc"));
    QCOMPARE(o.forward(), -1);
}

void TestUndoRing::newSnapshotDropsTheRedoBranch()
{
    Owner o;
    o.add("1", 0);
    o.add("2", 0);
    o.add("3", 0);
    o.back();
    o.back();
    o.add("x", 0);
    QCOMPARE(o.ring.count(), 2);
    QCOMPARE(o.forward(), -1);
    // At two bytes a character: 2 for the text, 2 for the "1" taken out and 2 for the "x" put in.
    // The dropped changes to "2" and "3" no longer count.
    QCOMPARE(o.ring.bytes(), qsizetype(6));  // "x" as the owner holds it and the change from "1"
    o.back();
    QCOMPARE(o.text, QStringLiteral("1"));
}

void TestUndoRing::countBoundDropsOldest()
{
    Owner o;
    for (int i = 1; i <= 1000; ++i)
        o.add(QString::number(i), i);
    // The default bound is 999, so only "1" is dropped, and 999 snapshots are 998 steps apart.
    QCOMPARE(o.ring.count(), 999);
    int steps = 0;
    while (o.back() >= 0)
        ++steps;
    QCOMPARE(steps, 998);
    QCOMPARE(o.text, QStringLiteral("2"));
}

void TestUndoRing::sizeBoundDropsOldest()
{
    // The owner's text counts whole, the rest as differences: 40 bytes for a
    // 20-character text, 80 for each full replacement.
    Owner o(999, 250);
    for (char c : {'a', 'b', 'c'})
        o.add(QString(20, QLatin1Char(c)), 0);
    QCOMPARE(o.ring.count(), 3);
    QCOMPARE(o.ring.bytes(), qsizetype(200));
    // A fourth text would bring the sum to 40 + 3 * 80 = 280, over the 250 allowed, so the 'a'
    // text goes and 'b' becomes the oldest.
    o.add(QString(20, 'd'), 0);
    QCOMPARE(o.ring.count(), 3);
    QVERIFY(o.ring.bytes() <= o.ring.maxBytes());
    o.back();
    QCOMPARE(o.text, QString(20, 'c'));
    o.back();
    QCOMPARE(o.text, QString(20, 'b'));
    QCOMPARE(o.back(), -1);
    o.forward();
    QCOMPARE(o.text, QString(20, 'c'));
}

void TestUndoRing::smallEditsCostLittle()
{
    Owner o;
    QString text(100000, QLatin1Char('x'));
    o.add(text, 0);
    for (int i = 0; i < 100; ++i) {
        text.insert(50000, QLatin1Char('y'));
        o.add(text, i);
    }
    // The final text has 100100 characters, or 200200 bytes, and 100 insertions of one character
    // add about 200 more. Whole snapshots would each take some 200000 bytes and break this limit
    // at once.
    QVERIFY(o.ring.bytes() < qsizetype(text.size()) * 2 + 1000);
    for (int i = 0; i < 100; ++i)
        o.back();
    QCOMPARE(o.text, QString(100000, QLatin1Char('x')));
    for (int i = 0; i < 100; ++i)
        o.forward();
    QCOMPARE(o.text, text);
}

void TestUndoRing::oversizedSnapshotStaysAlone()
{
    Owner o(999, 10);
    o.add("small", 0);
    // "small" fills the 10 bytes exactly. The new text is over the bound by itself, yet the
    // current snapshot is kept and everything older is dropped, which leaves it at index 0.
    o.add(QString(100, 'x'), 7);
    QCOMPARE(o.ring.count(), 1);
    QCOMPARE(o.ring.index(), 0);
    QCOMPARE(o.back(), -1);
}

void TestUndoRing::twoEmptyTextsEndTheHistory_data()
{
    QTest::addColumn<QStringList>("snapshots");
    // Steps back taken before the step under test, so that a redo has somewhere to go.
    QTest::addColumn<int>("undosFirst");
    QTest::addColumn<bool>("redo");
    QTest::addColumn<bool>("moves");
    QTest::addColumn<QString>("text");  // the owner's text after the step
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
    Owner o;
    for (qsizetype i = 0; i < snapshots.size(); ++i)
        o.add(snapshots[i], i);
    for (int i = 0; i < undosFirst; ++i)
        QVERIFY(o.back() >= 0);
    const int before = o.ring.index();
    // canUndo and canRedo have to agree with what the step then does. A refused step must leave
    // both index and text alone.
    QCOMPARE(redo ? o.ring.canRedo() : o.ring.canUndo(), moves);
    QCOMPARE((redo ? o.forward() : o.back()) >= 0, moves);
    QCOMPARE(o.ring.index(), moves ? before + (redo ? 1 : -1) : before);
    QCOMPARE(o.text, text);
}

void TestUndoRing::changesGiveTheTextsOfWholeSnapshots_data()
{
    QTest::addColumn<QStringList>("snapshots");
    QTest::addColumn<int>("maxCount");
    QTest::addColumn<qsizetype>("maxBytes");
    const QString big = QString(3000, QLatin1Char('a'));
    QTest::newRow("typing and deleting") << QStringList{"", "a", "ab", "a", "a\r\nb", "xa\r\nb"}
                                         << 999 << UndoRing::DefaultMaxBytes;
    // Among equal letters the place of a change is ambiguous and the matching start and end can
    // overlap. The repeated "aaa" is a snapshot without any change, which still counts as a step.
    QTest::newRow("same letters around the change")
        << QStringList{"aaaa", "aaaaa", "aaa", "aaa", "baaab"} << 999 << UndoRing::DefaultMaxBytes;
    QTest::newRow("empty texts end the history")
        << QStringList{"", "A", "", "", "B", "", "C"} << 999 << UndoRing::DefaultMaxBytes;
    QTest::newRow("bound by count") << QStringList{"1", "12", "123", "1234", "12345"} << 3
                                    << UndoRing::DefaultMaxBytes;
    // big takes 6000 bytes. Cutting it to ten letters and filling it again cost about 6000 each,
    // so with the live text the sum passes 13000 and the oldest snapshots go.
    QTest::newRow("bound by size")
        << QStringList{big, big + "b", "c" + big + "b", big.left(10), big} << 999 << qsizetype(13000);
    QTest::newRow("text emptied and filled") << QStringList{"gone", "", "back"} << 999
                                             << UndoRing::DefaultMaxBytes;
}

void TestUndoRing::changesGiveTheTextsOfWholeSnapshots()
{
    // A ring told each snapshot as the change from the one before keeps the
    // history a plain list of whole texts keeps: the same steps, the same
    // texts and carets on the way back and forth.
    QFETCH(QStringList, snapshots);
    QFETCH(int, maxCount);
    QFETCH(qsizetype, maxBytes);
    WholeHistory whole(maxCount);
    Owner o(maxCount, maxBytes);
    for (qsizetype i = 0; i < snapshots.size(); ++i) {
        whole.add(snapshots[i], i);
        o.add(snapshots[i], i);
        QVERIFY(o.ring.count() <= whole.count());
        // The bound may be exceeded only by a snapshot that stands alone.
        QVERIFY(o.ring.bytes() <= maxBytes || o.ring.count() == 1);
        // WholeHistory knows no byte bound, so it is cut to the number the ring kept. The check
        // that the ring holds no more than the list has to come before this.
        whole.keepLast(o.ring.count());
        QCOMPARE(o.ring.index(), whole.index());
    }
    int steps = 0;
    while (const Snapshot *s = whole.back()) {
        QCOMPARE(o.back(), s->caret);
        QCOMPARE(o.text, s->text);
        QCOMPARE(o.ring.index(), whole.index());
        ++steps;
    }
    QCOMPARE(o.back(), -1);
    // Guards against a row in which neither history moves and the loop above compares nothing.
    QVERIFY(steps > 0);
    while (const Snapshot *s = whole.forward()) {
        QCOMPARE(o.forward(), s->caret);
        QCOMPARE(o.text, s->text);
    }
    QCOMPARE(o.forward(), -1);
    QCOMPARE(o.text, snapshots.last());
}

TARNEL_TEST_MAIN(TestUndoRing)
#include "tst_undoring.moc"
