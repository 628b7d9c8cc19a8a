// The wrapping list delegate: a row shows its text whole within its bounds, and a row of megabytes
// lays out no more than a row can show.
#include "widgets/wrappingitemdelegate.h"

#include <QListWidget>
#include <QPainter>
#include <QPixmap>
#include <QTest>

class TestWrappingItemDelegate : public QObject
{
    Q_OBJECT
private slots:
    void shortTextShowsWhole_data();
    void shortTextShowsWhole();
    void longTextIsBounded_data();
    void longTextIsBounded();
    void rowOfALongTextIsBounded();
};

namespace {

// Lines of a few words each, n of them.
QString manyLines(int n)
{
    QString out;
    for (int i = 0; i < n; ++i)
        out += QStringLiteral("line %1 of the entry\n").arg(i);
    return out;
}

} // namespace

void TestWrappingItemDelegate::shortTextShowsWhole_data()
{
    QTest::addColumn<QString>("text");
    QTest::newRow("empty") << QString();
    QTest::newRow("one line") << QStringLiteral("Successfully sent the request.");
    QTest::newRow("lines") << QStringLiteral("<p>\nsome text\n</p>\n");
    QTest::newRow("just within") << manyLines(WrappingItemDelegate::MaxShownLines - 1);
    QTest::newRow("a long word") << QString(2000, QLatin1Char('x'));
}

void TestWrappingItemDelegate::shortTextShowsWhole()
{
    QFETCH(QString, text);
    const QFont font;
    const WrappingItemDelegate::Shown shown = WrappingItemDelegate::shown(font, text, 400);
    QVERIFY(!shown.cut);
    QCOMPARE(shown.text, text);
    QVERIFY(shown.height >= QFontMetrics(font).height());
}

void TestWrappingItemDelegate::longTextIsBounded_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("width");
    // A version file of one endless line, with blanks and without.
    QTest::newRow("one line of words") << QStringLiteral("9.9.9 ").repeated(400000) << 300;
    QTest::newRow("one word") << QString(2 << 20, QLatin1Char('7')) << 300;
    QTest::newRow("one word, narrow") << QString(2 << 20, QLatin1Char('7')) << 16;
    QTest::newRow("many lines") << manyLines(200000) << 300;
    QTest::newRow("empty lines") << QString(1 << 20, QLatin1Char('\n')) << 300;
}

void TestWrappingItemDelegate::longTextIsBounded()
{
    QFETCH(QString, text);
    QFETCH(int, width);
    const QFont font;
    const WrappingItemDelegate::Shown shown = WrappingItemDelegate::shown(font, text, width);
    QVERIFY(shown.cut);
    // Only the beginning, and the line that says how much is left.
    QVERIFY2(shown.text.size() <= WrappingItemDelegate::MaxShownCharacters + 64, qPrintable(QString::number(shown.text.size())));
    const qsizetype lastBreak = shown.text.lastIndexOf(QLatin1Char('\n'));
    QVERIFY(text.startsWith(shown.text.left(lastBreak)));
    QVERIFY(shown.text.mid(lastBreak + 1).startsWith(QStringLiteral("\u2026 (")));
    QVERIFY(shown.text.endsWith(QStringLiteral(" more characters)")));
    // The lines laid out stay within the bound (the last line may wrap at a narrow width).
    QVERIFY2(shown.lines <= WrappingItemDelegate::MaxShownLines + 30, qPrintable(QString::number(shown.lines)));
    QVERIFY(shown.height <= QFontMetrics(font).height() * (WrappingItemDelegate::MaxShownLines + 30));
}

// In a list: the row of a huge entry is as tall as its shown lines, and it is drawn.
void TestWrappingItemDelegate::rowOfALongTextIsBounded()
{
    QListWidget list;
    list.resize(300, 200);
    auto *delegate = new WrappingItemDelegate(&list);
    list.setItemDelegate(delegate);
    list.addItem(QStringLiteral("short"));
    list.addItem(QString(4 << 20, QLatin1Char('1')));
    list.addItem(manyLines(100000));
    list.show();
    QVERIFY(QTest::qWaitForWindowExposed(&list));
    const int lineHeight = list.fontMetrics().height();
    for (int row = 1; row < 3; ++row) {
        const QModelIndex index = list.model()->index(row, 0);
        QStyleOptionViewItem option;
        option.initFrom(list.viewport());
        const QSize hint = delegate->sizeHint(option, index);
        QVERIFY2(hint.height() <= lineHeight * (WrappingItemDelegate::MaxShownLines + 30),
                 qPrintable(QString::number(hint.height())));
        QVERIFY(hint.height() >= lineHeight * WrappingItemDelegate::MaxShownLines / 2);
        QCOMPARE(list.visualItemRect(list.item(row)).height(), hint.height());
    }
    // Drawn to its end, scrolled there.
    list.scrollToBottom();
    QPixmap shot = list.grab();
    QVERIFY(!shot.isNull());
}

QTEST_MAIN(TestWrappingItemDelegate)
#include "tst_wrappingitemdelegate.moc"
