// Every road that writes a name the person chose, against another member of a shared folder: a link at the name or on the way is asked about, a file put there meanwhile is refused, nothing is written anywhere else.
#include "app/clipboardlayer.h"
#include "commands/frmmacro.h"
#include "commands/macrofiles.h"
#include "dialogs/page/backgroundpicture.h"
#include "document/tst_frmdocument_fixture.h"
#include "platform/atomicfile.h"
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
// name, and how the person writes it there. The road calls after() once
// the person has given the name (what is asked from then on is queued
// there), and gives back what it said outside the prompt service (an error
// it returned, the line a dialog shows), empty when it said nothing so.
using After = std::function<void()>;
struct Road
{
    QString folder;
    QString name;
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
        {"Save", {"sub", "page.html", [](DocumentFixture &f, const QString &, const QString &path, const After &after) {
             edit(f.newDocument());
             f.prompts.expectSaveFile(path);
             after();
             f.main->mnuFileSave_Click();
             return QString();
         }}},
        {"Save As", {"sub", "page.html", [](DocumentFixture &f, const QString &, const QString &path, const After &after) {
             edit(f.newDocument());
             f.prompts.expectSaveFile(path);
             after();
             f.main->mnuFileSaveAs_Click();
             return QString();
         }}},
        {"RTF copy", {"sub", "page.rtf", [](DocumentFixture &f, const QString &, const QString &path, const After &after) {
             edit(f.newDocument());
             f.prompts.expectSaveFile(path);
             after();
             f.main->menuItem("mnuFileSaveAll")->trigger();
             return QString();
         }}},
        {"Save Clipboard", {"sub", "clips.clp", [](DocumentFixture &f, const QString &, const QString &path, const After &after) {
             f.prompts.expectSaveFile(path);
             after();
             f.main->findChild<ClipboardLayer *>("ClipboardLayer")->SaveClipboard_Click();
             return QString();
         }}},
        {"Export Presetfile", {"sub", "presets.tps", [](DocumentFixture &, const QString &, const QString &path, const After &after) {
             after();
             QString error;
             const int failed = ExportPresetBundle(path, QString(), {}, &error);
             return failed && failed != ECANCELED ? QStringLiteral("error %1: %2").arg(failed).arg(error) : QString();
         }}},
        {"download", {"sub", "tarnel.zip", [](DocumentFixture &f, const QString &, const QString &path, const After &after) {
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
        {"picture copy", {"sub", "back.jpg", [](DocumentFixture &f, const QString &, const QString &path, const After &after) {
             after();
             QString error;
             CopyBackgroundPicture(f.env.scratch() + "/tile.jpg", path, &error);
             return error;
         }}},
        {"site wizard", {"sub", "Index.html", [](DocumentFixture &, const QString &folder, const QString &, const After &after) {
             after();
             QString error;
             WriteSite(folder, {"Index"}, false, {}, &error);
             return error.endsWith(QStringLiteral("nothing was written there, nor after it.")) ? QString() : error;
         }}},
        {"templates", {"Templates", "My template", [](DocumentFixture &f, const QString &, const QString &, const After &after) {
             edit(f.newDocument());
             f.prompts.expectInput(QStringLiteral("My template"));
             after();
             f.main->mnuSaveAsTemplate_Click();
             return QString();
         }}},
        {"Print to File", {"sub", "print.pdf", [](DocumentFixture &f, const QString &, const QString &path, const After &after) {
             edit(f.newDocument());
             NoPrinterService dialog;
             f.prompts.expectSaveFile(path);
             after();
             f.main->mnuFilePrint_Click();
             return QString();
         }}},
        {"macros' save", {"Macro", MacroFiles::fileNameFor("Mine"), [](DocumentFixture &f, const QString &, const QString &, const After &after) {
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
                  "folder on the way a link", "folder on the way the person's own link"})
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
    if (administrator && !u.administrator)
        QSKIP("The row writes as the administrator: run the test as root.");
    if (!u.administrator && u.www == gid_t(-1))
        QSKIP("The rows need a group of the tester's to share a folder in.");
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
    for (const QString &dir : {f.env.settingsFolder(), TempDirectory, shared, folder})
        QVERIFY(GivePath(dir, person, group, 02775));
    QVERIFY(GivePath(victim, person, personGroup, 0755));
    QVERIFY(GivePath(secret, person, personGroup, 0600));
    const bool ownLink = change == "folder on the way the person's own link";
    if (change == "folder on the way a link" || ownLink)
        QVERIFY(QDir(folder).removeRecursively());
    // A link of the person's own (or the administrator's) on the way is
    // followed without a word, as it always was.
    if (ownLink) {
        const QByteArray name = QFile::encodeName(folder);
        QCOMPARE(symlink(QFile::encodeName(victim).constData(), name.constData()), 0);
        QCOMPARE(lchown(name.constData(), person, personGroup), 0);
    }

    // Someone else of the group, standing by to make the row's change.
    auto make = [&] {
        const QByteArray name = QFile::encodeName(path);
        if (change == "dangling link at the name")
            return symlink(QFile::encodeName(victim + "/nologin").constData(), name.constData()) == 0;
        if (change == "link to another user's file")
            return symlink(QFile::encodeName(secret).constData(), name.constData()) == 0;
        if (change == "folder on the way a link")
            return symlink(QFile::encodeName(victim).constData(), QFile::encodeName(folder).constData()) == 0;
        QFile theirs(path);
        return theirs.open(QIODevice::NewOnly) && theirs.write("theirs") == 6;
    };
    std::optional<OtherAtHand> other;
    if (change != "nothing" && !ownLink)
        other.emplace(u, make);
    const bool later = change == "file after the choice";
    if (other && !later)
        QVERIFY(other->act());
    bool acted = !later;
    AtomicFile::setTestHook([&](AtomicFile::Moment now) {
        if (now == AtomicFile::Moment::Checked && !acted)
            acted = other->act();
    });
    const auto unhook = qScopeGuard([] { AtomicFile::setTestHook(nullptr); });

    // What the person is told, answered No where it is a question.
    QString told;
    if (change == "dangling link at the name")
        told = QStringLiteral("'%1' is a link to '%2/nologin', where there is no file yet.").arg(path, victim);
    else if (change == "link to another user's file")
        told = QStringLiteral("'%1' is a link to '%2'. Saving the page there writes over the file").arg(path, secret);
    else if (change == "folder on the way a link")
        told = QStringLiteral("The folder '%1' on the way to '%2' is a link to '%3', made by another user")
                   .arg(folder, path, victim);
    else if (later)
        told = QStringLiteral("Another program has put something at '%1' since the page was given that name, so "
                              "nothing was written.")
                   .arg(path);
    const bool question = !told.isEmpty() && !later;
    // A refusal the road shows itself goes through the prompt service.
    const bool shownByRoad = road == "Save" || road == "Save As" || road == "RTF copy" || road == "Save Clipboard"
        || road == "templates" || road == "macros' save" || road == "Print to File";
    auto after = [&] {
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
    const QFileInfo at(path);
    if (change == "nothing" || ownLink) {
        QVERIFY2(at.isFile() && !at.isSymLink(), qPrintable(path));
        struct stat st {};
        QCOMPARE(lstat(QFile::encodeName(path).constData(), &st), 0);
        QCOMPARE(st.st_uid, person);
    } else if (later) {
        QCOMPARE(TestEnv::readFile(path), QByteArray("theirs"));
    } else if (change != "folder on the way a link") {
        QVERIFY(at.isSymLink());
    }
    if (change != "folder on the way a link" && !ownLink)
        QCOMPARE(QDir(folder).entryList({".tarnel-*"}, QDir::Files | QDir::Hidden | QDir::System), QStringList());
}

TARNEL_TEST_MAIN(TestChosenNameRoads)
#include "tst_chosennameroads.moc"
