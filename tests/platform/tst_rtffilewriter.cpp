// The RTF file writer: 7-bit bytes for any character, an empty text as an empty document, all-or-nothing writes.
#include "platform/atomicfile.h"
#include "platform/rtffilewriter.h"
#include "support/filesizelimit.h"
#include "support/testenv.h"

#include <QFile>
#include <QTest>

class TestRtfFileWriter : public QObject
{
    Q_OBJECT
private slots:
    void bytes_data();
    void bytes();
    void emptyDocument();
    void save();
};

void TestRtfFileWriter::bytes_data()
{
    QTest::addColumn<QString>("rtf");
    QTest::addColumn<QByteArray>("bytes");
    // The text is RTF already, so backslashes, braces and line ends pass unchanged; only
    // characters beyond ASCII are escaped.
    QTest::newRow("ASCII as it is") << "{\\rtf1 a\\b1{}\r\n}" << QByteArray("{\\rtf1 a\\b1{}\r\n}");
    QTest::newRow("Latin-1 letter") << QString("caf\u00e9") << QByteArray("caf\\'e9");
    QTest::newRow("Windows-1252 only") << QString("\u20ac\u201c") << QByteArray("\\'80\\'93");
    // Omega is U+03A9, 937 in decimal. The space ends the number and the question mark is what
    // older readers show.
    QTest::newRow("not in the code page") << QString("\u03a9") << QByteArray("\\u937 ?");
    // RTF takes the number as signed 16 bits, so codes above 32767 have 65536 taken off: 65509
    // becomes -27.
    QTest::newRow("above 32767") << QString("\uffe5") << QByteArray("\\u-27 ?");
    // Written as its two UTF-16 halves, each signed: D83D is 55357, so -10179, and DE00 is 56832,
    // so -8704.
    QTest::newRow("outside the BMP") << QString::fromUcs4(U"\U0001F600") << QByteArray("\\u-10179 ?\\u-8704 ?");
    // The escape takes exactly two hex digits, so the b after a0 stays a letter.
    QTest::newRow("no-break space") << QString("a\u00a0b") << QByteArray("a\\'a0b");
}

void TestRtfFileWriter::bytes()
{
    QFETCH(QString, rtf);
    QFETCH(QByteArray, bytes);
    QCOMPARE(RtfFileBytes(rtf), bytes);
}

void TestRtfFileWriter::emptyDocument()
{
    const QByteArray empty = RtfFileBytes(QString());
    QVERIFY(empty.startsWith("{\\rtf1\\ansi"));
    QVERIFY(empty.endsWith("}"));
    QCOMPARE(empty.count('{'), empty.count('}'));
}

void TestRtfFileWriter::save()
{
    TestEnv env;
    RtfFileWriter Cod;
    Cod.setTextRTF(QString("{\\rtf1\\ansi caf\u00e9}"));
    QCOMPARE(Cod.TextRTF(), QString("{\\rtf1\\ansi caf\u00e9}"));
    const QString path = env.scratch() + "/copy.rtf";
    QString error;
    QVERIFY(Cod.SaveFile(path, Expected::ownFolder(), &error));
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), QByteArray("{\\rtf1\\ansi caf\\'e9}"));
    file.close();

    // A disk that fills up mid-write leaves the old file whole.
    const QString old = env.writeFile("old.rtf", "old");
    // 4096 ASCII characters make as many bytes, far past the limit of 100, so the save has to fail
    // and give a reason.
    Cod.setTextRTF(QString(4096, u'x'));
    QVERIFY(RunWithFileSizeLimit(100, [&] {
        QString reason;
        return !Cod.SaveFile(old, Expected::ownFolder(), &reason) && !reason.isEmpty();
    }));
    QCOMPARE(TestEnv::readFile(old), QByteArray("old"));
}

QTEST_MAIN(TestRtfFileWriter)
#include "tst_rtffilewriter.moc"
