// The one writer of files: all or nothing on a disk that fills up, the cause told, and no other writer in the program.
#include "platform/atomicfile.h"
#include "support/filesizelimit.h"
#include "support/testenv.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QTest>

#include <sys/stat.h>
#include <unistd.h>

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
