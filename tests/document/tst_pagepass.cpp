// A judged file handed to the engine's reader of local files: its name leads to the descriptor judged, whatever is put at the file's path afterwards, until the page it was read for loads anew; an address relative to it names the file it means; a name the engine has not opened is never let go before its page loads anew or goes, however many the page names (nor one the system gave no watch for), and a page waits for room while too many are unopened; a page that goes keeps nothing and what it waited for is refused; never more kept for a page than the limit of opened ones, and another page's kept meanwhile; the folder of a run that is gone is removed at the next start, never one in use, another user's, or anything through a link; and the run's own goes with it.
#include "document/pagepass.h"
#include "support/goneruns.h"
#include "support/testenv.h"

#include "platform/owntree.h"
#include "platform/remover.h"
#include "platform/scratchfolder.h"

#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QScopeGuard>
#include <QSemaphore>
#include <QTemporaryDir>
#include <QTest>
#include <vector>
#include <unistd.h>

namespace {

std::unique_ptr<QFile> opened(const QString &path)
{
    auto file = std::make_unique<QFile>(path);
    return file->open(QIODevice::ReadOnly) ? std::move(file) : nullptr;
}

// Gives a name for file, which the engine then opens and reads, as it does
// a picture it has room for.
QUrl GivenAndRead(const QString &file, const QString &real, const QString &owner)
{
    const QUrl url = PagePass::Give(opened(file), real, owner);
    if (!url.isEmpty())
        (void)TestEnv::readFile(url.toLocalFile());
    return url;
}

} // namespace

class TestPagePass : public QObject
{
    Q_OBJECT
private slots:
    void readsWhatWasJudged();
    void aNameLetGoLeadsToNoOtherFile();
    void keepsNoMoreThanTheLimit();
    void theLimitCountsForEachPage();
    void aNameIsKeptUntilTheEngineOpensIt_data();
    void aNameIsKeptUntilTheEngineOpensIt();
    void aPageWaitsForRoomWhileTooManyAreUnopened();
    void aPageThatGoesKeepsNothing_data();
    void aPageThatGoesKeepsNothing();
    void aNameWithoutAWatchIsKeptUntilItsPageGoes_data();
    void aNameWithoutAWatchIsKeptUntilItsPageGoes();
    void aReleaseNeverWaitsForTheRemover_data();
    void aReleaseNeverWaitsForTheRemover();
    void foldersOfRunsGoneAreRemovedAtStart();
    void anotherUsersFolderIsNoLeftover();
    void theRunsOwnFolderGoesWithIt();
};

void TestPagePass::readsWhatWasJudged()
{
    TestEnv env;
    const QString root = QFileInfo(env.scratch()).canonicalFilePath();
    const QString logo = env.writeFile("site/img/logo.png", "JUDGED");
    const QString secret = env.writeFile("secret.txt", "SECRET");
    const QString real = root + "/site/img/logo.png";
    const QUrl url = PagePass::Give(opened(logo), real, "preview-0123456789abcdef");
    QVERIFY(url.isLocalFile());
    // Named after the real file, so its kind shows.
    QVERIFY(url.toLocalFile().endsWith(real));
    QVERIFY(PagePass::IsGiven(url));
    // A link put at the file's path after the judgement changes nothing.
    QVERIFY(QFile::remove(logo) && QFile::link(secret, logo));
    QCOMPARE(TestEnv::readFile(url.toLocalFile()), QByteArray("JUDGED"));
    // Read again, as a sound played from the middle is, still the same.
    QFile again(url.toLocalFile());
    QVERIFY(again.open(QIODevice::ReadOnly) && again.seek(2));
    QCOMPARE(again.readAll(), QByteArray("DGED"));
    // An address relative to it names the file it means, which is no given one.
    const QUrl beside = url.resolved(QUrl("../style.css"));
    QVERIFY(!PagePass::IsGiven(beside));
    QCOMPARE(PagePass::FileBehind(beside), std::optional<QString>(root + "/site/style.css"));
    QCOMPARE(PagePass::FileBehind(QUrl::fromLocalFile(logo)), std::nullopt);
    QCOMPARE(PagePass::FileBehind(QUrl("https://example.org/a.png")), std::nullopt);
    // Another page's loads leave it; its own page's next load lets it go,
    // with the folders made for it.
    PagePass::ReleaseFor("preview-fedcba9876543210");
    QVERIFY(PagePass::IsGiven(url));
    PagePass::ReleaseFor("PREVIEW-0123456789ABCDEF");
    QVERIFY(!PagePass::IsGiven(url));
    QVERIFY(!QFileInfo::exists(url.toLocalFile()) && !QFileInfo(url.toLocalFile()).isSymLink());
    const QString token = url.toLocalFile().chopped(real.size());
    QVERIFY2(!QFileInfo::exists(token), qPrintable(token));
    QVERIFY(QFileInfo(QFileInfo(token).path()).isDir());
    // A name the program never gave is none of its.
    QVERIFY(!PagePass::IsGiven(QUrl::fromLocalFile(logo)));
    QVERIFY(PagePass::Give(nullptr, real, QString()).isEmpty());
}

void TestPagePass::aNameLetGoLeadsToNoOtherFile()
{
    TestEnv env;
    const QString logo = env.writeFile("site/logo.png", "JUDGED");
    const QString secret = env.writeFile("secret.txt", "SECRET");
    const QUrl url = PagePass::Give(opened(logo), QFileInfo(logo).canonicalFilePath(), "preview-00000000000000aa");
    // Where the name leads, as the engine's reader sees it halfway through
    // opening the name, just before the page lets it go.
    const QString target = QFileInfo(url.toLocalFile()).symLinkTarget();
    QVERIFY(target.startsWith("/proc/"));
    QCOMPARE(TestEnv::readFile(target), QByteArray("JUDGED"));
    PagePass::ReleaseFor("preview-00000000000000aa");
    // Files the program opens afterwards never stand where the name led.
    std::vector<std::unique_ptr<QFile>> later;
    for (int i = 0; i < 8; ++i)
        later.push_back(opened(secret));
    QFile there(target);
    QVERIFY(!there.open(QIODevice::ReadOnly) || !there.readAll().contains("SECRET"));
}

void TestPagePass::keepsNoMoreThanTheLimit()
{
    TestEnv env;
    const QString file = env.writeFile("a.js", "var a;");
    const QUrl first = GivenAndRead(file, QFileInfo(file).canonicalFilePath(), QString());
    QVERIFY(PagePass::IsGiven(first));
    for (int i = 0; i < PagePass::MostKept; ++i) {
        const QString next = env.writeFile(QStringLiteral("a%1.js").arg(i), "var a;");
        QVERIFY(!GivenAndRead(next, QFileInfo(next).canonicalFilePath(), QString()).isEmpty());
    }
    QCOMPARE(PagePass::Kept(), PagePass::MostKept);
    // The oldest the engine opened went first, name and all.
    QVERIFY(!PagePass::IsGiven(first));
    QVERIFY(!QFileInfo(first.toLocalFile()).isSymLink());
}

void TestPagePass::theLimitCountsForEachPage()
{
    // A page still shown (a sound playing in one document) keeps what it
    // reads however many files another page reads meanwhile.
    TestEnv env;
    const QString file = env.writeFile("a.js", "var a;");
    const QString playing = "preview-00000000000000b1", typing = "preview-00000000000000b2";
    const QUrl sound = GivenAndRead(file, QFileInfo(file).canonicalFilePath(), playing);
    QVERIFY(PagePass::IsGiven(sound));
    for (int i = 0; i < PagePass::MostKept + 44; ++i) {
        const QString next = env.writeFile(QStringLiteral("a%1.js").arg(i), "var a;");
        QVERIFY(!GivenAndRead(next, QFileInfo(next).canonicalFilePath(), typing).isEmpty());
    }
    QVERIFY(PagePass::IsGiven(sound));
    QCOMPARE(PagePass::Kept(typing), PagePass::MostKept);
    QCOMPARE(PagePass::Kept(playing), 1);
    // The page's own next load lets it go.
    PagePass::ReleaseFor(playing);
    QVERIFY(!PagePass::IsGiven(sound));
    PagePass::ReleaseFor(typing);
    QCOMPARE(PagePass::Kept(typing), 0);
}

void TestPagePass::aNameIsKeptUntilTheEngineOpensIt_data()
{
    QTest::addColumn<bool>("oneFile");
    // A gallery: a picture of its own in each name.
    QTest::newRow("many files") << false;
    // One icon named at many addresses: the names share the file's watch,
    // whose openings the system may tell as one, and the program's own
    // judging of the file opens it too. None is let go unopened.
    QTest::newRow("one file") << true;
}

void TestPagePass::aNameIsKeptUntilTheEngineOpensIt()
{
    // A page of many pictures names them all before the engine opens the
    // first: every one still reads its own picture when the engine comes to
    // it, however many there are.
    QFETCH(bool, oneFile);
    TestEnv env;
    const QString page = "preview-00000000000000d1";
    const int count = PagePass::MostKept + 44;
    QList<QUrl> names;
    const QString icon = env.writeFile(QStringLiteral("site/icon.png"), QByteArray::number(0));
    for (int i = 0; i < count; ++i) {
        const QString file = oneFile ? icon : env.writeFile(QStringLiteral("site/p%1.png").arg(i), QByteArray::number(i));
        names << PagePass::Give(opened(file), QFileInfo(file).canonicalFilePath(), page);
        QVERIFY(!names.last().isEmpty());
    }
    QCOMPARE(PagePass::Kept(page), count);
    QCOMPARE(PagePass::Unread(page), count);
    for (int i = 0; i < count; ++i) {
        QVERIFY2(PagePass::IsGiven(names[i]), qPrintable(QString::number(i)));
        QCOMPARE(TestEnv::readFile(names[i].toLocalFile()), QByteArray::number(oneFile ? 0 : i));
    }
    if (oneFile) {
        PagePass::ReleaseFor(page);
        return;
    }
    // Opened, they count no more; the page's next file lets the oldest
    // opened ones go, down to the limit.
    QCOMPARE(PagePass::Unread(page), 0);
    const QString last = env.writeFile("site/last.png", "LAST");
    const QUrl lastName = PagePass::Give(opened(last), QFileInfo(last).canonicalFilePath(), page);
    QCOMPARE(PagePass::Kept(page), PagePass::MostKept);
    QVERIFY(!PagePass::IsGiven(names.first()));
    QVERIFY(PagePass::IsGiven(names.last()));
    QVERIFY(PagePass::IsGiven(lastName));
    QCOMPARE(PagePass::Unread(page), 1);
    PagePass::ReleaseFor(page);
    QCOMPARE(PagePass::Kept(page), 0);
}

void TestPagePass::aPageWaitsForRoomWhileTooManyAreUnopened()
{
    // Each name holds its file open until the engine opens it: a page with
    // too many unopened waits with the next, another page does not, and the
    // page's next load, an opening or a name the engine dropped makes room.
    TestEnv env;
    const QString page = "preview-00000000000000e1", other = "preview-00000000000000e2";
    const QString file = env.writeFile("site/p.png", "P");
    const QString real = QFileInfo(file).canonicalFilePath();
    QList<QUrl> names;
    int given = 0, refused = 0;
    const auto give = [&](bool room) {
        if (!room) {
            ++refused;
            return;
        }
        ++given;
        names << PagePass::Give(opened(file), real, page);
    };
    for (int i = 0; i < PagePass::MostUnread; ++i)
        PagePass::WhenRoom(page, give);
    QCOMPARE(given, PagePass::MostUnread);
    PagePass::WhenRoom(page, give);
    PagePass::WhenRoom(page, give);
    QCOMPARE(given, PagePass::MostUnread);
    bool otherGiven = false;
    PagePass::WhenRoom(other, [&otherGiven](bool room) { otherGiven = room; });
    QVERIFY(otherGiven);
    QTest::qWait(200);
    QCOMPARE(given, PagePass::MostUnread);

    // The engine opens one: the next goes, in the order asked.
    QCOMPARE(TestEnv::readFile(names.first().toLocalFile()), QByteArray("P"));
    QTRY_COMPARE(given, PagePass::MostUnread + 1);
    QTest::qWait(200);
    QCOMPARE(given, PagePass::MostUnread + 1);
    QCOMPARE(PagePass::Unread(page), PagePass::MostUnread);

    // The page loads anew: what it held goes, and what waited for the load
    // before is refused (that load is gone); the new load's go at once.
    PagePass::WhenRoom(page, give);
    PagePass::ReleaseFor(page);
    names.clear();
    QTRY_COMPARE(refused, 2);
    QCOMPARE(given, PagePass::MostUnread + 1);
    QCOMPARE(PagePass::Unread(page), 0);
    PagePass::WhenRoom(page, give);
    PagePass::WhenRoom(page, give);
    QCOMPARE(given, PagePass::MostUnread + 3);
    QCOMPARE(PagePass::Unread(page), 2);

    // Names the engine never opens count as dropped after a while.
    while (given < PagePass::MostUnread + 3 + PagePass::MostUnread - 2)
        PagePass::WhenRoom(page, give);
    PagePass::WhenRoom(page, give);
    const int before = given;
    QTest::qWait(PagePass::UnreadMs / 2);
    QCOMPARE(given, before);
    QTRY_COMPARE_WITH_TIMEOUT(given, before + 1, PagePass::UnreadMs);
    for (const QUrl &name : std::as_const(names))
        QVERIFY(PagePass::IsGiven(name));
    QCOMPARE(refused, 2);
    PagePass::ReleaseFor(page);
    PagePass::ReleaseFor(other);
}

namespace {

// The names in the run's folder of given files (found from one of them)
// that stand for files below folder, and the descriptors this process holds
// on files below folder.
int NamesIn(const QUrl &oneGiven, const QString &folder)
{
    const QString temp = QDir(ScratchFolder::Place(ScratchFolder::Holds::SmallNames)).canonicalPath();
    const QString link = oneGiven.toLocalFile();
    const QString run = temp + "/" + link.mid(temp.size() + 1).section('/', 0, 0);
    int names = 0;
    QDirIterator it(run, QDir::AllEntries | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString name = it.next();
        if (QFileInfo(name).isSymLink() && name.contains(folder + "/"))
            ++names;
    }
    return names;
}

int DescriptorsBelow(const QString &folder)
{
    int held = 0;
    const QDir fds("/proc/self/fd");
    for (const QString &fd : fds.entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot))
        if (QFileInfo(fds.filePath(fd)).symLinkTarget().startsWith(folder + "/"))
            ++held;
    return held;
}

} // namespace

void TestPagePass::aPageThatGoesKeepsNothing_data()
{
    QTest::addColumn<bool>("withdrawn");
    // Its document closed while its pictures load, its preview given back,
    // its dialog closed: no engine reads for it again, so nothing asked for
    // it afterwards is given either, until it loads anew.
    QTest::newRow("withdrawn") << true;
    // It loads anew: the new load's own go at once.
    QTest::newRow("loads anew") << false;
}

void TestPagePass::aPageThatGoesKeepsNothing()
{
    // A page of many pictures, none opened yet, more waiting for room: once
    // it goes, neither a name nor a descriptor of its files is kept, and
    // what waited is refused, never given to a page no engine reads.
    QFETCH(bool, withdrawn);
    TestEnv env;
    const QString page = withdrawn ? "preview-00000000000000f1" : "preview-00000000000000f3";
    const QString other = "preview-00000000000000f2";
    const QString site = QFileInfo(env.scratch()).canonicalFilePath() + "/site";
    QList<QUrl> names;
    int refused = 0;
    const auto give = [&](int n) {
        return [&, n](bool room) {
            if (!room) {
                ++refused;
                return;
            }
            const QString file = env.writeFile(QStringLiteral("site/p%1.png").arg(n), QByteArray::number(n));
            names << PagePass::Give(opened(file), QFileInfo(file).canonicalFilePath(), page);
        };
    };
    const int asked = PagePass::MostUnread + 72;
    for (int n = 0; n < asked; ++n)
        PagePass::WhenRoom(page, give(n));
    QCOMPARE(names.size(), PagePass::MostUnread);
    // Another page's own stay.
    const QString beside = env.writeFile("beside/a.png", "A");
    const QUrl kept = PagePass::Give(opened(beside), QFileInfo(beside).canonicalFilePath(), other);
    QVERIFY(!kept.isEmpty());
    QCOMPARE(NamesIn(names.first(), site), PagePass::MostUnread);
    QCOMPARE(DescriptorsBelow(site), PagePass::MostUnread);

    const QUrl first = names.first();
    if (withdrawn)
        PagePass::LetGo(page);
    else
        PagePass::ReleaseFor(page);
    QCOMPARE(PagePass::Kept(page), 0);
    QCOMPARE(NamesIn(first, site), 0);
    QCOMPARE(NamesIn(kept, QFileInfo(beside).canonicalPath()), 1);
    QCOMPARE(DescriptorsBelow(site), 0);
    QTRY_COMPARE_WITH_TIMEOUT(refused, asked - PagePass::MostUnread, 1000);
    QCOMPARE(names.size(), PagePass::MostUnread);
    QVERIFY(PagePass::IsGiven(kept));

    // Asked for afterwards.
    PagePass::WhenRoom(page, give(asked));
    const QString late = env.writeFile("site/late.png", "LATE");
    const QUrl lateName = PagePass::Give(opened(late), QFileInfo(late).canonicalFilePath(), page);
    if (withdrawn) {
        QCOMPARE(refused, asked - PagePass::MostUnread + 1);
        QVERIFY(lateName.isEmpty());
        QCOMPARE(PagePass::Kept(page), 0);
        QCOMPARE(DescriptorsBelow(site), 0);
        // Until the page loads anew.
        PagePass::ReleaseFor(page);
        PagePass::WhenRoom(page, give(asked + 1));
    } else {
        QVERIFY(!lateName.isEmpty());
    }
    QCOMPARE(names.size(), PagePass::MostUnread + 1);
    QVERIFY(PagePass::IsGiven(names.last()));
    QCOMPARE(TestEnv::readFile(names.last().toLocalFile()), QByteArray::number(withdrawn ? asked + 1 : asked));
    PagePass::LetGo(page);
    PagePass::LetGo(other);
    QCOMPARE(PagePass::Kept(page) + PagePass::Kept(other), 0);
    QCOMPARE(DescriptorsBelow(QFileInfo(env.scratch()).canonicalFilePath()), 0);
    PagePass::ReleaseFor(page);
    PagePass::ReleaseFor(other);
}

void TestPagePass::aNameWithoutAWatchIsKeptUntilItsPageGoes_data()
{
    QTest::addColumn<int>("watched");
    // No watch to be had for any file of the page.
    QTest::newRow("none watched") << 0;
    // The system runs out of watches halfway through the page.
    QTest::newRow("watches run out") << PagePass::MostKept / 2;
}

void TestPagePass::aNameWithoutAWatchIsKeptUntilItsPageGoes()
{
    // Whether the engine opened a name the system gave no watch for is never
    // known: it is kept, however many the page reads after it, until the
    // page goes, and it takes the page's room until it is overdue.
    QFETCH(int, watched);
    TestEnv env;
    const QString page = "preview-00000000000000a7";
    int watches = 0;
    PagePass::SetWatchTestHook([&watches, watched] { return ++watches > watched; });
    const auto systemWatches = qScopeGuard([] { PagePass::SetWatchTestHook({}); });
    QList<QUrl> names;
    const int count = PagePass::MostKept + 44;
    for (int i = 0; i < count; ++i) {
        const QString file = env.writeFile(QStringLiteral("site/p%1.png").arg(i), QByteArray::number(i));
        names << PagePass::Give(opened(file), QFileInfo(file).canonicalFilePath(), page);
        QVERIFY(!names.last().isEmpty());
    }
    QCOMPARE(PagePass::Unread(page), count);
    // The engine reads every one, and later files the system watches again.
    for (const QUrl &name : std::as_const(names))
        (void)TestEnv::readFile(name.toLocalFile());
    QCOMPARE(PagePass::Unread(page), count - watched);
    PagePass::SetWatchTestHook({});
    for (int i = 0; i < PagePass::MostKept + 8; ++i) {
        const QString next = env.writeFile(QStringLiteral("site/n%1.png").arg(i), "N");
        QVERIFY(!GivenAndRead(next, QFileInfo(next).canonicalFilePath(), page).isEmpty());
    }
    // Those opened went down to the limit; those never known to be are all
    // there, each still its own file.
    for (int i = 0; i < count; ++i) {
        QCOMPARE(PagePass::IsGiven(names[i]), i >= watched);
        if (i >= watched)
            QCOMPARE(TestEnv::readFile(names[i].toLocalFile()), QByteArray::number(i));
    }
    QCOMPARE(PagePass::Kept(page), count - watched + PagePass::MostKept);
    PagePass::LetGo(page);
    QCOMPARE(PagePass::Kept(page), 0);
    QCOMPARE(DescriptorsBelow(QFileInfo(env.scratch()).canonicalFilePath()), 0);
    PagePass::ReleaseFor(page);
}

namespace {

// A folder laid out as a run leaves it: a name leading to a descriptor of
// the run, in a folder mirroring the real path of the file.
void MakeRunFolder(const QString &folder, qint64 pid)
{
    QVERIFY(QDir().mkpath(folder + "/0123456789abcdef/home/site"));
    QVERIFY(QFile::link(QStringLiteral("/proc/%1/fd/40").arg(pid), folder + "/0123456789abcdef/home/site/logo.png"));
}

} // namespace

void TestPagePass::aReleaseNeverWaitsForTheRemover_data()
{
    QTest::addColumn<bool>("pageGoes");
    QTest::newRow("the page loads anew") << false;
    QTest::newRow("the page goes") << true;
}

void TestPagePass::aReleaseNeverWaitsForTheRemover()
{
    // The remover held up, as by a disk that waits to free each folder: a
    // page's names go at once all the same, their folders are taken apart
    // later, off the window's thread, and the files they held are let go.
    QFETCH(bool, pageGoes);
    TestEnv env;
    const QString page = "preview-00000000000000e1";
    const QString site = QFileInfo(env.scratch()).canonicalFilePath() + "/site";
    QList<QUrl> names;
    {
        HeldRemover held;
        for (int i = 0; i < 5; ++i) {
            const QString file = env.writeFile(QStringLiteral("site/deep/er/p%1.png").arg(i), "PNG");
            names << GivenAndRead(file, QFileInfo(file).canonicalFilePath(), page);
            QVERIFY(PagePass::IsGiven(names.last()));
        }
        const int before = GoneRuns::EntriesLetGoIn(ScratchFolder::Place(ScratchFolder::Holds::SmallNames));
        if (pageGoes)
            PagePass::LetGo(page);
        else
            PagePass::ReleaseFor(page);
        for (const QUrl &name : std::as_const(names)) {
            QVERIFY(!PagePass::IsGiven(name));
            QVERIFY(!QFileInfo(name.toLocalFile()).isSymLink());
        }
        QCOMPARE(DescriptorsBelow(site), 0);
        // Moved aside whole, not yet taken apart.
        QVERIFY(GoneRuns::EntriesLetGoIn(ScratchFolder::Place(ScratchFolder::Holds::SmallNames)) >= before + 5 * 2);
    }
    QVERIFY(Remover::WaitIdle(30000));
    QCOMPARE(GoneRuns::EntriesLetGoIn(ScratchFolder::Place(ScratchFolder::Holds::SmallNames)), 0);
    PagePass::ReleaseFor(page);
}

void TestPagePass::foldersOfRunsGoneAreRemovedAtStart()
{
    TestEnv env;
    QTemporaryDir temp;
    QVERIFY(temp.isValid());
    const QString in = temp.path();
    qint64 pid = 0;
    quint64 start = 0;
    QVERIFY(GoneRuns::GoneRun(pid, start));

    // A run that was killed left its folder.
    const QString killed = in + "/" + GoneRuns::RunFolderName(pid, start, "Ab12Cd");
    MakeRunFolder(killed, pid);
    // A run still going (this one) keeps its own.
    const QString live = in + "/" + GoneRuns::RunFolderName(QCoreApplication::applicationPid(), OwnTree::StartOfThisRun(), "Ef34Gh");
    MakeRunFolder(live, QCoreApplication::applicationPid());
    // A link named as a gone run's folder, put there by someone, leads to a
    // folder of files that must stay: it is not followed (and not ours).
    const QString precious = env.scratch() + "/precious";
    const QString keep = env.writeFile("precious/keep.txt", "KEEP");
    QVERIFY(QDir().mkpath(precious + "/sub") && QFile::copy(keep, precious + "/sub/keep.txt"));
    const QString linked = in + "/" + GoneRuns::RunFolderName(pid, start, "Ij56Kl");
    QVERIFY(QFile::link(precious, linked));
    // A link inside a gone run's folder, to a folder of files: removed as a
    // link, the files it leads to left.
    const QString inside = in + "/" + GoneRuns::RunFolderName(pid, start, "Mn78Op");
    QVERIFY(QDir().mkpath(inside));
    QVERIFY(QFile::link(precious, inside + "/0123456789abcdef"));
    // Other names are none of the program's.
    QVERIFY(QDir().mkpath(in + "/tarnel-pass-notarun"));
    QVERIFY(QDir().mkpath(in + "/other-folder"));

    QStringList removed = PagePass::RemoveLeftovers({in});
    removed.sort();
    QCOMPARE(removed, QStringList({QFileInfo(killed).fileName(), QFileInfo(inside).fileName()}));
    QVERIFY(!QFileInfo::exists(killed) && !QFileInfo(killed).isSymLink());
    QVERIFY(!QFileInfo(inside).exists() && !QFileInfo(inside).isSymLink());
    QVERIFY(QFileInfo(live + "/0123456789abcdef/home/site/logo.png").isSymLink());
    QVERIFY(QFileInfo(linked).isSymLink());
    QCOMPARE(TestEnv::readFile(precious + "/keep.txt"), QByteArray("KEEP"));
    QCOMPARE(TestEnv::readFile(precious + "/sub/keep.txt"), QByteArray("KEEP"));
    QVERIFY(QFileInfo::exists(in + "/tarnel-pass-notarun") && QFileInfo::exists(in + "/other-folder"));
}

void TestPagePass::anotherUsersFolderIsNoLeftover()
{
    if (::geteuid() != 0)
        QSKIP("Only the administrator gives a folder to another user: run the test as root.");
    QTemporaryDir temp;
    QVERIFY(temp.isValid());
    const QString in = temp.path();
    qint64 pid = 0;
    quint64 start = 0;
    QVERIFY(GoneRuns::GoneRun(pid, start));
    // Another user's folder named as a gone run's is not the program's to remove.
    const QString theirs = in + "/" + GoneRuns::RunFolderName(pid, start, "Qr90St");
    MakeRunFolder(theirs, pid);
    QVERIFY(::chown(QFile::encodeName(theirs).constData(), 64123, 64123) == 0);
    QVERIFY(PagePass::RemoveLeftovers({in}).isEmpty());
    QVERIFY(QFileInfo(theirs + "/0123456789abcdef/home/site/logo.png").isSymLink());
}

void TestPagePass::theRunsOwnFolderGoesWithIt()
{
    // The last test: the run's own folder is made as the run's, and goes
    // when the program ends.
    TestEnv env;
    const QString file = env.writeFile("site/logo.png", "JUDGED");
    const QUrl url = PagePass::Give(opened(file), QFileInfo(file).canonicalFilePath(), "preview-00000000000000c1");
    QVERIFY(PagePass::IsGiven(url));
    const QString link = url.toLocalFile();
    const QString temp = QDir(ScratchFolder::Place(ScratchFolder::Holds::SmallNames)).canonicalPath();
    QVERIFY2(link.startsWith(temp + "/"), qPrintable(link));
    const QString folder = temp + "/" + link.mid(temp.size() + 1).section('/', 0, 0);
    QCOMPARE(QFileInfo(folder).fileName(),
             GoneRuns::RunFolderName(QCoreApplication::applicationPid(), OwnTree::StartOfThisRun(), QFileInfo(folder).fileName().right(6)));
    QCOMPARE(QFileInfo(folder).permissions() & (QFile::ReadOther | QFile::ExeOther | QFile::ReadGroup | QFile::ExeGroup),
             QFile::Permissions());
    QVERIFY(QFileInfo::exists(folder));

    {
        // The quit never waits for the disk to take the folder apart: it is
        // gone from its name at once, whatever the remover is held up by.
        HeldRemover held;
        PagePass::Close();
        QVERIFY(!QFileInfo::exists(folder));
        QVERIFY(GoneRuns::EntriesLetGoIn(ScratchFolder::Place(ScratchFolder::Holds::SmallNames)) > 0);
    }
    QVERIFY(!PagePass::IsGiven(url));
    QVERIFY(PagePass::Give(opened(file), QFileInfo(file).canonicalFilePath(), "preview-00000000000000c1").isEmpty());
    QVERIFY(Remover::WaitIdle(30000));
    QCOMPARE(GoneRuns::EntriesLetGoIn(ScratchFolder::Place(ScratchFolder::Holds::SmallNames)), 0);
}

TARNEL_TEST_MAIN(TestPagePass)
#include "tst_pagepass.moc"
