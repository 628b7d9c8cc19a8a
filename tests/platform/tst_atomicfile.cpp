// The one writer of files: all or nothing on a disk that fills up, the cause told, a file's owner, group and mode kept whoever saves it, and no other writer in the program.
#include "platform/atomicfile.h"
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
    void noOtherWriterInTheProgram();
};

void TestAtomicFile::writesAndKeepsPermissions()
{
    TestEnv env;
    const QString path = env.writeFile("page.html", "old");
    QVERIFY(QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner));
    QString error;
    QVERIFY(AtomicFile::writeWhole(path, "new text", &error));
    QVERIFY(error.isEmpty());
    QCOMPARE(TestEnv::readFile(path), QByteArray("new text"));
    QCOMPARE(QFile::permissions(path) & (QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther),
             QFile::ReadOwner | QFile::WriteOwner);
    // An empty file is a file too.
    QVERIFY(AtomicFile::writeWhole(path, QByteArray()));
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
        AtomicFile file(path);
        if (!file.open())
            return false;
        const qsizetype piece = bytes.size() / pieces + 1;
        bool written = true;
        for (qsizetype at = 0; at < bytes.size() && written; at += piece)
            written = file.write(QByteArrayView(bytes).sliced(at, qMin(piece, bytes.size() - at)));
        const bool committed = file.commit();
        // The system's own words for the cause.
        return !committed && file.error() == QStringLiteral("File too large");
    }));
    QCOMPARE(TestEnv::readFile(path), QByteArray("old file"));
    QCOMPARE(QDir(env.scratch() + "/out").entryList(QDir::Files | QDir::Hidden), QStringList{"file.bin"});
    // The same write without the limit goes through.
    QVERIFY(AtomicFile::writeWhole(path, bytes));
    QCOMPARE(TestEnv::readFile(path), bytes);
}

void TestAtomicFile::uncommittedLeavesTheOldFile()
{
    TestEnv env;
    const QString path = env.writeFile("out/file.txt", "old");
    {
        AtomicFile file(path);
        QVERIFY(file.open());
        QVERIFY(file.write("half of a new"));
    }
    {
        AtomicFile file(path);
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
    QVERIFY(!AtomicFile::writeWhole(folder + "/file.txt", "x", &error));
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
    QCOMPARE(AtomicFile::writeWhole(path, "new text", &error), saves);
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
// mode stops: a page marked read-only stays read-only.
void TestAtomicFile::keepsTheMode_data()
{
    QTest::addColumn<int>("mode");
    QTest::newRow("0444") << 0444;
    QTest::newRow("0400") << 0400;
    QTest::newRow("0640") << 0640;
    QTest::newRow("0755") << 0755;
    QTest::newRow("0666") << 0666;
}

void TestAtomicFile::keepsTheMode()
{
    QFETCH(int, mode);
    TestEnv env;
    const QString path = env.writeFile("page.html", "old");
    const QByteArray name = QFile::encodeName(path);
    QCOMPARE(chmod(name.constData(), mode_t(mode)), 0);
    QString error;
    const bool writable = geteuid() == 0 || (mode & 0200);
    QCOMPARE(AtomicFile::writeWhole(path, "new text", &error), writable);
    if (!writable) {
        // Anyone else is told, and the page stays as it was.
        QCOMPARE(error, QStringLiteral("Permission denied"));
        QCOMPARE(TestEnv::readFile(path), QByteArray("old"));
    } else {
        QCOMPARE(TestEnv::readFile(path), QByteArray("new text"));
    }
    struct stat st {};
    QCOMPARE(stat(name.constData(), &st), 0);
    QCOMPARE(int(st.st_mode & 07777), mode);
}

void TestAtomicFile::linkStaysALink()
{
    TestEnv env;
    const QString real = env.writeFile("site/real.html", "old");
    const QString link = env.scratch() + "/site/alias.html";
    QCOMPARE(symlink("real.html", QFile::encodeName(link).constData()), 0);
    QVERIFY(AtomicFile::writeWhole(link, "new text"));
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
        QSKIP("Only the administrator gives a page to a group its writer is not in.");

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
        const bool saved = AtomicFile::writeWhole(page, "new text", &error);
        if (saved != saves)
            return Tell(QStringLiteral("saved: %1 (%2)").arg(saved).arg(error));
        if (!saves && error != QStringLiteral("Permission denied"))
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
        AtomicFile file(page);
        if (!putBackFails)
            LimitFileSizes(100);
        if (!file.open())
            return Tell(file.error());
        // Past the copy of the old contents, which the limit would refuse.
        if (putBackFails)
            LimitFileSizes(100);
        if (file.write(QByteArray(2000, 'n')) || file.commit())
            return Tell(QStringLiteral("written past the limit"));
        if (!putBackFails)
            return file.error() == QStringLiteral("File too large") || Tell(file.error());
        static const QRegularExpression lost(QStringLiteral(
            "^File too large\n\nIts old contents could not be put back \\(File too large\\): they are kept in '(.+)'\\.$"));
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
    const QStringList copies = Backups(home);
    if (!putBackFails) {
        QCOMPARE(TestEnv::readFile(page), old);
        QCOMPARE(copies, QStringList());
    } else {
        // Named after the page, private, and whole.
        QCOMPARE(copies.size(), 1);
        QVERIFY2(copies[0].endsWith("-page.html"), qPrintable(copies[0]));
        const QString copy = home + "/Temp/Backup/" + copies[0];
        QCOMPARE(TestEnv::readFile(copy), old);
        QCOMPARE(int(StatOf(copy).st_mode & 0777), 0600);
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
    QVERIFY2(AtomicFile::writeWhole(page, "new text", &error), qPrintable(error));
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
    QVERIFY(!AtomicFile::writeWhole(page, "new text", &error));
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
    QVERIFY2(AtomicFile::writeWhole(page, "new text", &error), qPrintable(error));
    QCOMPARE(TestEnv::readFile(page), QByteArray("new text"));
    QVERIFY(StatOf(page).st_ino != before.st_ino);  // replaced whole, not written over
    QCOMPARE(Attributes(page), attributes);
    QCOMPARE(StatOf(page).st_mode, before.st_mode);
}

// Every file the program writes goes through the atomic writer: a save file,
// a file opened for writing or appending, a stream, a copy or an image writer
// given a file name anywhere else in the program, its build-time tools or its
// benches is a writer that can cut a file short on a full disk.
void TestAtomicFile::noOtherWriterInTheProgram()
{
    const QString root = QDir::cleanPath(QStringLiteral(TARNEL_FIXTURES) + "/../..");
    QVERIFY(QFileInfo(root + "/src/platform/atomicfile.cpp").isFile());
    const QRegularExpression writer(QStringLiteral(
        "\\bQSaveFile\\b|\\bQ(IODevice|IODeviceBase|File|FileDevice)::(WriteOnly|ReadWrite|Append|Truncate|NewOnly)\\b"
        "|\\bstd::w?o?fstream\\b|\\bf(re)?open\\s*\\(|\\bQFile::(copy|link|symLink)\\b"
        "|\\bQTemporaryFile\\b|\\bO_(WRONLY|RDWR|CREAT|TRUNC|APPEND)\\b|\\bcreat\\s*\\("
        "|\\bQImageWriter\\b(\\s+\\w+)?\\s*[({](?!\\s*&)(?!\\s*[)}])"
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
            // Comments and the texts the program shows are not code.
            line.remove(QRegularExpression(QStringLiteral("\"(\\\\.|[^\"\\\\])*\"")));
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
