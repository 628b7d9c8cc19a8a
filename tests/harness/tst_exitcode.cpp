// How CTest reads a test program's end: a program whose rows fail is counted failed however many failed, one that crashes too, run directly or through the end-to-end tests' shell, and one that skipped for a missing package with nothing failed is counted skipped; each run with the very properties this build's CTest file gives its tests.
#include "support/needs.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <optional>

namespace {

// One test as the build's CTest file holds it: the line that adds it and the
// line that sets its properties, both as CMake wrote them.
struct TestLines
{
    QByteArray add;
    QByteArray properties;
};

// The build's own CTest file for tests/ (the programs are built in bin/ beside it).
QString BuildTestFile()
{
    return QCoreApplication::applicationDirPath() + QStringLiteral("/../tests/CTestTestfile.cmake");
}

// The test named name, or with an empty name the first test run through the
// end-to-end tests' shell; nothing when there is none.
std::optional<TestLines> FindTest(const QByteArray &file, const QByteArray &name)
{
    std::optional<TestLines> found;
    for (const QByteArray &line : file.split('\n')) {
        if (!found) {
            const bool wanted = name.isEmpty() ? line.startsWith("add_test(") && line.contains("/own-display.sh\"")
                                               : line.startsWith("add_test([=[" + name + "]=] ");
            if (wanted)
                found = TestLines{line, {}};
        } else if (line.startsWith("set_tests_properties(")) {
            const QByteArray addedName = found->add.mid(9, found->add.indexOf(' ') - 9);
            if (line.startsWith("set_tests_properties(" + addedName + " "))
                found->properties = line;
            break;
        }
    }
    return found;
}

// The add_test line with its last argument, the test program, replaced by program.
QByteArray WithProgram(const QByteArray &add, const QString &program, QString *replaced)
{
    const qsizetype close = add.lastIndexOf("\")");
    const qsizetype open = add.lastIndexOf('"', close - 1);
    if (close < 0 || open < 0)
        return {};
    *replaced = QString::fromUtf8(add.mid(open + 1, close - open - 1));
    QByteArray quoted = program.toUtf8();
    quoted.replace('\\', "\\\\").replace('"', "\\\"").replace('$', "\\$");
    return add.left(open + 1) + quoted + add.mid(close);
}

} // namespace

class TestExitCode : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void countedAsItEnded_data();
    void countedAsItEnded();

private:
    QByteArray m_buildTests;
    QString m_ctest;
};

void TestExitCode::initTestCase()
{
    QFile file(BuildTestFile());
    QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(file.fileName() + ": " + file.errorString()));
    m_buildTests = file.readAll();
    m_ctest = QStandardPaths::findExecutable(QStringLiteral("ctest"));
    QVERIFY2(!m_ctest.isEmpty(), "ctest is not on PATH");
}

void TestExitCode::countedAsItEnded_data()
{
    QTest::addColumn<QByteArray>("kind");    // "unit" or "e2e"
    QTest::addColumn<QString>("program");    // harness_rows_qtest or harness_rows_needs
    QTest::addColumn<int>("failing");        // rows that fail
    QTest::addColumn<bool>("package");       // a function skips for a missing package
    QTest::addColumn<bool>("crash");         // the program aborts
    QTest::addColumn<QByteArray>("counted"); // Passed, Failed or Skipped

    struct Case
    {
        const char *row;
        const char *program;
        int failing;
        bool package;
        bool crash;
        const char *counted;
    };
    const int skipCode = Needs::kSkippedForPackage;
    const Case cases[] = {
        {"QTEST_MAIN, all pass", "qtest", 0, false, false, "Passed"},
        {"QTEST_MAIN, one row fails", "qtest", 1, false, false, "Failed"},
        {"QTEST_MAIN, 77 rows fail", "qtest", 77, false, false, "Failed"},
        {"QTEST_MAIN, as many rows fail as the skip code", "qtest", skipCode, false, false, "Failed"},
        {"QTEST_MAIN, crashes", "qtest", 0, false, true, "Failed"},
        // Its main would return 0: the program fails instead of passing unseen.
        {"QTEST_MAIN, skips for a package", "qtest", 0, true, false, "Failed"},
        {"through Needs, all pass", "needs", 0, false, false, "Passed"},
        {"through Needs, 77 rows fail", "needs", 77, false, false, "Failed"},
        {"through Needs, as many rows fail as the skip code", "needs", skipCode, false, false, "Failed"},
        {"through Needs, skips for a package", "needs", 0, true, false, "Skipped"},
        {"through Needs, skips for a package, 77 rows fail", "needs", 77, true, false, "Failed"},
        {"through Needs, skips for a package, crashes", "needs", 0, true, true, "Failed"},
    };
    for (const char *kind : {"unit", "e2e"})
        for (const Case &c : cases)
            QTest::addRow("%s: %s", kind, c.row) << QByteArray(kind) << QStringLiteral("harness_rows_%1").arg(c.program)
                                                  << c.failing << c.package << c.crash << QByteArray(c.counted);
}

void TestExitCode::countedAsItEnded()
{
    QFETCH(QByteArray, kind);
    QFETCH(QString, program);
    QFETCH(int, failing);
    QFETCH(bool, package);
    QFETCH(bool, crash);
    QFETCH(QByteArray, counted);

    // This very test's lines stand for the unit tests; an end-to-end test's
    // for those run through their shell. Only the program is swapped.
    const std::optional<TestLines> real = FindTest(m_buildTests, kind == "unit" ? "harness/tst_exitcode" : "");
    QVERIFY2(real && !real->properties.isEmpty(), "the test is not in the build's CTest file with its properties");
    QVERIFY2(real->properties.contains(" SKIP_RETURN_CODE \"" + QByteArray::number(Needs::kSkippedForPackage) + "\" "),
             real->properties.constData());
    const QString rows = QCoreApplication::applicationDirPath() + '/' + program;
    QVERIFY2(QFile::exists(rows), qPrintable(rows));
    QString replaced;
    const QByteArray add = WithProgram(real->add, rows, &replaced);
    QVERIFY2(!add.isEmpty(), real->add.constData());
    QCOMPARE(QFileInfo(replaced).absolutePath(), QCoreApplication::applicationDirPath());

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QFile testFile(dir.filePath(QStringLiteral("CTestTestfile.cmake")));
    QVERIFY(testFile.open(QIODevice::WriteOnly));
    QVERIFY(testFile.write(add + '\n' + real->properties + '\n') > 0);
    testFile.close();

    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("TARNEL_ROWS_FAILING"), QString::number(failing));
    env.remove(QStringLiteral("TARNEL_ROWS_PACKAGE"));
    env.remove(QStringLiteral("TARNEL_ROWS_CRASH"));
    if (package)
        env.insert(QStringLiteral("TARNEL_ROWS_PACKAGE"), QStringLiteral("1"));
    if (crash)
        env.insert(QStringLiteral("TARNEL_ROWS_CRASH"), QStringLiteral("1"));
    QProcess ctest;
    ctest.setProcessEnvironment(env);
    ctest.setProcessChannelMode(QProcess::MergedChannels);
    ctest.start(m_ctest, {QStringLiteral("--test-dir"), dir.path(), QStringLiteral("--output-on-failure")});
    QVERIFY(ctest.waitForFinished(300000));
    QCOMPARE(ctest.exitStatus(), QProcess::NormalExit);
    const QByteArray out = ctest.readAll();

    // "1/1 Test #1: <name> ......   Passed" (or ***Failed, ***Skipped,
    // Subprocess aborted***Exception: ...).
    const QRegularExpression line(QStringLiteral(R"(^\s*1/1 Test\s+#1: \S+ \.+(.*)$)"),
                                  QRegularExpression::MultilineOption);
    const QRegularExpressionMatch m = line.match(QString::fromUtf8(out));
    QVERIFY2(m.hasMatch(), out.constData());
    const QString result = m.captured(1);
    const QByteArray seen = result.contains(QLatin1String("***Skipped")) ? "Skipped"
                          : result.contains(QRegularExpression(QStringLiteral(R"(^\s*Passed\b)"))) ? "Passed"
                                                                                                  : "Failed";
    QVERIFY2(seen == counted, qPrintable(QStringLiteral("counted %1, not %2:\n%3")
                                             .arg(QString::fromLatin1(seen), QString::fromLatin1(counted),
                                                  QString::fromUtf8(out))));
    // A failure fails the whole run; a skip leaves it passing.
    QCOMPARE(ctest.exitCode() != 0, counted == "Failed");
}

QTEST_GUILESS_MAIN(TestExitCode)

#include "tst_exitcode.moc"
