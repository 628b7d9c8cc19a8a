// Date and time layouts: the eighteen entries, own layouts and the locale's names and separators.
#include "dialogs/elements/datelayout.h"

#include <QTest>

// Apart from clock(), the tests work on a fixed moment and explicitly named locales, so the
// machine's time and regional settings cannot change the results.
class TestDateLayout : public QObject
{
    Q_OBJECT
private slots:
    void entries();
    void layouts_data();
    void layouts();
    void ownEntryIsTheDateAlone();
    void secondLocale();
    void clock();
};

namespace {

// Wednesday 3 January 2024, 14:05:09.
QDateTime moment()
{
    // Day, month, minute and second are single digits that differ from each other, so a missing
    // leading zero or a swapped pair shows. The hour 14 tells the two clocks apart.
    return QDateTime(QDate(2024, 1, 3), QTime(14, 5, 9));
}

const QLocale kUs(QLocale::English, QLocale::UnitedStates);

} // namespace

// The order is part of the expectation, since secondLocale picks entries by index.
void TestDateLayout::entries()
{
    const QStringList expected{
        "03/01/24", "03 January 2024", "03 January, 2024", "14:05:09", "January 03, 2024",
        "03/Jan/24", "January, 24", "Jan/24", "03/01/24 14:05", "02:05:09 PM", "03/01/24 14:05:09",
        "14:05", "02:05 PM", "Wednesday 3. January 2024", "030124", "2024", "January", "Wednesday",
    };
    QCOMPARE(DateLayout::entries(moment(), kUs), expected);
}

void TestDateLayout::layouts_data()
{
    QTest::addColumn<QString>("layout");
    QTest::addColumn<QDateTime>("at");
    QTest::addColumn<QString>("text");

    const QDateTime at = moment();
    QTest::newRow("capitals") << "MM,DD,YY" << at << "01,03,24";
    QTest::newRow("small letters") << "mm,dd,yy" << at << "01,03,24";
    QTest::newRow("mixed case runs") << "Dd mMmM yYyY" << at << "03 January 2024";
    QTest::newRow("one-letter day and month") << "d/m" << at << "3/1";
    // A run of m means minutes only straight after an hour token; elsewhere it is the month. Here
    // it gives 5, while "ss mm" below gives 01.
    QTest::newRow("minutes after the hour") << "hh m" << at << "14 5";
    QTest::newRow("month after another token") << "ss mm" << at << "09 01";
    // A single h is not a token, so it is copied and does not turn the following mm into minutes.
    QTest::newRow("month after a literal hour letter") << "h mm" << at << "h 01";
    // Hour 0 must become 12 and not 0 once AMPM is present.
    QTest::newRow("midnight on the 12-hour clock") << "hh AMPM" << QDateTime(QDate(2024, 1, 3), QTime(0, 30))
                                                    << "12 AM";
    QTest::newRow("noon on the 12-hour clock") << "hh ampm" << QDateTime(QDate(2024, 1, 3), QTime(12, 0))
                                                << "12 PM";
    QTest::newRow("24-hour clock without AMPM") << "hh" << QDateTime(QDate(2024, 1, 3), QTime(0, 30)) << "00";
    // Runs of a length that has no meaning are copied unchanged, not shortened to a known token.
    QTest::newRow("lengths outside the table") << "ddd yyy y h s mmmmm" << at << "ddd yyy y h s mmmmm";
    QTest::newRow("other characters copied") << "[dd]-\"x\" %q" << at << "[03]-\"x\" %q";
    // Without the full AMPM the letters are read singly: a and p are copied and m is the month, 1.
    QTest::newRow("a without the rest of AMPM") << "amp" << at << "a1p";
    QTest::newRow("separators") << "dd/mm hh:mm" << at << "03/01 14:05";
    QTest::newRow("empty") << "" << at << "";
    QTest::newRow("year before 1000") << "yyyy yy" << QDateTime(QDate(987, 6, 5), QTime(1, 2)) << "0987 87";
}

void TestDateLayout::layouts()
{
    QFETCH(QString, layout);
    QFETCH(QDateTime, at);
    QFETCH(QString, text);
    QCOMPARE(DateLayout::format(layout, at, kUs), text);
}

// An own layout is filled from the date only, so time tokens show midnight even though the moment
// is 14:05.
void TestDateLayout::ownEntryIsTheDateAlone()
{
    QCOMPARE(DateLayout::ownEntry("hh:mm", moment(), kUs), QString("00:00"));
    QCOMPARE(DateLayout::ownEntry("MM,DD,YY", moment(), kUs), QString("01,03,24"));
}

void TestDateLayout::secondLocale()
{
    const QLocale de(QLocale::German, QLocale::Germany);
    QCOMPARE(DateLayout::dateSeparator(de), QString("."));
    QCOMPARE(DateLayout::timeSeparator(de), QString(":"));
    const QStringList e = DateLayout::entries(moment(), de);
    QCOMPARE(e[0], QString("03.01.24"));
    QCOMPARE(e[1], QString("03 Januar 2024"));
    QCOMPARE(e[13], QString("Mittwoch 3. Januar 2024"));
    QCOMPARE(e[16], QString("Januar"));
    QCOMPARE(e[17], QString("Mittwoch"));
    // The short month name is taken from the locale itself, because its spelling can differ
    // between versions of Qt's locale data.
    QCOMPARE(e[7], de.monthName(1, QLocale::ShortFormat) + ".24");

    const QLocale fi(QLocale::Finnish, QLocale::Finland);
    // The colon in a layout stands for the locale's time separator and is replaced by it.
    QCOMPARE(DateLayout::format("hh:mm", moment(), fi), "14" + DateLayout::timeSeparator(fi) + "05");
    // Qt counts weekdays from Monday as 1, so 3 is Wednesday.
    QCOMPARE(DateLayout::format("dddd", moment(), fi), fi.dayName(3, QLocale::LongFormat));
}

void TestDateLayout::clock()
{
    DateLayout::setClock([] { return moment(); });
    QCOMPARE(DateLayout::now(), moment());
    // An empty function brings back the system clock; otherwise the fixed moment would stay in
    // force for later callers.
    DateLayout::setClock({});
    // Time passes between the two readings, so they are compared with a margin of a minute.
    QVERIFY(qAbs(DateLayout::now().secsTo(QDateTime::currentDateTime())) < 60);
}

QTEST_GUILESS_MAIN(TestDateLayout)
#include "tst_datelayout.moc"
