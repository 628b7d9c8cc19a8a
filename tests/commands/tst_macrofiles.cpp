// Macro files: which files of the folder are macros, their order and shortcut, and how a macro's text is read and written.
#include "platform/atomicfile.h"
#include "commands/macrofiles.h"
#include "platform/programfolder.h"
#include "support/filesizelimit.h"
#include "support/testenv.h"

#include <QDir>
#include <QFile>
#include <QTest>

// Checks how macro files are listed, named, decoded, encoded, written and removed. Tests that
// touch the disk create a TestEnv and work in its scratch or program folder, while labels, name
// checks and conversions run on plain values. In memory a macro's text breaks lines with a bare
// new line, on disk with CR LF in UTF-8. Write tests also demand that a failed write leaves the
// previous macro whole and reports a cause. The replaceable writer is set through a static call
// and must be put back before a check can end the test.
class TestMacroFiles : public QObject
{
    Q_OBJECT
private slots:
    void listing_data();
    void listing();
    void missingFolderListsNothing();
    void folderIsTheProgramFoldersMacroFolder();
    void shortcutLabel_data();
    void shortcutLabel();
    void refusedName_data();
    void refusedName();
    void decode_data();
    void decode();
    void encode_data();
    void encode();
    void writeAndReadBack();
    void failedWriteKeepsTheFile();
    void fullDiskKeepsTheMacro();
    void unreadableFile();
};

namespace {

// The folder is made first, so an empty list still gives an existing folder. Each file holds just
// "x", which later tests compare with to show that a macro was left untouched.
QString makeFolder(const TestEnv &env, const QStringList &files)
{
    const QString folder = env.scratch() + "/Macro";
    QDir().mkpath(folder);
    for (const QString &f : files)
        env.writeFile("Macro/" + f, "x");
    return folder;
}

// Joins name and file name, so one comparison covers the order, the shown name and the real
// spelling on disk.
QStringList names(const QList<MacroEntry> &entries)
{
    QStringList out;
    for (const MacroEntry &e : entries)
        out << e.name + "|" + e.fileName;
    return out;
}

} // namespace

void TestMacroFiles::listing_data()
{
    QTest::addColumn<QStringList>("files");
    QTest::addColumn<bool>("withBlankName");
    QTest::addColumn<QStringList>("expected"); // name|file name, in order

    // ".mac" has no name in front of the extension and is left out in both modes, while " .mac"
    // has a single blank as its name and depends on the flag. The extension matches in any letter
    // case but must come last, which rules out "old.mac.bak" and "mac".
    const QStringList mixed{"beta.mac", "Alpha.mac", "gamma.MAC", ".mac", " .mac", "notes.txt",
                            "old.mac.bak", "mac", "x.Mac"};
    QTest::newRow("editor: blank name listed, real file names kept")
        << mixed << true
        << QStringList{" | .mac", "Alpha|Alpha.mac", "beta|beta.mac", "gamma|gamma.MAC", "x|x.Mac"};
    QTest::newRow("player: blank name left out")
        << mixed << false << QStringList{"Alpha|Alpha.mac", "beta|beta.mac", "gamma|gamma.MAC", "x|x.Mac"};
    // Sorting the file names would put "a b.mac" before "a.mac"; the names
    // themselves are what the list shows and orders.
    QTest::newRow("ordered by name, not by file name")
        << QStringList{"a b.mac", "a.mac", "a-b.mac"} << true
        << QStringList{"a|a.mac", "a b|a b.mac", "a-b|a-b.mac"};
    // When only the case differs, upper-case letters go first, so the order does not depend on how
    // the folder is read. These files can only exist side by side where file names are
    // case-sensitive.
    QTest::newRow("names equal but for case keep a fixed order")
        << QStringList{"foo.mac", "Foo.mac", "FOO.MAC"} << true
        << QStringList{"FOO|FOO.MAC", "Foo|Foo.mac", "foo|foo.mac"};
    // The names are identical here, so the file names decide, and ".MAC" goes before ".mac".
    QTest::newRow("the same name in two extension cases")
        << QStringList{"Foo.mac", "Foo.MAC"} << true << QStringList{"Foo|Foo.MAC", "Foo|Foo.mac"};
    QTest::newRow("empty folder") << QStringList{} << true << QStringList{};
}

void TestMacroFiles::listing()
{
    QFETCH(QStringList, files);
    QFETCH(bool, withBlankName);
    QFETCH(QStringList, expected);
    TestEnv env;
    const QString folder = makeFolder(env, files);
    QDir().mkpath(folder + "/sub.mac");  // a folder is no macro
    QCOMPARE(names(MacroFiles::list(folder, withBlankName)), expected);
}

void TestMacroFiles::missingFolderListsNothing()
{
    TestEnv env;
    // A missing folder counts as having no macros.
    QVERIFY(MacroFiles::list(env.scratch() + "/nowhere", true).isEmpty());
}

void TestMacroFiles::folderIsTheProgramFoldersMacroFolder()
{
    TestEnv env;
    // Checked before any macro folder has been made in another spelling; this is the default name.
    QCOMPARE(MacroFiles::folder(), env.programFolder() + "/Macro");
    // A folder made in another letter case is the same folder.
    QDir().mkpath(env.programFolder() + "/MACRO");
    QCOMPARE(MacroFiles::folder(), env.programFolder() + "/MACRO");
    // The folder's actual spelling must carry through to the full path, and the extension is added
    // in lower case.
    QCOMPARE(MacroFiles::path(MacroFiles::folder(), MacroFiles::fileNameFor("My Macro")),
             env.programFolder() + "/MACRO/My Macro.mac");
}

void TestMacroFiles::shortcutLabel_data()
{
    QTest::addColumn<int>("position");
    QTest::addColumn<QString>("label");
    QTest::newRow("first") << 0 << "Ctrl + Shift + A";
    QTest::newRow("26th") << 25 << "Ctrl + Shift + Z";
    // The letter is counted on from "A": position 25 gives "Z", and 26 gives the next character,
    // "[". The label is still produced, though no key belongs to it.
    QTest::newRow("27th has no key") << 26 << "Ctrl + Shift + [";
}

void TestMacroFiles::shortcutLabel()
{
    QFETCH(int, position);
    QFETCH(QString, label);
    QCOMPARE(MacroFiles::shortcutLabel(position), label);
}

void TestMacroFiles::refusedName_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("refused");
    QTest::newRow("plain") << "My Macro" << false;
    QTest::newRow("blank") << " " << false;
    // Dots are only refused when the whole name is "." or "..", the two names that stand for
    // folders. "a..b" and "..." are ordinary file names.
    QTest::newRow("dots inside") << "a..b" << false;
    QTest::newRow("three dots") << "..." << false;
    QTest::newRow("slash") << "sub/name" << true;
    QTest::newRow("backslash") << "sub\\name" << true;
    QTest::newRow("climbing out") << "../outside" << true;
    // Built from a QChar because a NUL inside a plain literal would end the string there.
    QTest::newRow("NUL") << QString("a") + QChar(u'\0') + "b" << true;
    QTest::newRow("dot") << "." << true;
    QTest::newRow("dot dot") << ".." << true;
}

void TestMacroFiles::refusedName()
{
    QFETCH(QString, name);
    QFETCH(bool, refused);
    QCOMPARE(MacroFiles::refusedName(name), refused);
}

void TestMacroFiles::decode_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("text");
    QTest::newRow("utf-8, CR LF") << QByteArray("caf\xC3\xA9\r\n[Beep]") << QStringLiteral("caf\u00E9\n[Beep]");
    QTest::newRow("utf-8 with byte-order mark") << QByteArray("\xEF\xBB\xBFx\r\ny") << QStringLiteral("x\ny");
    // A lone 0xE9 followed by a blank is not valid UTF-8, so the bytes have to be read as
    // windows-1252, where 0x80 is the euro sign and 0x93 and 0x94 are curly quotes.
    QTest::newRow("windows-1252") << QByteArray("caf\xE9 \x80 \xA0 \x9C\r\n\x93q\x94")
                                  << QStringLiteral("caf\u00E9 \u20AC \u00A0 \u0153\n\u201Cq\u201D");
    // CR, LF and CR LF each count as one break, so the two pairs at the end give two new lines and
    // not four.
    QTest::newRow("lone breaks") << QByteArray("a\rb\nc\r\n\r\n") << QStringLiteral("a\nb\nc\n\n");
    QTest::newRow("empty") << QByteArray() << QString();
}

void TestMacroFiles::decode()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, text);
    QCOMPARE(MacroFiles::decode(bytes), text);
}

void TestMacroFiles::encode_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("new lines become CR LF") << QStringLiteral("a\nb\n") << QByteArray("a\r\nb\r\n");
    QTest::newRow("CR LF stays one break") << QStringLiteral("a\r\nb") << QByteArray("a\r\nb");
    QTest::newRow("lone CR") << QStringLiteral("a\rb") << QByteArray("a\r\nb");
    // The reader drops one byte-order mark at the start. A text that begins with U+FEFF therefore
    // gets an extra mark in front: the first is dropped and the second survives as text.
    QTest::newRow("leading U+FEFF survives the reader")
        << QStringLiteral("\uFEFFx") << QByteArray("\xEF\xBB\xBF\xEF\xBB\xBFx");
    QTest::newRow("utf-8, no-break space kept") << QStringLiteral("\u20AC\u00A0x") << QByteArray("\xE2\x82\xAC\xC2\xA0x");
    QTest::newRow("one empty line") << QStringLiteral("\n") << QByteArray("\r\n");
}

void TestMacroFiles::encode()
{
    QFETCH(QString, text);
    QFETCH(QByteArray, bytes);
    QCOMPARE(MacroFiles::encode(text), bytes);
    // Reading the bytes back must give the text with its breaks unified. The pairs are replaced
    // first, since replacing single CRs first would turn each CR LF into two breaks.
    QCOMPARE(MacroFiles::decode(bytes), QString(text).replace("\r\n", "\n").replace('\r', '\n'));
}

void TestMacroFiles::writeAndReadBack()
{
    TestEnv env;
    const QString path = makeFolder(env, {}) + "/x.mac";
    const QString text = QStringLiteral("Hello, [Insert Tag='<b>']\n\u00E9\u20AC\n");
    QString error;
    QVERIFY2(MacroFiles::write(path, Expected::ownFolder(), text, &error), qPrintable(error));
    // Reads the raw bytes without MacroFiles::read, so an error made alike in writing and reading
    // cannot hide.
    QCOMPARE(TestEnv::readFile(path), QByteArray("Hello, [Insert Tag='<b>']\r\n\xC3\xA9\xE2\x82\xAC\r\n"));
    QCOMPARE(MacroFiles::read(path).value_or("unread"), text);
    QVERIFY(MacroFiles::remove(path, &error));
    QVERIFY(!QFile::exists(path));
    // Removing the same file again must fail and give a reason; a missing file does not count as
    // removed.
    QVERIFY(!MacroFiles::remove(path, &error));
    QVERIFY(!error.isEmpty());
}

void TestMacroFiles::failedWriteKeepsTheFile()
{
    TestEnv env;
    const QString folder = makeFolder(env, {"keep.mac"});
    QStringList tried;
    // A writer that only records the path and fails, so the disk is not touched. It refers to the
    // local list, so it must not stay installed once this function has returned.
    MacroFiles::setWriter([&tried](const QString &path, QByteArrayView, QString *error) {
        tried << path;
        *error = QStringLiteral("Permission denied");
        return false;
    });
    QString error;
    const bool written = MacroFiles::write(folder + "/keep.mac", Expected::ownFolder(), QStringLiteral("new"), &error);
    // Put back before the first check, because a failing QVERIFY leaves the function at once and
    // would keep the failing writer in place for later tests.
    MacroFiles::setWriter({});
    QVERIFY(!written);
    QCOMPARE(error, QString("Permission denied"));
    // One attempt on the macro's own path is expected, with no retry.
    QCOMPARE(tried, QStringList{folder + "/keep.mac"});
    QCOMPARE(TestEnv::readFile(folder + "/keep.mac"), QByteArray("x"));
    // The real writer is back.
    QVERIFY(MacroFiles::write(folder + "/keep.mac", Expected::ownFolder(), QStringLiteral("new")));
    QCOMPARE(TestEnv::readFile(folder + "/keep.mac"), QByteArray("new"));
    // Into a folder that does not exist.
    QVERIFY(!MacroFiles::write(env.scratch() + "/gone/x.mac", Expected::ownFolder(), QStringLiteral("a"), &error));
    QVERIFY(!error.isEmpty());
}

// A disk that fills up (a file size limit in a child process): the macro as
// it was stays whole and the cause comes back for the message.
void TestMacroFiles::fullDiskKeepsTheMacro()
{
    TestEnv env;
    const QString folder = makeFolder(env, {"keep.mac"});
    // The text needs 500 bytes against a limit of 50, so the write has to break off. The lambda
    // runs in a child process and reports through its return value, since a failed QVERIFY there
    // would not reach this test.
    QVERIFY(RunWithFileSizeLimit(50, [&] {
        QString error;
        return !MacroFiles::write(folder + "/keep.mac", Expected::ownFolder(), QString(500, QLatin1Char('m')), &error)
            && error == FileTooLarge();
    }));
    QCOMPARE(TestEnv::readFile(folder + "/keep.mac"), QByteArray("x"));
    // Hidden files are listed too, so a leftover temporary file with a leading dot would show up.
    QCOMPARE(QDir(folder).entryList(QDir::Files | QDir::Hidden), QStringList{"keep.mac"});
}

void TestMacroFiles::unreadableFile()
{
    TestEnv env;
    QString error;
    // No value means unreadable, which differs from an empty macro, where the optional holds an
    // empty string.
    QVERIFY(!MacroFiles::read(env.scratch() + "/missing.mac", &error));
    QVERIFY(!error.isEmpty());
}

// Runs with a core application only, so these functions must work without a display.
QTEST_GUILESS_MAIN(TestMacroFiles)
#include "tst_macrofiles.moc"
