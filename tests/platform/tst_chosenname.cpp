// A name the person chose: its folder judged once, a link at a time, and the file written in the very folder judged; what is written named in every question and refusal.
#include "platform/accounts.h"
#include "platform/atomicfile.h"
#include "platform/chosenname.h"
#include "support/ordinaryuser.h"
#include "support/scriptedprompts.h"
#include "support/testenv.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QScopeGuard>
#include <QTest>

#include <algorithm>
#include <functional>
#include <memory>
#include <tuple>

#include <sched.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// A link at path saying says, made by owner.
bool Link(const QString &says, const QString &path, uid_t owner)
{
    const QByteArray name = QFile::encodeName(path);
    return symlink(QFile::encodeName(says).constData(), name.constData()) == 0
        && lchown(name.constData(), owner, gid_t(owner)) == 0;
}

// Every name in folder, hidden ones too.
QStringList Names(const QString &folder)
{
    QStringList names = QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    names.sort();
    return names;
}

// The folders of the test: S/site, the person's (and, when the person is
// the member, given to them), S/victim with the person's own file in it.
struct Ground
{
    TestEnv env;
    TestUsers users = TestUsers::make();
    uid_t person = 0;
    QString site, victim;

    explicit Ground(bool administrator)
    {
        person = administrator ? 0 : users.member;
        for (const QString &open : {QFileInfo(env.scratch()).absolutePath(), env.scratch()})
            chmod(QFile::encodeName(open).constData(), 0755);
        site = env.scratch() + "/site";
        victim = env.scratch() + "/victim";
        QDir().mkpath(site + "/releases");
        QDir().mkpath(victim);
        env.writeFile("victim/secret", "the person's own");
        for (const QString &dir : {site, site + "/releases", victim})
            GivePath(dir, person, gid_t(person == 0 ? 0 : users.memberGroup), 0755);
        GivePath(victim + "/secret", person, gid_t(person == 0 ? 0 : users.memberGroup), 0600);
    }
    // The person's own link (the administrator's, when the person is).
    bool own(const QString &says, const QString &path) const { return Link(says, path, person); }
    bool others(const QString &says, const QString &path) const { return Link(says, path, users.other); }
};

// The account file at system (/etc/passwd, /etc/group) with lines put in:
// each replaces the system's line for the same name or id.
QByteArray AccountFile(const char *system, const QStringList &lines)
{
    QFile file(QString::fromLatin1(system));
    if (!file.open(QIODevice::ReadOnly))
        return QByteArray();
    QByteArray written;
    for (const QByteArray &line : file.readAll().split('\n')) {
        const QList<QByteArray> fields = line.split(':');
        const bool replaced = fields.size() > 2 && std::any_of(lines.begin(), lines.end(), [&](const QString &put) {
            const QStringList mine = put.split(':');
            return mine.at(0).toUtf8() == fields.at(0) || mine.at(2).toUtf8() == fields.at(2);
        });
        if (!line.isEmpty() && !replaced)
            written += line + '\n';
    }
    for (const QString &put : lines)
        written += put.toUtf8() + '\n';
    return written;
}

// Runs body in a forked child that sees the account database with the
// passwd and group lines put in, the files bound over /etc/passwd and
// /etc/group in a mount namespace of the child's own: the system's own files
// are never touched. Only the administrator may; true when body returned
// true.
bool WithAccounts(const QString &folder, const QStringList &passwd, const QStringList &groups,
                  const std::function<bool()> &body)
{
    const QString passwdFile = folder + "/passwd", groupFile = folder + "/group";
    for (const auto &[file, system, lines] :
         {std::tuple(passwdFile, "/etc/passwd", passwd), std::tuple(groupFile, "/etc/group", groups)}) {
        QFile out(file);
        if (!out.open(QIODevice::WriteOnly) || out.write(AccountFile(system, lines)) <= 0)
            return false;
    }
    const pid_t pid = fork();
    if (pid < 0)
        return false;
    if (pid == 0) {
        if (unshare(CLONE_NEWNS) != 0 || mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0
            || mount(QFile::encodeName(passwdFile).constData(), "/etc/passwd", nullptr, MS_BIND, nullptr) != 0
            || mount(QFile::encodeName(groupFile).constData(), "/etc/group", nullptr, MS_BIND, nullptr) != 0)
            _exit(2);
        _exit(body() ? 0 : 1);
    }
    int status = 0;
    while (waitpid(pid, &status, 0) < 0) {
    }
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

} // namespace

class TestChosenName : public QObject
{
    Q_OBJECT
private slots:
    void judgesEveryLinkOnTheWay_data();
    void judgesEveryLinkOnTheWay();
    void asksAboutALinkSomeoneElseMayHaveMoved_data();
    void asksAboutALinkSomeoneElseMayHaveMoved();
    void followsALinkInAFolderOfThePersonsOwnGroup_data();
    void followsALinkInAFolderOfThePersonsOwnGroup();
    void judgesTheLinkAtTheName_data();
    void judgesTheLinkAtTheName();
    void writesInTheFolderJudged_data();
    void writesInTheFolderJudged();
    void folderMadeMeanwhile();
    void makesFoldersInTheOneJudged_data();
    void makesFoldersInTheOneJudged();
    void namesWhatIsWritten_data();
    void namesWhatIsWritten();
};

void TestChosenName::judgesEveryLinkOnTheWay_data()
{
    QTest::addColumn<QString>("way");
    QTest::addColumn<QString>("name");       // under S/site
    QTest::addColumn<QStringList>("asked");  // each question in order, %S the scratch folder
    QTest::addColumn<QString>("lands");      // under S, after Yes to all
    QTest::addColumn<bool>("administrator");
    const QString folderLink = "The folder '%S/site/%1' on the way to '%S/site/%2' is a link to '%3', made by another "
                               "user (64126). Saving there puts the file in '%S/%4'.";
    for (bool admin : {false, true}) {
        const char *who = admin ? "administrator" : "member";
        QTest::addRow("another user's link behind the person's own, %s", who)
            << "own, then another's" << "current/chain.html"
            << QStringList{folderLink.arg("releases/v2", "current/chain.html", "../../victim", "victim")}
            << "victim/chain.html" << admin;
        QTest::addRow("only the person's own links, %s", who)
            << "own, then own" << "current/chain.html" << QStringList() << "victim/chain.html" << admin;
        QTest::addRow("another user's link at one step of a chain, %s", who)
            << "chain" << "a/chain.html"
            << QStringList{folderLink.arg("b", "a/chain.html", "c", "victim")} << "victim/chain.html" << admin;
        QTest::addRow("two other users' links on the way, %s", who)
            << "two others" << "x/y/chain.html"
            << QStringList{folderLink.arg("x", "x/y/chain.html", "releases", "victim"),
                           folderLink.arg("releases/y", "x/y/chain.html", "../../victim", "victim")}
            << "victim/chain.html" << admin;
        QTest::addRow("a link at the name through another user's folder link, %s", who)
            << "name link" << "page.html"
            << QStringList{"'%S/site/page.html' is a link to 'out/page.html', where there is no file yet. Saving the "
                           "page there makes a new file '%S/victim/page.html'.",
                           "'%S/site/out' on the way to '%S/site/page.html' is a link to '../victim', made by "
                           "another user (64126). Saving there puts the file in '%S/victim'."}
            << "victim/page.html" << admin;
    }
}

// Each link met is judged by who made it, at every step of every chain, and
// the question names the link and the folder the file would go in; a No to
// any of them writes nothing.
void TestChosenName::judgesEveryLinkOnTheWay()
{
    QFETCH(QString, way);
    QFETCH(QString, name);
    QFETCH(QStringList, asked);
    QFETCH(QString, lands);
    QFETCH(bool, administrator);
    const TestUsers u = TestUsers::make();
    if (!u.administrator)
        QSKIP("Another user's links are made as the administrator: run the test as root.");
    for (const bool yes : {false, true}) {
        Ground g(administrator);
        const QString site = g.site;
        if (way == "own, then another's" || way == "own, then own") {
            QVERIFY(g.own("releases/v2", site + "/current"));
            QVERIFY(way == "own, then own" ? g.own("../../victim", site + "/releases/v2")
                                           : g.others("../../victim", site + "/releases/v2"));
        } else if (way == "chain") {
            QVERIFY(g.own("b", site + "/a") && g.others("c", site + "/b") && g.own("../victim", site + "/c"));
        } else if (way == "two others") {
            QVERIFY(g.others("releases", site + "/x") && g.others("../../victim", site + "/releases/y"));
        } else if (way == "name link") {
            QVERIFY(g.own("out/page.html", site + "/page.html") && g.others("../victim", site + "/out"));
        }
        const QString scratch = g.env.scratch();
        ScriptedPrompts prompts;
        for (int i = 0; i < asked.size(); ++i)
            prompts.expectMessage(yes || i + 1 < asked.size() ? MsgResult::Yes : MsgResult::No,
                                  QString(asked.at(i)).replace("%S", scratch));
        QString error;
        bool written = false;
        {
            std::unique_ptr<ActingAsMember> acting;
            if (!administrator)
                acting = std::make_unique<ActingAsMember>(g.users);
            written = ChosenName::at(site + "/" + name).writeWhole("mine", &error);
        }
        const QString messages = prompts.messages().join("\n---\n");
        QVERIFY2(prompts.allAnswered(), qPrintable(messages));
        QCOMPARE(prompts.messages().size(), asked.size());
        const bool answeredYes = yes || asked.isEmpty();
        QVERIFY2(written == answeredYes, qPrintable(error + messages));
        QCOMPARE(QFileInfo(scratch + "/" + lands).isFile(), answeredYes);
        QCOMPARE(TestEnv::readFile(g.victim + "/secret"), QByteArray("the person's own"));
        if (asked.isEmpty())
            break;
    }
}

void TestChosenName::asksAboutALinkSomeoneElseMayHaveMoved_data()
{
    QTest::addColumn<QString>("folder");     // who may change S/rl, where the link stands
    QTest::addColumn<QString>("name");       // under S
    QTest::addColumn<QStringList>("asked");  // %S the scratch folder, %G the shared group
    QTest::addColumn<bool>("administrator");
    const QString moved = "The folder '%S/rl/sub' on the way to '%S/rl/sub/moved.html' is a link to '%S/victim2' in "
                          "'%S/rl', %1 Saving there puts the file in '%S/victim2'.";
    const QString group = "a folder the members of the group '%G' may change: any of them may have put it there.";
    for (bool admin : {false, true}) {
        const char *who = admin ? "administrator" : "member";
        QTest::addRow("the person's link moved in by another member, %s", who)
            << "group" << "rl/sub/moved.html" << QStringList{moved.arg(group)} << admin;
        QTest::addRow("the person's link moved in by anyone, %s", who)
            << "anyone" << "rl/sub/moved.html"
            << QStringList{moved.arg("a folder any user may change: anyone may have put it there.")} << admin;
        QTest::addRow("the person's link in another user's folder, %s", who)
            << "another's" << "rl/sub/moved.html"
            << QStringList{moved.arg("a folder of another user's (64126), who may have put it there.")} << admin;
        QTest::addRow("the person's link under a folder another member may change, %s", who)
            << "group, deeper" << "rl/deep/sub/moved.html"
            << QStringList{"The folder '%S/rl/deep/sub' on the way to '%S/rl/deep/sub/moved.html' is a link to "
                           "'%S/victim2' under '%S/rl', " + group}
            << admin;
        QTest::addRow("the person's link on the chain of the name, %s", who)
            << "group, chain" << "site/page.html"
            << QStringList{"'%S/site/page.html' is a link to '../rl/page.html', where there is no file yet. Saving "
                           "the page there makes a new file '%S/victim2/page.html'.",
                           "'%S/rl/page.html', on the way to '%S/site/page.html', is a link to '../victim2/page.html' "
                           "in '%S/rl', " + group + " Saving there puts the file in '%S/victim2'."}
            << admin;
        QTest::addRow("the person's link in a sticky shared folder, %s", who)
            << "sticky group" << "rl/sub/moved.html" << QStringList() << admin;
        QTest::addRow("the person's link in a sticky folder anyone writes, %s", who)
            << "sticky anyone" << "rl/sub/moved.html" << QStringList() << admin;
        QTest::addRow("the person's link in their own folder, %s", who)
            << "own" << "rl/sub/moved.html" << QStringList() << admin;
    }
}

// A link of the person's own (or the administrator's) is theirs only where
// no one else could have put it: one that stands under a folder another user
// may change is asked about as that user's link would be, naming who may
// have moved it there, and a No writes nothing. Where only the person may
// rename it (their own folder, a sticky one) it is followed unasked.
void TestChosenName::asksAboutALinkSomeoneElseMayHaveMoved()
{
    QFETCH(QString, folder);
    QFETCH(QString, name);
    QFETCH(QStringList, asked);
    QFETCH(bool, administrator);
    const TestUsers u = TestUsers::make();
    if (administrator && !u.administrator)
        QSKIP("The row saves as the administrator: run the test as root.");
    if (folder == "another's" && !u.administrator)
        QSKIP("The folder is given to another user, which only the administrator may do: run the test as root.");
    const bool shared = folder.startsWith("group") || folder == "sticky group";
    if (shared && !u.administrator && u.www == gid_t(-1))
        QSKIP("The folder is shared with the tester's group: the tester needs a second group.");
    for (const bool yes : {false, true}) {
        Ground g(administrator);
        const QString s = g.env.scratch();
        const QString rl = s + "/rl", victim2 = s + "/victim2";
        const gid_t own = administrator ? 0 : u.memberGroup;
        QVERIFY(QDir().mkpath(rl + "/sub") && QDir().mkpath(victim2));
        // Only the person may write where the link leads.
        QVERIFY(GivePath(victim2, g.person, own, 0755));
        QVERIFY(GivePath(rl + "/sub", g.person, own, 0755));
        const uid_t rlOwner = folder == "another's" ? u.other : g.person;
        const mode_t rlMode = folder == "anyone" ? 0777
            : folder == "sticky anyone"          ? 01777
            : folder == "sticky group"           ? 03775
            : shared                             ? 02775
                                                 : 0755;
        QVERIFY(GivePath(rl, rlOwner, shared ? u.www : own, rlMode));
        const auto link = [&](const QString &says, const QString &at) {
            const QByteArray path = QFile::encodeName(at);
            return symlink(QFile::encodeName(says).constData(), path.constData()) == 0
                && lchown(path.constData(), g.person, gid_t(-1)) == 0;
        };
        if (folder == "group, deeper") {
            QVERIFY(QDir().mkpath(rl + "/deep"));
            QVERIFY(GivePath(rl + "/deep", g.person, own, 0755));
            QVERIFY(link(victim2, rl + "/deep/sub"));
        } else if (folder == "group, chain") {
            QVERIFY(link("../rl/page.html", g.site + "/page.html") && link("../victim2/page.html", rl + "/page.html"));
        } else if (folder == "group" || folder == "anyone") {
            // The person's link kept beside the folder the person saves in,
            // renamed into its name by another member of the folder's group.
            QVERIFY(link(victim2, rl + "/logs"));
            const auto move = [rl] {
                const QByteArray sub = QFile::encodeName(rl + "/sub");
                return rename(sub.constData(), QFile::encodeName(rl + "/sub-old").constData()) == 0
                    && rename(QFile::encodeName(rl + "/logs").constData(), sub.constData()) == 0;
            };
            QVERIFY(u.administrator ? u.runAsOther(move) : move());
        } else {
            QVERIFY(QDir(rl + "/sub").removeRecursively());
            QVERIFY(link(victim2, rl + "/sub"));
        }
        ScriptedPrompts prompts;
        for (int i = 0; i < asked.size(); ++i)
            prompts.expectMessage(yes || i + 1 < asked.size() ? MsgResult::Yes : MsgResult::No,
                                  QString(asked.at(i)).replace("%S", s).replace("%G", GroupName(u.www)));
        QString error;
        bool written = false;
        {
            std::unique_ptr<ActingAsMember> acting;
            if (!administrator && u.administrator)
                acting = std::make_unique<ActingAsMember>(u);
            written = ChosenName::at(s + "/" + name).writeWhole("mine", &error);
        }
        const QString messages = prompts.messages().join("\n---\n");
        QVERIFY2(prompts.allAnswered(), qPrintable(messages));
        QCOMPARE(prompts.messages().size(), asked.size());
        const bool answeredYes = yes || asked.isEmpty();
        QVERIFY2(written == answeredYes, qPrintable(error + messages));
        const QString lands = QFileInfo(name).fileName();
        QCOMPARE(Names(victim2), answeredYes ? QStringList{lands} : QStringList());
        if (answeredYes) {
            QCOMPARE(TestEnv::readFile(victim2 + "/" + lands), QByteArray("mine"));
            break;
        }
        // A No writes nothing anywhere: not where the link leads, nor in
        // the folder renamed away.
        if (QFileInfo::exists(rl + "/sub-old"))
            QCOMPARE(Names(rl + "/sub-old"), QStringList());
    }
}

void TestChosenName::followsALinkInAFolderOfThePersonsOwnGroup_data()
{
    QTest::addColumn<QString>("group");  // the group line of the folder's group, %U the person's name, %N its id
    QTest::addColumn<bool>("primary");   // the folder's group is the person's primary group
    QTest::addColumn<bool>("asks");
    QTest::addColumn<bool>("administrator");
    // The passwd lines of other accounts, %N the folder's group id; "unlisted":
    // the accounts cannot be listed.
    QTest::addColumn<QStringList>("others");
    for (bool admin : {false, true}) {
        const char *who = admin ? "administrator" : "member";
        QTest::addRow("the person's private group, %s", who) << "%U:x:%N:" << true << false << admin << QStringList();
        QTest::addRow("the person's private group listing the person, %s", who) << "%U:x:%N:%U" << true << false << admin << QStringList();
        QTest::addRow("the person's group given a second member, %s", who) << "%U:x:%N:daemon" << true << true << admin << QStringList();
        QTest::addRow("the person's group listing the person and another, %s", who)
            << "%U:x:%N:%U,daemon" << true << true << admin << QStringList();
        QTest::addRow("the person's primary group named otherwise, %s", who) << "crew:x:%N:" << true << true << admin << QStringList();
        QTest::addRow("a group named like the person, not their primary group, %s", who)
            << "%U:x:%N:" << false << true << admin << QStringList();
        QTest::addRow("the person's private group, another account's primary group, %s", who)
            << "%U:x:%N:" << true << true << admin
            << QStringList{"tarnelother:x:64127:%N::/nonexistent:/usr/sbin/nologin"};
        QTest::addRow("the person's private group, the accounts not listed, %s", who)
            << "%U:x:%N:" << true << true << admin << QStringList{"unlisted"};
    }
}

// An account made the desktop way has a private group, and under umask 002
// its folders are group-writable with that group: nobody else may change
// them, so the person's own link in one is followed unasked. Once anyone
// else may act through the group (a member listed, or an account whose
// primary group it is), or the accounts cannot be listed to tell, it is
// asked about as in any shared folder.
void TestChosenName::followsALinkInAFolderOfThePersonsOwnGroup()
{
    QFETCH(QString, group);
    QFETCH(bool, primary);
    QFETCH(bool, asks);
    QFETCH(bool, administrator);
    QFETCH(QStringList, others);
    const TestUsers u = TestUsers::make();
    if (!u.administrator)
        QSKIP("The rows give the person an account of their own, in a mount namespace only the administrator may "
              "make: run the test as root.");
    Ground g(administrator);
    const QString s = g.env.scratch();
    const QString rl = s + "/rl", victim2 = s + "/victim2";
    const gid_t own = administrator ? 0 : u.memberGroup;
    const QString name = administrator ? QStringLiteral("root") : QStringLiteral("tarnelmember");
    QVERIFY(QDir().mkpath(rl) && QDir().mkpath(victim2));
    QVERIFY(GivePath(victim2, g.person, own, 0755));
    const gid_t folderGroup = primary ? own : u.www;
    QVERIFY(GivePath(rl, g.person, folderGroup, 0775));
    const QByteArray sub = QFile::encodeName(rl + "/sub");
    QVERIFY(symlink(QFile::encodeName(victim2).constData(), sub.constData()) == 0
            && lchown(sub.constData(), g.person, own) == 0);
    QStringList passwd;
    if (!administrator)
        passwd.append(QStringLiteral("%1:x:%2:%3::/nonexistent:/usr/sbin/nologin").arg(name).arg(g.person).arg(own));
    const bool unlisted = others == QStringList{"unlisted"};
    if (!unlisted)
        for (const QString &other : others)
            passwd.append(QString(other).replace("%N", QString::number(folderGroup)));
    const QString line = QString(group).replace("%U", name).replace("%N", QString::number(folderGroup));
    const QString asked = QStringLiteral("The folder '%1/sub' on the way to '%1/sub/page.html' is a link to '%2' in "
                                         "'%1', a folder the members of the group '%3' may change: any of them may "
                                         "have put it there. Saving there puts the file in '%2'.")
                              .arg(rl, victim2, line.section(':', 0, 0));
    const auto save = [&] {
        ScriptedPrompts prompts;
        if (asks)
            prompts.expectMessage(MsgResult::No, asked);
        QString error;
        const bool written = ChosenName::at(rl + "/sub/page.html").writeWhole("mine", &error);
        const bool right = prompts.allAnswered() && prompts.messages().size() == (asks ? 1 : 0) && written == !asks;
        if (!right)
            qWarning("written: %d, asked %d time(s). %s\n%s", int(written), int(prompts.messages().size()),
                     qPrintable(error), qPrintable(prompts.messages().join("\n---\n")));
        return right;
    };
    QVERIFY(WithAccounts(g.env.scratch(), passwd, {line}, [&] {
        if (unlisted)
            Accounts::setLister([] { return std::optional<QList<Accounts::Account>>(); });
        return administrator ? save() : u.runAsMember(false, save);
    }));
    if (asks)
        QCOMPARE(Names(victim2), QStringList());
    else
        QCOMPARE(TestEnv::readFile(victim2 + "/page.html"), QByteArray("mine"));
}

void TestChosenName::judgesTheLinkAtTheName_data()
{
    QTest::addColumn<QString>("folder");  // who may change S/links, where the link stands
    QTest::addColumn<QString>("chain");   // "straight" to the file, "to a link" of the person's, "to another's link"
    QTest::addColumn<int>("doubted");     // DoubtedLink::By of the link at the name, -1 for none
    const int none = -1, group = int(DoubtedLink::By::FolderGroup), anyone = int(DoubtedLink::By::Anyone);
    QTest::newRow("in a folder of the person's own") << "own" << "straight" << none;
    QTest::newRow("in a sticky folder anyone writes") << "sticky anyone" << "straight" << none;
    QTest::newRow("in a folder anyone may change") << "anyone" << "straight" << anyone;
    QTest::newRow("in a folder its group may change") << "group" << "straight" << group;
    QTest::newRow("to another link of the person's") << "own" << "to a link" << none;
    QTest::newRow("to another user's link") << "own" << "to another's link" << none;
}

// The link at the name is judged by the one rule for links, as a caller that
// lets a known link stand unasked needs it: who else may have put it where
// it stands, whether it names its end itself, and that very link (a rename
// keeps it, another link saying the same is another). Planned, it is asked
// about naming the file it leads to, and a No writes nothing; known, it is
// not asked about again, but another user's link further on still is.
void TestChosenName::judgesTheLinkAtTheName()
{
    QFETCH(QString, folder);
    QFETCH(QString, chain);
    QFETCH(int, doubted);
    const TestUsers u = TestUsers::make();
    if (folder == "group")
        if (const char *why = u.cannotShare(false))
            QSKIP(why);
    if (chain == "to another's link" && !u.administrator)
        QSKIP("Another user's link is made as the administrator: run the test as root.");
    TestEnv env;
    const QString s = env.scratch();
    const QString links = s + "/links", victim = s + "/victim";
    QVERIFY(QDir().mkpath(links) && QDir().mkpath(victim));
    const mode_t mode = folder == "anyone" ? 0777 : folder == "sticky anyone" ? 01777 : folder == "group" ? 02775 : 0755;
    QVERIFY(GivePath(links, geteuid(), folder == "group" && u.www != gid_t(-1) ? u.www : getegid(), mode));
    QVERIFY(GivePath(victim, geteuid(), getegid(), 0755));
    const QString secret = env.writeFile("victim/secret", "the person's own");
    const QString step = victim + "/step";
    if (chain != "straight")
        QVERIFY(Link(secret, step, chain == "to a link" ? geteuid() : u.other));
    const QString says = chain == "straight" ? secret : step;
    const QString name = links + "/macro.mac";
    QVERIFY(Link(says, name, geteuid()));

    const ChosenName chosen = ChosenName::at(name);
    const std::optional<ChosenName::NameLink> link = chosen.nameLink();
    QVERIFY(link);
    QCOMPARE(link->says, says);
    QCOMPARE(link->doubted ? int(link->doubted->by) : -1, doubted);
    if (link->doubted)
        QCOMPARE(link->doubted->folder, links);
    QCOMPARE(link->straight, chain == "straight");
    QCOMPARE(link->othersOnTheWay, chain == "to another's link");
    QCOMPARE(link->endFolder.path(), victim);
    QVERIFY(!ChosenName::at(secret).nameLink());

    // Planned: asked, naming the file it leads to; a No writes nothing.
    {
        ScriptedPrompts prompts;
        prompts.expectMessage(MsgResult::No, "'" + name + "' is a link to '" + says
                                                 + "'. Saving the page there writes over the file '" + secret + "'.");
        QCOMPARE(chosen.plan(true).step, ChosenName::Save::Step::Declined);
        QVERIFY(prompts.allAnswered());
        QCOMPARE(prompts.messages().size(), 1);
    }
    // Known: that link is not asked about again, another user's further on is.
    {
        ScriptedPrompts prompts;
        if (chain == "to another's link")
            prompts.expectMessage(MsgResult::No, "'" + step + "', on the way to '" + name + "', is a link to '" + secret
                                                     + "', made by another user (64126).");
        const ChosenName::Save save = chosen.planKnownLink();
        QVERIFY(prompts.allAnswered());
        QCOMPARE(prompts.messages().size(), chain == "to another's link" ? 1 : 0);
        if (chain == "to another's link") {
            QCOMPARE(save.step, ChosenName::Save::Step::Declined);
        } else {
            QCOMPARE(save.step, ChosenName::Save::Step::Write);
            QCOMPARE(save.target, secret);
        }
    }
    QCOMPARE(TestEnv::readFile(secret), QByteArray("the person's own"));
    QCOMPARE(Names(links), QStringList{"macro.mac"});
    QCOMPARE(Names(victim), chain == "straight" ? QStringList{"secret"} : (QStringList{"secret", "step"}));

    // The same link renamed is still that link, in another place; another
    // link saying the same at its old name is not it.
    QVERIFY(QFile::rename(name, links + "/other.mac"));
    QVERIFY(Link(says, name, geteuid()));
    QCOMPARE(ChosenName::at(links + "/other.mac").nameLink()->link, link->link);
    QVERIFY(!(ChosenName::at(name).nameLink()->link == link->link));
    QCOMPARE(ChosenName::at(name).nameLink()->folder, link->folder);
}

void TestChosenName::writesInTheFolderJudged_data()
{
    QTest::addColumn<int>("moment");  // -1: between the look and the save, else the writer's
    QTest::addColumn<bool>("administrator");
    for (bool admin : {false, true}) {
        const char *who = admin ? "administrator" : "member";
        QTest::addRow("after the name was given, %s", who) << -1 << admin;
        QTest::addRow("as the write starts, %s", who) << int(AtomicFile::Moment::Opening) << admin;
        QTest::addRow("after the writer's look, %s", who) << int(AtomicFile::Moment::Checked) << admin;
    }
}

// Another member swaps the folder judged for a link to a folder of the
// person's own once the name was given: the file goes in the folder judged
// (now under another name), never where the link leads.
void TestChosenName::writesInTheFolderJudged()
{
    QFETCH(int, moment);
    QFETCH(bool, administrator);
    const TestUsers u = TestUsers::make();
    if (const char *why = u.cannotShare(administrator))
        QSKIP(why);
    Ground g(administrator);
    const QString sub = g.site + "/sub";
    QVERIFY(QDir().mkpath(sub));
    const gid_t group = u.www != gid_t(-1) ? u.www : u.memberGroup;
    QVERIFY(GivePath(g.site, g.person, group, 02775));
    QVERIFY(GivePath(sub, g.person, group, 02775));
    OtherAtHand other(u, [&] {
        return rename(QFile::encodeName(sub).constData(), QFile::encodeName(sub + ".judged").constData()) == 0
            && symlink(QFile::encodeName(g.victim).constData(), QFile::encodeName(sub).constData()) == 0;
    });
    bool acted = false;
    AtomicFile::setTestHook([&](AtomicFile::Moment now) {
        if (int(now) == moment && !acted)
            acted = other.act();
    });
    const auto unhook = qScopeGuard([] { AtomicFile::setTestHook(nullptr); });
    ScriptedPrompts prompts;
    QString error;
    bool written = false;
    {
        std::unique_ptr<ActingAsMember> acting;
        if (!administrator && u.administrator)
            acting = std::make_unique<ActingAsMember>(u);
        const ChosenName chosen = ChosenName::at(sub + "/page.html");
        if (moment < 0)
            acted = other.act();
        written = chosen.writeWhole("mine", &error);
    }
    QVERIFY(acted);
    QVERIFY2(prompts.messages().isEmpty(), qPrintable(prompts.messages().join("\n")));
    QVERIFY2(written, qPrintable(error));
    QCOMPARE(TestEnv::readFile(sub + ".judged/page.html"), QByteArray("mine"));
    QCOMPARE(Names(g.victim), QStringList{"secret"});
}

// A folder on the way that was not there when the name was given, made
// before the save: the way is judged again and the file made there.
void TestChosenName::folderMadeMeanwhile()
{
    TestEnv env;
    ScriptedPrompts prompts;
    const QString page = env.scratch() + "/later/page.html";
    const ChosenName chosen = ChosenName::at(page);
    QString error;
    QVERIFY(!chosen.writeWhole("mine", &error));
    QCOMPARE(error, "The folder '" + env.scratch() + "/later' does not exist.");
    QVERIFY(QDir().mkpath(env.scratch() + "/later"));
    QVERIFY2(chosen.writeWhole("mine", &error), qPrintable(error));
    QCOMPARE(TestEnv::readFile(page), QByteArray("mine"));
    // What came to the name meanwhile is not taken for what was chosen.
    const ChosenName again = ChosenName::at(env.scratch() + "/later3/page.html");
    QVERIFY(QDir().mkpath(env.scratch() + "/later3"));
    env.writeFile("later3/page.html", "theirs");
    prompts.expectMessage(MsgResult::No, "Another program has put a file at '" + env.scratch()
                                             + "/later3/page.html' since the page was given that name.");
    QVERIFY(!again.writeWhole("mine", &error));
    QVERIFY(prompts.allAnswered());
    QCOMPARE(TestEnv::readFile(env.scratch() + "/later3/page.html"), QByteArray("theirs"));
}

// New folders are made one by one in the folder judged: another user's link
// on the way is asked about first, and a link put on the way since is not
// gone through.
void TestChosenName::makesFoldersInTheOneJudged_data()
{
    QTest::addColumn<QString>("way");
    QTest::newRow("folders made one by one") << "plain";
    QTest::newRow("a link of the person's own put on the way since") << "swapped";
    QTest::newRow("another user's link on the way") << "theirs";
}

void TestChosenName::makesFoldersInTheOneJudged()
{
    QFETCH(QString, way);
    const TestUsers u = TestUsers::make();
    if (way == "theirs" && !u.administrator)
        QSKIP("Another user's link is made as the administrator: run the test as root.");
    Ground g(u.administrator);
    ScriptedPrompts prompts;
    QString error;
    if (way == "plain") {
        QVERIFY2(ChosenName::at(g.site + "/new/deeper/site").makeFolder(true, &error), qPrintable(error));
        QVERIFY(QFileInfo(g.site + "/new/deeper/site").isDir());
        QVERIFY(!ChosenName::at(g.site + "/other/site").makeFolder(false, &error));
        QCOMPARE(error, "The folder '" + g.site + "/other' does not exist.");
        QVERIFY(!ChosenName::at(g.site + "/new").makeFolder(false, &error));
        QVERIFY(!error.isEmpty());
    } else if (way == "swapped") {
        // Judged with the folder there, made after it became a link.
        QVERIFY(QDir().mkpath(g.site + "/swapped"));
        const ChosenName chosen = ChosenName::at(g.site + "/swapped/made");
        QVERIFY(QDir().rename(g.site + "/swapped", g.site + "/swapped.judged"));
        QVERIFY(g.own(g.victim, g.site + "/swapped"));
        QVERIFY2(chosen.makeFolder(true, &error), qPrintable(error));
        QVERIFY(QFileInfo(g.site + "/swapped.judged/made").isDir());
    } else {
        QVERIFY(g.others(g.victim, g.site + "/theirs"));
        prompts.expectMessage(MsgResult::No, "The folder '" + g.site + "/theirs' on the way to '" + g.site
                                                 + "/theirs/site' is a link to '" + g.victim + "', made by another user");
        QVERIFY(!ChosenName::at(g.site + "/theirs/site").makeFolder(true, &error));
        QVERIFY(error.isEmpty());
    }
    QVERIFY(prompts.allAnswered());
    QCOMPARE(Names(g.victim), QStringList{"secret"});
}

void TestChosenName::namesWhatIsWritten_data()
{
    QTest::addColumn<QString>("situation");
    QTest::addColumn<bool>("page");
    QTest::addColumn<QString>("told");  // %1 the name, %2 what it says or the victim folder
    const QString rtf = "Save Copy As a RTF File";
    for (const bool page : {true, false}) {
        const char *road = page ? "the page" : "an RTF copy";
        QTest::addRow("a folder at the name, %s", road)
            << "folder" << page
            << (page ? QString("'%1' is not a file: something else (a folder, a device) stands at that name. Nothing "
                               "was written; use Save As to save the page under a name you choose.")
                     : "'%1' is not a file: something else (a folder, a device) stands at that name. Nothing was "
                       "written; use " + rtf + " again and pick another name.");
        QTest::addRow("a file put there, %s", road)
            << "file" << page
            << QString("Another program has put a file at '%1' since ") + (page ? "the page" : "the RTF copy")
                   + " was given that name.";
        QTest::addRow("a link put there, %s", road)
            << "link" << page
            << (page ? QString("'%1' is now a link to '%2/nologin'. It was not a link when the page was given that "
                               "name, and Tarnel makes a new page only where nothing stands at its name, never through "
                               "a link that was not there then: nothing was written. Use Save As to save the page "
                               "under a name you choose.")
                     : "'%1' is now a link to '%2/nologin'. It was not a link when the RTF copy was given that name, "
                       "and Tarnel makes a new file only where nothing stands at its name, never through a link that "
                       "was not there then: nothing was written. Use " + rtf + " again and pick another name.");
        QTest::addRow("a link at the name, %s", road)
            << "link given" << page
            << QString("'%1' is a link to '%2/nologin', where there is no file yet. Saving %3 there makes a new file "
                       "'%2/nologin'.")
                   .arg("%1", "%2", page ? "the page" : "the RTF copy");
        QTest::addRow("a link put there as it is written, %s", road)
            << "link while written" << page
            << (page ? QString("'%1' is now a link to '%2/nologin'. It was not a link when the page was given that "
                               "name")
                     : "'%1' is now a link to '%2/nologin'. It was not a link when the RTF copy was given that name, "
                       "and Tarnel makes a new file only where nothing stands at its name, never through a link that "
                       "was not there then: nothing was written. Use " + rtf + " again and pick another name.");
        QTest::addRow("a file put there as it is written, %s", road)
            << "file while written" << page
            << (page ? QString("Another program has put something at '%1' since the page was given that name, so "
                               "nothing was written. Save again to be asked about it.")
                     : "Another program has put something at '%1' since the RTF copy was given that name, so nothing "
                       "was written. Use " + rtf + " again to be asked about it.");
    }
}

// Every question and refusal names what is written, and a refusal of
// anything but the page sends the person back to the command that named it.
void TestChosenName::namesWhatIsWritten()
{
    QFETCH(QString, situation);
    QFETCH(bool, page);
    QFETCH(QString, told);
    TestEnv env;
    ScriptedPrompts prompts;
    const QString name = env.scratch() + "/copy.rtf";
    const QString victim = env.scratch() + "/victim";
    QVERIFY(QDir().mkpath(victim));
    const QByteArray encoded = QFile::encodeName(name);
    if (situation == "link given")
        QCOMPARE(symlink(QFile::encodeName(victim + "/nologin").constData(), encoded.constData()), 0);
    const WrittenThing thing =
        page ? WrittenThing::thePage() : WrittenThing::by("the RTF copy", "Save Copy As a RTF File");
    const ChosenName chosen = ChosenName::at(name, thing);
    if (situation == "folder")
        QVERIFY(QDir().mkpath(name));
    else if (situation == "file")
        env.writeFile("copy.rtf", "theirs");
    else if (situation == "link")
        QCOMPARE(symlink(QFile::encodeName(victim + "/nologin").constData(), encoded.constData()), 0);
    bool acted = false;
    AtomicFile::setTestHook([&](AtomicFile::Moment now) {
        if (now != AtomicFile::Moment::Checked || acted)
            return;
        acted = true;
        if (situation == "link while written")
            QCOMPARE(symlink(QFile::encodeName(victim + "/nologin").constData(), encoded.constData()), 0);
        else if (situation == "file while written")
            env.writeFile("copy.rtf", "theirs");
    });
    const auto unhook = qScopeGuard([] { AtomicFile::setTestHook(nullptr); });
    const bool asked = situation == "file" || situation == "link given";
    if (asked)
        prompts.expectMessage(MsgResult::No);
    QString error;
    QVERIFY(!chosen.writeWhole("mine", &error));
    QVERIFY(prompts.allAnswered());
    const QString said = asked ? prompts.messages().join("\n") : error;
    QVERIFY2(said.contains(told.arg(name, victim)), qPrintable(said));
    if (!page)
        QVERIFY2(!said.contains("the page") && !said.contains("Save As "), qPrintable(said));
    QCOMPARE(Names(victim), QStringList());
}

QTEST_GUILESS_MAIN(TestChosenName)
#include "tst_chosenname.moc"
