// The clipboard history file: entries written as quoted fields and read back field by field.
#include "commands/clipboardfile.h"

#include <QTest>

// Write and Read are each checked against literal text before the round trip, since a round trip
// alone would pass if both shared the same mistake.
class TestClipboardFile : public QObject
{
    Q_OBJECT
private slots:
    void write();
    void read_data();
    void read();
    void everyEntryComesBackWhole_data();
    void everyEntryComesBackWhole();
};

void TestClipboardFile::write()
{
    // Each entry ends with CR LF, the last one included, and the order of the list is kept.
    QCOMPARE(ClipboardFile::Write({"two", "one"}), QString("\"two\"\r\n\"one\"\r\n"));
    QCOMPARE(ClipboardFile::Write({"say \"hi\""}), QString("\"say \"\"hi\"\"\"\r\n"));
    QCOMPARE(ClipboardFile::Write({}), QString());
}

void TestClipboardFile::read_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("fields");

    // Files written one entry per line, nothing quoted.
    QTest::newRow("old file, one per line") << "one\r\ntwo\r\n" << QStringList{"one", "two"};
    QTest::newRow("comma splits") << "a, b\r\n" << QStringList{"a", "b"};
    QTest::newRow("blanks around a field") << "  a  ,\tb \r\n" << QStringList{"a", "b"};
    QTest::newRow("old multi-line entry") << "line 1\r\nline 2" << QStringList{"line 1", "line 2"};
    QTest::newRow("LF and CR end lines") << "a\nb\rc" << QStringList{"a", "b", "c"};
    // An empty line counts as an empty field, but the line break that ends the text opens no
    // further one: three line ends, three fields.
    QTest::newRow("empty line") << "a\r\n\r\nb\r\n" << QStringList{"a", "", "b"};
    QTest::newRow("comma at line end") << "a,\r\nb" << QStringList{"a", "", "b"};
    // A comma promises one more field, so "a," gives two, unlike a line break at the end of the
    // text.
    QTest::newRow("comma at the end") << "a," << QStringList{"a", ""};
    // Quoted fields.
    QTest::newRow("quotes dropped, comma kept") << "\"a, b\"\r\n" << QStringList{"a, b"};
    QTest::newRow("blanks kept inside quotes") << "  \" a \"\r\n" << QStringList{" a "};
    QTest::newRow("doubled quote") << "\"say \"\"hi\"\"\"\r\n" << QStringList{"say \"hi\""};
    QTest::newRow("line breaks inside quotes") << "\"x\r\ny\"\r\n\"z\"\r\n" << QStringList{"x\r\ny", "z"};
    // The field ends at its closing quote. What follows is skipped up to the next comma, so "bc"
    // is lost and "d" starts a new field.
    QTest::newRow("text after the closing quote dropped") << "\"a\"bc,d\r\n" << QStringList{"a", "d"};
    // Without a closing quote the field runs to the end of the text and takes the CR LF with it.
    QTest::newRow("quote never closed") << "\"abc\r\n" << QStringList{"abc\r\n"};
    // A quote opens a quoted field only at the start; later in the field it is an ordinary
    // character.
    QTest::newRow("quote inside an unquoted field") << "a\"b\r\n" << QStringList{"a\"b"};
    QTest::newRow("empty text") << "" << QStringList{};
}

void TestClipboardFile::read()
{
    QFETCH(QString, text);
    QFETCH(QStringList, fields);
    QCOMPARE(ClipboardFile::Read(text), fields);
}

void TestClipboardFile::everyEntryComesBackWhole_data()
{
    QTest::addColumn<QStringList>("entries");
    QTest::newRow("plain") << QStringList{"two", "one"};
    // These entries hold what would split or trim an unquoted field. Quoting keeps the empty entry
    // too, and a single quote is written as four: two around it and the quote itself doubled.
    QTest::newRow("commas, quotes, breaks, blanks")
        << QStringList{"a, b", "\"quoted\"", "x\r\ny\nz", "  padded  ", "", "\"", ",", "\r\n"};
    QTest::newRow("non-ASCII") << QStringList{"€ é ©", QString::fromUcs4(U"\U0001F600")};
}

void TestClipboardFile::everyEntryComesBackWhole()
{
    QFETCH(QStringList, entries);
    QCOMPARE(ClipboardFile::Read(ClipboardFile::Write(entries)), entries);
}

// The functions under test turn text into text, so no application object is created.
QTEST_APPLESS_MAIN(TestClipboardFile)
#include "tst_clipboardfile.moc"
