// A file's size and time as last read or written: what tells another program's change from the program's own.
#include "platform/atomicfile.h"
#include "platform/diskstamp.h"
#include "platform/textfile.h"
#include "support/testenv.h"

#include <QDateTime>
#include <QFile>
#include <QTest>

// Checks stamps against real files in a scratch folder. The data rows name an edit and the
// expected answer; changes() takes a stamp, makes that edit and compares. The last test covers
// stamps that must report no change because they belong to another file or to none.
class TestDiskStamp : public QObject
{
    Q_OBJECT
private slots:
    void changes_data();
    void changes();
    void otherFilesAndNoStamp();
};

void TestDiskStamp::changes_data()
{
    QTest::addColumn<QString>("change");
    QTest::addColumn<bool>("changed");
    QTest::newRow("nothing") << "none" << false;
    QTest::newRow("a line appended") << "append" << true;
    QTest::newRow("same size, later time") << "touch" << true;
    QTest::newRow("deleted") << "delete" << true;
    QTest::newRow("written by the program, stamp taken again") << "own" << false;
}

void TestDiskStamp::changes()
{
    QFETCH(QString, change);
    QFETCH(bool, changed);
    TestEnv env;
    const QString path = env.writeFile("page.html", "<p>one</p>\n");
    DiskStamp stamp = DiskStamp::of(path);
    // Three, three, four and one bytes: appending the second line makes 22, while "touch" keeps
    // 11, so there only the time can differ.
    QCOMPARE(stamp.size, qint64(11));
    QFile f(path);
    if (change == "append") {
        QVERIFY(f.open(QIODevice::Append));
        f.write("<p>two</p>\n");
        f.close();
    } else if (change == "touch") {
        // ReadWrite keeps the contents; WriteOnly alone would truncate the file and change its
        // size too.
        QVERIFY(f.open(QIODevice::ReadWrite));
        QVERIFY(f.setFileTime(QDateTime::currentDateTime().addSecs(5), QFileDevice::FileModificationTime));
        f.close();
    } else if (change == "delete") {
        QVERIFY(QFile::remove(path));
    } else if (change == "own") {
        QVERIFY(TextFile::write(path, Expected::ownFolder(), "<p>three</p>\n"));
        // Without this the old stamp's 11 bytes would meet a 13-byte file.
        stamp = DiskStamp::of(path);
    }
    QCOMPARE(stamp.changedOnDisk(path), changed);
}

void TestDiskStamp::otherFilesAndNoStamp()
{
    TestEnv env;
    const QString a = env.writeFile("a.html", "a");
    const QString b = env.writeFile("b.html", "b");
    const DiskStamp stamp = DiskStamp::of(a);
    // Now 8 bytes against the stamp's 1, so only the differing path can give false.
    env.writeFile("b.html", "bigger b");
    // Saved under another name: that file's history is not this stamp's.
    QVERIFY(!stamp.changedOnDisk(b));
    QVERIFY(!DiskStamp().changedOnDisk(a));
    QVERIFY(stamp.isFor(env.scratch() + "/./a.html"));
}

QTEST_GUILESS_MAIN(TestDiskStamp)
#include "tst_diskstamp.moc"
