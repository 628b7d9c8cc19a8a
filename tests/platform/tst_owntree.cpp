// Removing a folder of the program's own: all it holds goes, links inside go as links (what they lead to stays), a link or another user's folder at the name is refused; a run is known by its process number and start, never by a number used again.
#include "platform/owntree.h"
#include "support/testenv.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTest>
#include <unistd.h>

class TestOwnTree : public QObject
{
    Q_OBJECT
private slots:
    void removesAllItHoldsFollowingNoLink();
    void refusesALinkAndAnotherUsersFolder();
    void knowsARunByItsNumberAndStart();
};

void TestOwnTree::removesAllItHoldsFollowingNoLink()
{
    TestEnv env;
    const QString kept = env.writeFile("kept/inside/file.txt", "KEPT");
    const QString tree = env.scratch() + "/tree";
    QVERIFY(QDir().mkpath(tree + "/a/b/c"));
    env.writeFile("tree/a/b/c/deep.txt", "deep");
    env.writeFile("tree/top.txt", "top");
    QVERIFY(QFile::link(env.scratch() + "/kept", tree + "/a/to-folder"));
    QVERIFY(QFile::link(kept, tree + "/a/b/to-file"));
    QVERIFY(QFile::link("/nowhere/at/all", tree + "/dangling"));
    QVERIFY(QFile::setPermissions(tree + "/a/b/c/deep.txt", QFile::ReadOwner));

    QVERIFY(OwnTree::Remove(tree));
    QVERIFY(!QFileInfo::exists(tree) && !QFileInfo(tree).isSymLink());
    QCOMPARE(TestEnv::readFile(kept), QByteArray("KEPT"));
    QVERIFY(QFileInfo(env.scratch() + "/kept/inside").isDir());
    // Nothing there any more: nothing removed.
    QVERIFY(!OwnTree::Remove(tree));
}

void TestOwnTree::refusesALinkAndAnotherUsersFolder()
{
    TestEnv env;
    const QString kept = env.writeFile("kept/file.txt", "KEPT");
    const QString link = env.scratch() + "/link";
    QVERIFY(QFile::link(env.scratch() + "/kept", link));
    QVERIFY(!OwnTree::Remove(link));
    QVERIFY(QFileInfo(link).isSymLink());
    QCOMPARE(TestEnv::readFile(kept), QByteArray("KEPT"));
    // A file is no folder.
    QVERIFY(!OwnTree::Remove(kept));
    QVERIFY(QFileInfo::exists(kept));
    if (::geteuid() != 0)
        QSKIP("The last check makes a folder of another user's, which takes the administrator: run the test as root.");
    const QString theirs = env.scratch() + "/theirs";
    env.writeFile("theirs/file.txt", "THEIRS");
    QVERIFY(::chown(QFile::encodeName(theirs).constData(), 64123, 64123) == 0);
    QVERIFY(!OwnTree::Remove(theirs));
    QCOMPARE(TestEnv::readFile(theirs + "/file.txt"), QByteArray("THEIRS"));
}

void TestOwnTree::knowsARunByItsNumberAndStart()
{
    const qint64 self = QCoreApplication::applicationPid();
    const quint64 start = OwnTree::StartOfThisRun();
    QVERIFY(start > 0);
    QVERIFY(OwnTree::IsRunning(self, start));
    // The same number with another start is another run.
    QVERIFY(!OwnTree::IsRunning(self, start + 1));
    QProcess child;
    child.start("sleep", {"30"});
    QVERIFY(child.waitForStarted());
    const qint64 pid = child.processId();
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    QVERIFY(stat.open(QIODevice::ReadOnly));
    const QByteArray line = stat.readAll();
    const quint64 childStart = line.mid(line.lastIndexOf(')') + 2).split(' ').value(19).toULongLong();
    QVERIFY(OwnTree::IsRunning(pid, childStart));
    child.kill();
    QVERIFY(child.waitForFinished());
    QVERIFY(!OwnTree::IsRunning(pid, childStart));
    QVERIFY(!OwnTree::IsRunning(0, 0));
}

QTEST_GUILESS_MAIN(TestOwnTree)
#include "tst_owntree.moc"
