// End to end on a real X server, in the Split view: a page shared through its
// group, saved from the window by a member of the group, keeps its owner, group
// and mode; a save the disk has no room for tells the person why and leaves the
// page as it was.
#include "app/frmmain.h"
#include "document/codehighlight.h"
#include "document/frmdocument.h"
#include "document/statelabel.h"
#include "e2e/e2e_program.h"
#include "support/filesizelimit.h"
#include "support/needs.h"
#include "support/ordinaryuser.h"
#include "support/scriptedprompts.h"
#include "support/testenv.h"

#include <QApplication>
#include <QDir>
#include <QTest>

#include <sys/stat.h>

class TestGroupSharedPage : public QObject
{
    Q_OBJECT
private slots:
    void memberSavesTheGroupsPage();
};

namespace {

// Ctrl+S as the member of the page's group: the save runs within the key, and
// the test is the administrator again as soon as it is done. With a limit, the
// process's files cannot grow past it meanwhile (a full disk).
void saveAsMember(const TestUsers &users, rlim_t limit = RLIM_INFINITY)
{
    ActingAsMember member(users);
    QVERIFY(member.acting());
    const rlim_t before = LimitFileSizes(limit);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_S, Qt::ControlModifier);
    LimitFileSizes(before);
}

struct stat StatOf(const QString &path)
{
    struct stat st {};
    stat(QFile::encodeName(path).constData(), &st);
    return st;
}

} // namespace

void TestGroupSharedPage::memberSavesTheGroupsPage()
{
    QCOMPARE(QGuiApplication::platformName(), QString("xcb"));
    const TestUsers users = TestUsers::make();
    if (!users.administrator)
        QSKIP("The test makes a page of the administrator's and saves it as a member of its group: run it as root.");
    TestEnv env;
    ScriptedPrompts prompts;
    QuietStartSettings();
    frmMain main;
    StartedPage page;
    SKIP_WITHOUT_PACKAGE(Needs::pythonDocs(), "python3-doc");
    QVERIFY(StartOnDocPage(env, main, "tutorial/appetite.html", "site/appetite.html", page));
    frmDocument *doc = page.doc;
    const QString path = doc->Caption();
    QCOMPARE(doc->Status->text(), QString("Split"));

    // The site belongs to the administrator and is shared with its group,
    // the member's Temp folder to the member.
    for (const QString &open : {QFileInfo(env.scratch()).absolutePath(), env.scratch()})
        QCOMPARE(chmod(QFile::encodeName(open).constData(), 0755), 0);
    const QByteArray site = QFile::encodeName(QFileInfo(path).absolutePath());
    QCOMPARE(chown(QFile::encodeName(path).constData(), 0, users.www), 0);
    QCOMPARE(chmod(QFile::encodeName(path).constData(), 0664), 0);
    QCOMPARE(chown(site.constData(), 0, users.www), 0);
    QCOMPARE(chmod(site.constData(), 0775), 0);
    const QString temp = env.programFolder() + "/Temp";
    QVERIFY(QDir().mkpath(temp));
    QCOMPARE(chown(QFile::encodeName(temp).constData(), users.member, users.memberGroup), 0);
    const struct stat shared = StatOf(path);

    // The member types a few words after the body tag and saves.
    const qsizetype at = page.original.indexOf(QLatin1Char('>'), page.body) + 1;
    doc->rtfText->setSelStart(at);
    doc->rtfText->SetFocus();
    QTRY_VERIFY(EditorHasFocus(main, doc));
    TypeSlowly(QApplication::focusWidget(), "mine", 150);
    QCOMPARE(doc->Modyfied->text(), QString("1"));
    saveAsMember(users);
    QCOMPARE(prompts.messages(), QStringList());
    QCOMPARE(doc->Modyfied->text(), QString("0"));
    QByteArray saved = TestEnv::readFile(path);
    QCOMPARE(saved, doc->rtfText->FileText().toUtf8());
    QVERIFY(saved.contains("mine"));
    // The group can still write it, and a web server of the group read it.
    QCOMPARE(StatOf(path).st_uid, uid_t(0));
    QCOMPARE(StatOf(path).st_gid, users.www);
    QCOMPARE(int(StatOf(path).st_mode & 07777), 0664);
    QCOMPARE(StatOf(path).st_ino, shared.st_ino);
    QCOMPARE(QDir(temp + "/Backup").entryList(QDir::Files | QDir::Hidden), QStringList());

    // The disk fills up during the next save: the person reads why, the page
    // keeps what it held, its owner, group and mode, and stays modified.
    QTRY_VERIFY(EditorHasFocus(main, doc));
    TypeSlowly(QApplication::focusWidget(), "ss", 150);
    prompts.expectMessage(MsgResult::Ok, "Can't save");
    saveAsMember(users, rlim_t(saved.size()));
    QVERIFY(prompts.allAnswered());
    QCOMPARE(prompts.messages().last(), "Can't save '" + path + "'\n\n" + FileTooLarge());
    QCOMPARE(TestEnv::readFile(path), saved);
    QCOMPARE(StatOf(path).st_uid, uid_t(0));
    QCOMPARE(StatOf(path).st_gid, users.www);
    QCOMPARE(int(StatOf(path).st_mode & 07777), 0664);
    QCOMPARE(doc->Modyfied->text(), QString("1"));
    QCOMPARE(QDir(temp + "/Backup").entryList(QDir::Files | QDir::Hidden), QStringList());

    // With room again the same key saves.
    QTRY_VERIFY(EditorHasFocus(main, doc));
    saveAsMember(users);
    QCOMPARE(doc->Modyfied->text(), QString("0"));
    saved = TestEnv::readFile(path);
    QVERIFY(saved.contains("miness"));
    QCOMPARE(StatOf(path).st_gid, users.www);
    fMainForm = nullptr;
}

TARNEL_TEST_MAIN(TestGroupSharedPage)
#include "tst_groupsharedpage.moc"
