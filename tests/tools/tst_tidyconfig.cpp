// The configuration tidy is handed: no line of a preset may choose a file tidy writes, checked against the real tidy.
#include "support/testenv.h"
#include "tools/tidyconfig.h"

#include <QDir>
#include <QProcess>
#include <QStandardPaths>
#include <QTest>

class TestTidyConfig : public QObject
{
    Q_OBJECT
private slots:
    void forTidy_data();
    void forTidy();
    void writingLines();
};

void TestTidyConfig::forTidy_data()
{
    QTest::addColumn<QByteArray>("config");
    QTest::addColumn<QByteArray>("handed");
    // Whether the real tidy, handed the lines as they are, writes a file they name.
    QTest::addColumn<bool>("tidyWrites");

    QTest::newRow("options that stay") << QByteArray("indent: auto\r\nwrap: 72\r\n# error-file: x\r\n")
                                       << QByteArray("indent: auto\r\nwrap: 72\r\n# error-file: x\r\n") << false;
    QTest::newRow("error file") << QByteArray("indent: yes\nerror-file: @/e1\nwrap: 0\n")
                                << QByteArray("indent: yes\n\nwrap: 0\n") << true;
    QTest::newRow("any case, blanks before") << QByteArray("  ERROR-File:@/e2\r\n\tOutput-FILE : @/o2\r\n")
                                             << QByteArray("\r\n\r\n") << true;
    QTest::newRow("lone CR breaks, no last break") << QByteArray("quiet: yes\routput-file: @/o3")
                                                   << QByteArray("quiet: yes\r") << true;
    QTest::newRow("control characters inside the name")
        << QByteArray("error-\x01\x02" "file: @/e4\nerror-file\x1f: @/e5\n") << QByteArray("\n\n") << true;
    QTest::newRow("unassigned Windows-1252 bytes inside the name")
        << QByteArray("output\x81-file: @/o6\n") << QByteArray("\n") << true;
    QTest::newRow("byte-order mark") << QByteArray("\xEF\xBB\xBFoutput-file: @/o7\n") << QByteArray("\n") << false;
    QTest::newRow("write back and its neighbours")
        << QByteArray("write-back: yes\ngnu-emacs-file: @/g8\nsplit: yes\nkeep-time: yes\n")
        << QByteArray("\n\n\nkeep-time: yes\n") << false;
    QTest::newRow("quoted name") << QByteArray("error-file:\"@/e9\"\n") << QByteArray("\n") << true;
    QTest::newRow("not UTF-8 elsewhere on the line") << QByteArray("alt-text: caf\xE9\nerror-file: @/e10\n")
                                                     << QByteArray("alt-text: caf\xE9\n\n") << true;
}

// What is handed to tidy, and what the real tidy then does with it: the
// files the dropped lines named are never written, here or anywhere.
void TestTidyConfig::forTidy()
{
    QFETCH(QByteArray, config);
    QFETCH(QByteArray, handed);
    QFETCH(bool, tidyWrites);
    TestEnv env;
    const QString run = env.scratch() + "/run";
    const QString away = env.scratch() + "/away";
    QVERIFY(QDir().mkpath(run) && QDir().mkpath(away));
    config.replace("@", away.toUtf8());
    handed.replace("@", away.toUtf8());
    QCOMPARE(TidyConfig::ForTidy(config), handed);

    const QString tidy = QStandardPaths::findExecutable("tidy");
    if (tidy.isEmpty())
        QSKIP("tidy is not installed");
    // Handed as written, tidy writes what the rows say (so each row tests
    // something real); handed through the filter, it writes nothing there.
    for (const bool filtered : {false, true}) {
        QDir(away).removeRecursively();
        QDir().mkpath(away);
        const QString cfg = env.writeFile("run/config.txt", filtered ? TidyConfig::ForTidy(config) : config);
        const QString page = env.writeFile("run/page.html", "<p>x\n");
        QProcess p;
        p.setStandardOutputFile(QProcess::nullDevice());
        p.setStandardErrorFile(QProcess::nullDevice());
        QProcessEnvironment e = QProcessEnvironment::systemEnvironment();
        e.insert("HOME", env.scratch());
        e.remove("HTML_TIDY");
        p.setProcessEnvironment(e);
        p.setWorkingDirectory(run);
        // As the check runs it: no -m, so an output file would be honoured too.
        p.start(tidy, {"-f", run + "/err.txt", "-config", cfg, page});
        QVERIFY(p.waitForFinished());
        const QStringList written = QDir(away).entryList(QDir::Files | QDir::Hidden);
        if (filtered)
            QVERIFY2(written.isEmpty(), qPrintable(written.join(", ")));
        else
            QCOMPARE(!written.isEmpty(), tidyWrites);
    }
}

void TestTidyConfig::writingLines()
{
    const QString text = QStringLiteral("indent: yes\r\n  error-file: /x\r\nwrite-back:yes\nwrap: 0\rOutput-File = y");
    QCOMPARE(TidyConfig::WritingLines(text),
             QStringList({"  error-file: /x", "write-back:yes", "Output-File = y"}));
    QCOMPARE(TidyConfig::OptionName(u"\t error-file: x"), QString("error-file"));
    QCOMPARE(TidyConfig::OptionName(u"tidy-mark:no"), QString("tidy-mark"));
    QCOMPARE(TidyConfig::OptionName(u""), QString());
    QVERIFY(!TidyConfig::IsWritingOption(u"error-files"));
    QVERIFY(TidyConfig::IsWritingOption(u"WRITE-BACK"));
}

QTEST_GUILESS_MAIN(TestTidyConfig)
#include "tst_tidyconfig.moc"
