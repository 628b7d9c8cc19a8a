// Files.dat: reading entries with repeats dropped, rewriting them so they read back, and the hyperlink dialog's split into addresses and mail addresses.
#include "dialogs/elements/hyperlinkmarkup.h"
#include "dialogs/elements/recentaddresses.h"
#include "platform/programfolder.h"
#include "support/filesizelimit.h"
#include "support/scriptedprompts.h"
#include "support/testenv.h"

#include <QDir>
#include <QFile>
#include <QTest>

namespace {

// Puts raw bytes into the program folder, so a test can choose line breaks and encoding itself.
// The function has to return void because QVERIFY leaves it with a plain return. The file is
// closed when f goes out of scope, so the bytes are written by the time the caller goes on.
void writeProgramFile(const TestEnv &env, const QString &name, const QByteArray &bytes)
{
    QFile f(env.programFolder() + "/" + name);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

} // namespace

// Follows the recent addresses from the bytes on disk to the dialog's two lists and back. parse
// and fileText are tested on plain strings first, with no file involved; read and rewrite are then
// tried on a real Files.dat in the folder a TestEnv provides, including a write that fails half
// way. The last tests split the entries into addresses and mail addresses and put them together
// again for saving. Reading and writing are not exact opposites, so several rows state what a
// round trip loses.
class TestRecentAddresses : public QObject
{
    Q_OBJECT
private slots:
    void parse_data();
    void parse();
    void roundTrip_data();
    void roundTrip();
    void readAndRewriteTheFile();
    void readsEitherEncoding_data();
    void readsEitherEncoding();
    void failedWriteKeepsTheOldFile();
    void splitForTheHyperlinkDialog_data();
    void splitForTheHyperlinkDialog();
    void listWrittenOnOk();
};

void TestRecentAddresses::parse_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("entries");

    QTest::newRow("empty file") << "" << QStringList();
    QTest::newRow("lines") << "a.html\r\nb.html\r\n" << QStringList{"a.html", "b.html"};
    QTest::newRow("last line without break") << "a\r\nb" << QStringList{"a", "b"};
    QTest::newRow("line feeds only") << "a\nb\n" << QStringList{"a", "b"};
    QTest::newRow("three equal in a row") << "a\r\na\r\na\r\n" << QStringList{"a"};
    // A repeat is dropped just when it directly follows its equal; with "b" between them both
    // copies of "a" stay.
    QTest::newRow("equal with one between") << "a\r\nb\r\na\r\n" << QStringList{"a", "b", "a"};
    QTest::newRow("case counts") << "Page.html\r\npage.html\r\n" << QStringList{"Page.html", "page.html"};
    // An empty entry is lost in first place but kept further down, as the next row shows.
    QTest::newRow("empty first line") << "\r\nx.gif\r\n" << QStringList{"x.gif"};
    QTest::newRow("empty line later") << "a\r\n\r\nb\r\n" << QStringList{"a", "", "b"};
    QTest::newRow("leading blanks skipped, trailing kept") << "  \tx \r\n" << QStringList{"x "};
    // A comma separates entries just as a line break does, so an address containing one needs
    // quotes around it.
    QTest::newRow("comma splits") << "a,b\r\n" << QStringList{"a", "b"};
    QTest::newRow("quoted comma") << "\"a,b\"\r\nc\r\n" << QStringList{"a,b", "c"};
    // A quote has its special meaning at the start of an entry. Further in it is an ordinary
    // character.
    QTest::newRow("quote inside kept") << "say\"x\r\n" << QStringList{"say\"x"};
}

void TestRecentAddresses::parse()
{
    QFETCH(QString, text);
    QFETCH(QStringList, entries);
    QCOMPARE(RecentAddresses::parse(text), entries);
}

void TestRecentAddresses::roundTrip_data()
{
    QTest::addColumn<QStringList>("written");
    QTest::addColumn<QString>("file");
    QTest::addColumn<QStringList>("readBack");

    QTest::newRow("plain") << QStringList{"a.html", "http://x/"} << "a.html\r\nhttp://x/\r\n"
                           << QStringList{"a.html", "http://x/"};
    QTest::newRow("comma is quoted") << QStringList{"http://x/?a=1,2", "z"} << "\"http://x/?a=1,2\"\r\nz\r\n"
                                     << QStringList{"http://x/?a=1,2", "z"};
    QTest::newRow("empty entry") << QStringList{"", "x"} << "\r\nx\r\n" << QStringList{"x"};
    QTest::newRow("leading blanks go") << QStringList{"  x"} << "  x\r\n" << QStringList{"x"};
    // A double quote cannot be escaped: the entry is written as it stands.
    QTest::newRow("comma and quote") << QStringList{"a\"b,c"} << "a\"b,c\r\n" << QStringList{"a\"b", "c"};
    // An unclosed quote would swallow every line after it.
    QTest::newRow("unclosed quote left out") << QStringList{"a", "\"b", "c"} << "a\r\nc\r\n"
                                             << QStringList{"a", "c"};
    // This entry starts with a quote but also closes it, so it cannot run into the next line and
    // is written. It comes back without its quotes.
    QTest::newRow("closed quote kept") << QStringList{"\"b\"", "c"} << "\"b\"\r\nc\r\n" << QStringList{"b", "c"};
}

void TestRecentAddresses::roundTrip()
{
    QFETCH(QStringList, written);
    QFETCH(QString, file);
    QFETCH(QStringList, readBack);
    QCOMPARE(RecentAddresses::fileText(written), file);
    // The expected text is parsed rather than a second fileText result. The line above has already
    // shown the two to be equal.
    QCOMPARE(RecentAddresses::parse(file), readBack);
}

void TestRecentAddresses::readAndRewriteTheFile()
{
    TestEnv env;
    // No file: no entries and no message.
    QCOMPARE(RecentAddresses::read(), QStringList());
    QCOMPARE(QFileInfo(RecentAddresses::path()).dir().path(), env.programFolder());

    QVERIFY(RecentAddresses::rewrite({"b.html", "a,b", "mailto:x@y"}));
    // The raw bytes are compared, so the CR LF breaks and the quotes around "a,b" are checked as
    // well.
    QCOMPARE(TestEnv::readFile(env.programFolder() + "/Files.dat"),
             QByteArray("b.html\r\n\"a,b\"\r\nmailto:x@y\r\n"));
    QCOMPARE(RecentAddresses::read(), (QStringList{"b.html", "a,b", "mailto:x@y"}));

    // Every writer rewrites the whole file.
    QVERIFY(RecentAddresses::rewrite({"only"}));
    // Nothing of the three earlier entries may remain, so the write replaces the file and does not
    // append.
    QCOMPARE(TestEnv::readFile(env.programFolder() + "/Files.dat"), QByteArray("only\r\n"));

    // The name is found without regard to case, as the Options reset spells it.
    QFile::remove(env.programFolder() + "/Files.dat");
    // The capitalised file was removed just before, so on a case-sensitive file system this is the
    // one copy that can be found.
    writeProgramFile(env, "files.dat", "lower\r\n");
    QCOMPARE(RecentAddresses::read(), QStringList{"lower"});
}

void TestRecentAddresses::readsEitherEncoding_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("entry");
    QTest::newRow("utf-8") << QByteArray("caf\xc3\xa9.html\r\n") << QString::fromUtf8("café.html");
    // The bytes E9 80 are no valid UTF-8 here: E9 opens a three-byte sequence, and the dot after
    // 80 cannot continue it. The text must therefore be read as windows-1252, where they stand for
    // é and €.
    QTest::newRow("windows-1252") << QByteArray("caf\xe9\x80.html\r\n") << QString::fromUtf8("café€.html");
}

void TestRecentAddresses::readsEitherEncoding()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, entry);
    TestEnv env;
    writeProgramFile(env, "Files.dat", bytes);
    QCOMPARE(RecentAddresses::read(), QStringList{entry});
}

void TestRecentAddresses::failedWriteKeepsTheOldFile()
{
    TestEnv env;
    // The old content is 11 bytes and goes to disk before the size limit applies.
    const QByteArray old("kept.html\r\n");
    writeProgramFile(env, "Files.dat", old);
    // One entry has 39 characters and a two-byte line break, so the 200 come to 8200 bytes, far
    // beyond the limit of 64 used below.
    const QStringList many(200, QStringLiteral("a-long-address-that-fills-the-disk.html"));
    // The function passed in returns true when rewrite reports failure, so the check passes on a
    // failed write.
    QVERIFY(RunWithFileSizeLimit(64, [&] { return !RecentAddresses::rewrite(many); }));
    QCOMPARE(TestEnv::readFile(env.programFolder() + "/Files.dat"), old);
    // What the dialogs' OK buttons call tells the person which file and why.
    const QString path = RecentAddresses::path();
    // All the conditions are folded into one returned flag: the save failed, the expected message
    // was asked for, and its text names the path and the cause.
    QVERIFY(RunWithFileSizeLimit(64, [&] {
        ScriptedPrompts prompts;
        prompts.expectMessage(MsgResult::Ok);
        const bool saved = RecentAddresses::rewriteAndTell(many);
        // prompts lives just as long as this function body, so it must not stay installed past it.
        Prompts::install(nullptr);
        return !saved && prompts.allAnswered()
            && prompts.messages() == QStringList{"Tarnel can't save the recent addresses to '" + path
                                                 + "': " + FileTooLarge()};
    }));
    // The telling variant must leave the old file as untouched as the plain one does.
    QCOMPARE(TestEnv::readFile(env.programFolder() + "/Files.dat"), old);
}

void TestRecentAddresses::splitForTheHyperlinkDialog_data()
{
    QTest::addColumn<QStringList>("entries");
    QTest::addColumn<QStringList>("addresses");
    QTest::addColumn<QStringList>("mails");

    // Both lists are sorted without regard to case, which puts "A.html" before "b.html" and "#top"
    // ahead of the letters. The "mailto:" prefix is removed from the mail entries.
    QTest::newRow("mixed, sorted without case")
        << QStringList{"b.html", "mailto:zed@x", "A.html", "#top", "mailto:amy@x"}
        << QStringList{"#top", "A.html", "b.html"} << QStringList{"amy@x", "zed@x"};
    QTest::newRow("prefix in capitals") << QStringList{"MAILTO:Bob@Example.com"} << QStringList()
                                        << QStringList{"Bob@Example.com"};
    // Even without a colon the word counts as a mail entry. Nothing follows it, so the item is
    // empty.
    QTest::newRow("mailto alone") << QStringList{"mailto"} << QStringList() << QStringList{""};
    QTest::newRow("web and file addresses") << QStringList{"http://x/", "file:///tmp/a.html"}
                                            << QStringList{"file:///tmp/a.html", "http://x/"} << QStringList();
}

void TestRecentAddresses::splitForTheHyperlinkDialog()
{
    QFETCH(QStringList, entries);
    QFETCH(QStringList, addresses);
    QFETCH(QStringList, mails);
    const HyperlinkRecent recent = SplitRecentAddresses(entries);
    QCOMPARE(recent.addresses, addresses);
    QCOMPARE(recent.mails, mails);
}

void TestRecentAddresses::listWrittenOnOk()
{
    // Blank mail items are not written; a mail read with its prefix in
    // capitals goes back with "mailto:"; the link's address is added even
    // when it is listed already, and every item takes its sorted place.
    const HyperlinkRecent recent = SplitRecentAddresses({"b.html", "MAILTO:Bob@x", "mailto", "mailto: "});
    // The two blank items come from "mailto" and "mailto: ". They stay in the list the dialog gets
    // and are sorted first; it is the writing below that drops them.
    QCOMPARE(recent.mails, (QStringList{"", " ", "Bob@x"}));
    // "B.html" joins "b.html", which equals it but for the case. The mail entry has its prefix
    // back before sorting, so it stands under m and not under b.
    const QStringList list = RecentAddressesToWrite(recent.addresses, recent.mails, "B.html");
    QCOMPARE(list, (QStringList{"b.html", "B.html", "mailto:Bob@x"}));
    // The list survives the round trip because parse compares neighbours with case, so "b.html"
    // and "B.html" are not a repeat.
    QCOMPARE(RecentAddresses::parse(RecentAddresses::fileText(list)), list);
    // An empty address is written as an empty line and dropped on reading.
    QCOMPARE(RecentAddressesToWrite({}, {}, ""), QStringList{""});
}

QTEST_GUILESS_MAIN(TestRecentAddresses)
#include "tst_recentaddresses.moc"
