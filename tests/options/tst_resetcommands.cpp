// The editor colour schemes and what the reset commands write and delete, on a temporary store and program folder.
#include "dialogs/elements/recentaddresses.h"
#include "options/editorcolorschemes.h"
#include "options/optionsettings.h"
#include "options/resetcommands.h"
#include "platform/programfolder.h"
#include "platform/settingsstore.h"
#include "support/testenv.h"

#include <QApplication>
#include <QFile>
#include <QSettings>
#include <QTest>

// Pins the editor colour schemes, the list of values a reset writes, and the effect of the reset,
// delete and clear commands. The tables are compared as plain data, while the commands run on a
// TestEnv seeded with settings or files, some that must change and some that must survive.
// ResetSettingsValues ties the two halves together: one test fixes its contents and order, and
// another uses it as the list of what WriteResetSettings must have stored. ReadOptionSettings then
// confirms that the dialog's reader understands the result.
class TestResetCommands : public QObject
{
    Q_OBJECT
private slots:
    void schemes_data();
    void schemes();
    void schemeNamesInListOrder();
    void resetValuesInOrder();
    void resetWritesEveryKey();
    void deleteRecentAddressFile_data();
    void deleteRecentAddressFile();
    void clearRecentDocumentsLeavesKeysPresent();
};

// The colour literals carry a u suffix, a plain 0 included, because the columns are quint32 and Qt
// Test stops on a row value whose type differs from its column's.
void TestResetCommands::schemes_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("name");
    QTest::addColumn<quint32>("comment");
    QTest::addColumn<quint32>("tag");
    QTest::addColumn<quint32>("background");
    QTest::addColumn<quint32>("table");
    QTest::addColumn<quint32>("special");
    // In the order the chooser's text is tested.
    QTest::newRow("Visual Basic") << 0 << "Visual Basic" << 0x800000u << 0x008000u << 0xFFFFFFu << 0u << 0u;
    QTest::newRow("Hot Dog") << 1 << "Hot Dog" << 0x808080u << 0xFF0000u << 0xFFFFFFu << 0xFF0000u << 0x808000u;
    QTest::newRow("HoTMetaL PRO") << 2 << "HoTMetaL PRO" << 0xA80000u << 0x0000FFu << 0xFFFFFFu << 0x0000FFu << 0u;
    QTest::newRow("GoLive") << 3 << "GoLive" << 0x800080u << 0xA00000u << 0xFFFFFFu << 0xA00000u << 0x008000u;
    QTest::newRow("Visual Studio.net") << 4 << "Visual Studio.net" << 0x008000u << 0x000080u << 0xFFFFFFu << 0x000080u
                                       << 0x0000FFu;
    QTest::newRow("FrontPage") << 5 << "FrontPage" << 0x808080u << 0xC00000u << 0xFFFFFFu << 0xC00000u << 0u;
    QTest::newRow("Dreamweaver") << 6 << "Dreamweaver" << 0x808080u << 0x800000u << 0xFFFFFFu << 0x808000u << 0u;
    QTest::newRow("Tarnel HTML") << 7 << "Tarnel HTML" << 0x008000u << 0x800000u << 0xFFFFFFu << 0x008080u << 0x404040u;
}

void TestResetCommands::schemes()
{
    QFETCH(QString, name);
    QFETCH(quint32, comment);
    QFETCH(quint32, tag);
    QFETCH(quint32, background);
    QFETCH(quint32, table);
    QFETCH(quint32, special);
    QFETCH(int, row);
    // Schemes are looked up by position, so moving one in the table fails here even when its
    // colours are right.
    const auto &all = EditorColorSchemes();
    QCOMPARE(QString(all[row].name), name);
    const EditorColorScheme &s = all[row];
    QCOMPARE(s.comment, comment);
    QCOMPARE(s.tag, tag);
    QCOMPARE(s.background, background);
    QCOMPARE(s.table, table);
    QCOMPARE(s.special, special);
}

void TestResetCommands::schemeNamesInListOrder()
{
    // Names are sorted without regard to letter case, unlike the table: "Hot Dog" precedes
    // "HoTMetaL PRO" because a blank sorts before m. A case-sensitive sort would swap them, as T
    // comes before t.
    QCOMPARE(EditorColorSchemeNames(),
             QStringList({"Dreamweaver", "FrontPage", "GoLive", "Hot Dog", "HoTMetaL PRO", "Tarnel HTML",
                          "Visual Basic", "Visual Studio.net"}));
}

void TestResetCommands::resetValuesInOrder()
{
    // These are not the defaults an empty store reads as: TagDuration is 150 here against 1,
    // RefreshNumber 200 against 1000, and Special 4210752 (0x404040) against 8421504 (0x808080).
    // The colours match row 7 of the scheme table, for example Tag 8388608 is 0x800000.
    const QStringList expected = {
        "Auto/Save=0", "Editor/WordWrap=0", "Editor/TagCase=1", "Browser1/Name=", "Browser1/Path=",
        "Browser2/Name=", "Browser2/Path=", "Browser3/Name=", "Browser3/Path=", "Browser4/Name=",
        "Browser4/Path=", "Auto/Tag=1", "Settings/LocalHost=http://localhost/", "Auto/Attribute=1",
        "Auto/TagInsertGT=1", "Auto/TagDuration=150", "Auto/AttributeDuration=700", "Auto/Closetag=1",
        "Auto/ClosetagVersion=2", "Auto/Refresh=0", "Auto/RefreshNumber=200", "Settings/Startup=3",
        "Colors/Background=16777215", "Colors/Tag=8388608", "Colors/Comment=32768", "Colors/Table=32896",
        "Colors/Special=4210752", "Language/GiveCorrectCase=1", "Editor/FontName=Courier New",
        "Editor/FontSize=10", "Language/Syntax=1"};
    QStringList got;
    for (const ResetValue &v : ResetSettingsValues())
        got << v.section + "/" + v.key + "=" + v.value;
    QCOMPARE(got, expected);
    // The reset colours are those of the program's own scheme.
    const EditorColorScheme &own = EditorColorSchemes().back();
    // The own scheme is taken with back(), so it has to stay last in the table; one appended after
    // it fails here.
    QCOMPARE(QString(own.name), QString("Tarnel HTML"));
}

// Seeds three kinds of setting: a browser path and an address that the reset must overwrite, and a
// delay, colour picker and recent document that it must leave alone.
void TestResetCommands::resetWritesEveryKey()
{
    TestEnv env;
    SaveSetting("Browser2", "Path", "/usr/bin/opera");
    SaveSetting("Settings", "Value", "900");
    SaveSetting("Settings", "Color", "2");
    SaveSetting("Recent", "Recent1", "/tmp/a.html");
    SettingsStore::SaveSetting(LocalHostAppName(), "Settings", "LocalHost", "http://server/site/");
    WriteResetSettings();
    for (const ResetValue &v : ResetSettingsValues()) {
        // The list names LocalHost under Settings like any other entry, but the writer stores it
        // under LocalHostAppName, so the check under AppTitle would fail for it.
        if (v.key == QLatin1String("LocalHost"))
            continue;
        // Presence is checked apart from the value because the browser entries are reset to empty
        // text: the keys must remain, not be deleted.
        QVERIFY2(SettingsStore::HasSetting(AppTitle(), v.section, v.key), qPrintable(v.section + "/" + v.key));
        QCOMPARE(GetSetting(v.section, v.key, "absent"), v.value);
    }
    // The address lives under the program folder's name, where the dialog and the preview read it.
    QCOMPARE(SettingsStore::GetSetting(LocalHostAppName(), "Settings", "LocalHost"), QString("http://localhost/"));
    QVERIFY(!SettingsStore::HasSetting(AppTitle(), "Settings", "LocalHost"));
    // Keys the reset does not own stay.
    QCOMPARE(GetSetting("Settings", "Value"), QString("900"));
    QCOMPARE(GetSetting("Settings", "Color"), QString("2"));
    QCOMPARE(GetSetting("Recent", "Recent1"), QString("/tmp/a.html"));
    // The dialog reads back what was written.
    const OptionSettings s = ReadOptionSettings();
    QCOMPARE(s.refreshNumber, QString("200"));
    QCOMPARE(s.refresh, 0);
    QCOMPARE(s.colors[4], 0x404040u);
    // Index 1 is Browser2, whose seeded path must be gone. A null QString compares equal to an
    // empty one.
    QCOMPARE(s.browserPath[1], QString());
}

void TestResetCommands::deleteRecentAddressFile_data()
{
    QTest::addColumn<QString>("fileName");
    QTest::newRow("as written") << "Files.dat";
    // The file must be found whatever its letter case, also on a file system that tells FILES.DAT
    // from Files.dat.
    QTest::newRow("other letter case") << "FILES.DAT";
}

void TestResetCommands::deleteRecentAddressFile()
{
    QFETCH(QString, fileName);
    TestEnv env;
    const QString path = ProgramFolder::path() + "/" + fileName;
    const QString kept = ProgramFolder::path() + "/Color.dat";
    // Each QFile closes at the end of its turn, so both files are complete on disk before the
    // delete. Color.dat lies in the same folder to show that only the address file goes.
    for (const QString &p : {path, kept}) {
        QFile f(p);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("http://example.org/\r\n");
    }
    // The result tells whether a file was removed: true now, false on the second call.
    QVERIFY(DeleteRecentAddressFile());
    QVERIFY(!QFile::exists(path));
    QVERIFY(QFile::exists(kept));
    // Nothing left to delete the second time.
    QVERIFY(!DeleteRecentAddressFile());
}

// Only Recent1 and Recent3 are seeded, yet all four keys must exist and be empty afterwards, so
// clearing writes empty values, also for numbers never used, and does not remove keys. The
// fallback "absent" would show up if one were missing.
void TestResetCommands::clearRecentDocumentsLeavesKeysPresent()
{
    TestEnv env;
    SaveSetting("Recent", "Recent1", "/tmp/a.html");
    SaveSetting("Recent", "Recent3", "/tmp/c.html");
    ClearRecentDocuments();
    for (int n = 1; n <= 4; ++n) {
        const QString key = QString("Recent%1").arg(n);
        QVERIFY2(SettingsStore::HasSetting(AppTitle(), "Recent", key), qPrintable(key));
        QCOMPARE(GetSetting("Recent", key, "absent"), QString());
    }
}

QTEST_MAIN(TestResetCommands)
#include "tst_resetcommands.moc"
