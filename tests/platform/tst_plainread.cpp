// The one reader of a person's files: only a plain file is read, and nothing at the name is waited on.
#include "platform/plainpicture.h"
#include "platform/textfile.h"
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

class TestPlainRead : public QObject
{
    Q_OBJECT
private slots:
    void whatStandsAtTheName_data();
    void whatStandsAtTheName();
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
    QTest::addColumn<bool>("read");
    QTest::addColumn<bool>("refused");
    QTest::addColumn<QString>("said");
    QTest::newRow("plain file") << "file" << true << false << "";
    QTest::newRow("link to a plain file") << "link to file" << true << false << "";
    QTest::newRow("pipe") << "pipe" << false << true << "It is a pipe";
    QTest::newRow("link to a pipe") << "link to pipe" << false << true << "It is a pipe";
    QTest::newRow("socket") << "socket" << false << true << "It is a socket";
    QTest::newRow("device") << "device" << false << true << "It is a device";
    QTest::newRow("folder") << "folder" << false << true << "It is a folder";
    // The system's own words, in the reader's language: only that it failed.
    QTest::newRow("nothing") << "missing" << false << false << "";
}

void TestPlainRead::whatStandsAtTheName()
{
    QFETCH(QString, kind);
    QFETCH(bool, read);
    QFETCH(bool, refused);
    QFETCH(QString, said);
    TestEnv env;
    const QString file = env.writeFile("page.html", "<p>caf\xC3\xA9</p>");
    const QString pipe = env.scratch() + "/pipe";
    QVERIFY(PutPipeAt(pipe));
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
    else if (kind == "folder")
        QVERIFY(QDir().mkpath(path));

    QString error;
    bool wasRefused = !refused;
    std::optional<FileBytes> bytes;
    std::optional<TextRead> text;
    {
        PipeWatch watch(pipe);
        bytes = TextFile::readPlain(path, &error, &wasRefused);
        text = TextFile::read(path);
        QVERIFY2(!watch.waited(), "the reader waited on the pipe");
    }
    QCOMPARE(bytes.has_value(), read);
    QCOMPARE(text.has_value(), read);
    QCOMPARE(wasRefused, refused);
    if (read) {
        QCOMPARE(bytes->bytes, QByteArray("<p>caf\xC3\xA9</p>"));
        QVERIFY(bytes->stamp.isSet());
        QCOMPARE(text->text, QString("<p>café</p>"));
    } else {
        QVERIFY(!error.isEmpty());
        QVERIFY2(error.startsWith(said), qPrintable(error));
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
}

QTEST_GUILESS_MAIN(TestPlainRead)
#include "tst_plainread.moc"
