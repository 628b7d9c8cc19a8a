// The one reader of a person's files: only a plain file within its road's bound is read, and nothing at the name is waited on.
#include "platform/plainpicture.h"
#include "platform/textfile.h"
#include "support/hugefile.h"
#include "support/memorycap.h"
#include "support/pipewatch.h"
#include "support/testenv.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QTest>

#include <cstring>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

Q_DECLARE_METATYPE(ReadBound)

class TestPlainRead : public QObject
{
    Q_OBJECT
private slots:
    void whatStandsAtTheName_data();
    void whatStandsAtTheName();
    void eachRoadReadsUpToItsBound_data();
    void eachRoadReadsUpToItsBound();
    void pictureIsMeasuredFromItsBytes();
};

namespace {

// A socket bound at path, as a program listening there leaves it.
bool bindSocketAt(const QString &path)
{
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_un address {};
    address.sun_family = AF_UNIX;
    const QByteArray name = QFile::encodeName(path);
    if (fd < 0 || size_t(name.size()) >= sizeof address.sun_path)
        return false;
    std::memcpy(address.sun_path, name.constData(), size_t(name.size()));
    const bool bound = ::bind(fd, reinterpret_cast<sockaddr *>(&address), sizeof address) == 0;
    ::close(fd);
    return bound;
}

} // namespace

void TestPlainRead::whatStandsAtTheName_data()
{
    QTest::addColumn<QString>("kind");
    // The name was taken from a folder's listing: a link there is not followed.
    QTest::addColumn<bool>("listed");
    QTest::addColumn<bool>("read");
    QTest::addColumn<bool>("refused");
    QTest::addColumn<QString>("said");
    QTest::newRow("plain file") << "file" << false << true << false << "";
    QTest::newRow("link to a plain file") << "link to file" << false << true << false << "";
    QTest::newRow("pipe") << "pipe" << false << false << true << "It is a pipe";
    QTest::newRow("link to a pipe") << "link to pipe" << false << false << true << "It is a pipe";
    QTest::newRow("socket") << "socket" << false << false << true << "It is a socket";
    QTest::newRow("device") << "device" << false << false << true << "It is a device";
    QTest::newRow("folder") << "folder" << false << false << true << "It is a folder";
    // The system's own words, in the reader's language: only that it failed.
    QTest::newRow("nothing") << "missing" << false << false << false << "";
    // A disk image or a video among a site's files: refused by the size the
    // descriptor says, before a byte of it is read.
    const QString huge = "It is 64 GB, more than the 64 MB Tarnel reads of a document: it was not read.";
    QTest::newRow("sparse file of 64 GB") << "huge" << false << false << true << huge;
    QTest::newRow("link to a sparse file of 64 GB") << "link to huge" << false << false << true << huge;
    // Says it holds nothing and never ends: stopped by the bytes read.
    QTest::newRow("endless file") << "endless" << false << false << true
                                  << "It goes on past the 64 MB Tarnel reads of a document, though it says it "
                                     "holds 0 bytes: it was not read.";
    QTest::newRow("plain file, listed") << "file" << true << true << false << "";
    QTest::newRow("link to a plain file, listed") << "link to file" << true << false << true
                                                  << "It is a link to '";
    QTest::newRow("link to an endless file, listed") << "link to endless" << true << false << true
                                                     << "It is a link to '/proc/self/pagemap'";
    QTest::newRow("link to a device, listed") << "link to device" << true << false << true
                                              << "It is a link to '/dev/zero'";
    QTest::newRow("link to a device") << "link to device" << false << false << true << "It is a device";
    // A plain file whose read waits for the kernel's next message.
    QTest::newRow("kernel messages") << "kmsg" << false << false << true
                                     << "It is no plain file: reading it would wait. It was not read.";
}

void TestPlainRead::whatStandsAtTheName()
{
    QFETCH(QString, kind);
    QFETCH(bool, listed);
    QFETCH(bool, read);
    QFETCH(bool, refused);
    QFETCH(QString, said);
    TestEnv env;
    const QString file = env.writeFile("page.html", "<p>caf\xC3\xA9</p>");
    const QString pipe = env.scratch() + "/pipe";
    QVERIFY(PutPipeAt(pipe));
    const QString huge = env.scratch() + "/disk.img";
    QVERIFY(PutHugeFileAt(huge, kSixtyFourGigabytes));
    QString path = env.scratch() + "/name";
    if (kind == "file")
        path = file;
    else if (kind == "link to file")
        QVERIFY(QFile::link(file, path));
    else if (kind == "pipe")
        path = pipe;
    else if (kind == "link to pipe")
        QVERIFY(QFile::link(pipe, path));
    else if (kind == "socket")
        QVERIFY(bindSocketAt(path));
    else if (kind == "device")
        path = "/dev/null";
    else if (kind == "link to device")
        QVERIFY(QFile::link("/dev/zero", path));
    else if (kind == "folder")
        QVERIFY(QDir().mkpath(path));
    else if (kind == "huge")
        path = huge;
    else if (kind == "link to huge")
        QVERIFY(QFile::link(huge, path));
    else if (kind == "endless")
        path = kEndlessFile;
    else if (kind == "link to endless")
        QVERIFY(QFile::link(kEndlessFile, path));
    else if (kind == "kmsg") {
        if (!MayOpenKernelMessages())
            QSKIP("The row reads the kernel's messages (/proc/kmsg), which only root may open: run the test as root.");
        path = kKernelMessages;
    }

    const LinkAtName link = listed ? LinkAtName::Refuse : LinkAtName::Follow;
    QString error;
    bool wasRefused = !refused;
    std::optional<FileBytes> bytes;
    std::optional<TextRead> text;
    {
        // A road that read the huge or the endless file whole would fail
        // here at once, not after filling the machine.
        MemoryCap cap;
        QVERIFY(cap.holds());
        PipeWatch watch(pipe);
        bytes = TextFile::readPlain(path, ReadBound::Document, &error, &wasRefused, link);
        if (!listed)
            text = TextFile::read(path, ReadBound::Document);
        QVERIFY2(!watch.waited(), "the reader waited on the pipe");
    }
    QCOMPARE(bytes.has_value(), read);
    if (!listed)
        QCOMPARE(text.has_value(), read);
    QCOMPARE(wasRefused, refused);
    if (read) {
        QCOMPARE(bytes->bytes, QByteArray("<p>caf\xC3\xA9</p>"));
        QVERIFY(bytes->stamp.isSet());
        if (!listed)
            QCOMPARE(text->text, QString("<p>café</p>"));
    } else {
        QVERIFY(!error.isEmpty());
        QVERIFY2(error.startsWith(said), qPrintable(error));
    }
}

// Every road's bound: a file of that size is read whole, one byte more is
// refused, the message naming the size and the bound; the same as the
// descriptor says it and as a road that takes the path as it stands.
void TestPlainRead::eachRoadReadsUpToItsBound_data()
{
    QTest::addColumn<ReadBound>("bound");
    QTest::addColumn<qint64>("bytes");
    QTest::addColumn<QString>("what");
    constexpr qint64 MB = qint64(1) << 20;
    QTest::newRow("document") << ReadBound::Document << 64 * MB << "a document";
    QTest::newRow("template") << ReadBound::Template << 16 * MB << "a template";
    QTest::newRow("picture") << ReadBound::Picture << 64 * MB << "a picture";
    QTest::newRow("clipboard list") << ReadBound::ClipboardList << 16 * MB << "a clipboard file";
    QTest::newRow("macro") << ReadBound::Macro << 1 * MB << "a macro";
    QTest::newRow("preset") << ReadBound::Preset << 1 * MB << "a Tidy preset";
    QTest::newRow("internet shortcut") << ReadBound::Shortcut << 1 * MB << "an Internet shortcut";
    QTest::newRow("program's list") << ReadBound::ProgramList << 4 * MB << "a list of its own";
    QTest::newRow("registry") << ReadBound::Registry << 64 * MB << "a registry file";
}

void TestPlainRead::eachRoadReadsUpToItsBound()
{
    QFETCH(ReadBound, bound);
    QFETCH(qint64, bytes);
    QFETCH(QString, what);
    TestEnv env;
    const QString path = env.scratch() + "/file";
    QVERIFY(PutHugeFileAt(path, bytes));
    QCOMPARE(TextFile::boundBytes(bound), bytes);
    std::optional<FileBytes> whole = TextFile::readPlain(path, bound);
    QVERIFY(whole);
    QCOMPARE(whole->bytes.size(), bytes);
    whole.reset();
    QVERIFY(TextFile::readAsItStands(path, bound));

    QVERIFY(PutHugeFileAt(path, bytes + 1));
    for (bool asItStands : {false, true}) {
        QString error;
        bool refused = false;
        const std::optional<FileBytes> past = asItStands
            ? TextFile::readAsItStands(path, bound, &error, nullptr, &refused)
            : TextFile::readPlain(path, bound, &error, &refused);
        QVERIFY(!past);
        QVERIFY(refused);
        // One byte past, the rounded sizes would read alike: the bytes tell.
        const QString expected = QString("It is %L1 bytes, more than the %L2 bytes Tarnel reads of %3: it was not read.")
                                     .arg(bytes + 1)
                                     .arg(bytes)
                                     .arg(what);
        QCOMPARE(error, expected);
    }
}

void TestPlainRead::pictureIsMeasuredFromItsBytes()
{
    TestEnv env;
    QImage picture(7, 3, QImage::Format_RGB32);
    picture.fill(Qt::red);
    // Named as no picture: the bytes tell what it is.
    const QString path = env.scratch() + "/red.txt";
    QVERIFY(picture.save(path, "PNG"));
    QCOMPARE(PlainPicture::size(path), std::optional<QSize>(QSize(7, 3)));
    QCOMPARE(PlainPicture::read(path).size(), QSize(7, 3));

    const QString pipe = env.scratch() + "/pipe.png";
    QVERIFY(PutPipeAt(pipe));
    QString error;
    PipeWatch watch(pipe);
    QCOMPARE(PlainPicture::size(pipe, &error), std::optional<QSize>());
    QVERIFY(PlainPicture::read(pipe).isNull());
    QVERIFY2(!watch.waited(), "the picture reader waited on the pipe");
    QVERIFY2(error.startsWith("It is a pipe"), qPrintable(error));

    // A picture's bound: a video named as a picture is not read.
    const QString huge = env.scratch() + "/film.jpg";
    QVERIFY(PutHugeFileAt(huge, kSixtyFourGigabytes));
    MemoryCap cap;
    bool refused = false;
    QCOMPARE(PlainPicture::size(huge, &error, &refused), std::optional<QSize>());
    QVERIFY(refused);
    QCOMPARE(error, QString("It is 64 GB, more than the 64 MB Tarnel reads of a picture: it was not read."));
    QVERIFY(PlainPicture::read(huge).isNull());
}

QTEST_GUILESS_MAIN(TestPlainRead)
#include "tst_plainread.moc"
