// The volume list of the drive prompt: entries with and without a label, search roots, pseudo file systems left out.
#include "platform/volumes.h"

#include <QDir>
#include <QStorageInfo>
#include <QTest>

// Checks the text and path helpers of Volumes with fixed tables, then the list that
// Volumes::mounted() reads from the running system. The system tests assume a Unix-like machine
// with "/" mounted. The override is state shared by the whole process, so the test that sets it
// also clears it again.
class TestVolumes : public QObject
{
    Q_OBJECT
private slots:
    void entryText_data();
    void entryText();
    void root_data();
    void root();
    void pseudoFileSystems_data();
    void pseudoFileSystems();
    void mountedHoldsNoPseudoFileSystem();
    void overrideReplacesTheList();
};

void TestVolumes::entryText_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("label");
    QTest::addColumn<QString>("entry");
    // Without a label there are no brackets, and no trailing blank either.
    QTest::newRow("no label") << "/" << "" << "/";
    QTest::newRow("label") << "/media/usb" << "STICK" << "/media/usb [STICK]";
    QTest::newRow("blank in path and label") << "/media/my disk" << "Backup 2" << "/media/my disk [Backup 2]";
}

void TestVolumes::entryText()
{
    QFETCH(QString, path);
    QFETCH(QString, label);
    QFETCH(QString, entry);
    QCOMPARE(Volumes::entryText({path, label}), entry);
}

void TestVolumes::root_data()
{
    QTest::addColumn<QString>("mountPath");
    QTest::addColumn<QString>("root");
    // The root already ends in a slash and must not become "//"; the last row checks the same for
    // a longer path.
    QTest::newRow("root") << "/" << "/";
    QTest::newRow("plain") << "/home" << "/home/";
    QTest::newRow("blank") << "/media/my disk" << "/media/my disk/";
    QTest::newRow("already closed") << "/mnt/data/" << "/mnt/data/";
}

void TestVolumes::root()
{
    QFETCH(QString, mountPath);
    QFETCH(QString, root);
    QCOMPARE(Volumes::root(mountPath), root);
}

void TestVolumes::pseudoFileSystems_data()
{
    QTest::addColumn<QByteArray>("type");
    QTest::addColumn<bool>("pseudo");
    for (const char *t : {"proc", "sysfs", "devtmpfs", "devpts", "cgroup2", "securityfs", "mqueue", "binfmt_misc"})
        QTest::newRow(t) << QByteArray(t) << true;
    // tmpfs and overlay have no disk of their own but hold files a user may look for, so they stay
    // in the list.
    for (const char *t : {"ext4", "btrfs", "xfs", "vfat", "overlay", "tmpfs", "nfs4", "fuseblk"})
        QTest::newRow(t) << QByteArray(t) << false;
}

void TestVolumes::pseudoFileSystems()
{
    QFETCH(QByteArray, type);
    QFETCH(bool, pseudo);
    QCOMPARE(Volumes::isPseudoFileSystem(type), pseudo);
}

void TestVolumes::mountedHoldsNoPseudoFileSystem()
{
    const QList<Volume> volumes = Volumes::mounted();
    QVERIFY(!volumes.isEmpty());
    bool rootSeen = false;
    for (const Volume &v : volumes) {
        // Asks QStorageInfo for the type again, independently of the list, and names the offending
        // mount when it fails.
        QVERIFY2(!Volumes::isPseudoFileSystem(QStorageInfo(v.mountPath).fileSystemType()), qPrintable(v.mountPath));
        QVERIFY(!v.mountPath.startsWith(QLatin1String("/proc")));
        QVERIFY(!v.mountPath.startsWith(QLatin1String("/sys")));
        rootSeen = rootSeen || v.mountPath == QLatin1String("/");
    }
    QVERIFY(rootSeen);
}

void TestVolumes::overrideReplacesTheList()
{
    const QString temp = QDir::tempPath();
    Volumes::setOverride({{temp, "Scratch"}});
    QCOMPARE(Volumes::mounted().size(), 1);
    QCOMPARE(Volumes::mounted().first().mountPath, temp);
    // An empty list removes the override and does not mean "no volumes": the loop below must find
    // the real root again.
    Volumes::setOverride({});
    bool rootSeen = false;
    for (const Volume &v : Volumes::mounted())
        rootSeen = rootSeen || v.mountPath == QLatin1String("/");
    QVERIFY(rootSeen);
}

// QStorageInfo and the path functions need no window system, so a core application is enough.
QTEST_GUILESS_MAIN(TestVolumes)
#include "tst_volumes.moc"
