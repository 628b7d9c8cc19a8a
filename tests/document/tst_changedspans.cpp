// The spans of a text that changed since it was last looked at: every change reached is inside one, as the text moves.
#include "document/changedspans.h"

#include <QRandomGenerator>
#include <QStringList>
#include <QTest>

#include <tuple>
#include <utility>
#include <vector>

namespace {

using Spans = std::vector<std::pair<int, int>>;
// A change: from, removed, added.
using Changes = std::vector<std::tuple<int, int, int>>;

// Expected and actual spans are both compared in this form, so a mismatch prints as readable text
// such as "10-11 45-46". An empty list gives an empty string.
QString shown(const Spans &spans)
{
    QStringList out;
    for (const auto &[from, to] : spans)
        out << QStringLiteral("%1-%2").arg(from).arg(to);
    return out.join(u' ');
}

QString shown(const ChangedSpans &c)
{
    Spans spans;
    for (const ChangedSpans::Span &s : c.spans())
        spans.emplace_back(s.from, s.to);
    return shown(spans);
}

} // namespace

class TestChangedSpans : public QObject
{
    Q_OBJECT
private slots:
    void spansFollowTheText_data();
    void spansFollowTheText();
    void everyChangeIsInsideASpan_data();
    void everyChangeIsInsideASpan();
};

void TestChangedSpans::spansFollowTheText_data()
{
    QTest::addColumn<Changes>("changes");
    QTest::addColumn<Spans>("spans");
    // Each row's changes apply one after another, so a position counts in the text as the changes
    // before it left it. Spans are half open: one character put in at 10 is 10-11, and a deletion
    // that adds nothing leaves the empty span 10-10 where its two sides meet.
    QTest::newRow("nothing") << Changes{} << Spans{};
    QTest::newRow("a key") << Changes{{10, 0, 1}} << Spans{{10, 11}};
    QTest::newRow("a deletion leaves its joint") << Changes{{10, 3, 0}} << Spans{{10, 10}};
    QTest::newRow("a replacement of the same length") << Changes{{4, 2, 2}} << Spans{{4, 6}};
    QTest::newRow("keys typed one after another are one span")
        << Changes{{10, 0, 1}, {11, 0, 1}, {12, 0, 1}} << Spans{{10, 13}};
    QTest::newRow("a change before moves the spans after it")
        << Changes{{50, 0, 1}, {10, 0, 5}} << Spans{{10, 15}, {55, 56}};
    // The first change gives 50-51. Taking five characters out at 10 leaves the joint 10-10 and
    // moves the later span back by five, to 45-46.
    QTest::newRow("a deletion before moves them back") << Changes{{50, 0, 1}, {10, 5, 0}} << Spans{{10, 10}, {45, 46}};
    QTest::newRow("a change after leaves them") << Changes{{10, 0, 1}, {50, 2, 0}} << Spans{{10, 11}, {50, 50}};
    QTest::newRow("a deletion over a span swallows it") << Changes{{20, 0, 3}, {15, 20, 0}} << Spans{{15, 15}};
    // The span is 20-30 and the deletion takes 15 to 25. What is left of the span, 25 to 30, moves
    // back by ten to 15-20, and the joint at 15 falls together with its start.
    QTest::newRow("a deletion reaching into a span keeps its rest")
        << Changes{{20, 0, 10}, {15, 10, 0}} << Spans{{15, 20}};
    // Of the span 20-30 the part up to 25 stays. The two characters put in at 25 extend it to 27.
    QTest::newRow("a deletion from inside a span to past it")
        << Changes{{20, 0, 10}, {25, 10, 2}} << Spans{{20, 27}};
    // The removed stretch 5 to 35 covers both 10-11 and 30-31, so a single span for the four new
    // characters remains.
    QTest::newRow("a change over two spans joins them")
        << Changes{{10, 0, 1}, {30, 0, 1}, {5, 30, 4}} << Spans{{5, 9}};
    QTest::newRow("a change touching a span joins it") << Changes{{10, 0, 2}, {12, 0, 1}} << Spans{{10, 13}};
    QTest::newRow("a joint reached by an insertion") << Changes{{10, 4, 0}, {10, 0, 3}} << Spans{{10, 13}};
}

void TestChangedSpans::spansFollowTheText()
{
    QFETCH(Changes, changes);
    QFETCH(Spans, spans);
    ChangedSpans c;
    for (const auto &[from, removed, added] : changes)
        c.note(from, removed, added);
    QCOMPARE(shown(c), shown(spans));
    QCOMPARE(c.empty(), spans.empty());
    c.clear();
    QVERIFY(c.empty());
}

void TestChangedSpans::everyChangeIsInsideASpan_data()
{
    QTest::addColumn<int>("changes");
    QTest::addColumn<int>("length");
    QTest::newRow("a few changes") << 5 << 2000;
    // Here the spans have to be merged to stay within MaxSpans. The checks ask that changes lie
    // inside spans, not that spans are tight, so a merge may cover unchanged text.
    QTest::newRow("more changes than spans kept") << 400 << 5000;
    // A change takes out up to 12 characters and puts in at most 5, so a text of 60 soon shrinks
    // towards nothing and the empty text is reached as well.
    QTest::newRow("many changes on a short text") << 300 << 60;
}

void TestChangedSpans::everyChangeIsInsideASpan()
{
    QFETCH(int, changes);
    QFETCH(int, length);
    // The text as the identities of its characters: the first text's are
    // their positions in it, every character put in since is -1. A character
    // put in, and each place where two characters of the first text meet
    // that were not neighbours there (or the start or end lost its first or
    // last one), must lie in a span.
    QRandomGenerator random(0x5ca1ab1e);
    // The seed is fixed and the generator runs on through the rounds, so the rounds differ from
    // each other but a failure comes back on the next run.
    for (int round = 0; round < 20; ++round) {
        std::vector<int> text(static_cast<size_t>(length));
        for (int i = 0; i < length; ++i)
            text[size_t(i)] = i;
        ChangedSpans c;
        for (int k = 0; k < changes; ++k) {
            const int size = int(text.size());
            // bounded() excludes its upper limit, so the + 1 allows a change at the very end,
            // where the next line can then only give 0 removed.
            const int from = random.bounded(size + 1);
            const int removed = random.bounded(qMin(size - from, 12) + 1);
            const int added = random.bounded(6);
            text.erase(text.begin() + from, text.begin() + from + removed);
            text.insert(text.begin() + from, size_t(added), -1);
            c.note(from, removed, added);
        }
        QVERIFY(int(c.spans().size()) <= ChangedSpans::MaxSpans);
        // A character at p needs p below the span's end. A joint is the place before p, so it may
        // also lie exactly at the end, which is how an empty span such as 10-10 can hold one.
        auto inside = [&c](int p, bool joint) {
            for (const ChangedSpans::Span &s : c.spans())
                if (s.from <= p && (p < s.to || (joint && p == s.to)))
                    return true;
            return false;
        };
        const int size = int(text.size());
        for (int p = 0; p < size; ++p) {
            if (text[size_t(p)] < 0)
                QVERIFY2(inside(p, false), qPrintable(QStringLiteral("new character at %1").arg(p)));
            const int before = p > 0 ? text[size_t(p - 1)] : -1;
            // With the identities 0 1 5, position 2 is a joint because 5 does not follow 1. Next
            // to a character put in there is no joint to look for, as that character must itself
            // lie in a span.
            const bool met = p == 0 ? text[0] != 0 : (before >= 0 && text[size_t(p)] >= 0 && text[size_t(p)] != before + 1);
            if (met)
                QVERIFY2(inside(p, true), qPrintable(QStringLiteral("joint at %1").arg(p)));
        }
        // The loop above looks only at places before a character, so the end of the text is
        // checked here: it counts as changed when the first text's last character no longer stands
        // there.
        if (size == 0 || text.back() != length - 1)
            QVERIFY(inside(size, true));
        // Ascending and apart.
        for (size_t i = 1; i < c.spans().size(); ++i)
            QVERIFY(c.spans()[i - 1].to < c.spans()[i].from);
    }
}

QTEST_APPLESS_MAIN(TestChangedSpans)
#include "tst_changedspans.moc"
