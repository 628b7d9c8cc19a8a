// The one writer of files: all or nothing on a disk that fills up, the cause told, a file's owner, group and mode kept whoever saves it, only the file meant written, a save killed half way recorded, and no other writer in the program.
#include "platform/atomicfile.h"
#include "platform/interruptedsaves.h"
#include "platform/programfolder.h"
#include "support/filesizelimit.h"
#include "support/ordinaryuser.h"
#include "support/testenv.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QTest>

#include <array>
#include <cstdio>

#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

namespace {

// The temporary folders of env open to all, as the folders above a home
// folder are, so that the member reaches the fixtures.
void OpenToAll(const TestEnv &env)
{
    chmod(QFile::encodeName(QFileInfo(env.scratch()).absolutePath()).constData(), 0755);
    chmod(QFile::encodeName(env.scratch()).constData(), 0755);
}

uid_t OwnerOf(const QString &role, const TestUsers &u) { return role == QLatin1String("root") ? 0 : u.member; }

gid_t GroupOf(const QString &role, const TestUsers &u)
{
    return role == QLatin1String("root") ? 0 : role == QLatin1String("www") ? u.www : u.memberGroup;
}

// Gives path to owner and group with mode, as its owner or the administrator may.
bool Give(const QString &path, uid_t owner, gid_t group, int mode)
{
    const QByteArray name = QFile::encodeName(path);
    return lchown(name.constData(), owner, group) == 0 && chmod(name.constData(), mode_t(mode)) == 0;
}

struct stat StatOf(const QString &path)
{
    struct stat st {};
    stat(QFile::encodeName(path).constData(), &st);
    return st;
}

// In a child: says why it gives up.
bool Tell(const QString &why)
{
    std::fprintf(stderr, "%s\n", qPrintable(why));
    return false;
}

// The member's own program folder, where the copy of a file written in place is kept.
QString MemberHome(const TestEnv &env, const TestUsers &u)
{
    const QString home = env.scratch() + QStringLiteral("/member-home");
    QDir().mkpath(home);
    Give(home, u.member, u.memberGroup, 0700);
    return home;
}

QStringList Backups(const QString &programFolder)
{
    return QDir(programFolder + QStringLiteral("/Temp/Backup")).entryList(QDir::Files | QDir::Hidden);
}

// Every extended attribute of a file, by name.
QMap<QByteArray, QByteArray> Attributes(const QString &path)
{
    const QByteArray name = QFile::encodeName(path);
    QByteArray list(4096, '\0');
    const ssize_t n = listxattr(name.constData(), list.data(), size_t(list.size()));
    QMap<QByteArray, QByteArray> out;
    for (const QByteArray &key : list.first(qMax<ssize_t>(n, 0)).split('\0')) {
        if (key.isEmpty())
            continue;
        QByteArray value(4096, '\0');
        const ssize_t v = getxattr(name.constData(), key.constData(), value.data(), size_t(value.size()));
        out.insert(key, value.first(qMax<ssize_t>(v, 0)));
    }
    return out;
}

// An access list as the system keeps it in its attribute: a version, then
// (kind, permissions, id) entries in order.
QByteArray AccessList(std::initializer_list<std::array<quint32, 3>> entries)
{
    QByteArray b;
    auto put = [&b](quint32 v, int bytes) {
        for (int i = 0; i < bytes; ++i)
            b.append(char((v >> (8 * i)) & 0xFF));
    };
    put(2, 4);
    for (const auto &e : entries) {
        put(e[0], 2);
        put(e[1], 2);
        put(e[2], 4);
    }
    return b;
}

// Which file path names, as the writer tells files apart (a link itself, not followed).
FileIdentity IdentityOf(const QString &path)
{
    struct stat st {};
    if (lstat(QFile::encodeName(path).constData(), &st) != 0)
        return FileIdentity();
    return FileIdentity{quint64(st.st_dev), quint64(st.st_ino)};
}

// Puts a link to target at path in one step, as another program replacing a
// file does: a new name moved over the old one.
bool SwapForLink(const QString &path, const QString &target)
{
    const QByteArray swap = QFile::encodeName(path + ".swap");
    unlink(swap.constData());
    return symlink(QFile::encodeName(target).constData(), swap.constData()) == 0
        && rename(swap.constData(), QFile::encodeName(path).constData()) == 0;
}

// What a link at path says; empty when it is none.
QString LinkAt(const QString &path)
{
    char buffer[4096];
    const ssize_t n = readlink(QFile::encodeName(path).constData(), buffer, sizeof buffer);
    return n > 0 ? QFile::decodeName(QByteArray(buffer, int(n))) : QString();
}

QStringList TemporaryFiles(const QString &folder)
{
    return QDir(folder).entryList({".tarnel-*"}, QDir::Files | QDir::Hidden | QDir::System);
}

constexpr quint32 UserObj = 0x01, NamedUser = 0x02, GroupObj = 0x04, Mask = 0x10, Other = 0x20, NoId = 0xFFFFFFFF;

} // namespace

class TestAtomicFile : public QObject
{
    Q_OBJECT
private slots:
    void writesAndKeepsPermissions();
    void fullDiskKeepsTheOldFile_data();
    void fullDiskKeepsTheOldFile();
    void uncommittedLeavesTheOldFile();
    void missingFolderIsNamed();
    void nameLengths_data();
    void nameLengths();
    void keepsTheMode_data();
    void keepsTheMode();
    void linkStaysALink();
    void keepsWhoMayWriteIt_data();
    void keepsWhoMayWriteIt();
    void failedWriteInPlace_data();
    void failedWriteInPlace();
    void everyNameSeesTheText();
    void noCopyNoWriteInPlace();
    void keepsAttributes_data();
    void keepsAttributes();
    void writesOnlyTheFileExpected_data();
    void writesOnlyTheFileExpected();
    void swapWhileWriting_data();
    void swapWhileWriting();
    void newFileOnlyWhereTheNameIsFree_data();
    void newFileOnlyWhereTheNameIsFree();
    void leftoversOfKilledSaves();
    void killedWriteInPlace_data();
    void killedWriteInPlace();
    void recordsOfSavesThatNeverBegan();
    void recordShownOnlyOnceHeld();
    void copiesFolderIsPrivate();
    void copyOfAPageGoneStaysRecorded();
    void copyGoesBackThroughNoLinkOthersMayHaveMoved_data();
    void copyGoesBackThroughNoLinkOthersMayHaveMoved();
    void noOtherWriterInTheProgram();
};

void TestAtomicFile::writesAndKeepsPermissions()
{
    TestEnv env;
    const QString path = env.writeFile("page.html", "old");
    QVERIFY(QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner));
    QString error;
    QVERIFY(AtomicFile::writeWhole(path, Expected::ownFolder(), "new text", &error));
    QVERIFY(error.isEmpty());
    QCOMPARE(TestEnv::readFile(path), QByteArray("new text"));
    QCOMPARE(QFile::permissions(path) & (QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther),
             QFile::ReadOwner | QFile::WriteOwner);
    // An empty file is a file too.
    QVERIFY(AtomicFile::writeWhole(path, Expected::ownFolder(), QByteArray()));
    QCOMPARE(TestEnv::readFile(path), QByteArray());
}

// A disk that fills up (a file size limit here) part way through: in one
// piece or streamed, below and above the size of a write buffer, the old
// file stays whole, no new file is left beside it and the cause is told.
void TestAtomicFile::fullDiskKeepsTheOldFile_data()
{
    QTest::addColumn<int>("size");
    QTest::addColumn<int>("pieces");
    QTest::newRow("small, one write") << 1000 << 1;
    QTest::newRow("small, streamed") << 1000 << 10;
    QTest::newRow("large, one write") << 100000 << 1;
    QTest::newRow("large, streamed") << 100000 << 7;
}

void TestAtomicFile::fullDiskKeepsTheOldFile()
{
    QFETCH(int, size);
    QFETCH(int, pieces);
    TestEnv env;
    const QString path = env.writeFile("out/file.bin", "old file");
    const QByteArray bytes(size, 'x');
    QVERIFY(RunWithFileSizeLimit(100, [&] {
        AtomicFile file(path, Expected::ownFolder());
        if (!file.open())
            return false;
        const qsizetype piece = bytes.size() / pieces + 1;
        bool written = true;
        for (qsizetype at = 0; at < bytes.size() && written; at += piece)
            written = file.write(QByteArrayView(bytes).sliced(at, qMin(piece, bytes.size() - at)));
        const bool committed = file.commit();
        // The system's own words for the cause.
        return !committed && file.error() == FileTooLarge();
    }));
    QCOMPARE(TestEnv::readFile(path), QByteArray("old file"));
    QCOMPARE(QDir(env.scratch() + "/out").entryList(QDir::Files | QDir::Hidden), QStringList{"file.bin"});
    // The same write without the limit goes through.
    QVERIFY(AtomicFile::writeWhole(path, Expected::ownFolder(), bytes));
    QCOMPARE(TestEnv::readFile(path), bytes);
}

void TestAtomicFile::uncommittedLeavesTheOldFile()
{
    TestEnv env;
    const QString path = env.writeFile("out/file.txt", "old");
    {
        AtomicFile file(path, Expected::ownFolder());
        QVERIFY(file.open());
        QVERIFY(file.write("half of a new"));
    }
    {
        AtomicFile file(path, Expected::ownFolder());
        QVERIFY(file.open());
        QVERIFY(file.write("cancelled"));
        file.cancel();
        QVERIFY(!file.commit());
    }
    QCOMPARE(TestEnv::readFile(path), QByteArray("old"));
    QCOMPARE(QDir(env.scratch() + "/out").entryList(QDir::Files | QDir::Hidden), QStringList{"file.txt"});
}

void TestAtomicFile::missingFolderIsNamed()
{
    TestEnv env;
    const QString folder = env.scratch() + "/no/such";
    QString error;
    QVERIFY(!AtomicFile::writeWhole(folder + "/file.txt", Expected::ownFolder(), "x", &error));
    QVERIFY2(error.contains(folder), qPrintable(error));
    QVERIFY(!QFileInfo::exists(folder));
}

// A name may take every byte the system allows (255 here): the new file is
// written under a short name of its own, so such a page saves like any
// other; a longer name is refused in plain words before anything is written.
void TestAtomicFile::nameLengths_data()
{
    QTest::addColumn<int>("length");
    QTest::addColumn<bool>("existing");
    QTest::addColumn<bool>("saves");
    for (int length : {1, 200, 248, 249, 250, 254, 255}) {
        QTest::addRow("%d bytes, replaced", length) << length << true << true;
        QTest::addRow("%d bytes, new", length) << length << false << true;
    }
    QTest::newRow("256 bytes") << 256 << false << false;
}

void TestAtomicFile::nameLengths()
{
    QFETCH(int, length);
    QFETCH(bool, existing);
    QFETCH(bool, saves);
    TestEnv env;
    const QString folder = env.scratch() + "/long";
    QVERIFY(QDir().mkpath(folder));
    // Letters of two bytes each where they fit: bytes, not characters, count.
    const QString stem = QString(qMax(0, (length - 5) / 2), QChar(0xE9)) + QString(qMax(0, length - 5) % 2, 'a');
    const QString name = length < 5 ? QString(length, 'p') : stem + ".html";
    QCOMPARE(QFile::encodeName(name).size(), length);
    const QString path = folder + "/" + name;
    if (existing)
        env.writeFile("long/" + name, "old");

    QString error;
    QCOMPARE(AtomicFile::writeWhole(path, Expected::ownFolder(), "new text", &error), saves);
    if (saves) {
        QVERIFY2(error.isEmpty(), qPrintable(error));
        QCOMPARE(TestEnv::readFile(path), QByteArray("new text"));
        QCOMPARE(QDir(folder).entryList(QDir::Files | QDir::Hidden), QStringList{name});
    } else {
        QCOMPARE(error, QStringLiteral("The name '%1' is too long: it takes %2 bytes, and this system allows at most "
                                       "255 in a file name.").arg(name).arg(length));
        QCOMPARE(QDir(folder).entryList(QDir::Files | QDir::Hidden), QStringList());
    }
}

// The new file takes the old one's mode, also for the administrator, whom no
// mode stops: a page marked read-only stays read-only. Its owner is refused a
// page without the write bit, and told so.
void TestAtomicFile::keepsTheMode_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<bool>("administrator");
    for (const int mode : {0444, 0400, 0640, 0755, 0666})
        for (const bool admin : {false, true})
            QTest::addRow("%04o, %s", mode, admin ? "administrator" : "owner") << mode << admin;
}

void TestAtomicFile::keepsTheMode()
{
    QFETCH(int, mode);
    QFETCH(bool, administrator);
    const TestUsers u = TestUsers::make();
    if (administrator && !u.administrator)
        QSKIP("The row saves as the administrator: run the test as root.");
    TestEnv env;
    OpenToAll(env);
    // The owner's page in a folder of their own, written as the owner (the
    // member, when the test runs as the administrator).
    const QString path = env.writeFile("own/page.html", "old");
    const QByteArray name = QFile::encodeName(path);
    if (!administrator) {
        QVERIFY(Give(QFileInfo(path).absolutePath(), u.member, u.memberGroup, 0755));
        QVERIFY(Give(path, u.member, u.memberGroup, mode));
    }
    QCOMPARE(chmod(name.constData(), mode_t(mode)), 0);
    const bool writable = administrator || (mode & 0200);
    const auto save = [&] {
        QString error;
        const bool written = AtomicFile::writeWhole(path, Expected::ownFolder(), "new text", &error);
        if (written != writable)
            return Tell(QStringLiteral("written: %1: %2").arg(written).arg(error));
        // The owner is told why, in the system's words.
        if (!writable && error != SystemErrorText(EACCES))
            return Tell(error);
        return true;
    };
    QVERIFY(administrator ? save() : u.runAsMember(false, save));
    QCOMPARE(TestEnv::readFile(path), writable ? QByteArray("new text") : QByteArray("old"));
    struct stat st {};
    QCOMPARE(stat(name.constData(), &st), 0);
    QCOMPARE(int(st.st_mode & 07777), mode);
    QCOMPARE(QDir(QFileInfo(path).absolutePath()).entryList(QDir::Files | QDir::Hidden), QStringList{"page.html"});
}

void TestAtomicFile::linkStaysALink()
{
    TestEnv env;
    const QString real = env.writeFile("site/real.html", "old");
    const QString link = env.scratch() + "/site/alias.html";
    QCOMPARE(symlink("real.html", QFile::encodeName(link).constData()), 0);
    QVERIFY(AtomicFile::writeWhole(link, Expected::ownFolder(), "new text"));
    QCOMPARE(QFileInfo(link).symLinkTarget(), real);
    QCOMPARE(TestEnv::readFile(real), QByteArray("new text"));
}

// As an ordinary user (the member): a page keeps its owner, group and mode
// whoever saves it. Where a new file could not carry them, or the folder takes
// no new file, the page is written in place; a page the member may not write
// is refused as before. No new file or copy is left anywhere.
void TestAtomicFile::keepsWhoMayWriteIt_data()
{
    QTest::addColumn<QString>("folderOwner");
    QTest::addColumn<QString>("folderGroup");
    QTest::addColumn<int>("folderMode");
    QTest::addColumn<QString>("pageOwner");
    QTest::addColumn<QString>("pageGroup");
    QTest::addColumn<int>("pageMode");
    QTest::addColumn<bool>("inWww");
    QTest::addColumn<bool>("saves");
    QTest::addColumn<bool>("inPlace");
    QTest::newRow("a group's page, saved by a member")
        << "root" << "www" << 0775 << "root" << "www" << 0664 << true << true << true;
    QTest::newRow("own page in a folder of the administrator's")
        << "root" << "root" << 0755 << "member" << "member" << 0644 << false << true << true;
    QTest::newRow("own page in an own read-only folder")
        << "member" << "member" << 0555 << "member" << "member" << 0644 << false << true << true;
    QTest::newRow("own page of a group the member is in")
        << "member" << "member" << 0755 << "member" << "www" << 0664 << true << true << false;
    QTest::newRow("own page of a group the member has left")
        << "member" << "member" << 0755 << "member" << "www" << 0664 << false << true << true;
    QTest::newRow("a group's page the member may only read")
        << "root" << "www" << 0775 << "root" << "www" << 0644 << true << false << false;
    QTest::newRow("own page in an own folder")
        << "member" << "member" << 0755 << "member" << "member" << 0600 << false << true << false;
}

void TestAtomicFile::keepsWhoMayWriteIt()
{
    QFETCH(QString, folderOwner);
    QFETCH(QString, folderGroup);
    QFETCH(int, folderMode);
    QFETCH(QString, pageOwner);
    QFETCH(QString, pageGroup);
    QFETCH(int, pageMode);
    QFETCH(bool, inWww);
    QFETCH(bool, saves);
    QFETCH(bool, inPlace);
    const TestUsers u = TestUsers::make();
    const QStringList roles{folderOwner, folderGroup, pageOwner, pageGroup};
    const bool www = roles.contains("www");
    if (!u.administrator && roles.contains("root"))
        QSKIP("The row needs files of the administrator's: run the test as root to make them.");
    if (www && u.www == gid_t(-1))
        QSKIP("The tester belongs to no group but their own: the shared-group rows need one.");
    if (www && !inWww && !u.administrator)
        QSKIP("Only the administrator gives a page to a group its writer is not in: run the test as root.");

    TestEnv env;
    OpenToAll(env);
    const QString home = MemberHome(env, u);
    const QString folder = env.scratch() + "/site";
    const QString page = env.writeFile("site/page.html", "old text");
    QVERIFY(Give(page, OwnerOf(pageOwner, u), GroupOf(pageGroup, u), pageMode));
    QVERIFY(Give(folder, OwnerOf(folderOwner, u), GroupOf(folderGroup, u), folderMode));
    const auto writable = qScopeGuard([&] { chmod(QFile::encodeName(folder).constData(), 0755); });
    const struct stat before = StatOf(page);

    QVERIFY(u.runAsMember(inWww, [&] {
        ProgramFolder::setPath(home);
        QString error;
        const bool saved = AtomicFile::writeWhole(page, Expected::ownFolder(), "new text", &error);
        if (saved != saves)
            return Tell(QStringLiteral("saved: %1 (%2)").arg(saved).arg(error));
        if (!saves && error != SystemErrorText(EACCES))
            return Tell(error);
        return true;
    }));
    const struct stat after = StatOf(page);
    QCOMPARE(after.st_uid, before.st_uid);
    QCOMPARE(after.st_gid, before.st_gid);
    QCOMPARE(int(after.st_mode & 07777), pageMode);
    QCOMPARE(TestEnv::readFile(page), saves ? QByteArray("new text") : QByteArray("old text"));
    if (saves)
        QCOMPARE(after.st_ino == before.st_ino, inPlace);
    QCOMPARE(QDir(folder).entryList(QDir::Files | QDir::Hidden), QStringList{"page.html"});
    QCOMPARE(Backups(home), QStringList());
}

// A page written in place whose new contents cannot all be written (a full
// disk): its old contents go back and the cause is told. Where they cannot go
// back either, their copy stays, named in the error.
void TestAtomicFile::failedWriteInPlace_data()
{
    QTest::addColumn<bool>("readOnlyFolder");  // else a page of two names
    QTest::addColumn<bool>("putBackFails");
    QTest::newRow("in a read-only folder, put back") << true << false;
    QTest::newRow("of two names, put back") << false << false;
    QTest::newRow("in a read-only folder, not put back") << true << true;
    QTest::newRow("of two names, not put back") << false << true;
}

void TestAtomicFile::failedWriteInPlace()
{
    QFETCH(bool, readOnlyFolder);
    QFETCH(bool, putBackFails);
    const TestUsers u = TestUsers::make();
    TestEnv env;
    OpenToAll(env);
    const QString home = MemberHome(env, u);
    const QString folder = env.scratch() + "/site";
    // Old contents the size limit cannot hold, when they are not to go back.
    const QByteArray old = putBackFails ? QByteArray(1000, 'o') : QByteArray("old contents");
    const QString page = env.writeFile("site/page.html", old);
    QStringList names{"page.html"};
    if (!readOnlyFolder) {
        QCOMPARE(link(QFile::encodeName(page).constData(), QFile::encodeName(folder + "/other.html").constData()), 0);
        names.prepend("other.html");
    }
    QVERIFY(Give(page, u.member, u.memberGroup, 0644));
    QVERIFY(Give(folder, u.member, u.memberGroup, readOnlyFolder ? 0555 : 0755));
    const auto writable = qScopeGuard([&] { chmod(QFile::encodeName(folder).constData(), 0755); });
    const struct stat before = StatOf(page);

    QVERIFY(u.runAsMember(false, [&] {
        ProgramFolder::setPath(home);
        AtomicFile file(page, Expected::ownFolder());
        // Room for the copy of the old contents and the record of the write,
        // none for the new contents.
        if (!putBackFails)
            LimitFileSizes(1000);
        if (!file.open())
            return Tell(file.error());
        // Past the copy of the old contents, which the limit would refuse.
        if (putBackFails)
            LimitFileSizes(100);
        if (file.write(QByteArray(2000, 'n')) || file.commit())
            return Tell(QStringLiteral("written past the limit"));
        if (!putBackFails)
            return file.error() == FileTooLarge() || Tell(file.error());
        static const QRegularExpression lost(
            QStringLiteral("^%1\n\nIts old contents could not be put back \\(%1\\): they are kept in '(.+)'\\.$")
                .arg(QRegularExpression::escape(FileTooLarge())));
        const QRegularExpressionMatch m = lost.match(file.error());
        if (!m.hasMatch())
            return Tell(file.error());
        return TestEnv::readFile(m.captured(1)) == old || Tell(QStringLiteral("no copy at ") + m.captured(1));
    }));
    const struct stat after = StatOf(page);
    QCOMPARE(after.st_ino, before.st_ino);
    QCOMPARE(after.st_uid, before.st_uid);
    QCOMPARE(after.st_gid, before.st_gid);
    QCOMPARE(int(after.st_mode & 07777), 0644);
    QCOMPARE(QDir(folder).entryList(QDir::Files | QDir::Hidden), names);
    QStringList copies = Backups(home);
    if (!putBackFails) {
        QCOMPARE(TestEnv::readFile(page), old);
        QCOMPARE(copies, QStringList());
    } else {
        // Named after the page, private, and whole; beside it the record of
        // the write that did not finish, which the next start offers.
        const QStringList records = copies.filter(QRegularExpression("\\.record$"));
        QCOMPARE(records.size(), 1);
        copies.removeAll(records[0]);
        QCOMPARE(copies.size(), 1);
        QVERIFY2(copies[0].endsWith("-page.html"), qPrintable(copies[0]));
        const QString copy = home + "/Temp/Backup/" + copies[0];
        QCOMPARE(TestEnv::readFile(copy), old);
        QCOMPARE(int(StatOf(copy).st_mode & 0777), 0600);
        const QByteArray record = TestEnv::readFile(home + "/Temp/Backup/" + records[0]);
        QVERIFY(record.contains("page " + QFile::encodeName(page).toPercentEncoding("/") + "\n"));
        QVERIFY(record.contains("copy " + QFile::encodeName(copies[0]).toPercentEncoding() + "\n"));
        QVERIFY(record.endsWith(InterruptedSaves::writingMark()));
    }
}

// A file of two names is one file: a save through one name is seen through
// the other, and the file stays one.
void TestAtomicFile::everyNameSeesTheText()
{
    TestEnv env;
    const QString page = env.writeFile("site/page.html", "old");
    const QString other = env.scratch() + "/site/other.html";
    QCOMPARE(link(QFile::encodeName(page).constData(), QFile::encodeName(other).constData()), 0);
    const struct stat before = StatOf(page);
    QString error;
    QVERIFY2(AtomicFile::writeWhole(page, Expected::ownFolder(), "new text", &error), qPrintable(error));
    QCOMPARE(TestEnv::readFile(other), QByteArray("new text"));
    QCOMPARE(StatOf(page).st_ino, before.st_ino);
    QCOMPARE(StatOf(page).st_nlink, nlink_t(2));
    QCOMPARE(Backups(env.programFolder()), QStringList());
}

// Where no copy of the old contents can be kept, the file is not written
// over: it stays as it was and the person reads why.
void TestAtomicFile::noCopyNoWriteInPlace()
{
    TestEnv env;
    const QString page = env.writeFile("site/page.html", "old");
    QCOMPARE(link(QFile::encodeName(page).constData(), QFile::encodeName(env.scratch() + "/site/other.html").constData()), 0);
    // A program folder that is a file holds no Temp folder.
    const QString notAFolder = env.writeFile("program-file", "x");
    ProgramFolder::setPath(notAFolder);
    QString error;
    QVERIFY(!AtomicFile::writeWhole(page, Expected::ownFolder(), "new text", &error));
    ProgramFolder::setPath(env.programFolder());
    QCOMPARE(error, QStringLiteral("A copy of the file's old contents could not be kept in '%1/Temp/Backup' before "
                                   "writing over them: the folder could not be made").arg(notAFolder));
    QCOMPARE(TestEnv::readFile(page), QByteArray("old"));
}

// The new file carries the old one's extended attributes, an access list
// among them, and none the folder would give a new file that the old one
// did not have.
void TestAtomicFile::keepsAttributes_data()
{
    QTest::addColumn<bool>("folderDefault");
    QTest::newRow("a note and an access list") << false;
    QTest::newRow("no access list from the folder's default") << true;
}

void TestAtomicFile::keepsAttributes()
{
    QFETCH(bool, folderDefault);
    TestEnv env;
    const QString page = env.writeFile("site/page.html", "old");
    const QByteArray pageName = QFile::encodeName(page);
    const QByteArray folderName = QFile::encodeName(env.scratch() + "/site");
    if (!folderDefault) {
        const QByteArray note("checked by the proofreader");
        if (setxattr(pageName.constData(), "user.tarnel.note", note.constData(), size_t(note.size()), 0) != 0)
            QSKIP("This file system keeps no extended attributes.");
        const QByteArray acl = AccessList({{UserObj, 6, NoId}, {NamedUser, 4, 64125}, {GroupObj, 4, NoId},
                                           {Mask, 6, NoId}, {Other, 4, NoId}});
        QCOMPARE(setxattr(pageName.constData(), "system.posix_acl_access", acl.constData(), size_t(acl.size()), 0), 0);
    } else {
        const QByteArray acl = AccessList({{UserObj, 7, NoId}, {NamedUser, 7, 64125}, {GroupObj, 5, NoId},
                                           {Mask, 7, NoId}, {Other, 5, NoId}});
        if (setxattr(folderName.constData(), "system.posix_acl_default", acl.constData(), size_t(acl.size()), 0) != 0)
            QSKIP("This file system keeps no access lists.");
    }
    const QMap<QByteArray, QByteArray> attributes = Attributes(page);
    QCOMPARE(attributes.contains("system.posix_acl_access"), !folderDefault);
    QCOMPARE(attributes.contains("user.tarnel.note"), !folderDefault);
    const struct stat before = StatOf(page);

    QString error;
    QVERIFY2(AtomicFile::writeWhole(page, Expected::ownFolder(), "new text", &error), qPrintable(error));
    QCOMPARE(TestEnv::readFile(page), QByteArray("new text"));
    QVERIFY(StatOf(page).st_ino != before.st_ino);  // replaced whole, not written over
    QCOMPARE(Attributes(page), attributes);
    QCOMPARE(StatOf(page).st_mode, before.st_mode);
}

// A writer told which file to expect writes that one and no other. The page
// lies in a folder its group shares; someone else of the group changes what
// stands at its name before the person saves: a link (to a file of the
// person's own, or, for the administrator, to one only the administrator may
// write) is refused with where it leads named, and nothing is written there;
// another file at the name, or none, is refused too (the caller asks first).
void TestAtomicFile::writesOnlyTheFileExpected_data()
{
    QTest::addColumn<QString>("change");
    QTest::addColumn<bool>("administrator");
    QTest::addColumn<bool>("saves");
    QTest::addColumn<int>("refusal");
    const int none = int(AtomicFile::Refusal::None), link = int(AtomicFile::Refusal::Link),
              changed = int(AtomicFile::Refusal::Changed);
    for (bool admin : {false, true}) {
        const char *who = admin ? "administrator" : "member";
        QTest::addRow("unchanged, %s", who) << "none" << admin << true << none;
        QTest::addRow("a link to the person's own file, %s", who) << "link" << admin << false << link;
        QTest::addRow("a link at a page of two names, %s", who) << "link, two names" << admin << false << link;
        QTest::addRow("a folder on the way made a link, %s", who) << "folder link" << admin << false << link;
        QTest::addRow("another file at the name, %s", who) << "file" << admin << false << changed;
        QTest::addRow("nothing at the name, %s", who) << "removed" << admin << false << changed;
    }
}

void TestAtomicFile::writesOnlyTheFileExpected()
{
    QFETCH(QString, change);
    QFETCH(bool, administrator);
    QFETCH(bool, saves);
    QFETCH(int, refusal);
    const TestUsers u = TestUsers::make();
    if (administrator && !u.administrator)
        QSKIP("The row saves as the administrator: run the test as root.");
    TestEnv env;
    OpenToAll(env);
    const QString home = MemberHome(env, u);
    const QString shared = env.scratch() + "/shared";
    const QString site = shared + "/site";
    const QString page = env.writeFile("shared/site/page.html", "old text");
    // The person's own file out of the shared folder: the member's in their
    // home, the administrator's one only it may write.
    const QString own = administrator ? env.writeFile("secret", "the administrator's") : home + "/bashrc";
    const QString elsewhere = administrator ? env.scratch() + "/rootsite" : home + "/site";
    QVERIFY(QDir().mkpath(elsewhere));
    if (!administrator)
        env.writeFile("member-home/bashrc", "the member's");
    env.writeFile(QDir(env.scratch()).relativeFilePath(elsewhere) + "/page.html", "not the page");
    const uid_t person = administrator ? 0 : u.member;
    const gid_t personGroup = administrator ? 0 : u.memberGroup;
    QVERIFY(Give(own, person, personGroup, 0600));
    QVERIFY(Give(elsewhere, person, personGroup, 0700));
    QVERIFY(Give(elsewhere + "/page.html", person, personGroup, 0600));
    // The folders are the group's, where a member may put and take names.
    const gid_t group = u.www != gid_t(-1) ? u.www : u.memberGroup;
    QVERIFY(Give(shared, u.administrator ? 0 : u.member, group, 02775));
    QVERIFY(Give(site, u.administrator ? 0 : u.member, group, 02775));
    QVERIFY(Give(page, person, group, 0664));
    if (change == "link, two names")
        QCOMPARE(link(QFile::encodeName(page).constData(), QFile::encodeName(site + "/other.html").constData()), 0);
    const FileIdentity opened = IdentityOf(page);
    const QByteArray ownBefore = TestEnv::readFile(own);

    // Someone else of the group changes the folder.
    auto changeIt = [&] {
        if (change == "link" || change == "link, two names")
            return SwapForLink(page, own);
        if (change == "folder link") {
            const QByteArray name = QFile::encodeName(site);
            return rename(name.constData(), QFile::encodeName(shared + "/site.old").constData()) == 0
                && symlink(QFile::encodeName(elsewhere).constData(), name.constData()) == 0;
        }
        if (change == "file") {
            QFile other(page + ".new");
            return other.open(QIODevice::WriteOnly) && other.write("theirs") == 6 && (other.close(), true)
                && rename(QFile::encodeName(page + ".new").constData(), QFile::encodeName(page).constData()) == 0;
        }
        if (change == "removed")
            return unlink(QFile::encodeName(page).constData()) == 0;
        return true;
    };
    QVERIFY(u.administrator ? u.runAsOther(changeIt) : changeIt());

    auto save = [&] {
        ProgramFolder::setPath(home);
        AtomicFile file(page, Expected::found(opened));
        const bool saved = file.open() && file.write("new text") && file.commit();
        if (saved != saves || int(file.refusal()) != refusal)
            return Tell(QStringLiteral("saved: %1, refusal %2: %3").arg(saved).arg(int(file.refusal())).arg(file.error()));
        if (change == "link" || change == "link, two names") {
            const QString expected = QStringLiteral("'%1' is now a link to '%2'.").arg(page, own);
            if (!file.error().startsWith(expected) || !file.error().contains("Save As"))
                return Tell(file.error());
        }
        if (change == "folder link" && !file.error().startsWith(
                QStringLiteral("The folder '%1' is now a link to '%2'.").arg(site, elsewhere)))
            return Tell(file.error());
        return true;
    };
    QVERIFY(administrator ? save() : u.runAsMember(true, save));
    QCOMPARE(TestEnv::readFile(own), ownBefore);
    QCOMPARE(TestEnv::readFile(elsewhere + "/page.html"), QByteArray("not the page"));
    if (saves)
        QCOMPARE(TestEnv::readFile(page), QByteArray("new text"));
    if (change.startsWith("link"))
        QCOMPARE(LinkAt(page), own);
    QCOMPARE(TemporaryFiles(change == "folder link" ? shared + "/site.old" : site), QStringList());
    QCOMPARE(Backups(home), QStringList());
}

// Another program may change the name at any moment: between the look at it
// and the open that writes, or right before the new file takes the name. A
// link put there then is met on the descriptor (opened without following it,
// and checked to be the file looked at) or by the step that puts the new file
// in place; nothing is written through it and the link stays as it was put.
void TestAtomicFile::swapWhileWriting_data()
{
    QTest::addColumn<int>("moment");
    QTest::addColumn<bool>("twoNames");
    QTest::addColumn<bool>("administrator");
    for (bool admin : {false, true}) {
        const char *who = admin ? "administrator" : "member";
        QTest::addRow("after the look, replaced whole, %s", who) << int(AtomicFile::Moment::Checked) << false << admin;
        QTest::addRow("after the look, written in place, %s", who) << int(AtomicFile::Moment::Checked) << true << admin;
        QTest::addRow("before the new file takes the name, %s", who) << int(AtomicFile::Moment::Renaming) << false
                                                                     << admin;
    }
}

void TestAtomicFile::swapWhileWriting()
{
    QFETCH(int, moment);
    QFETCH(bool, twoNames);
    QFETCH(bool, administrator);
    const TestUsers u = TestUsers::make();
    if (administrator && !u.administrator)
        QSKIP("The row saves as the administrator: run the test as root.");
    TestEnv env;
    OpenToAll(env);
    const QString home = MemberHome(env, u);
    const QString site = env.scratch() + "/site";
    const QString page = env.writeFile("site/page.html", "old text");
    const QString own = env.writeFile("own.txt", "the person's own");
    const uid_t person = administrator ? 0 : u.member;
    const gid_t group = administrator ? 0 : u.memberGroup;
    QVERIFY(Give(site, person, group, 0755));
    QVERIFY(Give(page, person, group, 0644));
    QVERIFY(Give(own, person, group, 0600));
    if (twoNames)
        QCOMPARE(link(QFile::encodeName(page).constData(), QFile::encodeName(site + "/other.html").constData()), 0);
    const FileIdentity opened = IdentityOf(page);

    auto save = [&] {
        ProgramFolder::setPath(home);
        bool swapped = false;
        AtomicFile::setTestHook([&](AtomicFile::Moment now) {
            if (int(now) == moment && !swapped)
                swapped = SwapForLink(page, own);
        });
        AtomicFile file(page, Expected::found(opened));
        const bool saved = file.open() && file.write("new text") && file.commit();
        AtomicFile::setTestHook(nullptr);
        if (!swapped || saved || file.refusal() != AtomicFile::Refusal::Link)
            return Tell(QStringLiteral("swapped %1, saved %2: %3").arg(swapped).arg(saved).arg(file.error()));
        return file.error().startsWith(QStringLiteral("'%1' is now a link to '%2'.").arg(page, own)) || Tell(file.error());
    };
    QVERIFY(administrator ? save() : u.runAsMember(false, save));
    QCOMPARE(TestEnv::readFile(own), QByteArray("the person's own"));
    QCOMPARE(LinkAt(page), own);
    if (twoNames)
        QCOMPARE(TestEnv::readFile(site + "/other.html"), QByteArray("old text"));
    QCOMPARE(TemporaryFiles(site), QStringList());
    QCOMPARE(Backups(home), QStringList());
}

// A writer told to make a new file (nothing stood at the name when the page
// was given it) makes it there and nowhere else. The page lies in a folder
// its group shares, beside a folder only the person may write; someone else
// of the group puts something at the name, before the save or while it runs
// (after the look, or right before the new file takes the name): a link
// leading into that folder, dangling or to the person's own file, is refused
// with where it leads named and nothing is made or written where it leads; a
// file put there is refused too (the caller asks first), and stays theirs.
void TestAtomicFile::newFileOnlyWhereTheNameIsFree_data()
{
    QTest::addColumn<QString>("change");
    QTest::addColumn<int>("moment");  // -1: before the save
    QTest::addColumn<bool>("administrator");
    QTest::addColumn<int>("refusal");
    const int none = int(AtomicFile::Refusal::None), link = int(AtomicFile::Refusal::Link),
              changed = int(AtomicFile::Refusal::Changed);
    const int checked = int(AtomicFile::Moment::Checked), renaming = int(AtomicFile::Moment::Renaming);
    for (bool admin : {false, true}) {
        const char *who = admin ? "administrator" : "member";
        QTest::addRow("the name stays free, %s", who) << "none" << -1 << admin << none;
        QTest::addRow("a dangling link before the save, %s", who) << "dangling link" << -1 << admin << link;
        QTest::addRow("a link to the person's file before the save, %s", who) << "link" << -1 << admin << link;
        QTest::addRow("a file before the save, %s", who) << "file" << -1 << admin << changed;
        QTest::addRow("a dangling link after the look, %s", who) << "dangling link" << checked << admin << link;
        QTest::addRow("a dangling link before the name is taken, %s", who) << "dangling link" << renaming << admin
                                                                           << link;
        QTest::addRow("a link to the person's file before the name is taken, %s", who) << "link" << renaming << admin
                                                                                       << link;
        QTest::addRow("a file before the name is taken, %s", who) << "file" << renaming << admin << changed;
    }
}

void TestAtomicFile::newFileOnlyWhereTheNameIsFree()
{
    QFETCH(QString, change);
    QFETCH(int, moment);
    QFETCH(bool, administrator);
    QFETCH(int, refusal);
    const TestUsers u = TestUsers::make();
    if (administrator && !u.administrator)
        QSKIP("The row saves as the administrator: run the test as root.");
    TestEnv env;
    OpenToAll(env);
    const QString home = MemberHome(env, u);
    const QString shared = env.scratch() + "/shared";
    const QString site = shared + "/site";
    const QString victim = shared + "/victim";
    const QString page = site + "/index.html";
    QVERIFY(QDir().mkpath(site) && QDir().mkpath(victim));
    const QString own = env.writeFile("shared/victim/secret", "the person's own");
    const uid_t person = administrator ? 0 : u.member;
    const gid_t personGroup = administrator ? 0 : u.memberGroup;
    // The site is the group's; the folder beside it, and the file in it, the person's alone.
    const gid_t group = u.www != gid_t(-1) ? u.www : u.memberGroup;
    QVERIFY(Give(shared, u.administrator ? 0 : u.member, group, 02775));
    QVERIFY(Give(site, u.administrator ? 0 : u.member, group, 02775));
    QVERIFY(Give(victim, person, personGroup, 0755));
    QVERIFY(Give(own, person, personGroup, 0600));

    OtherAtHand other(u, [&] {
        const QByteArray name = QFile::encodeName(page);
        if (change == "dangling link")
            return symlink("../victim/nologin", name.constData()) == 0;
        if (change == "link")
            return symlink("../victim/secret", name.constData()) == 0;
        if (change == "file") {
            QFile theirs(page);
            return theirs.open(QIODevice::NewOnly) && theirs.write("theirs") == 6;
        }
        return true;
    });
    if (moment < 0)
        QVERIFY(other.act());

    auto save = [&] {
        ProgramFolder::setPath(home);
        bool acted = moment < 0;
        AtomicFile::setTestHook([&](AtomicFile::Moment now) {
            if (int(now) == moment && !acted)
                acted = other.act();
        });
        AtomicFile file(page, Expected::newFile());
        const bool saved = file.open() && file.write("new text") && file.commit();
        AtomicFile::setTestHook(nullptr);
        if (!acted || saved != (refusal == int(AtomicFile::Refusal::None)) || int(file.refusal()) != refusal)
            return Tell(QStringLiteral("acted %1, saved %2, refusal %3: %4")
                            .arg(acted).arg(saved).arg(int(file.refusal())).arg(file.error()));
        const QString leadsTo = change == "link" ? "../victim/secret" : "../victim/nologin";
        if (refusal == int(AtomicFile::Refusal::Link)
            && !file.error().startsWith(QStringLiteral("'%1' is now a link to '%2'. It was not a link when the page "
                                                       "was given that name").arg(page, leadsTo)))
            return Tell(file.error());
        if (refusal == int(AtomicFile::Refusal::Changed)
            && file.error() != QStringLiteral("Another program has put something at '%1' since the page was given "
                                              "that name, so nothing was written. Save again to be asked about it.")
                                   .arg(page))
            return Tell(file.error());
        return true;
    };
    QVERIFY(administrator ? save() : u.runAsMember(true, save));
    QVERIFY(!QFileInfo::exists(victim + "/nologin"));
    QVERIFY(!QFileInfo(victim + "/nologin").isSymLink());
    QCOMPARE(TestEnv::readFile(own), QByteArray("the person's own"));
    QCOMPARE(int(StatOf(own).st_mode & 07777), 0600);
    if (change == "none") {
        QCOMPARE(TestEnv::readFile(page), QByteArray("new text"));
        QVERIFY(!QFileInfo(page).isSymLink());
        QCOMPARE(StatOf(page).st_uid, person);
    } else if (change == "file") {
        QCOMPARE(TestEnv::readFile(page), QByteArray("theirs"));
    } else {
        QCOMPARE(LinkAt(page), change == "link" ? QString("../victim/secret") : QString("../victim/nologin"));
    }
    QCOMPARE(TemporaryFiles(site), QStringList());
    QCOMPARE(QDir(victim).entryList(QDir::Files | QDir::Hidden | QDir::System), QStringList{"secret"});
    QCOMPARE(Backups(home), QStringList());
}

// A save killed while it wrote the new file leaves it beside the page under
// a name that tells whose it is: the next save of that page removes it, and
// nothing else (another page's, one a save under way holds, one the program
// did not make).
void TestAtomicFile::leftoversOfKilledSaves()
{
    TestEnv env;
    const QString site = env.scratch() + "/site";
    const QString page = env.writeFile("site/page.html", "old");
    const QString other = env.writeFile("site/other.html", "other");
    // The names each page's new files take, as a save makes them.
    auto prefixOf = [&](const QString &path) {
        QString name;
        AtomicFile::setTestHook([&](AtomicFile::Moment now) {
            if (now == AtomicFile::Moment::Renaming)
                name = TemporaryFiles(site).value(0);
        });
        const bool saved = AtomicFile::writeWhole(path, Expected::ownFolder(), TestEnv::readFile(path));
        AtomicFile::setTestHook(nullptr);
        return saved ? name.left(name.size() - 10) : QString();
    };
    const QString mine = prefixOf(page);
    const QString theirs = prefixOf(other);
    QVERIFY2(QRegularExpression("^\\.tarnel-[0-9a-f]{16}-$").match(mine).hasMatch(), qPrintable(mine));
    QVERIFY(theirs != mine && !theirs.isEmpty());

    const QString left = env.writeFile("site/" + mine + "abcdefghij", "a killed save's");
    env.writeFile("site/" + theirs + "abcdefghij", "another page's");
    env.writeFile("site/.tarnel-abcdefghij", "no page's");
    env.writeFile("site/" + mine + "abc", "not a name the program makes");
    const QString held = env.writeFile("site/" + mine + "klmnopqrst", "a save under way");
    QCOMPARE(symlink(QFile::encodeName(other).constData(), QFile::encodeName(site + "/" + mine + "uvwxyz0123").constData()), 0);
    QFile holder(held);
    QVERIFY(holder.open(QIODevice::ReadOnly));
    QCOMPARE(flock(holder.handle(), LOCK_EX | LOCK_NB), 0);

    QVERIFY(AtomicFile::writeWhole(page, Expected::ownFolder(), "new"));
    QCOMPARE(TestEnv::readFile(page), QByteArray("new"));
    QVERIFY(!QFileInfo::exists(left));
    QStringList expected{theirs + "abcdefghij", ".tarnel-abcdefghij", mine + "abc", mine + "klmnopqrst",
                         mine + "uvwxyz0123"};
    expected.sort();
    QStringList found = QDir(site).entryList({".tarnel-*"}, QDir::Files | QDir::Hidden | QDir::System);
    found.sort();
    QCOMPARE(found, expected);
    QCOMPARE(TestEnv::readFile(other), QByteArray("other"));
}

// A page written over in place and the program killed (kill -9) half way:
// the page holds part of the new text and part of the old, and a record
// beside the copy of the old tells the next start, which can put the copy
// back. A save still under way in another run is not taken for an ended one;
// killed before a byte changed, nothing is left to tell.
void TestAtomicFile::killedWriteInPlace_data()
{
    QTest::addColumn<bool>("begun");
    QTest::newRow("killed half way") << true;
    QTest::newRow("killed before a byte changed") << false;
}

void TestAtomicFile::killedWriteInPlace()
{
    QFETCH(bool, begun);
    TestEnv env;
    const QByteArray old = QByteArray(3 << 20, 'o') + "end of the old";
    const QByteArray fresh(4 << 20, 'n');
    const QString page = env.writeFile("site/page.html", old);
    // A page of two names is written in place.
    QCOMPARE(link(QFile::encodeName(page).constData(), QFile::encodeName(env.scratch() + "/site/other.html").constData()), 0);
    const QString folder = env.programFolder() + "/Temp/Backup";

    int ready[2];
    QCOMPARE(pipe(ready), 0);
    const pid_t child = fork();
    QVERIFY(child >= 0);
    if (child == 0) {
        ::close(ready[0]);
        AtomicFile file(page, Expected::ownFolder());
        if (!file.open() || (begun && !file.write(QByteArrayView(fresh).first(1 << 20))))
            _exit(3);
        (void)!::write(ready[1], "w", 1);
        for (;;)
            pause();
    }
    ::close(ready[1]);
    // Whatever the test finds, the save ends with it.
    auto end = qScopeGuard([child] {
        kill(child, SIGKILL);
        waitpid(child, nullptr, 0);
    });
    char c = 0;
    QCOMPARE(read(ready[0], &c, 1), ssize_t(1));
    ::close(ready[0]);

    // Under way: the record is there, and no start takes it for an ended save.
    QCOMPARE(QDir(folder).entryList({"*.record"}, QDir::Files).size(), 1);
    QCOMPARE(InterruptedSaves::pending().size(), 0);
    QCOMPARE(QDir(folder).entryList({"*.record"}, QDir::Files).size(), 1);

    end.dismiss();
    QCOMPARE(kill(child, SIGKILL), 0);
    int status = 0;
    QCOMPARE(waitpid(child, &status, 0), child);
    QVERIFY(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);

    const QList<InterruptedSave> saves = InterruptedSaves::pending();
    if (!begun) {
        // The page is as it was: nothing to tell, and the copy goes.
        QCOMPARE(saves.size(), 0);
        QCOMPARE(TestEnv::readFile(page), old);
        QCOMPARE(QDir(folder).entryList(QDir::Files | QDir::Hidden), QStringList());
        return;
    }
    const QByteArray damaged = TestEnv::readFile(page);
    QVERIFY(damaged.startsWith(QByteArrayView(fresh).first(1 << 20)) && damaged.endsWith("end of the old"));
    QCOMPARE(saves.size(), 1);
    QCOMPARE(saves[0].page, page);
    QCOMPARE(TestEnv::readFile(saves[0].copy), old);
    QVERIFY(saves[0].copy.endsWith("-page.html"));
    QCOMPARE(InterruptedSaves::pendingFor(env.scratch() + "/site/other.html").value_or(InterruptedSave()).record,
             saves[0].record);

    QString error;
    QVERIFY2(InterruptedSaves::putBack(saves[0], &error), qPrintable(error));
    QCOMPARE(TestEnv::readFile(page), old);
    QCOMPARE(TestEnv::readFile(env.scratch() + "/site/other.html"), old);
    QCOMPARE(QDir(folder).entryList(QDir::Files | QDir::Hidden), QStringList());
    QCOMPARE(InterruptedSaves::pending().size(), 0);
}

// Records of saves that never began writing (killed while the copy was
// made), whose copy is gone (the write finished) or that the program cannot
// read: the first two go with their copies, the last is left alone.
void TestAtomicFile::recordsOfSavesThatNeverBegan()
{
    TestEnv env;
    const QString page = env.writeFile("site/page.html", "whole page");
    const FileIdentity id = IdentityOf(page);
    const QString folder = env.programFolder() + "/Temp/Backup";
    const QByteArray path = QFile::encodeName(page);
    QVERIFY(QDir().mkpath(folder));
    auto put = [&folder](const QString &name, const QByteArray &bytes) {
        QFile f(folder + "/" + name);
        return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size() ? f.fileName() : QString();
    };
    const QString copying = put("aaaaaaaa-page.html", "whole");
    const QString copyingRecord = put("aaaaaaaa.record", InterruptedSaves::recordText(path, "aaaaaaaa-page.html", id, 10));
    const QString finishedRecord =
        put("bbbbbbbb.record", InterruptedSaves::recordText(path, "bbbbbbbb-page.html", id, 10) + InterruptedSaves::writingMark());
    const QString unknown = put("cccccccc.record", "something else\n");
    const QString oldCopy = put("dddddddd-page.html", "a copy kept before");
    QVERIFY(!copying.isEmpty() && !copyingRecord.isEmpty() && !finishedRecord.isEmpty() && !unknown.isEmpty()
            && !oldCopy.isEmpty());

    QCOMPARE(InterruptedSaves::pending().size(), 0);
    QVERIFY(!QFileInfo::exists(copying) && !QFileInfo::exists(copyingRecord) && !QFileInfo::exists(finishedRecord));
    QVERIFY(QFileInfo::exists(unknown) && QFileInfo::exists(oldCopy));
}

// The record of a write in place is shown under its name only once it is
// whole and held: another start looking meanwhile finds no record (and
// leaves the one being made alone), and once shown it is held for as long as
// the save goes on. A record whose making a killed run never finished is
// removed by the next start.
void TestAtomicFile::recordShownOnlyOnceHeld()
{
    TestEnv env;
    const QString page = env.writeFile("site/page.html", "old text");
    QCOMPARE(link(QFile::encodeName(page).constData(), QFile::encodeName(env.scratch() + "/site/other.html").constData()), 0);
    const QString folder = env.programFolder() + "/Temp/Backup";
    QVERIFY(QDir().mkpath(folder));
    const QString left = folder + "/abcdefgh.new-record";
    QVERIFY(AtomicFile::writeWhole(left, Expected::ownFolder(), "Tarnel save record\npage /nowhere\n"));

    QStringList shownWhileMade, makingWhileMade;
    int startsFound = -1;
    AtomicFile::setTestHook([&](AtomicFile::Moment now) {
        if (now != AtomicFile::Moment::Recording)
            return;
        shownWhileMade = QDir(folder).entryList({"*.record"}, QDir::Files | QDir::Hidden);
        startsFound = int(InterruptedSaves::pending().size());
        makingWhileMade = QDir(folder).entryList({"*.new-record"}, QDir::Files | QDir::Hidden);
    });
    AtomicFile file(page, Expected::ownFolder());
    QVERIFY(file.open());
    AtomicFile::setTestHook(nullptr);
    QCOMPARE(shownWhileMade, QStringList());
    QCOMPARE(startsFound, 0);
    // The killed run's is gone, the one being made stays.
    QCOMPARE(makingWhileMade.size(), 1);
    QVERIFY(!QFileInfo::exists(left));

    const QStringList records = QDir(folder).entryList({"*.record"}, QDir::Files | QDir::Hidden);
    QCOMPARE(records.size(), 1);
    QCOMPARE(QDir(folder).entryList({"*.new-record"}, QDir::Files | QDir::Hidden), QStringList());
    QFile record(folder + "/" + records[0]);
    QVERIFY(record.open(QIODevice::ReadOnly));
    QVERIFY(flock(record.handle(), LOCK_EX | LOCK_NB) != 0);
    QVERIFY(record.readAll().endsWith(InterruptedSaves::writingMark()));
    QCOMPARE(InterruptedSaves::pending().size(), 0);
    QCOMPARE(QDir(folder).entryList({"*.record"}, QDir::Files | QDir::Hidden), records);

    QVERIFY(file.write("new text") && file.commit());
    QCOMPARE(TestEnv::readFile(page), QByteArray("new text"));
    QCOMPARE(QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System), QStringList());
}

// The folder of copies and records is the person's alone: made 0700 under
// the usual mask of new files, and an older one, made open to all, tightened.
void TestAtomicFile::copiesFolderIsPrivate()
{
    for (bool existing : {false, true}) {
        TestEnv env;
        const QString folder = env.programFolder() + "/Temp/Backup";
        if (existing) {
            QVERIFY(QDir().mkpath(folder));
            QCOMPARE(chmod(QFile::encodeName(folder).constData(), 0755), 0);
        }
        const mode_t mask = umask(022);
        const QString page = env.writeFile("site/page.html", "old text");
        QCOMPARE(link(QFile::encodeName(page).constData(),
                      QFile::encodeName(env.scratch() + "/site/other.html").constData()),
                 0);
        const bool saved = AtomicFile::writeWhole(page, Expected::ownFolder(), "new text");
        umask(mask);
        QVERIFY(saved);
        QCOMPARE(int(StatOf(folder).st_mode & 07777), 0700);
        QCOMPARE(TestEnv::readFile(page), QByteArray("new text"));
    }
}

namespace {

// What a save of page that was stopped half way leaves in folder: the copy
// of the page as it was ("the page as it was") and its record.
bool keepCopyOfInterruptedSave(const QString &page, const QString &folder)
{
    const FileIdentity id = IdentityOf(page);
    return QDir().mkpath(folder)
        && AtomicFile::writeWhole(folder + "/abcdefgh-page.html", Expected::ownFolder(), "the page as it was")
        && AtomicFile::writeWhole(folder + "/abcdefgh.record", Expected::ownFolder(),
                                  InterruptedSaves::recordText(QFile::encodeName(page), "abcdefgh-page.html", id, 18)
                                      + InterruptedSaves::writingMark());
}

} // namespace

// A record whose page is gone, or whose name now holds another file: the
// copy cannot go back, and the record stays beside it (the next start tells
// the person, who may remove both), never the copy alone.
void TestAtomicFile::copyOfAPageGoneStaysRecorded()
{
    TestEnv env;
    const QString page = env.writeFile("site/page.html", "half of the new");
    const QString folder = env.programFolder() + "/Temp/Backup";
    QVERIFY(keepCopyOfInterruptedSave(page, folder));
    QList<InterruptedSave> saves = InterruptedSaves::pending();
    QCOMPARE(saves.size(), 1);
    QCOMPARE(InterruptedSaves::pageNow(saves[0]), InterruptedSaves::PageNow::Same);

    // Another file at the name: not written over, and both stay.
    const QString another = env.writeFile("site/another.html", "another page");
    QCOMPARE(rename(QFile::encodeName(another).constData(), QFile::encodeName(page).constData()), 0);
    QCOMPARE(InterruptedSaves::pageNow(saves[0]), InterruptedSaves::PageNow::Other);
    QString error;
    QVERIFY(!InterruptedSaves::putBack(saves[0], &error));
    QCOMPARE(TestEnv::readFile(page), QByteArray("another page"));
    QCOMPARE(InterruptedSaves::pending().size(), 1);

    // Gone: still told, then the person removes the copy with its record.
    QVERIFY(QFile::remove(page));
    QCOMPARE(InterruptedSaves::pageNow(saves[0]), InterruptedSaves::PageNow::Gone);
    saves = InterruptedSaves::pending();
    QCOMPARE(saves.size(), 1);
    InterruptedSaves::forget(saves[0], true);
    QCOMPARE(QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System), QStringList());
}

void TestAtomicFile::copyGoesBackThroughNoLinkOthersMayHaveMoved_data()
{
    QTest::addColumn<int>("mode");  // of the folder the page's folder stands in
    QTest::addColumn<bool>("back");
    QTest::newRow("a folder of the person's own") << 0755 << true;
    QTest::newRow("a folder anyone may change") << 0777 << false;
}

// The page's folder moved and a link put at its name since the save ended
// half way: the copy goes back through the link only where no one else may
// have put it there; elsewhere nothing is put back, and the page and the
// record stay as they were.
void TestAtomicFile::copyGoesBackThroughNoLinkOthersMayHaveMoved()
{
    QFETCH(int, mode);
    QFETCH(bool, back);
    TestEnv env;
    const QString page = env.writeFile("site/page.html", "half of the new");
    const QString folder = env.programFolder() + "/Temp/Backup";
    QVERIFY(keepCopyOfInterruptedSave(page, folder));
    const QList<InterruptedSave> saves = InterruptedSaves::pending();
    QCOMPARE(saves.size(), 1);
    QCOMPARE(::chmod(QFile::encodeName(env.scratch()).constData(), mode_t(mode)), 0);
    const QString moved = env.scratch() + "/moved";
    QVERIFY(QDir().rename(env.scratch() + "/site", moved));
    QVERIFY(QFile::link(moved, env.scratch() + "/site"));

    QString error;
    QCOMPARE(InterruptedSaves::putBack(saves[0], &error), back);
    if (back) {
        QCOMPARE(TestEnv::readFile(moved + "/page.html"), QByteArray("the page as it was"));
        QCOMPARE(InterruptedSaves::pending().size(), 0);
        return;
    }
    QCOMPARE(error, "The folder '" + env.scratch() + "/site' on the way to '" + page + "' is a link to '" + moved
                        + "' in '" + env.scratch()
                        + "', a folder any user may change: anyone may have put it there. Nothing was put back "
                          "through it.");
    QCOMPARE(TestEnv::readFile(moved + "/page.html"), QByteArray("half of the new"));
    QCOMPARE(TestEnv::readFile(folder + "/abcdefgh-page.html"), QByteArray("the page as it was"));
    QCOMPARE(InterruptedSaves::pending().size(), 1);
}

// Every file the program writes goes through the atomic writer: a save file,
// a file opened for writing or appending, a stream, a copy, or an image
// writer, image or pixmap given a file name to save to, anywhere else in the
// program, its build-time tools or its benches, is a writer that can cut a
// file short on a full disk.
void TestAtomicFile::noOtherWriterInTheProgram()
{
    const QString root = QDir::cleanPath(TestEnv::fixtures() + "/../..");
    QVERIFY(QFileInfo(root + "/src/platform/atomicfile.cpp").isFile());
    const QRegularExpression writer(QStringLiteral(
        "\\bQSaveFile\\b|\\bQ(IODevice|IODeviceBase|File|FileDevice)::(WriteOnly|ReadWrite|Append|Truncate|NewOnly)\\b"
        "|\\bstd::w?o?fstream\\b|\\bf(re)?open\\s*\\(|\\bQFile::(copy|link|symLink)\\b|::(sym)?link(at)?\\s*\\("
        "|\\bQTemporaryFile\\b|\\bO_(WRONLY|RDWR|CREAT|TRUNC|APPEND)\\b|\\bcreat\\s*\\("
        "|\\bQImageWriter\\b(\\s+\\w+)?\\s*[({](?!\\s*&)(?!\\s*[)}])"
        "|(\\.|->)save\\s*\\((?!\\s*&)(?!\\s*\\))"
        "|setStandard(Output|Error)File\\s*\\((?!QProcess::nullDevice\\(\\))"));
    QStringList paths;
    for (const QString folder : {"src", "tools", "bench"}) {
        QVERIFY(QFileInfo(root + "/" + folder).isDir());
        QDirIterator it(root + "/" + folder, {"*.cpp", "*.h"}, QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext())
            paths << it.next();
    }
    QStringList found;
    for (const QString &path : std::as_const(paths)) {
        if (path.endsWith(QLatin1String("/src/platform/atomicfile.cpp")) || path.endsWith(QLatin1String("/src/platform/atomicfile.h")))
            continue;
        QFile f(path);
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QStringList lines = QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'));
        for (int i = 0; i < lines.size(); ++i) {
            QString line = lines.at(i);
            // Comments and the texts the program shows are not code; a text
            // stays a text, so a file named by one is still seen.
            line.replace(QRegularExpression(QStringLiteral("\"(\\\\.|[^\"\\\\])*\"")), QStringLiteral("\"\""));
            const qsizetype comment = line.indexOf(QLatin1String("//"));
            if (comment >= 0)
                line.truncate(comment);
            if (writer.match(line).hasMatch())
                found << QDir(root).relativeFilePath(path) + ":" + QString::number(i + 1) + ": " + lines.at(i).trimmed();
        }
    }
    QVERIFY2(found.isEmpty(), qPrintable(found.join(QLatin1Char('\n'))));
}

QTEST_GUILESS_MAIN(TestAtomicFile)
#include "tst_atomicfile.moc"
