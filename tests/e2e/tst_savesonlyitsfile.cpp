// End to end on a real X server, in the Split view: a save writes only the file that was opened, or a new file where none was. A link someone else of the group put at the page's place is refused with where it leads (Save As still saves), a file another program put there is asked about, a page started on a name that holds no file is made there as a new file only, and a save killed half way is offered back at the next start.
#include "app/frmmain.h"
#include "document/codehighlight.h"
#include "document/frmdocument.h"
#include "document/statelabel.h"
#include "e2e/e2e_program.h"
#include "platform/atomicfile.h"
#include "platform/interruptedsaves.h"
#include "support/needs.h"
#include "support/ordinaryuser.h"
#include "support/scriptedprompts.h"
#include "support/testenv.h"

#include <QApplication>
#include <QDir>
#include <QProcess>
#include <QTest>

#include <csignal>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

class TestSavesOnlyItsFile : public QObject
{
    Q_OBJECT
private slots:
    void linkAtThePageIsRefused_data();
    void linkAtThePageIsRefused();
    void fileAnotherProgramPutThereIsAsked();
    void killedSaveIsOfferedAtTheNextStart();
    void newNameIsMadeOnlyAsANewFile_data();
    void newNameIsMadeOnlyAsANewFile();
};

namespace {

// The key, pressed as the person: the member of the group when one is given.
void pressAs(const TestUsers *member, Qt::Key key, Qt::KeyboardModifiers modifiers)
{
    std::unique_ptr<ActingAsMember> acting;
    if (member)
        acting = std::make_unique<ActingAsMember>(*member);
    QTest::keyClick(QApplication::focusWidget(), key, modifiers);
}

bool give(const QString &path, uid_t owner, gid_t group, mode_t mode)
{
    const QByteArray name = QFile::encodeName(path);
    return chown(name.constData(), owner, group) == 0 && chmod(name.constData(), mode) == 0;
}

// Types a few words after the page's body tag, as the person does.
bool typeInPage(frmMain &main, const StartedPage &page, const QString &words)
{
    const qsizetype at = page.original.indexOf(QLatin1Char('>'), page.body) + 1;
    page.doc->rtfText->setSelStart(at);
    page.doc->rtfText->SetFocus();
    if (!QTest::qWaitFor([&] { return EditorHasFocus(main, page.doc); }, kEventWait))
        return false;
    TypeSlowly(QApplication::focusWidget(), words, 150);
    return page.doc->Modyfied->text() == QLatin1String("1");
}

} // namespace

// The page lies in a folder its group shares. Someone else of the group
// replaces it by a link to a file only the person may write (the member's
// own, or one of the administrator's only): Ctrl+S writes nothing there and
// says where the link leads, without the question about another program's
// change; Save As under a name the person picks still saves.
void TestSavesOnlyItsFile::linkAtThePageIsRefused_data()
{
    QTest::addColumn<bool>("member");
    QTest::newRow("a member of the group") << true;
    QTest::newRow("the administrator") << false;
}

void TestSavesOnlyItsFile::linkAtThePageIsRefused()
{
    QFETCH(bool, member);
    QCOMPARE(QGuiApplication::platformName(), QString("xcb"));
    const TestUsers users = TestUsers::make();
    if (!users.administrator)
        QSKIP("The test shares a folder with a group of users made for it: run it as root.");
    TestEnv env;
    ScriptedPrompts prompts;
    QuietStartSettings();
    frmMain main;
    StartedPage page;
    SKIP_WITHOUT_PACKAGE(Needs::pythonDocs(), "python3-doc");
    QVERIFY(StartOnDocPage(env, main, "tutorial/appetite.html", "shared/site/appetite.html", page));
    frmDocument *doc = page.doc;
    const QString path = doc->Caption();
    QCOMPARE(doc->Status->text(), QString("Split"));

    // The site belongs to the group; the person's own file lies elsewhere.
    for (const QString &open : {QFileInfo(env.scratch()).absolutePath(), env.scratch()})
        QCOMPARE(chmod(QFile::encodeName(open).constData(), 0755), 0);
    const QString shared = env.scratch() + "/shared";
    QVERIFY(give(shared, 0, users.www, 02775));
    QVERIFY(give(shared + "/site", 0, users.www, 02775));
    const uid_t person = member ? users.member : 0;
    const gid_t personGroup = member ? users.memberGroup : 0;
    QVERIFY(give(path, person, users.www, 0664));
    const QString home = env.scratch() + "/home";
    QVERIFY(QDir().mkpath(home));
    QVERIFY(give(home, person, personGroup, 0700));
    const QString own = env.writeFile(member ? "home/.bashrc" : "secret", "export PATH=/usr/bin\n");
    QVERIFY(give(own, person, personGroup, 0600));

    QVERIFY(typeInPage(main, page, "mine"));
    // Someone else of the group puts a link at the page's name.
    QVERIFY(users.runAsOther([&] {
        const QByteArray swap = QFile::encodeName(path + ".new");
        return symlink(QFile::encodeName(own).constData(), swap.constData()) == 0
            && rename(swap.constData(), QFile::encodeName(path).constData()) == 0;
    }));

    prompts.expectMessage(MsgResult::Ok, "Can't save '" + path + "'");
    pressAs(member ? &users : nullptr, Qt::Key_S, Qt::ControlModifier);
    QTRY_VERIFY(prompts.allAnswered());
    QCOMPARE(prompts.messages().size(), 1);
    const QString told = prompts.messages().constFirst();
    QVERIFY2(told.startsWith("Can't save '" + path + "'\n\n'" + path + "' is now a link to '" + own + "'."),
             qPrintable(told));
    QVERIFY(told.contains("Use Save As"));
    QCOMPARE(TestEnv::readFile(own), QByteArray("export PATH=/usr/bin\n"));
    QCOMPARE(QFileInfo(path).symLinkTarget(), own);
    QCOMPARE(doc->Modyfied->text(), QString("1"));

    // Save As, under a name of the person's own folder.
    const QString named = home + "/appetite.html";
    prompts.expectSaveFile(named);
    {
        std::unique_ptr<ActingAsMember> acting;
        if (member)
            acting = std::make_unique<ActingAsMember>(users);
        QVERIFY(ClickMenuItem(main, "mnuFile", "mnuFileSaveAs"));
        QTRY_VERIFY(prompts.allAnswered());
    }
    QTRY_COMPARE(doc->Modyfied->text(), QString("0"));
    QCOMPARE(doc->Caption(), named);
    QVERIFY(TestEnv::readFile(named).contains("mine"));
    QCOMPARE(TestEnv::readFile(own), QByteArray("export PATH=/usr/bin\n"));
    fMainForm = nullptr;
}

// Another program saves the page its own way (a new file put at the name):
// Ctrl+S asks as it does for any change of another program's, Yes writes the
// page there, and the next save asks nothing.
void TestSavesOnlyItsFile::fileAnotherProgramPutThereIsAsked()
{
    QCOMPARE(QGuiApplication::platformName(), QString("xcb"));
    TestEnv env;
    ScriptedPrompts prompts;
    QuietStartSettings();
    frmMain main;
    StartedPage page;
    SKIP_WITHOUT_PACKAGE(Needs::pythonDocs(), "python3-doc");
    QVERIFY(StartOnDocPage(env, main, "tutorial/appetite.html", "site/appetite.html", page));
    frmDocument *doc = page.doc;
    const QString path = doc->Caption();
    QVERIFY(typeInPage(main, page, "mine"));
    QCOMPARE(QProcess::execute("python3", {"-c",
                                           "import os, sys\n"
                                           "open(sys.argv[1] + '.tmp', 'w').write('<p>theirs</p>')\n"
                                           "os.rename(sys.argv[1] + '.tmp', sys.argv[1])",
                                           path}),
             0);

    prompts.expectMessage(MsgResult::Yes, "'" + path + "' has been changed by another program");
    pressAs(nullptr, Qt::Key_S, Qt::ControlModifier);
    QTRY_VERIFY(prompts.allAnswered());
    QTRY_COMPARE(doc->Modyfied->text(), QString("0"));
    QCOMPARE(QString::fromUtf8(TestEnv::readFile(path)), doc->rtfText->FileText());
    QVERIFY(TestEnv::readFile(path).contains("mine"));

    const int asked = int(prompts.asked().size());
    QTRY_VERIFY_WITH_TIMEOUT(EditorHasFocus(main, doc), kEventWait);
    TypeSlowly(QApplication::focusWidget(), "s", 150);
    pressAs(nullptr, Qt::Key_S, Qt::ControlModifier);
    QTRY_COMPARE(doc->Modyfied->text(), QString("0"));
    QCOMPARE(int(prompts.asked().size()), asked);
    QVERIFY(TestEnv::readFile(path).contains("mines"));
    fMainForm = nullptr;
}

// A save that writes a page over in place (a page of two names) is killed
// (kill -9) half way through, and another page's too. At the next start the
// person is told of the other page and offered its copy back (Cancel keeps
// both), and the page named on the command line is offered back as it opens:
// Yes puts the page as it was back, and the document shows it.
void TestSavesOnlyItsFile::killedSaveIsOfferedAtTheNextStart()
{
    QCOMPARE(QGuiApplication::platformName(), QString("xcb"));
    TestEnv env;
    const QString page = CopyDocPage(env, "tutorial/appetite.html", "site/appetite.html");
    const QString other = CopyDocPage(env, "tutorial/interpreter.html", "site/interpreter.html");
    SKIP_WITHOUT_PACKAGE(Needs::pythonDocs(), "python3-doc");
    QVERIFY(!page.isEmpty());
    QVERIFY(!other.isEmpty());
    const QByteArray old = TestEnv::readFile(page);
    const QByteArray otherOld = TestEnv::readFile(other);
    for (const QString &p : {page, other})
        QCOMPARE(link(QFile::encodeName(p).constData(), QFile::encodeName(p + ".bak").constData()), 0);

    // The save, killed once half the new text is in.
    auto killHalfWay = [](const QString &path, const QByteArray &bytes) {
        int ready[2];
        if (pipe(ready) != 0)
            return false;
        const pid_t child = fork();
        if (child == 0) {
            ::close(ready[0]);
            AtomicFile file(path, Expected::ownFolder());
            if (!file.open() || !file.write(QByteArrayView(bytes).first(bytes.size() / 2)))
                _exit(3);
            (void)!::write(ready[1], "w", 1);
            for (;;)
                pause();
        }
        ::close(ready[1]);
        char c = 0;
        const bool halfWay = child > 0 && read(ready[0], &c, 1) == 1;
        ::close(ready[0]);
        if (child > 0)
            kill(child, SIGKILL);
        int status = 0;
        return child > 0 && waitpid(child, &status, 0) == child && halfWay && WIFSIGNALED(status);
    };
    QVERIFY(killHalfWay(page, QByteArray(old.size() * 2, 'n')));
    QVERIFY(killHalfWay(other, QByteArray(otherOld.size() * 2, 'n')));
    QVERIFY(TestEnv::readFile(page) != old);
    const QList<InterruptedSave> left = InterruptedSaves::pending();
    QCOMPARE(left.size(), 2);
    const InterruptedSave otherSave = left[0].page == other ? left[0] : left[1];

    ScriptedPrompts prompts;
    prompts.expectMessage(MsgResult::Cancel, "Tarnel was stopped while it was saving '" + other + "'");
    prompts.expectMessage(MsgResult::Yes, "Tarnel was stopped while it was saving '" + page + "'");
    QuietStartSettings();
    frmMain main;
    QVERIFY(StartOnPage(main, page));
    QVERIFY(prompts.allAnswered());
    QVERIFY(prompts.messages()[0].contains("kept in '" + otherSave.copy + "'"));
    frmDocument *doc = main.ActiveForm();
    QVERIFY(doc);
    QCOMPARE(TestEnv::readFile(page), old);
    QCOMPARE(TestEnv::readFile(page + ".bak"), old);
    QCOMPARE(doc->rtfText->FileText().toUtf8(), old);
    QCOMPARE(doc->Modyfied->text(), QString("0"));
    // The other page waits for the person, its copy where they were told.
    QCOMPARE(TestEnv::readFile(otherSave.copy), otherOld);
    const QList<InterruptedSave> still = InterruptedSaves::pending();
    QCOMPARE(still.size(), 1);
    QCOMPARE(still[0].page, other);
    fMainForm = nullptr;
}

// The program is started on a page that does not exist yet, in a folder its
// group shares. Someone else of the group puts a dangling link at its name,
// leading into a folder only the person may write: Ctrl+S makes nothing
// there and says where the link leads. Save As to a name that holds a
// dangling link asks, saying where it leads, and No makes nothing; Save As
// to a free name makes the page there, and Ctrl+S then saves it.
void TestSavesOnlyItsFile::newNameIsMadeOnlyAsANewFile_data()
{
    QTest::addColumn<bool>("member");
    QTest::newRow("a member of the group") << true;
    QTest::newRow("the administrator") << false;
}

void TestSavesOnlyItsFile::newNameIsMadeOnlyAsANewFile()
{
    QFETCH(bool, member);
    QCOMPARE(QGuiApplication::platformName(), QString("xcb"));
    const TestUsers users = TestUsers::make();
    if (!users.administrator)
        QSKIP("The test shares a folder with a group of users made for it: run it as root.");
    TestEnv env;
    ScriptedPrompts prompts;
    QuietStartSettings();
    for (const QString &open : {QFileInfo(env.scratch()).absolutePath(), env.scratch()})
        QCOMPARE(chmod(QFile::encodeName(open).constData(), 0755), 0);
    const QString shared = env.scratch() + "/shared";
    const QString site = shared + "/site";
    const QString victim = shared + "/victim";
    QVERIFY(QDir().mkpath(site) && QDir().mkpath(victim));
    const uid_t person = member ? users.member : 0;
    const gid_t personGroup = member ? users.memberGroup : 0;
    QVERIFY(give(shared, 0, users.www, 02775));
    QVERIFY(give(site, 0, users.www, 02775));
    QVERIFY(give(victim, person, personGroup, 0755));
    const QString page = site + "/index.html";

    frmMain main;
    QVERIFY(StartOnPage(main, page));
    frmDocument *doc = main.ActiveForm();
    QVERIFY(doc);
    QCOMPARE(doc->Caption(), page);
    QCOMPARE(doc->Status->text(), QString("Split"));
    QVERIFY(!QFileInfo::exists(page));
    doc->rtfText->SetFocus();
    QTRY_VERIFY_WITH_TIMEOUT(EditorHasFocus(main, doc), kEventWait);
    TypeSlowly(QApplication::focusWidget(), "mine", 150);
    QCOMPARE(doc->Modyfied->text(), QString("1"));

    // Someone else of the group puts a dangling link at the page's name.
    QVERIFY(users.runAsOther([&] {
        return symlink("../victim/nologin", QFile::encodeName(page).constData()) == 0
            && symlink("../victim/nologin", QFile::encodeName(site + "/about.html").constData()) == 0;
    }));
    prompts.expectMessage(MsgResult::Ok, "Can't save '" + page + "'");
    pressAs(member ? &users : nullptr, Qt::Key_S, Qt::ControlModifier);
    QTRY_VERIFY(prompts.allAnswered());
    QCOMPARE(prompts.messages().size(), 1);
    const QString told = prompts.messages().constFirst();
    QVERIFY2(told.startsWith("Can't save '" + page + "'\n\n'" + page + "' is now a link to '../victim/nologin'."),
             qPrintable(told));
    QVERIFY(told.contains("Use Save As"));
    QVERIFY(!QFileInfo::exists(victim + "/nologin"));
    QCOMPARE(doc->Modyfied->text(), QString("1"));

    // Save As to a name that is a dangling link: asked, and No makes nothing.
    const QString about = site + "/about.html";
    prompts.expectSaveFile(about);
    prompts.expectMessage(MsgResult::No, "'" + about + "' is a link to '../victim/nologin', where there is no file "
                                         "yet. Saving the page there makes a new file '" + victim + "/nologin'.");
    {
        std::unique_ptr<ActingAsMember> acting;
        if (member)
            acting = std::make_unique<ActingAsMember>(users);
        QVERIFY(ClickMenuItem(main, "mnuFile", "mnuFileSaveAs"));
        QTRY_VERIFY(prompts.allAnswered());
    }
    QVERIFY(!QFileInfo::exists(victim + "/nologin"));
    QCOMPARE(QDir(victim).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System),
             QStringList());
    QCOMPARE(doc->Caption(), page);
    QCOMPARE(doc->Modyfied->text(), QString("1"));

    // Save As to a free name makes the page there, the person's own.
    const QString home = site + "/home.html";
    prompts.expectSaveFile(home);
    {
        std::unique_ptr<ActingAsMember> acting;
        if (member)
            acting = std::make_unique<ActingAsMember>(users);
        QVERIFY(ClickMenuItem(main, "mnuFile", "mnuFileSaveAs"));
        QTRY_VERIFY(prompts.allAnswered());
    }
    QTRY_COMPARE(doc->Modyfied->text(), QString("0"));
    QCOMPARE(doc->Caption(), home);
    QCOMPARE(TestEnv::readFile(home), QByteArray("mine"));
    struct stat st {};
    QCOMPARE(lstat(QFile::encodeName(home).constData(), &st), 0);
    QVERIFY(S_ISREG(st.st_mode));
    QCOMPARE(st.st_uid, person);
    QCOMPARE(prompts.messages().size(), 2);

    QTRY_VERIFY_WITH_TIMEOUT(EditorHasFocus(main, doc), kEventWait);
    TypeSlowly(QApplication::focusWidget(), "s", 150);
    pressAs(member ? &users : nullptr, Qt::Key_S, Qt::ControlModifier);
    QTRY_COMPARE(doc->Modyfied->text(), QString("0"));
    QCOMPARE(prompts.messages().size(), 2);
    QCOMPARE(TestEnv::readFile(home), QByteArray("mines"));
    QVERIFY(!QFileInfo::exists(victim + "/nologin"));
    fMainForm = nullptr;
}

TARNEL_TEST_MAIN(TestSavesOnlyItsFile)
#include "tst_savesonlyitsfile.moc"
