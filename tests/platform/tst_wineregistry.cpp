// The Wine prefix registry reader: escapes, value types, case, continued lines, user keys over system keys, a missing prefix.
#include "platform/wineregistry.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTest>

// Exercises WineRegistry in two ways: small registry texts are handed straight to merge() under a
// chosen root, and classesRoot() is pointed through WINEPREFIX at temporary folders. Qt Test runs
// each private slot as a case of its own and feeds unescape() the rows of unescape_data(). The
// cases share no registry object, but the environment variable belongs to the whole process, so
// the two cases that set it unset it before they compare anything.
class TestWineRegistry : public QObject
{
    Q_OBJECT
private slots:
    void unescape_data();
    void unescape();
    void valueTypes();
    void keysCompareWithoutCase();
    void onlyKeysBelowTheRoot();
    void userOverSystem();
    void noPrefix();
};

void TestWineRegistry::unescape_data()
{
    QTest::addColumn<QString>("escaped");
    QTest::addColumn<QString>("text");
    QTest::newRow("backslash") << "C:\\\\windows\\\\a.ocx" << "C:\\windows\\a.ocx";
    QTest::newRow("quote") << "say \\\"hi\\\"" << "say \"hi\"";
    QTest::newRow("controls") << "a\\tb\\nc\\rd" << "a\tb\nc\rd";
    // The first escape ends at the next backslash, after two digits. The second takes 00e9 up to
    // the z and gives U+00E9, not a null followed by "e9".
    QTest::newRow("hex") << "\\x41\\x00e9z" << QString("A") + QChar(0xE9) + "z";
    // Octal 101 is 65, the letter A. The null from \0 stays in the string as a character and does
    // not end it.
    QTest::newRow("octal") << "\\101\\0" << QString("A") + QChar(0);
    QTest::newRow("other stands for itself") << "\\[x\\]" << "[x]";
    QTest::newRow("trailing backslash") << "end\\" << "end\\";
    // With no hex digit after it, the x stands for itself and only the backslash goes.
    QTest::newRow("bare x") << "\\xg" << "xg";
}

void TestWineRegistry::unescape()
{
    QFETCH(QString, escaped);
    QFETCH(QString, text);
    QCOMPARE(WineRegistry::unescape(escaped), text);
}

void TestWineRegistry::valueTypes()
{
    WineRegistry r;
    // Key names double their backslashes in the file, hence four in the literal, while the root
    // argument has single ones. One line ends in \r\n to show that the carriage return does no
    // harm.
    r.merge("WINE REGISTRY Version 2\n"
            "[Software\\\\Classes\\\\Thing] 1797083812\n"
            "#time=1d7c\n"
            "@=\"Default \\\"one\\\"\"\r\n"
            "\"Count\"=dword:0000010a\n"
            "\"Path\"=str(2):\"%x%\"\n"
            "\"Blob\"=hex:01,02,\\\n"
            "  \"Fake\"=\"not a value\",\\\n"
            "  03\n"
            "\"Last\"=\"read\"\n"
            "\"Broken\"=\"no end\n"
            "\"BadNumber\"=dword:zz\n",
            "Software\\Classes");
    // An empty name asks for the key's default value, written as @ in the file.
    QCOMPARE(r.value("Thing", "")->type, WineRegistry::ValueType::Text);
    QCOMPARE(r.value("Thing", "")->text, QString("Default \"one\""));
    QCOMPARE(r.value("Thing", "count")->type, WineRegistry::ValueType::Number);
    QCOMPARE(r.value("Thing", "count")->number, 0x10Au);
    QCOMPARE(r.value("Thing", "Path")->type, WineRegistry::ValueType::Other);
    QCOMPARE(r.value("Thing", "Blob")->type, WineRegistry::ValueType::Other);
    // Continued hex lines are data, not values.
    QVERIFY(!r.value("Thing", "Fake"));
    // Reading this value shows that the hex data ended at the line without a trailing backslash.
    QCOMPARE(r.value("Thing", "Last")->text, QString("read"));
    QVERIFY(!r.value("Thing", "Broken"));
    QVERIFY(!r.value("Thing", "BadNumber"));
    QVERIFY(!r.value("Thing", "Missing"));
}

void TestWineRegistry::keysCompareWithoutCase()
{
    WineRegistry r;
    r.merge("[Software\\\\Classes\\\\CLSID\\\\{AB}\\\\ProgId]\n@=\"X.1\"\n", "software\\classes");
    QVERIFY(r.hasKey("clsid\\{ab}\\PROGID\\"));
    QCOMPARE(r.value("CLSID\\{AB}\\ProgID", "")->text, QString("X.1"));
    // A key named only on the way to another exists, with no values.
    QVERIFY(r.hasKey("CLSID\\{AB}"));
    QVERIFY(!r.value("CLSID\\{AB}", ""));
    // Child names come back as the file spells them, whatever case the question used.
    QCOMPARE(r.subkeys("clsid"), QStringList{"{AB}"});
    QCOMPARE(r.subkeys("CLSID\\{AB}"), QStringList{"ProgId"});
}

void TestWineRegistry::onlyKeysBelowTheRoot()
{
    WineRegistry r;
    // ClassesMore begins with the root's own letters, so the root has to match whole key parts,
    // not just leading characters.
    r.merge("[Software\\\\ClassesMore\\\\A]\n@=\"no\"\n"
            "[Software\\\\Other\\\\B]\n@=\"no\"\n"
            "[Software\\\\Classes\\\\C]\n@=\"yes\"\n",
            "Software\\Classes");
    QCOMPARE(r.subkeys(""), QStringList{"C"});
    QVERIFY(!r.hasKey("A"));
    QVERIFY(!r.hasKey("Other\\B"));
}

void TestWineRegistry::userOverSystem()
{
    QTemporaryDir prefix;
    QVERIFY(prefix.isValid());
    // The file is closed when the lambda returns, so its text is on disk before classesRoot()
    // reads it.
    auto write = [&](const char *name, const QByteArray &text) {
        QFile f(prefix.filePath(name));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(text);
    };
    write("system.reg", "WINE REGISTRY Version 2\n"
                        "[Software\\\\Classes\\\\CLSID\\\\{1}]\n@=\"System name\"\n\"Keep\"=\"kept\"\n"
                        "[Software\\\\Classes\\\\CLSID\\\\{2}]\n@=\"Two\"\n");
    write("user.reg", "WINE REGISTRY Version 2\n"
                      "[Software\\\\Classes\\\\CLSID\\\\{1}]\n@=\"User name\"\n"
                      "[Software\\\\Classes\\\\CLSID\\\\{3}]\n@=\"Three\"\n");
    qputenv("WINEPREFIX", prefix.path().toLocal8Bit());
    const WineRegistry r = WineRegistry::classesRoot();
    // Unset before the comparisons: a failing QCOMPARE returns at once and would leave the
    // variable set for noPrefix().
    qunsetenv("WINEPREFIX");
    QCOMPARE(r.value("CLSID\\{1}", "")->text, QString("User name"));
    // The user's key replaces single values, not the whole key, so a value only the system has
    // survives.
    QCOMPARE(r.value("CLSID\\{1}", "Keep")->text, QString("kept"));
    QCOMPARE(r.subkeys("CLSID"), (QStringList{"{1}", "{2}", "{3}"}));
}

void TestWineRegistry::noPrefix()
{
    QTemporaryDir home;
    qputenv("WINEPREFIX", (home.path() + "/none").toLocal8Bit());
    const WineRegistry r = WineRegistry::classesRoot();
    qunsetenv("WINEPREFIX");
    QVERIFY(r.isEmpty());
    QVERIFY(r.subkeys("CLSID").isEmpty());
    // Without $WINEPREFIX the prefix is the home folder's .wine.
    QCOMPARE(WineRegistry::prefixFolder(), QDir::homePath() + "/.wine");
}

QTEST_GUILESS_MAIN(TestWineRegistry)
#include "tst_wineregistry.moc"
