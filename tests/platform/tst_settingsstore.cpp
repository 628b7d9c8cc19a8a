/*
 * Checks a settings store that keeps its values in INI files, one for each application name, by
 * writing values, reading them back and looking at the files on disk. The free SaveSetting and
 * GetSetting work on the program's own settings, while the SettingsStore functions take an
 * application name first. Values are cached in memory: sync writes them out and tells whether that
 * worked, and a repeated setFolder drops the cache so that the next read comes from disk. A test
 * that means to check the file must therefore reset the folder, or read the file itself, before it
 * compares.
 */
#include "platform/settingsstore.h"
#include "support/filesizelimit.h"
#include "support/testenv.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTest>

// Qt Test runs a slot that has a partner ending in _data once for each row the partner adds, and
// the other slots once.
class TestSettingsStore : public QObject
{
    Q_OBJECT
private slots:
    void readsDefaultsForAbsentKeys_data();
    void readsDefaultsForAbsentKeys();
    void namesMatchWithoutCase_data();
    void namesMatchWithoutCase();
    void emptyValueIsPresent();
    void valuesKeepTheirText_data();
    void valuesKeepTheirText();
    void survivesReopen();
    void applicationsAreSeparate();
    void fullDiskKeepsTheSettings();
    void syncTellsWhenTheFileCannotBeWritten();
    void folderPathNameGetsFlatFile();
};

// The settings are read here, while the table is filled and env is alive; the test itself only
// compares two strings. Defaults come back as text whatever type they are given in: 1000 as
// "1000", true as "True".
void TestSettingsStore::readsDefaultsForAbsentKeys_data()
{
    QTest::addColumn<QString>("got");
    QTest::addColumn<QString>("expected");
    TestEnv env;
    QTest::newRow("text") << GetSetting("Settings", "Skin", "Default") << "Default";
    QTest::newRow("number") << GetSetting("Settings", "MainLeft", 1000) << "1000";
    QTest::newRow("bool true") << GetSetting("Settings", "ToolBoxView", true) << "True";
    QTest::newRow("bool false") << GetSetting("Settings", "X", false) << "False";
    QTest::newRow("no default") << GetSetting("Recent", "Recent1") << "";
}

void TestSettingsStore::readsDefaultsForAbsentKeys()
{
    QFETCH(QString, got);
    QFETCH(QString, expected);
    QCOMPARE(got, expected);
}

void TestSettingsStore::namesMatchWithoutCase_data()
{
    QTest::addColumn<QString>("writeSection");
    QTest::addColumn<QString>("writeKey");
    QTest::addColumn<QString>("readSection");
    QTest::addColumn<QString>("readKey");
    QTest::newRow("key") << "Settings" << "Windowstate" << "Settings" << "WindowState";
    QTest::newRow("section") << "EDITOR" << "FontSize" << "Editor" << "Fontsize";
    QTest::newRow("blank in key") << "Settings" << "Version Major" << "settings" << "version major";
}

void TestSettingsStore::namesMatchWithoutCase()
{
    TestEnv env;
    QFETCH(QString, writeSection);
    QFETCH(QString, writeKey);
    QFETCH(QString, readSection);
    QFETCH(QString, readKey);
    // The default "x" differs from both written values, so a lookup that misses cannot pass for a
    // hit.
    SaveSetting(writeSection, writeKey, "2");
    QCOMPARE(GetSetting(readSection, readKey, "x"), QString("2"));
    // Writing under another spelling replaces the one value.
    SaveSetting(readSection, readKey, "0");
    QCOMPARE(GetSetting(writeSection, writeKey, "x"), QString("0"));
}

void TestSettingsStore::emptyValueIsPresent()
{
    TestEnv env;
    SaveSetting("Recent", "Recent1", "");
    // An empty value taken for an absent one would give "default" here.
    QCOMPARE(GetSetting("Recent", "Recent1", "default"), QString(""));
    // HasSetting tells a stored empty value from a missing key, which GetSetting without a default
    // cannot, as both read as "".
    QVERIFY(SettingsStore::HasSetting(AppTitle(), "recent", "RECENT1"));
    QVERIFY(!SettingsStore::HasSetting(AppTitle(), "recent", "RECENT2"));
}

void TestSettingsStore::valuesKeepTheirText_data()
{
    QTest::addColumn<QString>("value");
    QTest::newRow("bool") << "True";
    // In Qt's INI text an unquoted comma separates the items of a list, so a value with commas
    // must be written in a way that reads back as one string.
    QTest::newRow("commas") << "a, b,c";
    QTest::newRow("path") << "/home/u/My Pages/index.html";
    QTest::newRow("quotes") << "say \"hi\"";
    // The blanks around the number must survive: the store may neither trim the text nor turn it
    // into a number.
    QTest::newRow("number with blank") << " 12 ";
    QTest::newRow("non-ascii") << "Tæst ø";
}

void TestSettingsStore::valuesKeepTheirText()
{
    TestEnv env;
    QFETCH(QString, value);
    SaveSetting("Settings", "Value", value);
    // This read may be answered from memory; the one after sync and setFolder has to come from the
    // file.
    QCOMPARE(GetSetting("Settings", "Value"), value);
    SettingsStore::sync();
    SettingsStore::setFolder(env.settingsFolder());
    QCOMPARE(GetSetting("Settings", "Value"), value);
}

void TestSettingsStore::survivesReopen()
{
    TestEnv env;
    SaveSetting("Settings", "MainLeft", "1234.5");
    // There is no sync before this, so the value has to reach the file without the caller asking
    // for it.
    SettingsStore::setFolder(env.settingsFolder()); // drops the cached store
    // Stored names match without case after a reopen too, and "1234.5" keeps its fraction although
    // the default is a whole number.
    QCOMPARE(GetSetting("settings", "mainleft", 1000), QString("1234.5"));
    QVERIFY(QFile::exists(env.settingsFolder() + "/tarnel.ini"));
}

void TestSettingsStore::applicationsAreSeparate()
{
    TestEnv env;
    // The application name is matched without case as well: written as "Other", read as "other".
    SettingsStore::SaveSetting("Other", "Settings", "Skin", "Blue");
    QCOMPARE(GetSetting("Settings", "Skin", "Default"), QString("Default"));
    QCOMPARE(SettingsStore::GetSetting("other", "Settings", "Skin", "Default"), QString("Blue"));
}

// A full disk (a file size limit here) while the settings are written leaves
// the file as it was, every setting in it.
void TestSettingsStore::fullDiskKeepsTheSettings()
{
    TestEnv env;
    SaveSetting("Settings", "Dir", "/x");
    SaveSetting("Recent", "File1", "a.html");
    SettingsStore::sync();
    const QString path = SettingsStore::folder() + "/tarnel.ini";
    QFile before(path);
    QVERIFY(before.open(QIODevice::ReadOnly));
    const QByteArray old = before.readAll();
    before.close();
    // The limit leaves 10 bytes of room beyond the old file, far too few for a value of 4000
    // characters, so the write cannot complete.
    QVERIFY(RunWithFileSizeLimit(old.size() + 10, [&] {
        SaveSetting("Recent", "File2", QString(4000, QLatin1Char('y')));
        SettingsStore::sync();
        return true;
    }));
    QFile after(path);
    QVERIFY(after.open(QIODevice::ReadOnly));
    QCOMPARE(after.readAll(), old);
    // And the format stays Qt's INI text, read back whole.
    SettingsStore::setFolder(env.settingsFolder());
    QCOMPARE(GetSetting("recent", "file1"), QStringLiteral("a.html"));
}

// A write that fails is told, names the file and leaves it as it was; the
// value stays for the rest of the run, and the next sync, once the disk has
// room again, writes it.
void TestSettingsStore::syncTellsWhenTheFileCannotBeWritten()
{
    TestEnv env;
    SaveSetting("Settings", "Dir", "/x");
    QVERIFY(SettingsStore::sync());
    const QString path = SettingsStore::folder() + "/tarnel.ini";
    const QByteArray old = TestEnv::readFile(path);
    QVERIFY(!old.isEmpty());
    const QString big(4000, QLatin1Char('y'));
    // The steps answer with a bool, because QVERIFY and QCOMPARE return without a value and do not
    // fit in a function that gives one.
    QVERIFY(RunWithFileSizeLimit(old.size() + 10, [&] {
        SaveSetting("Recent", "Recent1", big);
        QString file;
        // The failed sync must return false, put the file's path into its argument and leave the
        // old bytes on disk.
        if (SettingsStore::sync(&file) || file != path || TestEnv::readFile(path) != old)
            return false;
        // The value is still read from memory, and a second sync fails again: the first failure
        // did not make the store forget what is unwritten.
        if (GetSetting("Recent", "Recent1") != big || SettingsStore::sync())
            return false;
        // A process may raise its soft limit up to the hard one, which stands for the disk having
        // room again. This relies on the hard limit being higher than the soft one.
        rlimit r;
        getrlimit(RLIMIT_FSIZE, &r);
        r.rlim_cur = r.rlim_max;
        setrlimit(RLIMIT_FSIZE, &r);
        // No SaveSetting comes before this sync, so the value can only come from what the store
        // kept.
        return SettingsStore::sync() && TestEnv::readFile(path).contains(big.toLatin1());
    }));
}

// An application name that is a folder path keeps its values in one file of
// its own in the settings folder, apart from the program's, and nothing is
// written outside the settings folder.
void TestSettingsStore::folderPathNameGetsFlatFile()
{
    TestEnv env;
    const QString path = env.programFolder();
    SettingsStore::SaveSetting(path, "Settings", "LocalHost", "http://here/");
    SettingsStore::SaveSetting("Tarnel", "Settings", "LocalHost", "http://own/");
    // Writing a slash as %2f without also escaping the percent sign would put "a%2fb" and "a/b"
    // into one file, and the later value would replace the earlier.
    SettingsStore::SaveSetting("a%2fb", "Settings", "LocalHost", "percent");
    SettingsStore::SaveSetting("a/b", "Settings", "LocalHost", "slash");
    SettingsStore::sync();

    const QStringList entries = QDir(env.settingsFolder()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
    // Four application names give four entries; a shared file, or an extra one left behind,
    // changes the count.
    QCOMPARE(entries.size(), 4);
    for (const QString &e : entries)
        QVERIFY2(QFileInfo(env.settingsFolder() + "/" + e).isFile(), qPrintable(e));
    QVERIFY(entries.contains("tarnel.ini"));

    SettingsStore::setFolder(env.settingsFolder()); // read back from disk
    QCOMPARE(SettingsStore::GetSetting(path, "settings", "localhost", "none"), QString("http://here/"));
    // Matching without case holds for a folder path used as a name too.
    QCOMPARE(SettingsStore::GetSetting(path.toUpper(), "Settings", "LocalHost", "none"), QString("http://here/"));
    QCOMPARE(GetSetting("Settings", "LocalHost", "none"), QString("http://own/"));
    QCOMPARE(SettingsStore::GetSetting("a%2fb", "Settings", "LocalHost"), QString("percent"));
    QCOMPARE(SettingsStore::GetSetting("a/b", "Settings", "LocalHost"), QString("slash"));
}

TARNEL_TEST_MAIN(TestSettingsStore)
#include "tst_settingsstore.moc"
