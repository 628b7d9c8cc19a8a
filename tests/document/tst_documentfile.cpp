// A document's own file: its saves write the file it read or last wrote and no other, a link put at its place is refused with where it leads, another program's file there is asked about, and a save that ended half way is offered back when the page is opened.
#include "document/interruptedsaveoffer.h"
#include "platform/atomicfile.h"
#include "platform/interruptedsaves.h"
#include "platform/intervaltimer.h"
#include "support/ordinaryuser.h"
#include "tst_frmdocument_fixture.h"

#include <QScopeGuard>
#include <QTest>

#include <memory>

#include <sys/stat.h>
#include <unistd.h>

class TestDocumentFile : public QObject
{
    Q_OBJECT
private slots:
    void linkAtItsPlaceIsRefused_data();
    void linkAtItsPlaceIsRefused();
    void anotherFileAtItsNameIsAsked_data();
    void anotherFileAtItsNameIsAsked();
    void openedThroughALink();
    void autoSaveLeavesALinkAlone();
    void interruptedSaveOfferedAtOpen_data();
    void interruptedSaveOfferedAtOpen();
    void newNameMakesOnlyANewFile_data();
    void newNameMakesOnlyANewFile();
    void autoSaveMakesOnlyANewFile();
    void interruptedSaveOfAPageGone_data();
    void interruptedSaveOfAPageGone();
};

namespace {

bool swapForLink(const QString &path, const QString &target)
{
    const QByteArray swap = QFile::encodeName(path + ".swap");
    return symlink(QFile::encodeName(target).constData(), swap.constData()) == 0
        && rename(swap.constData(), QFile::encodeName(path).constData()) == 0;
}

// Another program puts a file of its own at path, as a save by renaming does.
bool replaceFile(const QString &path, const QByteArray &bytes)
{
    QFile f(path + ".theirs");
    if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size())
        return false;
    f.close();
    return rename(QFile::encodeName(f.fileName()).constData(), QFile::encodeName(path).constData()) == 0;
}

void edit(frmDocument *doc, const QString &text)
{
    doc->rtfText->setSelStart(0);
    doc->rtfText->setSelText(text);
}

} // namespace

// A link put at the page's place (or at a folder's on the way) since it was
// opened: Save writes nothing, asks nothing about another program's change,
// and names where the link leads; Save As still saves under a new name.
void TestDocumentFile::linkAtItsPlaceIsRefused_data()
{
    QTest::addColumn<bool>("folder");
    QTest::newRow("a link at the page's name") << false;
    QTest::newRow("a link at a folder on the way") << true;
}

void TestDocumentFile::linkAtItsPlaceIsRefused()
{
    QFETCH(bool, folder);
    DocumentFixture f;
    const QString page = f.fixture("page.html", "site/page.html");
    const QString own = f.env.writeFile("bashrc", "the person's own");
    const QString elsewhere = f.env.scratch() + "/elsewhere";
    f.env.writeFile("elsewhere/page.html", "not the page");
    frmDocument *doc = f.main->OpenFileInNewDocument(page);
    QVERIFY(doc);
    edit(doc, "<!-- mine -->");

    const QString site = f.env.scratch() + "/site";
    if (folder) {
        QCOMPARE(rename(QFile::encodeName(site).constData(), QFile::encodeName(site + ".old").constData()), 0);
        QCOMPARE(symlink(QFile::encodeName(elsewhere).constData(), QFile::encodeName(site).constData()), 0);
    } else {
        QVERIFY(swapForLink(page, own));
    }
    const QString told = folder ? QStringLiteral("The folder '%1' is now a link to '%2'.").arg(site, elsewhere)
                                : QStringLiteral("'%1' is now a link to '%2'.").arg(page, own);
    f.prompts.expectMessage(MsgResult::Ok, "Can't save '" + page + "'\n\n" + told);
    f.main->mnuFileSave_Click();
    QVERIFY(f.prompts.allAnswered());
    QCOMPARE(f.prompts.messages().size(), 1);
    QVERIFY(f.prompts.messages()[0].contains("Use Save As"));
    QCOMPARE(TestEnv::readFile(own), QByteArray("the person's own"));
    QCOMPARE(TestEnv::readFile(elsewhere + "/page.html"), QByteArray("not the page"));
    QCOMPARE(doc->Modyfied->text(), QString("1"));
    QCOMPARE(doc->Caption(), page);

    // Save As under a name the person picks still saves.
    const QString named = f.env.scratch() + "/saved.html";
    f.prompts.expectSaveFile(named);
    f.main->mnuFileSaveAs_Click();
    QVERIFY(f.prompts.allAnswered());
    QVERIFY(TestEnv::readFile(named).startsWith("<!-- mine -->"));
    QCOMPARE(doc->Caption(), named);
    QCOMPARE(doc->Modyfied->text(), QString("0"));
    QCOMPARE(TestEnv::readFile(own), QByteArray("the person's own"));
}

// Another program put a file of its own at the page's name: the save asks as
// for any change of another program's. No keeps theirs; Yes writes the page
// in its place, and a later save asks nothing more.
void TestDocumentFile::anotherFileAtItsNameIsAsked_data()
{
    QTest::addColumn<int>("answer");
    QTest::newRow("No") << int(MsgResult::No);
    QTest::newRow("Yes") << int(MsgResult::Yes);
}

void TestDocumentFile::anotherFileAtItsNameIsAsked()
{
    QFETCH(int, answer);
    DocumentFixture f;
    const QString page = f.fixture("page.html", "site/page.html");
    frmDocument *doc = f.main->OpenFileInNewDocument(page);
    QVERIFY(doc);
    edit(doc, "<!-- mine -->");
    QVERIFY(replaceFile(page, "theirs"));

    f.prompts.expectMessage(MsgResult(answer), "'" + page + "' has been changed by another program");
    f.main->mnuFileSave_Click();
    QVERIFY(f.prompts.allAnswered());
    if (MsgResult(answer) == MsgResult::No) {
        QCOMPARE(TestEnv::readFile(page), QByteArray("theirs"));
        QCOMPARE(doc->Modyfied->text(), QString("1"));
        return;
    }
    QVERIFY(TestEnv::readFile(page).startsWith("<!-- mine -->"));
    QCOMPARE(doc->Modyfied->text(), QString("0"));
    const int asked = int(f.prompts.asked().size());
    edit(doc, "<!-- more -->");
    f.main->mnuFileSave_Click();
    QCOMPARE(int(f.prompts.asked().size()), asked);
    QVERIFY(TestEnv::readFile(page).startsWith("<!-- more --><!-- mine -->"));
}

// A page opened through a link is written to the file the link led to then,
// also once the link leads elsewhere; the link stays as it is.
void TestDocumentFile::openedThroughALink()
{
    DocumentFixture f;
    const QString real = f.fixture("page.html", "site/real.html");
    const QString other = f.env.writeFile("site/other.html", "another page");
    const QString alias = f.env.scratch() + "/site/alias.html";
    QCOMPARE(symlink("real.html", QFile::encodeName(alias).constData()), 0);
    frmDocument *doc = f.main->OpenFileInNewDocument(alias);
    QVERIFY(doc);
    QCOMPARE(doc->Caption(), alias);
    edit(doc, "<!-- one -->");
    f.main->mnuFileSave_Click();
    QVERIFY(TestEnv::readFile(real).startsWith("<!-- one -->"));

    QVERIFY(swapForLink(alias, "other.html"));
    edit(doc, "<!-- two -->");
    f.main->mnuFileSave_Click();
    QCOMPARE(f.prompts.messages(), QStringList());
    QVERIFY(TestEnv::readFile(real).startsWith("<!-- two --><!-- one -->"));
    QCOMPARE(TestEnv::readFile(other), QByteArray("another page"));
    QCOMPARE(QFileInfo(alias).symLinkTarget(), other);
    QCOMPARE(doc->Modyfied->text(), QString("0"));
}

// Auto-save writes only the page as it was left: a link at its place is left
// to the person's own save, which says why it writes nothing.
void TestDocumentFile::autoSaveLeavesALinkAlone()
{
    DocumentFixture f;
    SaveSetting("Auto", "Save", "1");
    const QString page = f.fixture("page.html", "site/page.html");
    const QString own = f.env.writeFile("bashrc", "the person's own");
    frmDocument *doc = f.main->OpenFileInNewDocument(page);
    QVERIFY(doc);
    edit(doc, "<!-- auto -->");
    // A tick writes the page as it stands.
    doc->AutoSave->setInterval(1);
    QTRY_VERIFY(TestEnv::readFile(page).startsWith("<!-- auto -->"));
    QTRY_COMPARE(doc->AutoSave->Interval(), 60000);

    QVERIFY(swapForLink(page, own));
    edit(doc, "<!-- again -->");
    doc->AutoSave->setInterval(1);
    QTRY_COMPARE(doc->AutoSave->Interval(), 60000);
    QCOMPARE(TestEnv::readFile(own), QByteArray("the person's own"));
    QCOMPARE(f.prompts.messages(), QStringList());
    QCOMPARE(QFileInfo(page).symLinkTarget(), own);
}

// A page a save wrote over in place and never finished (the program killed):
// opening it tells the person and offers the copy of the page as it was.
// Yes puts it back and opens it; No opens the page as it is and removes the
// copy; Cancel opens it as it is and keeps both for another time.
void TestDocumentFile::interruptedSaveOfferedAtOpen_data()
{
    QTest::addColumn<int>("answer");
    QTest::newRow("Yes") << int(MsgResult::Yes);
    QTest::newRow("No") << int(MsgResult::No);
    QTest::newRow("Cancel") << int(MsgResult::Cancel);
}

void TestDocumentFile::interruptedSaveOfferedAtOpen()
{
    QFETCH(int, answer);
    DocumentFixture f;
    const QByteArray old = "<p>the page as it was</p>\n";
    const QByteArray damaged = "<p>half of the new one";
    const QString page = f.env.writeFile("site/page.html", damaged);
    struct stat st {};
    QCOMPARE(stat(QFile::encodeName(page).constData(), &st), 0);
    // What a killed save leaves: the copy of the old contents and its record.
    const QString folder = InterruptedSaves::folder();
    QVERIFY(QDir().mkpath(folder));
    const QString copy = folder + "/abcdefgh-page.html";
    const QString record = folder + "/abcdefgh.record";
    QVERIFY(AtomicFile::writeWhole(copy, Expected::ownFolder(), old));
    QVERIFY(AtomicFile::writeWhole(record, Expected::ownFolder(), InterruptedSaves::recordText(QFile::encodeName(page), "abcdefgh-page.html",
                                                                        {quint64(st.st_dev), quint64(st.st_ino)},
                                                                        old.size())
                                               + InterruptedSaves::writingMark()));

    f.prompts.expectMessage(MsgResult(answer), QStringLiteral("Tarnel was stopped while it was saving '%1', so the "
                                                              "page may now hold part of the new text and part of "
                                                              "the old.\n\nThe page as it was before that save is "
                                                              "kept in '%2'.").arg(page, copy));
    frmDocument *doc = f.main->OpenFileInNewDocument(page);
    QVERIFY(doc);
    QVERIFY(f.prompts.allAnswered());
    QCOMPARE(f.prompts.lastMessageDefault, MsgDefault::Third);
    const bool back = MsgResult(answer) == MsgResult::Yes;
    QCOMPARE(TestEnv::readFile(page), back ? old : damaged);
    QCOMPARE(doc->rtfText->FileText().toUtf8(), back ? old : damaged);
    QCOMPARE(doc->Modyfied->text(), QString("0"));
    const bool kept = MsgResult(answer) == MsgResult::Cancel;
    QCOMPARE(QFileInfo::exists(copy), kept);
    QCOMPARE(QFileInfo::exists(record), kept);
    QCOMPARE(InterruptedSaves::pending().size(), kept ? 1 : 0);
}

// A page given a name that holds no file yet (a document started on it, an
// untitled page's first Save, Save As) is saved as a new file there, and
// nothing is made or written anywhere else. The name lies in a folder its
// group shares, beside a folder only the person may write; someone else of
// the group puts something at the name. A link that came since the name was
// given, before the save or while it runs, is refused with where it leads
// named; a file put there is asked about. A name that was a link when it was
// given (a dangling link opened, a link picked in Save As) is asked about,
// saying where it leads, before anything goes there; No writes nothing, Yes
// writes there and later saves write the same file without asking.
void TestDocumentFile::newNameMakesOnlyANewFile_data()
{
    QTest::addColumn<QString>("start");   // missing, dangling (a dangling link opened), untitled
    QTest::addColumn<QString>("change");  // what the other member puts at the name
    QTest::addColumn<int>("when");        // -1: before the save (or its dialog); else the writer's moment
    QTest::addColumn<QString>("road");    // Save, Save As, close
    QTest::addColumn<int>("answer");      // to the question about the name; -1: none
    QTest::addColumn<QString>("told");    // the first message after the road's own, %1 the name, %2 the folder beside
    QTest::addColumn<QString>("lands");   // where the page went: nowhere, name, nologin, secret
    QTest::addColumn<bool>("administrator");
    const int checked = int(AtomicFile::Moment::Checked), renaming = int(AtomicFile::Moment::Renaming);
    const int yes = int(MsgResult::Yes), no = int(MsgResult::No);
    const QString cameLink = "Can't save '%1'\n\n'%1' is now a link to '../victim/nologin'. It was not a link when "
                             "the page was given that name";
    const QString cameFile = "Another program has put a file at '%1' since the page was given that name.";
    const QString cameWhileWritten = "Can't save '%1'\n\nAnother program has put something at '%1' since the page "
                                     "was given that name, so nothing was written.";
    const QString dangling = "'%1' is a link to '../victim/nologin', where there is no file yet. Saving the page "
                             "there makes a new file '%2/nologin'.\n\nDo you want to save through the link?";
    const QString toSecret = "'%1' is a link to '../victim/secret'. Saving the page there writes over the file "
                             "'%2/secret'.\n\nDo you want to save through the link?";
    for (bool admin : {false, true}) {
        const char *who = admin ? "administrator" : "member";
        QTest::addRow("opened on a missing name, a dangling link put there, Save, %s", who)
            << "missing" << "dangling link" << -1 << "Save" << -1 << cameLink << "nowhere" << admin;
        QTest::addRow("opened on a missing name, a dangling link put there, the close question, %s", who)
            << "missing" << "dangling link" << -1 << "close" << -1 << cameLink << "nowhere" << admin;
        QTest::addRow("opened on a missing name, a file put there, No, %s", who)
            << "missing" << "file" << -1 << "Save" << no << cameFile << "nowhere" << admin;
        QTest::addRow("opened on a missing name, a dangling link while it is written, %s", who)
            << "missing" << "dangling link" << checked << "Save" << -1 << cameLink << "nowhere" << admin;
        QTest::addRow("opened on a missing name, a dangling link as the name is taken, %s", who)
            << "missing" << "dangling link" << renaming << "Save" << -1 << cameLink << "nowhere" << admin;
        QTest::addRow("opened on a missing name, a file as the name is taken, %s", who)
            << "missing" << "file" << renaming << "Save" << -1 << cameWhileWritten << "nowhere" << admin;
        QTest::addRow("opened on a missing name, nothing comes, %s", who)
            << "missing" << "none" << -1 << "Save" << -1 << "" << "name" << admin;
        QTest::addRow("opened on a dangling link, No, %s", who)
            << "dangling" << "none" << -1 << "Save" << no << dangling << "nowhere" << admin;
        QTest::addRow("opened on a dangling link, Yes, %s", who)
            << "dangling" << "none" << -1 << "Save" << yes << dangling << "nologin" << admin;
        QTest::addRow("first save to a name holding a dangling link, No, %s", who)
            << "untitled" << "dangling link" << -1 << "Save" << no << dangling << "nowhere" << admin;
        QTest::addRow("Save As to a name holding a dangling link, No, %s", who)
            << "untitled" << "dangling link" << -1 << "Save As" << no << dangling << "nowhere" << admin;
        QTest::addRow("Save As onto a link to another folder's file, No, %s", who)
            << "untitled" << "link" << -1 << "Save As" << no << toSecret << "nowhere" << admin;
        QTest::addRow("Save As onto a link to another folder's file, Yes, %s", who)
            << "untitled" << "link" << -1 << "Save As" << yes << toSecret << "secret" << admin;
        QTest::addRow("Save As to a new name, a dangling link while it is written, %s", who)
            << "untitled" << "dangling link" << checked << "Save As" << -1 << cameLink << "nowhere" << admin;
        QTest::addRow("Save As to a new name, %s", who)
            << "untitled" << "none" << -1 << "Save As" << -1 << "" << "name" << admin;
    }
}

void TestDocumentFile::newNameMakesOnlyANewFile()
{
    QFETCH(QString, start);
    QFETCH(QString, change);
    QFETCH(int, when);
    QFETCH(QString, road);
    QFETCH(int, answer);
    QFETCH(QString, told);
    QFETCH(QString, lands);
    QFETCH(bool, administrator);
    const TestUsers u = TestUsers::make();
    if (administrator && !u.administrator)
        QSKIP("The row saves as the administrator: run the test as root.");
    DocumentFixture f;
    // The member reaches the fixtures, as the folders above a home folder let it.
    for (const QString &open : {QFileInfo(f.env.scratch()).absolutePath(), f.env.scratch()})
        QCOMPARE(chmod(QFile::encodeName(open).constData(), 0755), 0);
    const QString shared = f.env.scratch() + "/shared";
    const QString site = shared + "/site";
    const QString victim = shared + "/victim";
    const QString page = site + "/index.html";
    QVERIFY(QDir().mkpath(site) && QDir().mkpath(victim));
    const QString secret = f.env.writeFile("shared/victim/secret", "the person's own");
    const uid_t person = administrator ? 0 : u.member;
    const gid_t personGroup = administrator ? 0 : u.memberGroup;
    const gid_t group = u.www != gid_t(-1) ? u.www : u.memberGroup;
    // The site is the group's; the folder beside it, and the file in it, the person's alone.
    QVERIFY(GivePath(shared, u.administrator ? 0 : u.member, group, 02775));
    QVERIFY(GivePath(site, u.administrator ? 0 : u.member, group, 02775));
    QVERIFY(GivePath(victim, person, personGroup, 0755));
    QVERIFY(GivePath(secret, person, personGroup, 0600));

    auto putAtTheName = [page](const QString &what) {
        const QByteArray name = QFile::encodeName(page);
        if (what == "dangling link")
            return symlink("../victim/nologin", name.constData()) == 0;
        if (what == "link")
            return symlink("../victim/secret", name.constData()) == 0;
        if (what == "file") {
            QFile theirs(page);
            return theirs.open(QIODevice::NewOnly) && theirs.write("theirs") == 6;
        }
        return true;
    };
    // Someone else of the group, standing by.
    OtherAtHand startingLink(u, [&] { return putAtTheName("dangling link"); });
    OtherAtHand other(u, [&] { return putAtTheName(change); });

    frmDocument *doc = nullptr;
    if (start == "untitled") {
        doc = f.newDocument();
    } else {
        if (start == "dangling")
            QVERIFY(startingLink.act());
        doc = f.main->OpenFileInNewDocument(page);
    }
    QVERIFY(doc);
    QPointer<frmDocument> alive(doc);
    edit(doc, "<p>mine</p>");
    if (when < 0)
        QVERIFY(other.act());
    bool acted = when < 0;
    AtomicFile::setTestHook([&](AtomicFile::Moment now) {
        if (int(now) == when && !acted)
            acted = other.act();
    });
    const auto unhook = qScopeGuard([] { AtomicFile::setTestHook(nullptr); });

    told.replace("%1", page).replace("%2", victim);
    if (road == "close")
        f.prompts.expectMessage(MsgResult::Yes, "Do you want save " + page + "?");
    if (start == "untitled")
        f.prompts.expectSaveFile(page);
    if (!told.isEmpty())
        f.prompts.expectMessage(answer < 0 ? MsgResult::Ok : MsgResult(answer), told);
    {
        std::unique_ptr<ActingAsMember> acting;
        if (!administrator && u.administrator)
            acting = std::make_unique<ActingAsMember>(u);
        QVERIFY(!acting || acting->acting());
        if (road == "Save")
            f.main->mnuFileSave_Click();
        else if (road == "Save As")
            f.main->mnuFileSaveAs_Click();
        else
            f.windowOf(doc)->close();
    }
    QVERIFY(acted);
    QVERIFY2(f.prompts.allAnswered(), qPrintable(f.prompts.messages().join("\n---\n")));
    const QStringList messages = f.prompts.messages();
    const int roads = road == "close" ? 1 : 0;
    QCOMPARE(messages.size(), roads + (told.isEmpty() ? 0 : 1));
    if (!told.isEmpty())
        QVERIFY2(messages[roads].startsWith(told), qPrintable(messages[roads]));
    if (told.startsWith("Can't save"))
        QVERIFY(messages[roads].contains("Use Save As") || messages[roads].contains("Save again"));
    if (told.contains("Do you want"))
        QCOMPARE(f.prompts.lastMessageDefault, MsgDefault::Second);

    // Nothing is made or written anywhere but where the row says.
    QCOMPARE(QFileInfo::exists(victim + "/nologin"), lands == "nologin");
    QCOMPARE(TestEnv::readFile(secret), lands == "secret" ? doc->rtfText->FileText().toUtf8()
                                                          : QByteArray("the person's own"));
    const QStringList inVictim = QDir(victim).entryList(QDir::Files | QDir::Hidden | QDir::System);
    const QStringList expected = lands == "nologin" ? QStringList{"nologin", "secret"} : QStringList{"secret"};
    QCOMPARE(inVictim, expected);
    QCOMPARE(QDir(site).entryList({".tarnel-*"}, QDir::Files | QDir::Hidden | QDir::System), QStringList());
    QVERIFY(alive);
    const bool saved = lands != "nowhere";
    QCOMPARE(doc->Modyfied->text(), saved ? QString("0") : QString("1"));
    if (lands == "name") {
        QVERIFY(!QFileInfo(page).isSymLink());
        QCOMPARE(TestEnv::readFile(page), doc->rtfText->FileText().toUtf8());
        struct stat st {};
        QCOMPARE(stat(QFile::encodeName(page).constData(), &st), 0);
        QCOMPARE(st.st_uid, person);
    } else if (change == "file") {
        QCOMPARE(TestEnv::readFile(page), QByteArray("theirs"));
    } else if (change != "none" || start == "dangling") {
        QVERIFY(QFileInfo(page).isSymLink());
    }
    if (start == "untitled")
        QCOMPARE(doc->Caption() == page, saved);
    if (!saved)
        return;
    // Once there, the page is saved to the same file with no more questions.
    const int asked = int(f.prompts.asked().size());
    edit(doc, "<p>more</p>");
    {
        std::unique_ptr<ActingAsMember> acting;
        if (!administrator && u.administrator)
            acting = std::make_unique<ActingAsMember>(u);
        f.main->mnuFileSave_Click();
    }
    QCOMPARE(int(f.prompts.asked().size()), asked);
    const QString where = lands == "name" ? page : lands == "secret" ? secret : victim + "/nologin";
    QVERIFY(TestEnv::readFile(where).startsWith("<p>more</p><p>mine</p>"));
    QCOMPARE(doc->Modyfied->text(), QString("0"));
}

// Auto-save writes a page given a new name only as a new file while the name
// stays free: a link put there is left for the person's own save, which says
// why; nothing is written through it, and nothing is asked.
void TestDocumentFile::autoSaveMakesOnlyANewFile()
{
    DocumentFixture f;
    SaveSetting("Auto", "Save", "1");
    const QString victim = f.env.scratch() + "/victim";
    QVERIFY(QDir().mkpath(victim));
    const QString page = f.env.scratch() + "/site/index.html";
    QVERIFY(QDir().mkpath(f.env.scratch() + "/site"));
    frmDocument *doc = f.main->OpenFileInNewDocument(page);
    QVERIFY(doc);
    edit(doc, "<!-- auto -->");
    QCOMPARE(symlink("../victim/nologin", QFile::encodeName(page).constData()), 0);
    doc->AutoSave->setInterval(1);
    QTRY_COMPARE(doc->AutoSave->Interval(), 60000);
    QVERIFY(!QFileInfo::exists(victim + "/nologin"));
    QCOMPARE(f.prompts.messages(), QStringList());

    // The name free again: the tick makes the page there.
    QVERIFY(QFile::remove(page));
    doc->AutoSave->setInterval(1);
    QTRY_VERIFY(TestEnv::readFile(page).startsWith("<!-- auto -->"));
    QVERIFY(!QFileInfo(page).isSymLink());
    QVERIFY(!QFileInfo::exists(victim + "/nologin"));
    QCOMPARE(f.prompts.messages(), QStringList());
}

// A save that ended half way, whose page is gone since or whose name now
// holds something else: the person is told so (the copy has nowhere to go
// back to) and may remove the copy; kept, both stay and are asked about at
// the next start, so nothing stays in the folder of copies unasked.
void TestDocumentFile::interruptedSaveOfAPageGone_data()
{
    QTest::addColumn<QString>("now");
    QTest::addColumn<int>("answer");
    QTest::newRow("gone, Yes") << "gone" << int(MsgResult::Yes);
    QTest::newRow("gone, No") << "gone" << int(MsgResult::No);
    QTest::newRow("another file, Yes") << "file" << int(MsgResult::Yes);
    QTest::newRow("a link, No") << "link" << int(MsgResult::No);
}

void TestDocumentFile::interruptedSaveOfAPageGone()
{
    QFETCH(QString, now);
    QFETCH(int, answer);
    DocumentFixture f;
    const QString page = f.env.writeFile("site/page.html", "<p>half of the new one");
    struct stat st {};
    QCOMPARE(stat(QFile::encodeName(page).constData(), &st), 0);
    const QString folder = InterruptedSaves::folder();
    QVERIFY(QDir().mkpath(folder));
    const QString copy = folder + "/abcdefgh-page.html";
    const QString record = folder + "/abcdefgh.record";
    QVERIFY(AtomicFile::writeWhole(copy, Expected::ownFolder(), "<p>the page as it was</p>\n"));
    QVERIFY(AtomicFile::writeWhole(record, Expected::ownFolder(), InterruptedSaves::recordText(QFile::encodeName(page), "abcdefgh-page.html",
                                                                        {quint64(st.st_dev), quint64(st.st_ino)}, 26)
                                               + InterruptedSaves::writingMark()));
    // Made before the page goes, so that it cannot be given the page's number.
    const QString other = f.env.writeFile("site/other.html", "another page");
    const QString another = f.env.writeFile("site/another.html", "another page at its name");
    QVERIFY(QFile::remove(page));
    if (now == "file")
        QCOMPARE(rename(QFile::encodeName(another).constData(), QFile::encodeName(page).constData()), 0);
    if (now == "link")
        QCOMPARE(symlink("other.html", QFile::encodeName(page).constData()), 0);

    const QString what = now == "gone" ? "That page is no longer there"
                                       : "Something else (another file, or a link) now stands at that name";
    f.prompts.expectMessage(MsgResult(answer),
                            QStringLiteral("Tarnel was stopped while it was saving '%1'. %2, so the copy of the page "
                                           "as it was before that save cannot be put back in its place.\n\nThe copy "
                                           "is kept in '%3'.")
                                .arg(page, what, copy));
    InterruptedSaveOffer::offerAll();
    QVERIFY(f.prompts.allAnswered());
    QCOMPARE(f.prompts.messages().size(), 1);
    QVERIFY(!f.prompts.messages()[0].contains("Save again"));
    QCOMPARE(f.prompts.lastMessageDefault, MsgDefault::Second);
    const bool removed = MsgResult(answer) == MsgResult::Yes;
    QCOMPARE(QFileInfo::exists(copy), !removed);
    QCOMPARE(QFileInfo::exists(record), !removed);
    QCOMPARE(InterruptedSaves::pending().size(), removed ? 0 : 1);
    // Whatever stands at the name is left as it is.
    QCOMPARE(TestEnv::readFile(other), QByteArray("another page"));
    if (now == "file")
        QCOMPARE(TestEnv::readFile(page), QByteArray("another page at its name"));
    if (now == "gone")
        QVERIFY(!QFileInfo::exists(page));
}

TARNEL_TEST_MAIN(TestDocumentFile)
#include "tst_documentfile.moc"
