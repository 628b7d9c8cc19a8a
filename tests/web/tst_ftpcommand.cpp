// The Tools menu's FTP command: the settings' command line started as a program and its arguments.
#include "app/frmmain.h"
#include "app/startup.h"
#include "platform/settingsstore.h"
#include "support/fakelauncher.h"
#include "support/scriptedprompts.h"
#include "support/testenv.h"

#include <QAction>
#include <QApplication>
#include <QTest>

namespace {

// Keeps the icon of every message box beside the scripted answers.
class IconPrompts : public ScriptedPrompts
{
public:
    // Notes the icon and title before passing the box on, so they are on record whatever the
    // scripted base class makes of the message. The answer is still the scripted one.
    MsgResult message(const QString &text, MsgButtons buttons, MsgIcon icon, const QString &title,
                      MsgDefault defaultButton) override
    {
        icons.append(icon);
        titles.append(title);
        return ScriptedPrompts::message(text, buttons, icon, title, defaultButton);
    }
    QList<MsgIcon> icons;
    QStringList titles;
};

// Has to run before MDIForm_Load, as these are start-up settings. The tests that merely build the
// window and trigger the item do without it.
void QuietStart()
{
    SaveSetting("Options", "Show Tips at Startup", "0");
    SaveSetting("Settings", "Startup", "6");
}

} // namespace

// Each test stores its settings, builds a main window and triggers mnuFTP, then reads what reached
// the launcher and the prompts. FakeLauncher records program and arguments in calls, so no real
// client is needed. The environment, prompts and launcher are declared before the window and so
// outlive it.
class TestFtpCommand : public QObject
{
    Q_OBJECT
private slots:
    void commandLineSplits_data();
    void commandLineSplits();
    void noCommandLineStartsNothing_data();
    void noCommandLineStartsNothing();
    void programThatFailsIsTold();
    void eachClickStartsAnother();
    void menuItemShownByNameStartsProgram();
};

// Blanks part the arguments, and quotes hold a part together and are themselves dropped: "my site"
// arrives as one argument. No shell is involved, so a semicolon, pipe or tilde is plain text, and
// the semicolon even stays on the program's name.
void TestFtpCommand::commandLineSplits_data()
{
    QTest::addColumn<QString>("setting");
    QTest::addColumn<QString>("program");
    QTest::addColumn<QStringList>("arguments");

    QTest::newRow("program alone") << "/usr/bin/lftp" << "/usr/bin/lftp" << QStringList();
    QTest::newRow("quoted argument") << "/usr/bin/ftp-client -u \"my site\" ftp.example.org"
                                     << "/usr/bin/ftp-client"
                                     << QStringList({"-u", "my site", "ftp.example.org"});
    QTest::newRow("quoted program") << "\"/opt/My FTP/run\" --open" << "/opt/My FTP/run"
                                    << QStringList({"--open"});
    QTest::newRow("shell characters stay text") << "/usr/bin/ftp; rm -rf ~ | cat"
                                                << "/usr/bin/ftp;"
                                                << QStringList({"rm", "-rf", "~", "|", "cat"});
}

void TestFtpCommand::commandLineSplits()
{
    QFETCH(QString, setting);
    QFETCH(QString, program);
    QFETCH(QStringList, arguments);

    TestEnv env;
    ScriptedPrompts prompts;
    FakeLauncher launcher;
    SaveSetting("Settings", "FTP", setting);
    frmMain main;
    main.menuItem("mnuFTP")->trigger();
    QCOMPARE(launcher.calls.size(), 1);
    QCOMPARE(launcher.calls.at(0).program, program);
    QCOMPARE(launcher.calls.at(0).arguments, arguments);
    // A successful start is silent.
    QVERIFY(prompts.asked().isEmpty());
}

// Four ways of naming no program; the marker keeps a setting that was never stored apart from one
// stored empty.
void TestFtpCommand::noCommandLineStartsNothing_data()
{
    QTest::addColumn<QString>("setting"); // "<absent>": never stored

    QTest::newRow("absent") << "<absent>";
    QTest::newRow("empty") << "";
    QTest::newRow("blanks") << "   ";
    QTest::newRow("empty quotes") << "\"\"";
}

// With nothing to start, the command must report an error box and leave the launcher alone. The
// answer is queued before trigger because the box comes up inside that call.
void TestFtpCommand::noCommandLineStartsNothing()
{
    QFETCH(QString, setting);

    TestEnv env;
    IconPrompts prompts;
    FakeLauncher launcher;
    if (setting != "<absent>")
        SaveSetting("Settings", "FTP", setting);
    frmMain main;
    prompts.expectMessage(MsgResult::Ok, "Errornumber: ");
    main.menuItem("mnuFTP")->trigger();
    QVERIFY(prompts.allAnswered());
    QVERIFY(launcher.calls.isEmpty());
    // value(0) gives an empty string if no message came, so the next check fails with a readable
    // text instead of an index error.
    const QString text = prompts.messages().value(0);
    QVERIFY2(text.startsWith("Error: ") && text.contains("\r\nErrornumber: "), qPrintable(text));
    QCOMPARE(prompts.icons, QList<MsgIcon>({MsgIcon::Critical}));
}

// Unlike an empty command line, this one reaches the launcher, which is set to refuse. One
// recorded call means that there is no second try, and the launcher's reason stands in the
// message.
void TestFtpCommand::programThatFailsIsTold()
{
    TestEnv env;
    IconPrompts prompts;
    FakeLauncher launcher;
    launcher.succeed = false;
    SaveSetting("Settings", "FTP", "/nowhere/ftp");
    frmMain main;
    prompts.expectMessage(MsgResult::Ok, "Error: not started\r\nErrornumber: ");
    main.menuItem("mnuFTP")->trigger();
    QVERIFY(prompts.allAnswered());
    QCOMPARE(launcher.calls.size(), 1);
    QCOMPARE(prompts.icons, QList<MsgIcon>({MsgIcon::Critical}));
}

// Nothing remembers an earlier start: the second click launches again, with the program and
// arguments split just as before.
void TestFtpCommand::eachClickStartsAnother()
{
    TestEnv env;
    ScriptedPrompts prompts;
    FakeLauncher launcher;
    SaveSetting("Settings", "FTP", "/usr/bin/ftp host");
    frmMain main;
    main.menuItem("mnuFTP")->trigger();
    main.menuItem("mnuFTP")->trigger();
    QCOMPARE(launcher.calls.size(), 2);
    QCOMPARE(launcher.calls.at(1).program, QString("/usr/bin/ftp"));
    QCOMPARE(launcher.calls.at(1).arguments, QStringList({"host"}));
}

// The one test here that runs MDIForm_Load, which gives the item its caption from FTPName. The
// settings must be stored before that call. The ampersand stays in the text, where Qt reads it as
// the shortcut mark.
void TestFtpCommand::menuItemShownByNameStartsProgram()
{
    TestEnv env;
    ScriptedPrompts prompts;
    FakeLauncher launcher;
    QuietStart();
    SaveSetting("Settings", "FTPName", "&Upload site");
    SaveSetting("Settings", "FTP", "/usr/bin/ftp upload.example.org");
    frmMain main;
    fMainForm = &main;
    main.MDIForm_Load(nullptr, QString());
    QAction *item = main.menuItem("mnuFTP");
    QVERIFY(item->isVisible());
    // Matters for the next step, since trigger does nothing on a disabled action.
    QVERIFY(item->isEnabled());
    QCOMPARE(item->text(), QString("&Upload site"));
    item->trigger();
    QCOMPARE(launcher.calls.size(), 1);
    QCOMPARE(launcher.calls.at(0).arguments, QStringList({"upload.example.org"}));
    // The window is a local object, so the global pointer must not outlast it.
    fMainForm = nullptr;
}

TARNEL_TEST_MAIN(TestFtpCommand)
#include "tst_ftpcommand.moc"
