/*
 * Tests how the program folder is filled from the shipped data, how names are looked up in it and
 * how its path is worked out. The seeding tests write files into a temporary shipped folder, point
 * ProgramFolder at it, call seed() and compare what the program folder then holds. The paths are
 * set through static calls and the environment, so they have to be in place before seed() or
 * path() is called.
 */
#include "platform/programfolder.h"
#include "support/testenv.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

namespace {
void write(const QString &path, const QByteArray &content)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(content);
}
// A file that cannot be opened reads as <missing>, so a failed comparison tells it from an empty
// file.
QByteArray read(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}
} // namespace

class TestProgramFolder : public QObject
{
    Q_OBJECT
private slots:
    void seedsMissingFilesOnly();
    void updatesOnlyUntouchedCopies();
    void resolvesWithoutCase();
    void followsTarnelHome();
};

void TestProgramFolder::seedsMissingFilesOnly()
{
    TestEnv env;
    QTemporaryDir shipped;
    ProgramFolder::setShippedDataPath(shipped.path());
    write(shipped.path() + "/TIPS.TXT", "shipped tips");
    write(shipped.path() + "/Skins/Default/new.ico", "icon");
    write(env.programFolder() + "/TIPS.TXT", "my tips");
    QVERIFY(ProgramFolder::seed());
    QCOMPARE(read(env.programFolder() + "/TIPS.TXT"), QByteArray("my tips"));
    QCOMPARE(read(env.programFolder() + "/Skins/Default/new.ico"), QByteArray("icon"));
}

void TestProgramFolder::updatesOnlyUntouchedCopies()
{
    TestEnv env;
    QTemporaryDir shipped;
    ProgramFolder::setShippedDataPath(shipped.path());
    write(shipped.path() + "/help.qch", "v1");
    write(shipped.path() + "/edited.txt", "v1");
    QVERIFY(ProgramFolder::seed());
    // From here edited.txt differs from what the first seed wrote, while help.qch is still that
    // copy: the second seed may bring only help.qch to v2.
    write(env.programFolder() + "/edited.txt", "mine");

    write(shipped.path() + "/help.qch", "v2");
    write(shipped.path() + "/edited.txt", "v2");
    QVERIFY(ProgramFolder::seed());
    QCOMPARE(read(env.programFolder() + "/help.qch"), QByteArray("v2"));
    QCOMPARE(read(env.programFolder() + "/edited.txt"), QByteArray("mine"));
}

void TestProgramFolder::resolvesWithoutCase()
{
    TestEnv env;
    QDir().mkpath(env.programFolder() + "/Tidy/Presets");
    QCOMPARE(ProgramFolder::resolve("TIDY/presets"), env.programFolder() + "/Tidy/Presets");
    QCOMPARE(ProgramFolder::resolve("temp"), env.programFolder() + "/temp"); // not there yet: as given
}

void TestProgramFolder::followsTarnelHome()
{
    // With an empty path set, the environment decides.
    ProgramFolder::setPath(QString());
    qputenv("TARNEL_HOME", "/tmp/somewhere/");
    QCOMPARE(ProgramFolder::path(), QString("/tmp/somewhere"));
    qunsetenv("TARNEL_HOME");
    qputenv("XDG_DATA_HOME", "/tmp/xdg");
    QCOMPARE(ProgramFolder::path(), QString("/tmp/xdg/tarnel"));
}

TARNEL_TEST_MAIN(TestProgramFolder)
#include "tst_programfolder.moc"
