// A test program that fails, crashes or skips as its environment tells it, for harness/tst_exitcode to run under CTest.
//   TARNEL_ROWS_FAILING=N    N rows of one test function fail (one more passes)
//   TARNEL_ROWS_PACKAGE=1    a test function skips for a missing package
//   TARNEL_ROWS_CRASH=1      a test function ends the program with abort()
// Built twice: harness_rows_qtest ends as QTEST_MAIN does, returning Qt Test's
// count unchanged; harness_rows_needs (ROWS_THROUGH_NEEDS) returns through
// Needs::exitCode, as a program that skips for a package must.
#include "support/needs.h"

#include <QApplication>
#include <QTest>

#include <cstdlib>

class TestRows : public QObject
{
    Q_OBJECT
private slots:
    void row_data();
    void row();
    void packageMissing();
    void crash();
};

void TestRows::row_data()
{
    QTest::addColumn<bool>("fails");
    QTest::newRow("passes") << false;
    const int failing = qEnvironmentVariableIntValue("TARNEL_ROWS_FAILING");
    for (int i = 0; i < failing; ++i)
        QTest::addRow("fails %d", i + 1) << true;
}

void TestRows::row()
{
    QFETCH(bool, fails);
    QVERIFY2(!fails, "this row fails as it was told to");
}

void TestRows::packageMissing()
{
    SKIP_WITHOUT_PACKAGE(!qEnvironmentVariableIsSet("TARNEL_ROWS_PACKAGE"), "tarnel-nowhere");
}

void TestRows::crash()
{
    if (qEnvironmentVariableIsSet("TARNEL_ROWS_CRASH"))
        std::abort();
}

#ifdef ROWS_THROUGH_NEEDS
TARNEL_QTEST_MAIN(TestRows)
#else
QTEST_MAIN(TestRows)
#endif

#include "rows.moc"
