/*
 * Follows the start of the program from its raw input to the finished main window. The decoding
 * functions for the startup choice and the command line are compared with tables on their own. The
 * other tests seed the settings, run MDIForm_Load and look at what it left in globals, menus,
 * combos, documents and stored keys. TestEnv has to come first and the seeding before the load.
 * LargeFileLimit, TempDirectory and fMainForm are globals that outlive a test, so they are reset
 * or cleared between tests.
 */
#include "app/frmmain.h"
#include "app/frmsplash.h"
#include "app/startup.h"
#include "app/startupchoice.h"
#include "document/codehighlight.h"
#include "document/frmdocument.h"
#include "document/statelabel.h"
#include "platform/programfolder.h"
#include "platform/settingsstore.h"
#include "support/scriptedprompts.h"
#include "support/testenv.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QMenu>
#include <QScopeGuard>
#include <QTest>

#include <vector>

// No tip window and no document at start, unless a test asks for them.
static void quietStart()
{
    // Called once the TestEnv exists and before MDIForm_Load. "6" decodes to
    // StartupAction::Nothing, so a document found afterwards comes from what the test did.
    SaveSetting("Options", "Show Tips at Startup", "0");
    SaveSetting("Settings", "Startup", "6");
}

class TestStartup : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void startupChoice_data();
    void startupChoice();
    void commandLine_data();
    void commandLine();
    void commandLineArguments_data();
    void commandLineArguments();
    void commandLineFiles_data();
    void commandLineFiles();
    void temporaryDirectory_data();
    void temporaryDirectory();
    void largeFileLimit_data();
    void largeFileLimit();
    void documentBar_data();
    void documentBar();
    void ftpItem();
    void tidyPresets_data();
    void tidyPresets();
    void firstStartMarker_data();
    void firstStartMarker();
    void writesVersionKeysAndFolders();
    void fillsCombosAndBrowsers();
    void placementAndToolbox();
    void splashShowsVersion();
    void startupRoads_data();
    void startupRoads();
    void commandLineOpensTheFile();
    void relativeCommandLineNameIsMadeWhole();
};

// Qt Test calls init before each test and again before each row of its table. Without the reset, a
// value left by an earlier row could pass for the result of the next.
void TestStartup::init()
{
    LargeFileLimit = 0;
    TempDirectory.clear();
}

void TestStartup::startupChoice_data()
{
    QTest::addColumn<QString>("setting");
    // The action is kept as an int, so the enum need not be known to Qt's meta-type system.
    QTest::addColumn<int>("action");
    QTest::newRow("1") << "1" << int(StartupAction::OpenDialog);
    QTest::newRow("2") << "2" << int(StartupAction::LastDocument);
    QTest::newRow("3") << "3" << int(StartupAction::NewHtml);
    QTest::newRow("4") << "4" << int(StartupAction::NewSimpleHtml);
    QTest::newRow("5") << "5" << int(StartupAction::Blank);
    QTest::newRow("6") << "6" << int(StartupAction::Nothing);
    // From here on the rows hold numbers outside 1 to 6 and texts that are no number; they come to
    // Nothing and raise no error.
    QTest::newRow("9") << "9" << int(StartupAction::Nothing);
    QTest::newRow("0") << "0" << int(StartupAction::Nothing);
    QTest::newRow("256") << "256" << int(StartupAction::Nothing);
    QTest::newRow("text") << "many" << int(StartupAction::Nothing);
    QTest::newRow("empty") << "" << int(StartupAction::Nothing);
}

void TestStartup::startupChoice()
{
    QFETCH(QString, setting);
    QFETCH(int, action);
    QCOMPARE(int(DecodeStartupChoice(setting)), action);
}

void TestStartup::commandLine_data()
{
    QTest::addColumn<QString>("line");     // <s> stands for a scratch folder
    QTest::addColumn<QString>("existing"); // a file made there first, or empty
    QTest::addColumn<QString>("file");
    QTest::newRow("empty") << "" << "" << "";
    // The switch is no file name. It is matched with its exact case, as the lower case row below
    // shows.
    QTest::newRow("start first") << "-StartFirst" << "" << "";
    QTest::newRow("plain") << "/home/u/page.html" << "" << "/home/u/page.html";
    // Blanks and quotes around the name go, while the blanks inside it stay.
    QTest::newRow("quoted with blanks") << "  \"/home/u/My Pages/a b.html\" " << "" << "/home/u/My Pages/a b.html";
    QTest::newRow("only quotes and blanks") << " \"\" " << "" << "";
    QTest::newRow("start first lower case is a file") << "-startfirst" << "" << "-startfirst";
    // A name that holds quotes is itself when such a file exists.
    QTest::newRow("quotes in an existing name") << "<s>/say \"hi\".html" << "say \"hi\".html" << "<s>/say \"hi\".html";
    QTest::newRow("quoted, existing without quotes") << "\"<s>/a b.html\"" << "a b.html" << "<s>/a b.html";
    // With no file to settle the matter, the quotes are dropped wherever they stand, also inside
    // the name.
    QTest::newRow("quotes, neither exists") << "<s>/say \"hi\".html" << "" << "<s>/say hi.html";
}

void TestStartup::commandLine()
{
    QFETCH(QString, line);
    QFETCH(QString, existing);
    QFETCH(QString, file);
    TestEnv env;
    // The file must exist before the call, because the answer for a name with quotes depends on
    // what is on disk.
    if (!existing.isEmpty())
        env.writeFile(existing, "x");
    line.replace("<s>", env.scratch());
    file.replace("<s>", env.scratch());
    QCOMPARE(CommandLineFileName(line), file);
}

// Each argument is decoded as the file system decodes names; one whose bytes
// are no name in its encoding is marked, since no file can be reached by it.
void TestStartup::commandLineArguments_data()
{
    QTest::addColumn<QByteArrayList>("arguments");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("undecodable");
    QTest::newRow("none") << QByteArrayList{} << "" << false;
    QTest::newRow("joined by blanks") << QByteArrayList{"/home/u/My", "page.html"} << "/home/u/My page.html" << false;
    QTest::newRow("UTF-8") << QByteArrayList{"/home/u/caf\xc3\xa9.html"} << "/home/u/caf\u00e9.html" << false;
    // The byte e9 followed by a dot is not valid UTF-8, so it decodes to the replacement character
    // U+FFFD and sets the flag.
    QTest::newRow("Latin-1") << QByteArrayList{"/home/u/caf\xe9.html"} << "/home/u/caf\ufffd.html" << true;
}

void TestStartup::commandLineArguments()
{
    QFETCH(QByteArrayList, arguments);
    QFETCH(QString, text);
    QFETCH(bool, undecodable);
    QByteArrayList all = arguments;
    // The first entry of argv is the program's own name, which must not turn up in the text.
    all.prepend("tarnel");
    // The pointers lead into the byte arrays of the list above, so that list must stay alive and
    // unchanged until the call is done.
    std::vector<char *> argv;
    for (QByteArray &a : all)
        argv.push_back(a.data());
    const CommandLine line = CommandLineOf(int(argv.size()), argv.data());
    QCOMPARE(line.text, text);
    QCOMPARE(line.undecodable, undecodable);
}

// Each argument names a file of its own; arguments that only joined by
// blanks name a file there (a name a launcher did not quote) name that one.
void TestStartup::commandLineFiles_data()
{
    QTest::addColumn<QStringList>("arguments");  // <s> stands for the scratch folder
    QTest::addColumn<QStringList>("existing");
    QTest::addColumn<QStringList>("files");
    QTest::newRow("two files") << QStringList{"<s>/a.html", "<s>/b.html"} << QStringList{"a.html", "b.html"}
                               << QStringList{"<s>/a.html", "<s>/b.html"};
    // No file has the joined name either, so the arguments stay two names and can stand for files
    // still to be made.
    QTest::newRow("two names of no file yet")
        << QStringList{"<s>/a.html", "<s>/b.html"} << QStringList{} << QStringList{"<s>/a.html", "<s>/b.html"};
    QTest::newRow("one there, one not") << QStringList{"<s>/a.html", "<s>/new.html"} << QStringList{"a.html"}
                                        << QStringList{"<s>/a.html", "<s>/new.html"};
    // Quotes are taken off each argument by itself, and a blank inside the quotes does not split
    // the name.
    QTest::newRow("three, each quoted") << QStringList{"\"<s>/a.html\"", "\"<s>/My Pages/b.html\"", "<s>/c.html"}
                                        << QStringList{"a.html", "My Pages/b.html", "c.html"}
                                        << QStringList{"<s>/a.html", "<s>/My Pages/b.html", "<s>/c.html"};
    // The three parts name no files, but joined by blanks they give "My Pages/a b.html", which
    // exists, so one file comes out.
    QTest::newRow("a name split at its blanks") << QStringList{"<s>/My", "Pages/a", "b.html"}
                                                << QStringList{"My Pages/a b.html"}
                                                << QStringList{"<s>/My Pages/a b.html"};
    // When the parts exist by themselves they win over the joined name. The relative "b.html" is
    // found in the current folder and comes back unchanged.
    QTest::newRow("each there, the joined name too")
        << QStringList{"<s>/a", "b.html"} << QStringList{"a", "b.html", "a b.html"} << QStringList{"<s>/a", "b.html"};
    QTest::newRow("one name") << QStringList{"<s>/a.html"} << QStringList{} << QStringList{"<s>/a.html"};
    // The switch is filtered out here too, so a first start names no file.
    QTest::newRow("first start") << QStringList{"-StartFirst"} << QStringList{} << QStringList{};
    QTest::newRow("nothing") << QStringList{} << QStringList{} << QStringList{};
}

void TestStartup::commandLineFiles()
{
    QFETCH(QStringList, arguments);
    QFETCH(QStringList, existing);
    QFETCH(QStringList, files);
    TestEnv env;
    for (const QString &name : existing)
        env.writeFile(name, "x");
    // Relative names are taken in the folder the program started in.
    const QString started = QDir::currentPath();
    // The current folder belongs to the whole process, and the rows with a bare "b.html" depend on
    // it.
    QVERIFY(QDir::setCurrent(env.scratch()));
    // The guard puts the folder back even when a failed check returns early. It is declared after
    // env, so it runs before env is destroyed.
    const auto back = qScopeGuard([&started] { QDir::setCurrent(started); });
    QByteArrayList all{"tarnel"};
    // The loop variable is a copy because replace changes the string in place. encodeName turns it
    // into the bytes a real argument would have.
    for (QString a : arguments)
        all << QFile::encodeName(a.replace("<s>", env.scratch()));
    std::vector<char *> argv;
    for (QByteArray &a : all)
        argv.push_back(a.data());
    QStringList named;
    for (const NamedFile &file : CommandLineFiles(CommandLineOf(int(argv.size()), argv.data()))) {
        QVERIFY(!file.undecodable);
        named << file.name;
    }
    files.replaceInStrings("<s>", env.scratch());
    QCOMPARE(named, files);
}

void TestStartup::temporaryDirectory_data()
{
    QTest::addColumn<QString>("setting"); // "<absent>" for none
    QTest::addColumn<QString>("expected"); // "<program>" stands for the program folder
    // An absent key and an empty one both lead to the Temp folder inside the program folder.
    QTest::newRow("absent") << "<absent>" << "<program>/Temp";
    QTest::newRow("empty") << "" << "<program>/Temp";
    // A separator at the end is cut, slash and backslash alike, so that names can be joined to the
    // folder with a slash.
    QTest::newRow("trailing slash") << "/tmp/pages/" << "/tmp/pages";
    QTest::newRow("trailing backslash") << "/tmp/pages\\" << "/tmp/pages";
    QTest::newRow("plain") << "/tmp/x" << "/tmp/x";
}

void TestStartup::temporaryDirectory()
{
    QFETCH(QString, setting);
    QFETCH(QString, expected);
    TestEnv env;
    ScriptedPrompts prompts;
    quietStart();
    // For the absent row nothing is stored at all, which is not the same as storing an empty text.
    if (setting != "<absent>")
        SaveSetting("Settings", "TemporaryDirectory", setting);
    frmMain main;
    frmSplash splash;
    // A splash window is handed over here, while the other tests pass a null pointer; the load has
    // to work with both.
    main.MDIForm_Load(&splash, QString());
    expected.replace("<program>", env.programFolder());
    QCOMPARE(TempDirectory, expected);
    if (setting == "<absent>" || setting.isEmpty()) {
        QVERIFY(SettingsStore::HasSetting(AppTitle(), "Settings", "TemporaryDirectory"));
        // The default "x" would come back if the key were missing, so an empty answer proves that
        // the key was stored empty. The fallback path is used but not written down.
        QCOMPARE(GetSetting("Settings", "TemporaryDirectory", "x"), QString());
        QVERIFY(QDir(TempDirectory).exists()); // the folder the start-up made
    }
}

void TestStartup::largeFileLimit_data()
{
    QTest::addColumn<QString>("setting");
    QTest::addColumn<int>("limit");
    QTest::addColumn<QString>("stored");
    // The default is used and also written back, so the key exists after the first start.
    QTest::newRow("absent") << "<absent>" << 20000 << "20000";
    QTest::newRow("empty") << "" << 20000 << "20000";
    QTest::newRow("small") << "500" << 500 << "500";
    // 40000 is past 32767, the highest signed 16 bit value, and must come through whole.
    QTest::newRow("above 16 bits") << "40000" << 40000 << "40000";
    // A text that is no number gives a limit of 0, and the stored text is left as it was.
    QTest::newRow("not a number") << "big" << 0 << "big";
}

void TestStartup::largeFileLimit()
{
    QFETCH(QString, setting);
    QFETCH(int, limit);
    QFETCH(QString, stored);
    TestEnv env;
    ScriptedPrompts prompts;
    quietStart();
    if (setting != "<absent>")
        SaveSetting("Settings", "LargeFile", setting);
    frmMain main;
    main.MDIForm_Load(nullptr, QString());
    QCOMPARE(LargeFileLimit, limit);
    QCOMPARE(GetSetting("Settings", "LargeFile"), stored);
}

void TestStartup::documentBar_data()
{
    QTest::addColumn<QString>("tabs");
    QTest::addColumn<bool>("shown");
    // An absent key counts as off.
    QTest::newRow("absent") << "<absent>" << false;
    QTest::newRow("0") << "0" << false;
    QTest::newRow("1") << "1" << true;
    QTest::newRow("other text") << "yes" << true;
    // The setting is compared as text: "00" is not "0", so the bar is shown.
    QTest::newRow("00") << "00" << true;
}

void TestStartup::documentBar()
{
    QFETCH(QString, tabs);
    QFETCH(bool, shown);
    TestEnv env;
    ScriptedPrompts prompts;
    quietStart();
    if (tabs != "<absent>")
        SaveSetting("Settings", "Tabs", tabs);
    frmMain main;
    main.MDIForm_Load(nullptr, QString());
    // The main window is not shown in this test, so the bar's own hidden flag is read instead of
    // isVisible.
    QCOMPARE(!main.Picture4->isHidden(), shown);
    QCOMPARE(main.menuItem("mnuTabs")->isChecked(), shown);
}

void TestStartup::ftpItem()
{
    {
        // Each half has its own block, so the first TestEnv is gone before the second is made and
        // the FTP name is seen by the second half alone.
        TestEnv env;
        ScriptedPrompts prompts;
    quietStart();
        frmMain main;
        main.MDIForm_Load(nullptr, QString());
        // An action's visible flag can be read without opening the menu it is in.
        QVERIFY(!main.menuItem("mnuFTP")->isVisible());
        QVERIFY(!main.menuItem("fg4")->isVisible());
    }
    {
        TestEnv env;
        ScriptedPrompts prompts;
    quietStart();
        SaveSetting("Settings", "FTPName", "Upload site");
        frmMain main;
        main.MDIForm_Load(nullptr, QString());
        QVERIFY(main.menuItem("mnuFTP")->isVisible());
        QVERIFY(main.menuItem("fg4")->isVisible());
        // The stored name is the caption itself, not just the sign that the item should show.
        QCOMPARE(main.menuItem("mnuFTP")->text(), QString("Upload site"));
    }
}

void TestStartup::tidyPresets_data()
{
    QTest::addColumn<QStringList>("files");
    QTest::addColumn<QStringList>("captions");
    QTest::newRow("no folder") << QStringList() << QStringList();
    // The captions are sorted without regard to case. By character code "Clean.txt" would come
    // first, because capitals stand before small letters.
    QTest::newRow("three files") << QStringList({"strict.txt", "Clean.txt", "accessible.txt"})
                                 << QStringList({"accessible.txt", "Clean.txt", "strict.txt"});
}

void TestStartup::tidyPresets()
{
    QFETCH(QStringList, files);
    QFETCH(QStringList, captions);
    TestEnv env;
    ScriptedPrompts prompts;
    quietStart();
    for (const QString &f : files) {
        QDir().mkpath(env.programFolder() + "/Tidy/Presets");
        QFile file(env.programFolder() + "/Tidy/Presets/" + f);
        // The files stay empty, since the menu needs just their names.
        QVERIFY(file.open(QIODevice::WriteOnly));
    }
    frmMain main;
    main.MDIForm_Load(nullptr, QString());
    QCOMPARE(main.menuItem("TidySplitter")->isVisible(), !captions.isEmpty());
    QStringList shown;
    // The preset items share one object name, so they are picked out by it. Hidden ones are passed
    // over, because an item that is not visible offers no preset.
    for (QAction *a : main.menu("mnuTidy")->actions())
        if (a->objectName() == "mnuTidyPreset" && a->isVisible())
            shown << a->text();
    QCOMPARE(shown, captions);
}

void TestStartup::firstStartMarker_data()
{
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("commandLine");
    QTest::addColumn<QString>("after");
    // The switch changes a marker that is there but does not create one.
    QTest::newRow("absent stays absent") << "<absent>" << "-StartFirst" << "<absent>";
    QTest::newRow("other text becomes Hei") << "Nei" << "-StartFirst" << "Hei";
    QTest::newRow("without the switch") << "Nei" << "" << "Nei";
}

void TestStartup::firstStartMarker()
{
    QFETCH(QString, before);
    QFETCH(QString, commandLine);
    QFETCH(QString, after);
    TestEnv env;
    ScriptedPrompts prompts;
    quietStart();
    if (before != "<absent>")
        SaveSetting("Settings", "Coolbar1", before);
    frmMain main;
    // The command line is passed in as text, so the switch can be tested without a new process.
    main.MDIForm_Load(nullptr, commandLine);
    // GetSetting alone could not tell a missing key from an empty one, so the absent case asks
    // HasSetting.
    if (after == "<absent>")
        QVERIFY(!SettingsStore::HasSetting(AppTitle(), "Settings", "Coolbar1"));
    else
        QCOMPARE(GetSetting("Settings", "Coolbar1"), after);
}

void TestStartup::writesVersionKeysAndFolders()
{
    TestEnv env;
    ScriptedPrompts prompts;
    quietStart();
    frmMain main;
    main.MDIForm_Load(nullptr, QString());
    QCOMPARE(GetSetting("Settings", "Version Major"), QString("2"));
    QCOMPARE(GetSetting("Settings", "Version Minor"), QString("1"));
    QCOMPARE(GetSetting("Settings", "Version Build"), QString("1168"));
    // The full version is the three parts above joined by dots.
    QCOMPARE(GetSetting("Settings", "Version"), QString("2.1.1168"));
    QCOMPARE(GetSetting("Settings", "Dir"), env.programFolder());
    // The folders are made by the load itself, below the program folder that TestEnv provides.
    for (const char *f : {"Macro", "Templates", "Temp"})
        QVERIFY2(QDir(env.programFolder() + "/" + f).exists(), f);
}

void TestStartup::fillsCombosAndBrowsers()
{
    TestEnv env;
    ScriptedPrompts prompts;
    quietStart();
    // The numbering is shifted by one: section Browser2 fills the menu item with index 1, while
    // item 0, with nothing stored for it, reads "No browser".
    SaveSetting("Browser2", "Name", "Firefox");
    frmMain main;
    main.MDIForm_Load(nullptr, QString());
    QCOMPARE(main.Filter->count(), 15);
    QCOMPARE(main.Filter->currentText(), QString("All HTML"));
    // Checking the last entry together with the count shows that the list was filled to its end
    // and in order.
    QCOMPARE(main.Filter->itemText(14), QString("Web TV"));
    QCOMPARE(main.cobSize->count(), 7);
    QCOMPARE(main.cobFormat->count(), 16);
    QCOMPARE(main.cobFormat->itemText(15), QString("Paragraph"));
    QCOMPARE(main.menuItem("mnuBrowser", 0)->text(), QString("No browser"));
    QCOMPARE(main.menuItem("mnuBrowser", 1)->text(), QString("Firefox"));
}

void TestStartup::placementAndToolbox()
{
    TestEnv env;
    ScriptedPrompts prompts;
    quietStart();
    // The place is stored in twips, 15 to a pixel, so these four values come to 100, 50, 600 and
    // 500 pixels.
    SaveSetting("Settings", "MainLeft", "1500");
    SaveSetting("Settings", "MainTop", "750");
    SaveSetting("Settings", "MainWidth", "9000");
    SaveSetting("Settings", "MainHeight", "7500");
    SaveSetting("Settings", "ToolBoxWidth", "3000");
    SaveSetting("Settings", "ToolBoxView", "False");
    SaveSetting("Settings", "LiveSearch", "0");
    frmMain main;
    main.MDIForm_Load(nullptr, QString());
    QCOMPARE(main.geometry(), QRect(100, 50, 600, 500));
    // The tool box width is not converted like the window's place; it is kept in twips, so 3000
    // comes back as 3000.
    QCOMPARE(main.toolboxWidth(), 3000.0);
    QVERIFY(!main.menuItem("mnuToolboxs")->isChecked());
    QVERIFY(main.Toolbox->isHidden());
    // The check box follows LiveSearch, where "0" means unchecked.
    QVERIFY(!main.Check3->isChecked());
}

void TestStartup::splashShowsVersion()
{
    frmSplash splash;
    // These are the same version parts that MDIForm_Load writes into the settings; a new version
    // has to change both expectations.
    QCOMPARE(splash.lblVersion->text(), QString("Version 2.1  built 1168"));
    QCOMPARE(splash.Label2->text(), QString("Loading program..."));
}

void TestStartup::startupRoads_data()
{
    QTest::addColumn<QString>("startup"); // "<absent>" for none
    QTest::addColumn<QString>("recent1"); // "<absent>" for none
    QTest::addColumn<int>("documents");
    QTest::addColumn<QString>("holds"); // a piece of the text; empty: the text is empty
    QTest::addColumn<int>("caret");
    // A missing key acts like "3" and opens the HTML skeleton, whereas a stored value that cannot
    // be decoded opens nothing. The caret is a plain offset into the text, so a change to the
    // skeleton may shift this number.
    QTest::newRow("absent: HTML skeleton") << "<absent>" << "<absent>" << 1 << "<title>Untitled</title>" << 192;
    QTest::newRow("3: HTML skeleton") << "3" << "<absent>" << 1 << "<title>Untitled</title>" << 192;
    QTest::newRow("4: simple skeleton") << "4" << "<absent>" << 1 << "<body>\r\n\r\n</body>" << 83;
    QTest::newRow("5: blank") << "5" << "<absent>" << 1 << "" << 0;
    // The recent entry is stored but empty, so there is no file to reopen and a blank document
    // takes its place.
    QTest::newRow("2 with no last document: blank untitled") << "2" << "" << 1 << "" << 0;
    QTest::newRow("6: nothing") << "6" << "<absent>" << 0 << "" << 0;
    QTest::newRow("not a number: nothing") << "many" << "<absent>" << 0 << "" << 0;
}

void TestStartup::startupRoads()
{
    QFETCH(QString, startup);
    QFETCH(QString, recent1);
    QFETCH(int, documents);
    QFETCH(QString, holds);
    QFETCH(int, caret);
    TestEnv env;
    ScriptedPrompts prompts;
    // quietStart is not used here because it would store a Startup value, which is the very thing
    // the rows vary.
    SaveSetting("Options", "Show Tips at Startup", "0");
    if (startup != "<absent>")
        SaveSetting("Settings", "Startup", startup);
    if (recent1 != "<absent>")
        SaveSetting("Recent", "Recent1", recent1);
    SaveSetting("Settings", "Mode", "HTML");
    frmMain main;
    // Set before MDIForm_Load, which may open documents. It points at a window on the stack, so it
    // is cleared again at the end of the test.
    fMainForm = &main;
    main.MDIForm_Load(nullptr, QString());
    QCOMPARE(int(main.documents().size()), documents);
    if (documents) {
        frmDocument *doc = main.ActiveForm();
        QVERIFY(doc);
        QVERIFY(doc->isUntitled());
        // An untitled document still has a full path as its caption, in the temporary folder that
        // the load settled just before.
        QVERIFY(doc->Caption().startsWith(TempDirectory + "/Document"));
        // contains() is true for an empty piece whatever the text is, so the rows without a piece
        // compare the whole text with an empty one.
        if (holds.isEmpty())
            QCOMPARE(doc->rtfText->Text(), QString());
        else
            QVERIFY(doc->rtfText->Text().contains(holds));
        QCOMPARE(doc->rtfText->SelStart(), qsizetype(caret));
        // A skeleton put in by the program must not count as a change by the user.
        QVERIFY(doc->Modyfied->text() != "1");
    }
    fMainForm = nullptr;
}

void TestStartup::commandLineOpensTheFile()
{
    TestEnv env;
    ScriptedPrompts prompts;
    quietStart();
    SaveSetting("Settings", "Mode", "HTML");
    // Both the folder and the file have a blank in their names, so a split at blanks would break
    // the path.
    const QString path = env.writeFile("My Pages/first page.html", "<p>hello</p>\r\n");
    frmMain main;
    fMainForm = &main;
    main.MDIForm_Load(nullptr, "  \"" + path + "\" ");
    // Startup is set to open nothing, so the single document is the one from the command line.
    QCOMPARE(int(main.documents().size()), 1);
    QCOMPARE(main.ActiveForm()->Caption(), path);
    QCOMPARE(main.ActiveForm()->rtfText->Text(), QString("<p>hello</p>\r\n"));
    // Opening a file this way also puts it at the head of the recent files.
    QCOMPARE(GetSetting("Recent", "Recent1"), path);
    // The maximized document names the file in the window's title, not the
    // untitled name it had before the file was loaded.
    main.showAsStored();
    // Qt adds the bracketed part by itself when a subwindow is maximized, and takes it from the
    // subwindow's title.
    QCOMPARE(main.windowTitle(), "Tarnel - [" + path + "]");
    fMainForm = nullptr;
}

void TestStartup::relativeCommandLineNameIsMadeWhole()
{
    TestEnv env;
    ScriptedPrompts prompts;
    quietStart();
    SaveSetting("Settings", "Mode", "HTML");
    const QString path = env.writeFile("site/page.html", "<p>hello</p>\r\n");
    const QString before = QDir::currentPath();
    // The bare name can be found only from this folder, so it must be current before the load
    // runs.
    QDir::setCurrent(env.scratch() + "/site");
    frmMain main;
    fMainForm = &main;
    main.MDIForm_Load(nullptr, "page.html");
    // The folder is put back before the checks, so a failed check cannot leave it changed for
    // later tests.
    QDir::setCurrent(before);
    // The full path has to be kept in the caption and in the recent files, because a relative name
    // would lose its meaning once the current folder changes.
    QCOMPARE(main.ActiveForm()->Caption(), path);
    QCOMPARE(main.ActiveForm()->rtfText->Text(), QString("<p>hello</p>\r\n"));
    QCOMPARE(GetSetting("Recent", "Recent1"), path);
    fMainForm = nullptr;
}

TARNEL_TEST_MAIN(TestStartup)
#include "tst_startup.moc"
