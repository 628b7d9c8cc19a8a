// The configuration tidy is handed: only lines read alike by tidy and by us, naming options that write no file, checked against the real tidy.
#include "support/needs.h"
#include "support/testenv.h"
#include "platform/textfile.h"
#include "tools/tidyconfig.h"

#include <QDir>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTest>

class TestTidyConfig : public QObject
{
    Q_OBJECT
private slots:
    void forTidy_data();
    void forTidy();
    void refusedLines();
    void shown_data();
    void shown();
    void everyOptionOfTidyThatWritesNothingIsPassed();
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
    // Tidy drops control characters, then skips blanks, before a name.
    QTest::newRow("control character, then a blank") << QByteArray("\x01 error-file: @/e11\n")
                                                      << QByteArray("\n") << true;
    QTest::newRow("unit separator, then a blank") << QByteArray("\x1f error-file: @/e12\n")
                                                   << QByteArray("\n") << true;
    QTest::newRow("control character, then a vertical tab")
        << QByteArray("wrap: 0\n\x01\x0b" "error-file: @/e13\n") << QByteArray("wrap: 0\n\n") << true;
    QTest::newRow("form feed before the name") << QByteArray("\x0c" "error-file: @/e14\n") << QByteArray("\n")
                                               << true;
    QTest::newRow("nul before the name") << QByteArray(1, '\0') + QByteArray("output-file: @/o15\n")
                                         << QByteArray("\n") << true;
    QTest::newRow("control character in a value") << QByteArray("indent: yes\x0b" "error-file: @/e16\n")
                                                  << QByteArray("\n") << false;
    QTest::newRow("no-break space before the name") << QByteArray("\xA0" "error-file: @/e17\n")
                                                    << QByteArray("\n") << false;
    QTest::newRow("an option nobody knows") << QByteArray("frobnicate: @/f18\nindent: yes\n")
                                            << QByteArray("\nindent: yes\n") << false;
    QTest::newRow("a list going on on the next line")
        << QByteArray("new-blocklevel-tags: foo,\n  bar\n") << QByteArray("new-blocklevel-tags: foo,\n  bar\n")
        << false;
    QTest::newRow("a name without its colon") << QByteArray("error-file @/e19\nerror-file\n: @/e20\n")
                                              << QByteArray("error-file @/e19\nerror-file\n\n") << false;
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
    SKIP_WITHOUT_PACKAGE(!tidy.isEmpty(), "tidy");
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

void TestTidyConfig::refusedLines()
{
    const QString text = QStringLiteral("indent: yes\r\n  error-file: /x\r\nwrite-back:yes\nwrap: 0\r"
                                        "\x01 output-file: y\nOutput-File = y\nTidy-Mark:no\n# split: yes");
    QCOMPARE(TidyConfig::RefusedLines(text),
             QStringList({"  error-file: /x", "write-back:yes", "\x01 output-file: y"}));
    QVERIFY(!TidyConfig::IsPassedOption(u"error-files"));
    QVERIFY(!TidyConfig::IsPassedOption(u"WRITE-BACK"));
    QVERIFY(TidyConfig::IsPassedOption(u"Indent-Spaces"));
}

// How a refused line is shown to the person: what draws nothing, or an
// empty box, is written out; letters and tabs stay as they are.
void TestTidyConfig::shown_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("shown");
    QTest::newRow("C0 controls, tab kept") << QString::fromLatin1("\x01\x0b error-file:\tx")
                                           << QString("\\x01\\x0b error-file:\tx");
    QTest::newRow("delete") << QString::fromLatin1("error-file\x7f: x") << QString("error-file\\x7f: x");
    // A Windows-1252 bundle's unassigned byte 0x81 reads as the C1 control U+0081.
    QTest::newRow("C1 control of a Windows-1252 bundle")
        << TextFile::decodeAs("\x81" "error-file: x", TextEncoding::Windows1252) << QString("\\x81error-file: x");
    QTest::newRow("C1 controls at both ends") << QString::fromUtf16(u"\u0080error-file: x\u009f")
                                              << QString("\\x80error-file: x\\x9f");
    QTest::newRow("Windows-1252 letters stay")
        << TextFile::decodeAs("alt-text: \x80 caf\xe9\xa0x", TextEncoding::Windows1252)
        << QString::fromUtf16(u"alt-text: \u20ac caf\u00e9\u00a0x");
    QTest::newRow("right-to-left override") << QString::fromUtf16(u"alt-text: \u202eelif-rorre")
                                            << QString("alt-text: \\u202eelif-rorre");
    QTest::newRow("zero-width space") << QString::fromUtf16(u"error\u200b-file: x") << QString("error\\u200b-file: x");
}

void TestTidyConfig::shown()
{
    QFETCH(QString, line);
    QFETCH(QString, shown);
    QCOMPARE(TidyConfig::Shown(line), shown);
}

// The table of options keeps up with tidy: every option the installed tidy
// lists is passed, but for the three that make it write a file.
void TestTidyConfig::everyOptionOfTidyThatWritesNothingIsPassed()
{
    const QString tidy = QStandardPaths::findExecutable("tidy");
    SKIP_WITHOUT_PACKAGE(!tidy.isEmpty(), "tidy");
    QProcess p;
    p.start(tidy, {"-help-config"});
    QVERIFY(p.waitForFinished());
    const QStringList writing = {"error-file", "output-file", "write-back"};
    int listed = 0;
    for (const QByteArray &line : p.readAllStandardOutput().split('\n')) {
        const QRegularExpressionMatch m = QRegularExpression("^([a-z0-9-]+) +[A-Z]").match(QString::fromLatin1(line));
        if (!m.hasMatch())
            continue;
        ++listed;
        const QString name = m.captured(1);
        QVERIFY2(TidyConfig::IsPassedOption(name) != writing.contains(name), qPrintable(name));
    }
    QVERIFY(listed > 50);
}

TARNEL_GUILESS_TEST_MAIN(TestTidyConfig)
#include "tst_tidyconfig.moc"
