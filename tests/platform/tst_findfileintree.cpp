// The tree search behind browser detection: first matching file, files only, links neither taken nor followed.
#include "platform/findfileintree.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

// Builds a small tree of files in a temporary folder and checks which path FindFileInTree gives
// back for a root and the names sought. Qt Test runs init before each test function and each data
// row, so a search never sees files left by an earlier one. The rows of find_data feed find, the
// link test adds its own files to the tree, and the last test searches the system's own /proc and
// /sys instead.
class TestFindFileInTree : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void find_data();
    void find();
    void symbolicLinksAreNotFollowed();
    void kernelTreesAreLeftOut();

private:
    QString make(const QString &relative, bool folder = false);
    QTemporaryDir m_dir;
};

QString TestFindFileInTree::make(const QString &relative, bool folder)
{
    const QString path = m_dir.path() + "/" + relative;
    if (folder) {
        QDir().mkpath(path);
        return path;
    }
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    // QVERIFY returns without a value, which a function returning a path cannot do, so a failed
    // write ends the whole run here.
    if (!f.open(QIODevice::WriteOnly))
        qFatal("cannot write %s", qPrintable(path));
    f.write("#!/bin/sh\n");
    return path;
}

void TestFindFileInTree::init()
{
    QVERIFY(m_dir.isValid());
    // This deletes the folder itself too, so it has to be made again before files go in.
    QDir(m_dir.path()).removeRecursively();
    QDir().mkpath(m_dir.path());
    // This and the next file only begin like the name sought: a match by prefix would wrongly take
    // them.
    make("apps/decoy/opera.txt");
    make("apps/decoy/operas");
    make("apps/Opera/opera.exe");
    make("apps/viewers/deep/er/mosaic");
    make("apps/IE/IEXPLORE.EXE");
    make("folders/opera.exe", true); // a folder with the name is no file
    make("empty", true);
}

void TestFindFileInTree::find_data()
{
    QTest::addColumn<QString>("root");
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<QString>("found");
    QTest::newRow("nested") << "" << QStringList{"opera.exe", "opera"} << "apps/Opera/opera.exe";
    QTest::newRow("no ending") << "" << QStringList{"mosaic.exe", "mosaic"} << "apps/viewers/deep/er/mosaic";
    QTest::newRow("letter case ignored") << "" << QStringList{"iexplore.exe"} << "apps/IE/IEXPLORE.EXE";
    QTest::newRow("none") << "" << QStringList{"netscp6.exe", "netscp6"} << "";
    QTest::newRow("folder of the name") << "folders" << QStringList{"opera.exe"} << "";
    QTest::newRow("empty folder") << "empty" << QStringList{"opera.exe"} << "";
    QTest::newRow("missing root") << "missing" << QStringList{"opera.exe"} << "";
    // The root already ends in a slash, and the expected path has just one there: joining with a
    // second slash would fail this row.
    QTest::newRow("root with closing slash") << "apps/" << QStringList{"opera.exe"} << "apps/Opera/opera.exe";
}

void TestFindFileInTree::find()
{
    QFETCH(QString, root);
    QFETCH(QStringList, names);
    QFETCH(QString, found);
    const QString result = FindFileInTree(m_dir.path() + "/" + root, names);
    // Without the check for empty, a row expecting nothing would compare against the temporary
    // folder's own path.
    QCOMPARE(result, found.isEmpty() ? QString() : m_dir.path() + "/" + found);
}

void TestFindFileInTree::symbolicLinksAreNotFollowed()
{
    const QString outside = make("outside/netscp6.exe");
    const QString tree = make("tree/a", true);
    QVERIFY(QFile::link(QFileInfo(outside).absolutePath(), tree + "/linked"));
    QVERIFY(QFile::link(outside, tree + "/netscp6.exe"));
    // A link back up the tree would loop forever if followed.
    QVERIFY(QFile::link(m_dir.path() + "/tree", tree + "/loop"));
    QCOMPARE(FindFileInTree(m_dir.path() + "/tree", "netscp6.exe"), QString());
    // The same name is found by its real folder, so the empty result above comes from the links.
    QCOMPARE(FindFileInTree(m_dir.path() + "/outside", "netscp6.exe"), outside);
}

void TestFindFileInTree::kernelTreesAreLeftOut()
{
    // Every process has its "status" file under /proc; the walk never goes there.
    QVERIFY(QFile::exists("/proc/self/status"));
    QCOMPARE(FindFileInTree("/proc", "status"), QString());
    QCOMPARE(FindFileInTree("/sys", "uevent"), QString());
}

QTEST_GUILESS_MAIN(TestFindFileInTree)
#include "tst_findfileintree.moc"
