// The Options dialog's settings on a temporary store: defaults, coding, and values that are no numbers.
#include "options/optionsettings.h"
#include "platform/programfolder.h"
#include "platform/settingsstore.h"
#include "support/testenv.h"

#include <QApplication>
#include <QTest>

// Seeds single settings or a whole OptionSettings, passes them through ReadOptionSettings and
// WriteOptionSettings, and compares both the members and the raw stored strings, so a coding
// mistake that cancels out between reader and writer still shows. Tests that touch the store make
// a TestEnv before anything else. Qt Test calls a slot ending in _data before the test of the same
// name, then runs that test once per row, with QFETCH taking the columns by name. Three kinds of
// stored value recur: a usable number, a number that matches no choice, and one that counts as no
// number.
class TestOptionSettings : public QObject
{
    Q_OBJECT
private slots:
    void emptyStoreGivesDefaults();
    void writesEveryKeyInItsCoding();
    void choicesReadAndWriteBack_data();
    void choicesReadAndWriteBack();
    void noNumberReadsAsAbsent_data();
    void noNumberReadsAsAbsent();
    void localHostLivesUnderProgramFolder();
    void fontKeysOnlyWithAChoice_data();
    void fontKeysOnlyWithAChoice();
    void milliseconds_data();
    void milliseconds();
};

void TestOptionSettings::emptyStoreGivesDefaults()
{
    TestEnv env;
    const OptionSettings s = ReadOptionSettings();
    QCOMPARE(s.startup, 3);
    QCOMPARE(s.colorPicker, 1);
    QCOMPARE(s.localHost, QString("http://localhost/"));
    QCOMPARE(s.valueDelay, QString("500"));
    QCOMPARE(s.doValue, 1);
    QCOMPARE(s.wordWrap, 0);
    QCOMPARE(s.tagCase, 1);
    QCOMPARE(s.fontName, QString("Courier New"));
    QCOMPARE(s.fontSize, QString("10"));
    // Index 0 is Background, 1 is Tag and 4 is Special, as the keys in the write test show. In hex
    // the five are 0xFFFFFF, 0x800000, 0x008000, 0x008080 and 0x808080.
    const std::array<quint32, 5> colours{16777215, 8388608, 32768, 32896, 8421504};
    QCOMPARE(s.colors, colours);
    QCOMPARE(s.syntax, 1);
    QCOMPARE(s.giveCorrectCase, 1);
    QCOMPARE(s.autoSave, 0);
    QCOMPARE(s.autoTag, 1);
    QCOMPARE(s.tagDuration, QString("1"));
    QCOMPARE(s.tagInsertGT, 0);
    QCOMPARE(s.autoAttribute, 1);
    QCOMPARE(s.attributeDuration, QString("1000"));
    QCOMPARE(s.closeTag, 1);
    QCOMPARE(s.closeTagVersion, 2);
    QCOMPARE(s.refresh, 1);
    QCOMPARE(s.refreshNumber, QString("1000"));
    for (int i = 0; i < 4; ++i) {
        QVERIFY(s.browserName[i].isEmpty());
        QVERIFY(s.browserPath[i].isEmpty());
    }
}

// The members set here get values other than their defaults, so a key filled from a default fails.
// Members left alone must be written too: Auto/RefreshNumber is expected as "1000" although
// nothing sets it.
void TestOptionSettings::writesEveryKeyInItsCoding()
{
    TestEnv env;
    OptionSettings s;
    s.startup = 6;
    s.colorPicker = 2;
    s.localHost = "";
    // The delay is stored as typed, blanks and letters included. WriteOptionSettings does not
    // check it, so a caller that wants only usable numbers has to ask ValidMilliseconds itself.
    s.valueDelay = " 12 ms";
    s.doValue = 0;
    s.wordWrap = 1;
    s.tagCase = 2;
    s.fontName = "DejaVu Sans Mono";
    s.fontSize = "14";
    // Colours are stored as decimal text: 0x123456 becomes "1193046" and 0xFFFFFF becomes
    // "16777215". A colour of 0 is written as "0", not left out.
    s.colors = {0x123456, 0, 1, 2, 0xFFFFFF};
    s.syntax = 3;
    s.closeTagVersion = 1;
    s.browserName[2] = "Web";
    s.browserPath[2] = "/usr/bin/epiphany";
    WriteOptionSettings(s);

    // Browser sections count from 1 and the arrays from 0, so browserName[2] lands in Browser3.
    // Unset browsers are written as empty values, which is why the check below asks for the key's
    // presence as well as its text.
    const QList<QStringList> expected = {
        {"Settings", "Startup", "6"},        {"Settings", "Color", "2"},
        {"Settings", "Value", " 12 ms"},     {"Settings", "DoValue", "0"},
        {"Editor", "WordWrap", "1"},         {"Editor", "TagCase", "2"},
        {"Editor", "FontName", "DejaVu Sans Mono"}, {"Editor", "FontSize", "14"},
        {"Colors", "Background", "1193046"}, {"Colors", "Tag", "0"},
        {"Colors", "Special", "16777215"},   {"Language", "Syntax", "3"},
        {"Language", "GiveCorrectCase", "1"}, {"Auto", "Save", "0"},
        {"Auto", "TagDuration", "1"},        {"Auto", "AttributeDuration", "1000"},
        {"Auto", "ClosetagVersion", "1"},    {"Auto", "RefreshNumber", "1000"},
        {"Browser3", "Name", "Web"},         {"Browser3", "Path", "/usr/bin/epiphany"},
        {"Browser1", "Name", ""},            {"Browser4", "Path", ""},
    };
    for (const QStringList &row : expected) {
        QVERIFY2(SettingsStore::HasSetting(AppTitle(), row[0], row[1]), qPrintable(row.join('/')));
        QCOMPARE(GetSetting(row[0], row[1], "absent"), row[2]);
    }
    // The font size is the key the new-document routine reads as Fontsize.
    QCOMPARE(GetSetting("Editor", "Fontsize", "absent"), QString("14"));
    // The fallback "absent" tells a missing key from an empty one: an emptied address must be
    // stored as an empty value, or the next read would bring the default address back.
    QCOMPARE(SettingsStore::GetSetting(LocalHostAppName(), "Settings", "LocalHost", "absent"), QString(""));
    // Written back, the set reads as it was.
    const OptionSettings back = ReadOptionSettings();
    QCOMPARE(back.colors, s.colors);
    QCOMPARE(back.tagCase, 2);
    QCOMPARE(back.browserPath[2], s.browserPath[2]);
}

// A number that matches no choice is handled in two ways. The colour picker and the end-tag
// version fall back to a choice and write it: "7" becomes 1, "3" becomes 2. Start-up and language
// read as 0, meaning none selected, and a member of 0 is not written, so the stored "7" or "5"
// survives a save.
void TestOptionSettings::choicesReadAndWriteBack_data()
{
    QTest::addColumn<QString>("section");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("stored");
    QTest::addColumn<int>("read");        // the member's value after reading
    QTest::addColumn<QString>("written"); // the key after writing it back; "absent" when not written

    QTest::newRow("colour picker 7 is the dropdown") << "Settings" << "Color" << "7" << 1 << "1";
    QTest::newRow("colour picker 3") << "Settings" << "Color" << "3" << 3 << "3";
    QTest::newRow("colour picker 2.4 rounds to 2") << "Settings" << "Color" << "2.4" << 2 << "2";
    QTest::newRow("start-up 5") << "Settings" << "Startup" << "5" << 5 << "5";
    QTest::newRow("start-up 7 selects none") << "Settings" << "Startup" << "7" << 0 << "7";
    QTest::newRow("language 5 selects none") << "Language" << "Syntax" << "5" << 0 << "5";
    // The language is not rounded: 2.5 matches no choice, while the colour picker above takes 2.4
    // as 2.
    QTest::newRow("language 2.5 selects none") << "Language" << "Syntax" << "2.5" << 0 << "2.5";
    QTest::newRow("language 4") << "Language" << "Syntax" << "4" << 4 << "4";
    QTest::newRow("end-tag version 1.0") << "Auto" << "ClosetagVersion" << "1.0" << 1 << "1";
    QTest::newRow("end-tag version 3") << "Auto" << "ClosetagVersion" << "3" << 2 << "2";
}

void TestOptionSettings::choicesReadAndWriteBack()
{
    QFETCH(QString, section);
    QFETCH(QString, key);
    QFETCH(QString, stored);
    QFETCH(int, read);
    QFETCH(QString, written);
    TestEnv env;
    SaveSetting(section, key, stored);
    const OptionSettings s = ReadOptionSettings();
    // A key not named here falls through to closeTagVersion, so a row for a further key needs a
    // branch of its own.
    const int value = key == "Color" ? s.colorPicker
                      : key == "Startup" ? s.startup
                      : key == "Syntax" ? s.syntax
                                        : s.closeTagVersion;
    QCOMPARE(value, read);
    WriteOptionSettings(s);
    QCOMPARE(GetSetting(section, key, "absent"), written);
}

// Numbers too large for their key count as no number: Startup 70000 does not fit in 16 bits and
// reads as the default 3, whereas 7 in the choices test fits and reads as 0.
void TestOptionSettings::noNumberReadsAsAbsent_data()
{
    QTest::addColumn<QString>("section");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("stored");

    QTest::newRow("check box letters") << "Editor" << "TagCase" << "yes";
    QTest::newRow("check box out of range") << "Auto" << "Save" << "5";
    // The key exists but holds nothing. It must read as the default 1, not as an unticked 0.
    QTest::newRow("check box empty") << "Language" << "GiveCorrectCase" << "";
    QTest::newRow("start-up letters") << "Settings" << "Startup" << "three";
    QTest::newRow("start-up beyond 16 bits") << "Settings" << "Startup" << "70000";
    QTest::newRow("colour picker letters") << "Settings" << "Color" << "blue";
    QTest::newRow("colour letters") << "Colors" << "Tag" << "#FF0000";
    QTest::newRow("colour beyond 32 bits") << "Colors" << "Tag" << "99999999999";
    QTest::newRow("language letters") << "Language" << "Syntax" << "HTML";
    QTest::newRow("font size letters") << "Editor" << "FontSize" << "large";
    QTest::newRow("end-tag version letters") << "Auto" << "ClosetagVersion" << "one";
}

// A value that must be a number and is none reads as the default; the other
// members read as usual.
void TestOptionSettings::noNumberReadsAsAbsent()
{
    QFETCH(QString, section);
    QFETCH(QString, key);
    QFETCH(QString, stored);
    TestEnv env;
    SaveSetting("Settings", "Value", "250");
    SaveSetting(section, key, stored);
    const OptionSettings s = ReadOptionSettings();
    // Each row spoils one key and leaves the others compared here absent, so both cases must give
    // the defaults and one block of comparisons serves all rows.
    const OptionSettings defaults;
    QCOMPARE(s.tagCase, defaults.tagCase);
    QCOMPARE(s.autoSave, defaults.autoSave);
    QCOMPARE(s.giveCorrectCase, defaults.giveCorrectCase);
    QCOMPARE(s.startup, defaults.startup);
    QCOMPARE(s.colorPicker, defaults.colorPicker);
    QCOMPARE(s.colors, defaults.colors);
    QCOMPARE(s.syntax, defaults.syntax);
    QCOMPARE(s.fontSize, defaults.fontSize);
    QCOMPARE(s.closeTagVersion, defaults.closeTagVersion);
    // 250 differs from the default 500, which proves that one bad value does not make the reader
    // drop the whole set.
    QCOMPARE(s.valueDelay, QString("250"));
}

void TestOptionSettings::localHostLivesUnderProgramFolder()
{
    TestEnv env;
    QCOMPARE(LocalHostAppName(), ProgramFolder::path());
    // A value under the program's own name acts as a decoy: the reader must pass it over and give
    // the default, and the write further down must leave it as it is.
    SaveSetting("Settings", "LocalHost", "http://own-name/");
    QCOMPARE(ReadOptionSettings().localHost, QString("http://localhost/"));

    OptionSettings s;
    s.localHost = "http://devbox:8080/";
    WriteOptionSettings(s);
    QCOMPARE(ReadOptionSettings().localHost, QString("http://devbox:8080/"));
    // Section and key are in lower case on purpose, since lookups ignore letter case.
    QCOMPARE(SettingsStore::GetSetting(ProgramFolder::path(), "settings", "localhost"), QString("http://devbox:8080/"));
    QCOMPARE(GetSetting("Settings", "LocalHost"), QString("http://own-name/"));
}

void TestOptionSettings::fontKeysOnlyWithAChoice_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("size");
    QTest::addColumn<QString>("storedName");
    QTest::addColumn<QString>("storedSize");
    QTest::newRow("nothing picked") << "" << "" << "Old Font" << "22";
    QTest::newRow("both picked") << "New Font" << "8" << "New Font" << "8";
    QTest::newRow("size outside the list") << "" << "21" << "Old Font" << "22";
    // Sizes are matched as text, not as numbers: "08" equals 8 in value but is not the list entry
    // "8", so the old 22 stays.
    QTest::newRow("size written otherwise") << "" << "08" << "Old Font" << "22";
}

void TestOptionSettings::fontKeysOnlyWithAChoice()
{
    QFETCH(QString, name);
    QFETCH(QString, size);
    QFETCH(QString, storedName);
    QFETCH(QString, storedSize);
    TestEnv env;
    SaveSetting("Editor", "FontName", "Old Font");
    // Spelled Fontsize here and FontSize in the check: both name the same key.
    SaveSetting("Editor", "Fontsize", "22");
    OptionSettings s;
    s.fontName = name;
    s.fontSize = size;
    WriteOptionSettings(s);
    QCOMPARE(GetSetting("Editor", "FontName"), storedName);
    QCOMPARE(GetSetting("Editor", "FontSize"), storedSize);
}

void TestOptionSettings::milliseconds_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("valid");
    QTest::newRow("0") << "0" << false;
    QTest::newRow("empty") << "" << false;
    QTest::newRow("letters") << "fast" << false;
    QTest::newRow("10001") << "10001" << false;
    QTest::newRow("negative") << "-5" << false;
    QTest::newRow("not a number") << "nan" << false;
    QTest::newRow("1") << "1" << true;
    QTest::newRow("10000") << "10000" << true;
    QTest::newRow("12.5") << "12.5" << true;
    QTest::newRow("blanks around") << " 300 " << true;
}

void TestOptionSettings::milliseconds()
{
    QFETCH(QString, text);
    QFETCH(bool, valid);
    QCOMPARE(ValidMilliseconds(text), valid);
}

// The moc file has to be included in this source because the Q_OBJECT class is declared here and
// not in a header.
TARNEL_TEST_MAIN(TestOptionSettings)
#include "tst_optionsettings.moc"
