// Where short-lived files go: small names to the session's runtime folder only when it is the user's own, closed to others and kept in memory, else the temporary folder, and files as large as the page makes them always to the temporary folder; a folder let go of is gone from its name at once and taken apart in the background, however long the remover is held up, and the run's folder of things let go of goes once emptied; what runs that are gone left, in every place, goes at the next start, never a live run's, another user's or anything through a link.
#include "platform/owntree.h"
#include "platform/remover.h"
#include "platform/scratchfolder.h"
#include "support/goneruns.h"
#include "support/testenv.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QScopeGuard>
#include <QSemaphore>
#include <QTemporaryDir>
#include <QTest>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <sys/stat.h>
#include <sys/vfs.h>
#include <unistd.h>

namespace {

// A folder of this user's on a file system in memory (/dev/shm, open to
// all, holds it); empty where the machine has none.
std::unique_ptr<QTemporaryDir> memoryFolder()
{
    struct statfs fs;
    if (::statfs("/dev/shm", &fs) != 0 || fs.f_type != 0x01021994)
        return nullptr;
    auto dir = std::make_unique<QTemporaryDir>(QStringLiteral("/dev/shm/tst-scratch-XXXXXX"));
    return dir->isValid() ? std::move(dir) : nullptr;
}

bool inMemory(const QString &path)
{
    struct statfs fs;
    return ::statfs(QFile::encodeName(path).constData(), &fs) == 0
        && (fs.f_type == 0x01021994 || fs.f_type == long(0x858458f6));
}

// A folder of kind as a run makes it, holding a few folders and a link.
QString leftover(const QString &in, const QString &kind, qint64 pid, quint64 start, const QString &tail)
{
    const QString folder = QStringLiteral("%1/tarnel-%2-%3-%4-%5").arg(in, kind).arg(pid).arg(start).arg(tail);
    if (!QDir().mkpath(folder + "/0123456789abcdef/home/site")
        || !QFile::link(QStringLiteral("/proc/%1/fd/40").arg(pid), folder + "/0123456789abcdef/home/site/logo.png"))
        return QString();
    return folder;
}

// Lets go of a page's copy as large as a large page makes it, and a tree of
// folders as the previews' files make: 5 names and 3 more for each folder.
bool letGoOfATree(int folders)
{
    ScratchFolder scratch("tidy", ScratchFolder::Holds::PageSizedFiles);
    if (!scratch.isValid())
        return false;
    QFile copy(scratch.filePath("chkdoc.txt"));
    if (!copy.open(QIODevice::WriteOnly) || !copy.resize(14 * 1024 * 1024))
        return false;
    for (int i = 0; i < folders; ++i)
        if (!QDir().mkpath(scratch.path() + QStringLiteral("/%1/home/site").arg(i)))
            return false;
    return true;
}

} // namespace

class TestScratchFolder : public QObject
{
    Q_OBJECT
private slots:
    void theRuntimeFolderOnlyWhenPrivateAndInMemory_data();
    void theRuntimeFolderOnlyWhenPrivateAndInMemory();
    void aFolderLetGoOfIsGoneAtOnceWhateverTheRemover_data();
    void aFolderLetGoOfIsGoneAtOnceWhateverTheRemover();
    void theRunKeepsNoFolderOfThingsLetGoOfOnceEmptied();
    void theEndTakesApartWhatIsLeft_data();
    void theEndTakesApartWhatIsLeft();
    void theEndTakesSeveralApartAtOnce();
    void aRemovalUnderWayKeepsTheEndsBoundAfterIt();
    void leftoversInEveryPlaceGoAtTheNextStart_data();
    void leftoversInEveryPlaceGoAtTheNextStart();
};

void TestScratchFolder::theRuntimeFolderOnlyWhenPrivateAndInMemory_data()
{
    QTest::addColumn<QString>("setUp");
    QTest::addColumn<bool>("chosen");
    QTest::newRow("own, closed to others, in memory") << "private" << true;
    QTest::newRow("writable by the group") << "group" << false;
    QTest::newRow("writable by others") << "others" << false;
    QTest::newRow("another user's") << "theirs" << false;
    QTest::newRow("a link to a fit folder") << "link" << false;
    QTest::newRow("on the disk") << "disk" << false;
    QTest::newRow("relative") << "relative" << false;
    QTest::newRow("missing") << "missing" << false;
    QTest::newRow("unset") << "unset" << false;
}

void TestScratchFolder::theRuntimeFolderOnlyWhenPrivateAndInMemory()
{
    QFETCH(QString, setUp);
    QFETCH(bool, chosen);
    TestEnv env;
    const std::unique_ptr<QTemporaryDir> memory = memoryFolder();
    if (!memory)
        QSKIP("The machine has no file system in memory at /dev/shm.");
    const QString base = memory->path();
    const QString temp = env.scratch() + "/tmp";
    QVERIFY(QDir().mkpath(temp));
    QString runtime = base + "/run";
    QVERIFY(QDir().mkpath(runtime));
    QVERIFY(QFile::setPermissions(runtime, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    if (setUp == "group")
        QVERIFY(::chmod(QFile::encodeName(runtime).constData(), 0770) == 0);
    else if (setUp == "others")
        QVERIFY(::chmod(QFile::encodeName(runtime).constData(), 0702) == 0);
    else if (setUp == "theirs") {
        if (::geteuid() != 0)
            QSKIP("Only the administrator gives a folder to another user.");
        QVERIFY(::chown(QFile::encodeName(runtime).constData(), 64123, 64123) == 0);
    } else if (setUp == "link") {
        QVERIFY(QFile::link(runtime, base + "/link"));
        runtime = base + "/link";
    } else if (setUp == "disk") {
        runtime = env.scratch() + "/run";
        QVERIFY(QDir().mkpath(runtime));
        QVERIFY(QFile::setPermissions(runtime, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
        if (inMemory(runtime))
            QSKIP("The tests' own folder is in memory here.");
    } else if (setUp == "relative") {
        runtime = QDir::current().relativeFilePath(runtime);
    } else if (setUp == "missing") {
        runtime = base + "/none";
    } else if (setUp == "unset") {
        runtime.clear();
    }
    QCOMPARE(ScratchFolder::IsPrivateMemoryFolder(runtime), chosen);
    QCOMPARE(ScratchFolder::ChoosePlace(ScratchFolder::Holds::SmallNames, runtime, temp), chosen ? runtime : temp);
    // What the page's size decides never goes to the session's small memory.
    QCOMPARE(ScratchFolder::ChoosePlace(ScratchFolder::Holds::PageSizedFiles, runtime, temp), temp);
}

void TestScratchFolder::aFolderLetGoOfIsGoneAtOnceWhateverTheRemover_data()
{
    QTest::addColumn<ScratchFolder::Holds>("holds");
    QTest::addColumn<QString>("kind");
    QTest::newRow("small names") << ScratchFolder::Holds::SmallNames << "pass";
    QTest::newRow("files the page's size decides") << ScratchFolder::Holds::PageSizedFiles << "print";
}

void TestScratchFolder::aFolderLetGoOfIsGoneAtOnceWhateverTheRemover()
{
    QFETCH(ScratchFolder::Holds, holds);
    QFETCH(QString, kind);
    TestEnv env;
    const QString place = ScratchFolder::Place(holds);
    if (holds == ScratchFolder::Holds::PageSizedFiles)
        QCOMPARE(place, QDir::tempPath());
    // A folder of the test's own a link inside leads to: its file must stay.
    const QString precious = env.writeFile("precious/keep.txt", "KEEP");
    QString path;
    {
        HeldRemover held;
        {
            ScratchFolder scratch(kind, holds);
            QVERIFY(scratch.isValid());
            path = scratch.path();
            // Made in its place, as the run's, for this user alone.
            QCOMPARE(QFileInfo(path).path(), place);
            QVERIFY(QFileInfo(path).fileName().startsWith(
                QStringLiteral("tarnel-%1-%2-%3-").arg(kind).arg(QCoreApplication::applicationPid()).arg(OwnTree::StartOfThisRun())));
            QCOMPARE(QFileInfo(path).permissions() & (QFile::ReadGroup | QFile::WriteGroup | QFile::ReadOther | QFile::WriteOther),
                     QFile::Permissions());
            QVERIFY(QDir().mkpath(path + "/a/b/c"));
            QVERIFY(QFile::link(QFileInfo(precious).path(), path + "/a/b/to-precious"));
        }
        // Gone from its name though the remover is held up: the folder was
        // moved aside, not taken apart here.
        QVERIFY(!QFileInfo::exists(path));
        QVERIFY(GoneRuns::EntriesLetGoIn(place) >= 4);
        // A folder that is a link, or none, is refused.
        QVERIFY(!Remover::Discard("/proc/self/cwd", place));
        QVERIFY(!Remover::Discard(path, place));
    }
    // Let go, the remover takes it apart, following no link.
    QVERIFY(Remover::WaitIdle(30000));
    QCOMPARE(GoneRuns::EntriesLetGoIn(place), 0);
    QCOMPARE(TestEnv::readFile(precious), QByteArray("KEEP"));
}

void TestScratchFolder::theRunKeepsNoFolderOfThingsLetGoOfOnceEmptied()
{
    const QString place = ScratchFolder::Place(ScratchFolder::Holds::PageSizedFiles);
    const auto letGo = [] {
        ScratchFolder scratch("tidy", ScratchFolder::Holds::PageSizedFiles);
        return scratch.isValid() && QDir().mkpath(scratch.path() + "/a/b");
    };
    QVERIFY(letGo());
    QVERIFY(Remover::WaitIdle(30000));
    QCOMPARE(GoneRuns::GoneFoldersIn(place), QStringList());
    // Let go of again, while the remover empties and removes its folder or
    // after: each is gone from its name, and nothing of them stays.
    for (int round = 0; round < 50; ++round) {
        QString path;
        {
            ScratchFolder scratch("tidy", ScratchFolder::Holds::PageSizedFiles);
            QVERIFY(scratch.isValid() && QDir().mkpath(scratch.path() + "/a/b"));
            path = scratch.path();
        }
        QVERIFY2(!QFileInfo::exists(path), qPrintable(path));
        if (round % 7 == 0)
            QVERIFY(Remover::WaitIdle(30000));
    }
    QVERIFY(Remover::WaitIdle(30000));
    QCOMPARE(GoneRuns::GoneFoldersIn(place), QStringList());
    // A folder of things let go of removed by someone else is made anew.
    {
        HeldRemover held;
        QVERIFY(letGo());
        const QStringList gone = GoneRuns::GoneFoldersIn(place);
        QCOMPARE(gone.size(), 1);
        QVERIFY(OwnTree::Remove(place + "/" + gone.first()));
        QVERIFY(letGo());
        QCOMPARE(GoneRuns::GoneFoldersIn(place).size(), 1);
        QVERIFY(GoneRuns::GoneFoldersIn(place) != gone);
    }
    QVERIFY(Remover::WaitIdle(30000));
    QCOMPARE(GoneRuns::GoneFoldersIn(place), QStringList());
}

void TestScratchFolder::theEndTakesApartWhatIsLeft_data()
{
    // The background remover held up at the removal it has begun (busy, or
    // far below the window's priority on a busy machine), or free.
    QTest::addColumn<bool>("held");
    // How many names the end may remove; what is let go of holds 2,711.
    QTest::addColumn<int>("names");
    QTest::newRow("the remover free") << false << 100000;
    QTest::newRow("the remover held up") << true << 100000;
    QTest::newRow("more than the end may remove") << true << 100;
}

// Once the program's end has begun, what it lets go of is taken apart by a
// thread of the end's own, and at its last moment by the window's thread:
// nothing of the run's stays, its folder of things let go of neither. A
// removal the background remover has begun and not finished within the
// bound stays for the next start, and the end does not wait past the bound;
// nor does it remove more names than it may from its beginning on.
void TestScratchFolder::theEndTakesApartWhatIsLeft()
{
    QFETCH(bool, held);
    QFETCH(int, names);
    const QString place = ScratchFolder::Place(ScratchFolder::Holds::PageSizedFiles);
    QVERIFY(Remover::WaitIdle(30000));
    QCOMPARE(GoneRuns::GoneFoldersIn(place), QStringList());
    // The remover, held at the removal it has begun, says so; only that one
    // is held.
    QSemaphore entered, go;
    std::atomic<bool> first{true};
    // What the end left for the next start goes with the row.
    const auto release = qScopeGuard([&go, &place] {
        Remover::SetTestHook({});
        go.release(1000);
        Remover::WaitIdle(30000);
        for (const QString &left : GoneRuns::GoneFoldersIn(place))
            OwnTree::Remove(place + "/" + left);
    });
    if (held) {
        Remover::SetTestHook([&entered, &go, &first] {
            if (!first.exchange(false))
                return;
            entered.release();
            go.tryAcquire(1, 30000);
        });
        // The first is the one the remover is held at.
        QVERIFY(letGoOfATree(1));
        QVERIFY(entered.tryAcquire(1, 30000));
    }
    // The end begins, then lets go of what its parts started: taken apart
    // from then on by a thread of the end's own, the removal the remover is
    // held at aside, and within the bound from here.
    Remover::Hurry(names);
    for (int i = 0; i < 3; ++i)
        QVERIFY(letGoOfATree(300));
    const bool spent = names < 1000;
    if (held && !spent)
        QTRY_COMPARE_WITH_TIMEOUT(GoneRuns::EntriesLetGoIn(place), 5, 30000);
    constexpr int kBoundMs = 5000;
    QCOMPARE(Remover::Finish(kBoundMs), !held && !spent);
    if (spent) {
        // The end removed no more than it may, here; the rest stays, in the
        // folder of things let go of, for the next start.
        QCOMPARE(GoneRuns::GoneFoldersIn(place).size(), 1);
        QVERIFY2(GoneRuns::EntriesLetGoIn(place) >= 2711 - names, qPrintable(QString::number(GoneRuns::EntriesLetGoIn(place))));
        return;
    }
    if (!held) {
        QCOMPARE(GoneRuns::GoneFoldersIn(place), QStringList());
        return;
    }
    // Only the one the remover holds is left, in the folder of things let go of.
    QCOMPARE(GoneRuns::GoneFoldersIn(place).size(), 1);
    QCOMPARE(GoneRuns::EntriesLetGoIn(place), 5);
    Remover::SetTestHook({});
    go.release(1000);
    QVERIFY(Remover::WaitIdle(30000));
    QCOMPARE(GoneRuns::GoneFoldersIn(place), QStringList());
}

// On a disk that discards what is freed, each removal waits for the disk: the
// end takes several of what was let go of apart at once.
void TestScratchFolder::theEndTakesSeveralApartAtOnce()
{
    const QString place = ScratchFolder::Place(ScratchFolder::Holds::PageSizedFiles);
    QVERIFY(Remover::WaitIdle(30000));
    // What an end cut short before stays for the next start.
    const QStringList before = GoneRuns::GoneFoldersIn(place);
    constexpr int kAtOnce = 3;
    std::mutex lock;
    std::condition_variable more;
    int inside = 0;
    bool together = false;
    // Each removal waits, a while at most, for the others to be under way
    // beside it.
    Remover::SetTestHook([&] {
        std::unique_lock<std::mutex> held(lock);
        together = together || ++inside >= kAtOnce;
        more.notify_all();
        more.wait_for(held, std::chrono::seconds(10), [&] { return together; });
        --inside;
    });
    const auto unhook = qScopeGuard([] {
        Remover::SetTestHook({});
        Remover::WaitIdle(30000);
    });
    Remover::Hurry(100000);
    for (int i = 0; i < kAtOnce; ++i)
        QVERIFY(letGoOfATree(1));
    QVERIFY(Remover::Finish(60000));
    QVERIFY(together);
    QCOMPARE(GoneRuns::GoneFoldersIn(place), before);
}

// A removal the end began and that is still under way when the end is over
// (held up past its time) stays within the end's bound: it does not go on
// unbounded once what is let go of after the end may be taken apart again.
void TestScratchFolder::aRemovalUnderWayKeepsTheEndsBoundAfterIt()
{
    const QString place = ScratchFolder::Place(ScratchFolder::Holds::PageSizedFiles);
    QVERIFY(Remover::WaitIdle(30000));
    const QStringList before = GoneRuns::GoneFoldersIn(place);
    QSemaphore entered, go;
    Remover::SetTestHook([&entered, &go] {
        entered.release();
        go.tryAcquire(1, 30000);
    });
    const auto release = qScopeGuard([&go] {
        Remover::SetTestHook({});
        go.release(1000);
        Remover::WaitIdle(30000);
    });
    // The end may remove nothing; its thread is held at the one removal it
    // has begun until the end is over.
    Remover::Hurry(0);
    QVERIFY(letGoOfATree(1));
    QVERIFY(entered.tryAcquire(1, 30000));
    QVERIFY(!Remover::Finish(200));
    Remover::SetTestHook({});
    go.release(1000);
    QVERIFY(Remover::WaitIdle(30000));
    // All five names of the tree stay, for the next start.
    QStringList left = GoneRuns::GoneFoldersIn(place);
    for (const QString &folder : before)
        left.removeOne(folder);
    QCOMPARE(left.size(), 1);
    int names = 0;
    for (QDirIterator it(place + "/" + left.first(), QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
         it.hasNext(); it.next())
        ++names;
    QCOMPARE(names, 5);
    QVERIFY(OwnTree::Remove(place + "/" + left.first()));
}

void TestScratchFolder::leftoversInEveryPlaceGoAtTheNextStart_data()
{
    // What stands beside the folders runs that are gone left, and stays.
    QTest::addColumn<QString>("beside");
    QTest::newRow("a live run's folder (this one's)") << "live";
    QTest::newRow("a link named as a gone run's folder") << "link";
    QTest::newRow("a name of no run") << "notarun";
    QTest::newRow("another user's folder named as a gone run's") << "theirs";
}

void TestScratchFolder::leftoversInEveryPlaceGoAtTheNextStart()
{
    QFETCH(QString, beside);
    if (beside == "theirs" && ::geteuid() != 0)
        QSKIP("Only the administrator gives a folder to another user: run the test as root.");
    TestEnv env;
    const std::unique_ptr<QTemporaryDir> memory = memoryFolder();
    if (!memory)
        QSKIP("The machine has no file system in memory at /dev/shm.");
    const QString runtime = memory->path();
    const QString temp = env.scratch() + "/tmp";
    QVERIFY(QDir().mkpath(temp));
    qint64 pid = 0;
    quint64 start = 0;
    QVERIFY(GoneRuns::GoneRun(pid, start));

    QStringList gone;
    for (const QString &in : {runtime, temp})
        for (const QString &kind : {"pass", "gone", "print", "tidy"})
            gone << leftover(in, kind, pid, start, "Ab12Cd");
    QVERIFY(!gone.contains(QString()));
    const QString precious = env.writeFile("precious/keep.txt", "KEEP");
    QString kept;
    if (beside == "live") {
        kept = leftover(runtime, "pass", QCoreApplication::applicationPid(), OwnTree::StartOfThisRun(), "Ef34Gh");
        QVERIFY(!kept.isEmpty());
    } else if (beside == "link") {
        kept = QStringLiteral("%1/tarnel-pass-%2-%3-Ij56Kl").arg(temp).arg(pid).arg(start);
        QVERIFY(QFile::link(QFileInfo(precious).path(), kept));
    } else if (beside == "notarun") {
        kept = temp + "/tarnel-pass-notarun";
        QVERIFY(QDir().mkpath(kept));
    } else if (beside == "theirs") {
        kept = leftover(temp, "tidy", pid, start, "Qr90St");
        QVERIFY(!kept.isEmpty());
        QVERIFY(::chown(QFile::encodeName(kept).constData(), 64123, 64123) == 0);
    }

    QStringList removed;
    {
        // Gone from their names at once though the remover is held up.
        HeldRemover held;
        removed = ScratchFolder::RemoveLeftovers({runtime, temp});
        for (const QString &folder : std::as_const(gone))
            QVERIFY2(!QFileInfo::exists(folder), qPrintable(folder));
        QVERIFY(GoneRuns::EntriesLetGoIn(runtime) > 0 && GoneRuns::EntriesLetGoIn(temp) > 0);
    }
    QCOMPARE(removed.size(), gone.size());
    for (const QString &folder : std::as_const(gone))
        QVERIFY(removed.contains(QFileInfo(folder).fileName()));
    QVERIFY(Remover::WaitIdle(30000));
    QCOMPARE(GoneRuns::EntriesLetGoIn(runtime), 0);
    QCOMPARE(GoneRuns::EntriesLetGoIn(temp), 0);
    // What stood beside stays as it was, and what a link leads to.
    if (beside == "link")
        QVERIFY(QFileInfo(kept).isSymLink());
    else if (beside == "notarun")
        QVERIFY(QFileInfo(kept).isDir());
    else
        QVERIFY(QFileInfo(kept + "/0123456789abcdef/home/site/logo.png").isSymLink());
    QCOMPARE(TestEnv::readFile(precious), QByteArray("KEEP"));
    // Nothing is taken twice: the run's own are no leftovers while it goes,
    // and what stays stays.
    QVERIFY(ScratchFolder::RemoveLeftovers({runtime, temp}).isEmpty());
    if (beside == "live")
        QVERIFY(OwnTree::Remove(kept));
}

TARNEL_TEST_MAIN(TestScratchFolder)
#include "tst_scratchfolder.moc"
