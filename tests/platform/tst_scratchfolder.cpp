// Where short-lived files go: the session's runtime folder only when it is the user's own, closed to others and kept in memory, else the temporary folder; a folder let go of is gone from its name at once and taken apart in the background, however long the remover is held up; what runs that are gone left, in every place, goes at the next start, never a live run's, another user's or anything through a link.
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
#include <memory>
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

} // namespace

class TestScratchFolder : public QObject
{
    Q_OBJECT
private slots:
    void theRuntimeFolderOnlyWhenPrivateAndInMemory_data();
    void theRuntimeFolderOnlyWhenPrivateAndInMemory();
    void aFolderLetGoOfIsGoneAtOnceWhateverTheRemover();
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
    QCOMPARE(ScratchFolder::ChoosePlace(runtime, temp), chosen ? runtime : temp);
}

void TestScratchFolder::aFolderLetGoOfIsGoneAtOnceWhateverTheRemover()
{
    QString path;
    {
        HeldRemover held;
        {
            ScratchFolder scratch("print");
            QVERIFY(scratch.isValid());
            path = scratch.path();
            // Made in the one place, as the run's, for this user alone.
            QCOMPARE(QFileInfo(path).path(), ScratchFolder::Place());
            QVERIFY(QFileInfo(path).fileName().startsWith(
                QStringLiteral("tarnel-print-%1-%2-").arg(QCoreApplication::applicationPid()).arg(OwnTree::StartOfThisRun())));
            QCOMPARE(QFileInfo(path).permissions() & (QFile::ReadGroup | QFile::WriteGroup | QFile::ReadOther | QFile::WriteOther),
                     QFile::Permissions());
            QVERIFY(QDir().mkpath(path + "/a/b/c"));
            QVERIFY(QFile::link("/etc", path + "/a/b/to-etc"));
        }
        // Gone from its name though the remover is held up: the folder was
        // moved aside, not taken apart here.
        QVERIFY(!QFileInfo::exists(path));
        QVERIFY(GoneRuns::EntriesLetGoIn(ScratchFolder::Place()) >= 4);
        // A folder that is a link, or none, is refused.
        QVERIFY(!Remover::Discard("/proc/self/cwd", ScratchFolder::Place()));
        QVERIFY(!Remover::Discard(path, ScratchFolder::Place()));
    }
    // Let go, the remover takes it apart, following no link.
    QVERIFY(Remover::WaitIdle(30000));
    QCOMPARE(GoneRuns::EntriesLetGoIn(ScratchFolder::Place()), 0);
    QVERIFY(QFileInfo("/etc/passwd").exists());
}

void TestScratchFolder::leftoversInEveryPlaceGoAtTheNextStart()
{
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
    // A live run's (this one's) are kept; so are another user's and a link,
    // and names that are no run's.
    const QString live = leftover(runtime, "pass", QCoreApplication::applicationPid(), OwnTree::StartOfThisRun(), "Ef34Gh");
    const QString precious = env.writeFile("precious/keep.txt", "KEEP");
    const QString linked = QStringLiteral("%1/tarnel-pass-%2-%3-Ij56Kl").arg(temp).arg(pid).arg(start);
    QVERIFY(QFile::link(QFileInfo(precious).path(), linked));
    QVERIFY(QDir().mkpath(temp + "/tarnel-pass-notarun"));
    QString theirs;
    if (::geteuid() == 0) {
        theirs = leftover(temp, "tidy", pid, start, "Qr90St");
        QVERIFY(::chown(QFile::encodeName(theirs).constData(), 64123, 64123) == 0);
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
    QVERIFY(QFileInfo(live + "/0123456789abcdef/home/site/logo.png").isSymLink());
    QVERIFY(QFileInfo(linked).isSymLink());
    QCOMPARE(TestEnv::readFile(precious), QByteArray("KEEP"));
    QVERIFY(QFileInfo(temp + "/tarnel-pass-notarun").isDir());
    if (!theirs.isEmpty())
        QVERIFY(QFileInfo(theirs + "/0123456789abcdef/home/site/logo.png").isSymLink());
    // The run's own are no leftovers while it goes.
    QVERIFY(ScratchFolder::RemoveLeftovers({runtime, temp}).isEmpty());
    QVERIFY(OwnTree::Remove(live));
}

TARNEL_TEST_MAIN(TestScratchFolder)
#include "tst_scratchfolder.moc"
