// Every road that writes a name the person chose, against another member of a shared folder: a link at the name or on the way is asked about, a file put there meanwhile is refused, nothing is written anywhere else.
#include "app/clipboardlayer.h"
#include "commands/frmmacro.h"
#include "commands/macrofiles.h"
#include "dialogs/page/backgroundpicture.h"
#include "document/tst_frmdocument_fixture.h"
#include "platform/atomicfile.h"
#include "platform/remover.h"
#include "platform/scratchfolder.h"
#include "support/goneruns.h"
#include "support/localhttpserver.h"
#include "support/ordinaryuser.h"
#include "support/pdfprintservice.h"
#include "tools/tidypresetbundle.h"
#include "web/frmcheckupdates.h"
#include "web/sitewizard.h"

#include <QAction>
#include <QListWidget>
#include <QPushButton>
#include <QScopeGuard>
#include <QTest>

#include <cerrno>
#include <memory>

#include <sys/stat.h>
#include <unistd.h>

namespace {

// A road: the folder its name goes in (in the shared folder), the file
// name, what the person is told it writes, and how the person writes it
// there. The road calls after() once the person has given the name (what
// is asked from then on is queued there), and gives back what it said
// outside the prompt service (an error it returned, the line a dialog
// shows), empty when it said nothing so.
using After = std::function<void()>;
struct Road
{
    QString folder;
    QString name;
    QString what;
    std::function<QString(DocumentFixture &, const QString &folder, const QString &path, const After &after)> write;
};

void edit(frmDocument *doc)
{
    doc->rtfText->setText(QStringLiteral("<p>mine</p>"));
}

QString firstLine(const QListWidget *list)
{
    return list->count() ? list->item(0)->text() : QString();
}

const QHash<QString, Road> &roads()
{
    static const QHash<QString, Road> table{
        {"Save", {"sub", "page.html", "the page", [](DocumentFixture &f, const QString &, const QString &path, const After &after) {
             edit(f.newDocument());
             f.prompts.expectSaveFile(path);
             after();
             f.main->mnuFileSave_Click();
             return QString();
         }}},
        {"Save As", {"sub", "page.html", "the page", [](DocumentFixture &f, const QString &, const QString &path, const After &after) {
             edit(f.newDocument());
             f.prompts.expectSaveFile(path);
             after();
             f.main->mnuFileSaveAs_Click();
             return QString();
         }}},
        {"RTF copy", {"sub", "page.rtf", "the RTF copy", [](DocumentFixture &f, const QString &, const QString &path, const After &after) {
             edit(f.newDocument());
             f.prompts.expectSaveFile(path);
             after();
             f.main->menuItem("mnuFileSaveAll")->trigger();
             return QString();
         }}},
        {"Save Clipboard", {"sub", "clips.clp", "the clipboard list", [](DocumentFixture &f, const QString &, const QString &path, const After &after) {
             f.prompts.expectSaveFile(path);
             after();
             f.main->findChild<ClipboardLayer *>("ClipboardLayer")->SaveClipboard_Click();
             return QString();
         }}},
        {"Export Presetfile", {"sub", "presets.tps", "the preset file", [](DocumentFixture &, const QString &, const QString &path, const After &after) {
             after();
             QString error;
             const int failed = ExportPresetBundle(path, QString(), {}, &error);
             return failed && failed != ECANCELED ? QStringLiteral("error %1: %2").arg(failed).arg(error) : QString();
         }}},
        {"download", {"sub", "tarnel.zip", "the download", [](DocumentFixture &f, const QString &, const QString &path, const After &after) {
             LocalHttpServer server;
             server.setAnswer("/rel/version.txt", 200, "9.9.9\n", "text/plain");
             server.setAnswer("/rel/tarnel.zip", 200, "PK\x03\x04 the archive", "application/zip");
             qputenv("TARNEL_UPDATE_LOCATION", server.url("/rel/").toUtf8());
             const auto unset = qScopeGuard([] { qunsetenv("TARNEL_UPDATE_LOCATION"); });
             frmCheckUpdates dlg(f.main.get());
             dlg.show();
             QTest::mouseClick(dlg.Command2, Qt::LeftButton);
             if (dlg.Command2->text() != QStringLiteral("&Download Now!"))
                 return QStringLiteral("no download offered: ") + firstLine(dlg.List1);
             f.prompts.expectSaveFile(path);
             after();
             QTest::mouseClick(dlg.Command2, Qt::LeftButton);
             const QString line = firstLine(dlg.List1);
             return line.startsWith(QStringLiteral("Download complete")) || line == QStringLiteral("Download canceled.")
                 ? QString()
                 : line;
         }}},
        {"picture copy", {"sub", "back.jpg", "the picture", [](DocumentFixture &f, const QString &, const QString &path, const After &after) {
             after();
             QString error;
             CopyBackgroundPicture(f.env.scratch() + "/tile.jpg", path, &error);
             return error;
         }}},
        {"site wizard", {"sub", "Index.html", "the site's page", [](DocumentFixture &, const QString &folder, const QString &, const After &after) {
             after();
             QString error;
             WriteSite(folder, {"Index"}, false, {}, &error);
             return error.endsWith(QStringLiteral("nothing was written there, nor after it.")) ? QString() : error;
         }}},
        {"templates", {"Templates", "My template", "the template", [](DocumentFixture &f, const QString &, const QString &, const After &after) {
             edit(f.newDocument());
             f.prompts.expectInput(QStringLiteral("My template"));
             after();
             f.main->mnuSaveAsTemplate_Click();
             return QString();
         }}},
        {"Print to File", {"sub", "print.pdf", "the PDF", [](DocumentFixture &f, const QString &, const QString &path, const After &after) {
             edit(f.newDocument());
             NoPrinterService dialog;
             f.prompts.expectSaveFile(path);
             after();
             f.main->mnuFilePrint_Click();
             return QString();
         }}},
        {"macros' save", {"Macro", MacroFiles::fileNameFor("Mine"), "the macro", [](DocumentFixture &f, const QString &, const QString &, const After &after) {
             frmMacro dlg(f.main.get());
             f.prompts.expectInput(QStringLiteral("Mine"));
             after();
             dlg.Command2_Click();
             return QString();
         }}},
    };
    return table;
}

const QStringList kRoads{"Save",     "Save As",      "RTF copy",    "Save Clipboard", "Export Presetfile",
                         "download", "picture copy", "site wizard", "templates",      "macros' save",
                         "Print to File"};

} // namespace

class TestChosenNameRoads : public QObject
{
    Q_OBJECT
private slots:
    void writesOnlyWhereChosen_data();
    void writesOnlyWhereChosen();
    void cleanupTestCase();
};

void TestChosenNameRoads::writesOnlyWhereChosen_data()
{
    QTest::addColumn<QString>("road");
    QTest::addColumn<QString>("change");  // what the other member does
    QTest::addColumn<bool>("administrator");
    for (bool admin : {false, true})
        for (const QString &road : kRoads)
            for (const char *change :
                 {"nothing", "dangling link at the name", "link to another user's file", "file after the choice",
                  "link after the choice", "folder on the way a link", "folder on the way the person's own link",
                  "folder on the way the person's own link in the shared folder",
                  "another user's folder link behind the person's own link",
                  "folder swapped for a link after the judgement"})
                QTest::addRow("%s, %s, %s", qPrintable(road), change, admin ? "administrator" : "member")
                    << road << QString::fromLatin1(change) << admin;
}

// The shared folder is the program folder itself, so the program's own
// Templates and Macro folders stand in it as any folder of the site does.
void TestChosenNameRoads::writesOnlyWhereChosen()
{
    QFETCH(QString, road);
    QFETCH(QString, change);
    QFETCH(bool, administrator);
    const TestUsers u = TestUsers::make();
    if (const char *why = u.cannotShare(administrator))
        QSKIP(why);
    const Road &r = roads()[road];
    DocumentFixture f;
    const QString shared = f.env.programFolder();
    const QString folder = shared + "/" + r.folder;
    const QString path = folder + "/" + r.name;
    const QString victim = f.env.scratch() + "/victim";
    for (const QString &open : {QFileInfo(f.env.scratch()).absolutePath(), f.env.scratch()})
        QCOMPARE(chmod(QFile::encodeName(open).constData(), 0755), 0);
    QVERIFY(QDir().mkpath(victim) && QDir().mkpath(folder));
    const QString secret = f.env.writeFile("victim/secret", "the person's own");
    f.env.writeFile("tile.jpg", "JPEG picture");
    const uid_t person = administrator ? 0 : u.member;
    const gid_t personGroup = administrator ? 0 : u.memberGroup;
    const gid_t group = u.www != gid_t(-1) ? u.www : u.memberGroup;
    // The program folder and the site's folders are the group's, and the
    // person's; the folder beside them, and the file in it, the person's alone.
    // A link of the person's own is theirs only in a folder no one else may
    // write: where it is to be followed unasked, the program folder it
    // stands in is the person's alone.
    const bool ownLink = change == "folder on the way the person's own link";
    const bool ownShared = change == "folder on the way the person's own link in the shared folder";
    const bool behind = change == "another user's folder link behind the person's own link";
    const QString releases = shared + "/releases";
    QVERIFY(QDir().mkpath(releases));
    for (const QString &dir : {f.env.settingsFolder(), TempDirectory, shared, folder, releases})
        QVERIFY(GivePath(dir, person, group, dir == shared && (ownLink || behind) ? 0755 : 02775));
    QVERIFY(GivePath(victim, person, personGroup, 0755));
    QVERIFY(GivePath(secret, person, personGroup, 0600));
    const bool swapped = change == "folder swapped for a link after the judgement";
    const bool later = change == "file after the choice" || change == "link after the choice";
    if (change == "folder on the way a link" || ownLink || ownShared || behind)
        QVERIFY(QDir(folder).removeRecursively());
    // A link of the person's own (or the administrator's) on the way is
    // followed without a word where no one else could have put it: to the
    // person's folder, or on to where another user's link leads. In the
    // group's folder, where another member may have moved it, it is asked
    // about.
    const QString theirLink = releases + "/v2";
    const QString theirLinkSays = QDir(releases).relativeFilePath(victim);
    if (ownLink || ownShared || behind) {
        const QByteArray name = QFile::encodeName(folder);
        const QString says = behind ? QStringLiteral("releases/v2") : victim;
        QCOMPARE(symlink(QFile::encodeName(says).constData(), name.constData()), 0);
        QCOMPARE(lchown(name.constData(), person, personGroup), 0);
    }

    // Someone else of the group, standing by to make the row's change.
    auto make = [&] {
        const QByteArray name = QFile::encodeName(path);
        if (change == "dangling link at the name" || change == "link after the choice")
            return symlink(QFile::encodeName(victim + "/nologin").constData(), name.constData()) == 0;
        if (change == "link to another user's file")
            return symlink(QFile::encodeName(secret).constData(), name.constData()) == 0;
        if (change == "folder on the way a link")
            return symlink(QFile::encodeName(victim).constData(), QFile::encodeName(folder).constData()) == 0;
        if (behind)
            return symlink(QFile::encodeName(theirLinkSays).constData(), QFile::encodeName(theirLink).constData()) == 0;
        if (swapped)
            return rename(QFile::encodeName(folder).constData(), QFile::encodeName(folder + ".judged").constData()) == 0
                && symlink(QFile::encodeName(victim).constData(), QFile::encodeName(folder).constData()) == 0;
        QFile theirs(path);
        return theirs.open(QIODevice::NewOnly) && theirs.write("theirs") == 6;
    };
    std::optional<OtherAtHand> other;
    if (change != "nothing" && !ownLink && !ownShared)
        other.emplace(u, make);
    if (other && !later && !swapped)
        QVERIFY(other->act());
    // After the name was given: as the write starts (the folder swapped
    // between the judgement and the write), or once the writer has looked
    // at the name.
    bool armed = false;
    bool acted = !later && !swapped;
    AtomicFile::setTestHook([&](AtomicFile::Moment now) {
        const AtomicFile::Moment moment = swapped ? AtomicFile::Moment::Opening : AtomicFile::Moment::Checked;
        if (now == moment && armed && !acted)
            acted = other->act();
    });
    const auto unhook = qScopeGuard([] { AtomicFile::setTestHook(nullptr); });

    // What the person is told, answered No where it is a question.
    QString told;
    if (change == "dangling link at the name")
        told = QStringLiteral("'%1' is a link to '%2/nologin', where there is no file yet. Saving %3 there makes a new "
                              "file")
                   .arg(path, victim, r.what);
    else if (change == "link to another user's file")
        told = QStringLiteral("'%1' is a link to '%2'. Saving %3 there writes over the file").arg(path, secret, r.what);
    else if (change == "folder on the way a link")
        told = QStringLiteral("The folder '%1' on the way to '%2' is a link to '%3', made by another user (%4). Saving "
                              "there puts %5 in '%3'.")
                   .arg(folder, path, victim, QString::number(u.other),
                        r.what == "the page" ? QStringLiteral("the file") : r.what);
    else if (ownShared)
        told = QStringLiteral("The folder '%1' on the way to '%2' is a link to '%3' in '%4', a folder the members of "
                              "the group '%5' may change: any of them may have put it there. Saving there puts %6 in "
                              "'%3'.")
                   .arg(folder, path, victim, shared, GroupName(group),
                        r.what == "the page" ? QStringLiteral("the file") : r.what);
    else if (behind)
        told = QStringLiteral("The folder '%1' on the way to '%2' is a link to '%3', made by another user (%4). Saving "
                              "there puts %5 in '%6'.")
                   .arg(theirLink, path, theirLinkSays, QString::number(u.other),
                        r.what == "the page" ? QStringLiteral("the file") : r.what, victim);
    else if (change == "file after the choice")
        told = QStringLiteral("Another program has put something at '%1' since %2 was given that name, so "
                              "nothing was written.")
                   .arg(path, r.what);
    else if (change == "link after the choice")
        told = QStringLiteral("'%1' is now a link to '%2/nologin'. It was not a link when %3 was given that name")
                   .arg(path, victim, r.what);
    const bool question = !told.isEmpty() && !later;
    // A refusal the road shows itself goes through the prompt service.
    const bool shownByRoad = road == "Save" || road == "Save As" || road == "RTF copy" || road == "Save Clipboard"
        || road == "templates" || road == "macros' save" || road == "Print to File";
    auto after = [&] {
        armed = true;
        if (question)
            f.prompts.expectMessage(MsgResult::No, told);
        else if (later && shownByRoad)
            f.prompts.expectMessage(MsgResult::Ok, told);
    };
    QString said;
    {
        std::unique_ptr<ActingAsMember> acting;
        if (!administrator && u.administrator)
            acting = std::make_unique<ActingAsMember>(u);
        QVERIFY(!acting || acting->acting());
        said = r.write(f, folder, path, after);
    }
    QVERIFY(acted);
    const QString messages = f.prompts.messages().join("\n---\n");
    QVERIFY2(f.prompts.allAnswered(), qPrintable(messages));
    if (question)
        QCOMPARE(f.prompts.lastMessageDefault, MsgDefault::Second);
    if (told.isEmpty()) {
        QVERIFY2(messages.isEmpty() && said.isEmpty(), qPrintable(messages + said));
    } else {
        QVERIFY2(messages.contains(told) || said.contains(told), qPrintable(messages + "\n---\n" + said));
    }
    // What the road writes is named, and a road that writes no page never
    // sends the person to the page's Save As.
    if (r.what != "the page")
        QVERIFY2(!messages.contains("the page") && !said.contains("the page") && !messages.contains("Save As to")
                     && !said.contains("Save As to"),
                 qPrintable(messages + "\n---\n" + said));

    // Nothing made or written anywhere but at the name, and there only
    // where nothing stood.
    QCOMPARE(TestEnv::readFile(secret), QByteArray("the person's own"));
    QStringList inVictim{"secret"};
    if (ownLink)
        inVictim.append(r.name);
    inVictim.sort();
    QStringList found = QDir(victim).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    found.sort();
    QCOMPARE(found, inVictim);
    // Where the file went: in the folder judged, however it is reached now.
    const QString judged = swapped ? folder + ".judged/" + r.name : path;
    const QFileInfo at(judged);
    if (change == "nothing" || ownLink || swapped) {
        QVERIFY2(at.isFile() && !at.isSymLink(), qPrintable(judged));
        struct stat st {};
        QCOMPARE(lstat(QFile::encodeName(judged).constData(), &st), 0);
        QCOMPARE(st.st_uid, person);
    } else if (change == "file after the choice") {
        QCOMPARE(TestEnv::readFile(path), QByteArray("theirs"));
    } else if (change != "folder on the way a link" && !ownShared && !behind) {
        QVERIFY(at.isSymLink());
    }
    if (change != "folder on the way a link" && !ownLink && !ownShared && !behind) {
        const QString beside = swapped ? folder + ".judged" : folder;
        QCOMPARE(QDir(beside).entryList({".tarnel-*"}, QDir::Files | QDir::Hidden | QDir::System), QStringList());
    }
}

// A print made as the ordinary user is let go of as that user, and the remover,
// which takes apart only what is the program's user's own, finds it another
// user's once the test is the administrator again: what this run let go of
// goes here instead.
void TestChosenNameRoads::cleanupTestCase()
{
    Remover::WaitIdle(30000);
    for (const QString &place : ScratchFolder::Places())
        for (const QString &left : GoneRuns::GoneFoldersIn(place))
            QDir(place + "/" + left).removeRecursively();
}

TARNEL_TEST_MAIN(TestChosenNameRoads)
#include "tst_chosennameroads.moc"
