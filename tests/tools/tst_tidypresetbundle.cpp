// Preset bundles: the exact bytes written, what reading brings back, and the bundles refused or cut short.
#include "tools/tidypresetbundle.h"
#include "tools/tidypresets.h"
#include "support/filesizelimit.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

// Checks bundles in both directions, each test working in a temporary folder that init replaces,
// with presets in its Presets subfolder and bundles beside it. A test seeds presets or raw bundle
// bytes through the helpers, calls the export, import or read function, then compares the bytes on
// disk, the outcome or the parsed records. Export reports 0 or an error number. Import tells
// Refused, for a header it doesn't accept, from Failed, for a bundle that breaks off or a preset
// that can't be written, and presets completed before a failure stay.
class TestTidyPresetBundle : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void exportWritesExactBytes();
    void importWritesPresets();
    void roundTrip_data();
    void roundTrip();
    void nineHyphensEndRecord();
    void header_data();
    void header();
    void countZeroWritesNothing();
    void badNamesAreSkipped();
    void refusedLinesAsListed_data();
    void refusedLinesAsListed();
    void cutShortKeepsEarlierPresets_data();
    void cutShortKeepsEarlierPresets();
    void exportFailureKeepsOldBundle();
    void fullDiskKeepsOldFilesAndTellsWhy();

private:
    QString presets() const { return m_dir->path() + "/Presets"; }
    void writePreset(const QString &name, const QByteArray &bytes)
    {
        QDir().mkpath(presets());
        QFile f(presets() + "/" + name);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    // The marker "<missing>" tells an absent preset from an empty one, which reads as no bytes.
    QByteArray readPreset(const QString &name) const
    {
        QFile f(presets() + "/" + name);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
    }
    // Uses one fixed path, so a second call in the same test replaces the first bundle. The file
    // is closed, and so flushed, when f goes out of scope, before the caller can read the path.
    QString writeBundle(const QByteArray &bytes)
    {
        const QString path = m_dir->path() + "/b.tps";
        QFile f(path);
        f.open(QIODevice::WriteOnly);
        f.write(bytes);
        return path;
    }

    std::unique_ptr<QTemporaryDir> m_dir;
};

namespace {

// Serves as the expected output of the export and the input of the import, so a change to the
// format shows in both tests. Each record ends with a hyphen line, the last one too, and the text
// is UTF-8 with CRLF breaks.
const QByteArray kBundle = "// Tarnel Tidy Script Preset File (Version 1.1)\r\n"
                           "Total files:2\r\n"
                           "---------\r\n"
                           "FileName:Clean\r\n"
                           "Content:\r\n"
                           "indent: auto\r\n"
                           "new-blocklevel-tags: a, b\r\n"
                           "---------\r\n"
                           "FileName:Caf\xc3\xa9\r\n"
                           "Content:\r\n"
                           "alt-text: \"caf\xc3\xa9\"\r\n"
                           "---------\r\n";

QByteArray headerLine(const char *version)
{
    return QByteArray("// Tarnel Tidy Script Preset File (Version ") + version + ")\r\n";
}

} // namespace

void TestTidyPresetBundle::init()
{
    // Qt Test calls this before each test function and each data row. Assigning the new folder
    // destroys the old QTemporaryDir, which removes its files, so no row sees presets left by
    // another.
    m_dir = std::make_unique<QTemporaryDir>();
}

void TestTidyPresetBundle::exportWritesExactBytes()
{
    writePreset("Clean", "indent: auto\r\nnew-blocklevel-tags: a, b\r\n");
    // Another program's preset: LF breaks, Windows-1252 text.
    writePreset("Caf\xc3\xa9", "alt-text: \"caf\xe9\"\n");
    const QString path = m_dir->path() + "/out.tps";
    // The records follow the order of the names passed in, not the alphabet: Clean comes before
    // Café in kBundle. The second preset must come out converted, its byte E9 as C3 A9 and its LF
    // as CRLF.
    QCOMPARE(ExportPresetBundle(path, presets(), {"Clean", "Caf\u00e9"}), 0);
    QFile f(path);
    QVERIFY(f.open(QIODevice::ReadOnly));
    QCOMPARE(f.readAll(), kBundle);
}

void TestTidyPresetBundle::importWritesPresets()
{
    // A preset of the same name is already there, and the import must replace its text rather than
    // skip it or append.
    writePreset("Clean", "old text\r\n");
    QCOMPARE(ImportPresetBundle(writeBundle(kBundle), presets()), ImportOutcome::Imported);
    QCOMPARE(readPreset("Clean"), QByteArray("indent: auto\r\nnew-blocklevel-tags: a, b\r\n"));
    QCOMPARE(readPreset("Caf\xc3\xa9"), QByteArray("alt-text: \"caf\xc3\xa9\"\r\n"));
    // The names come back with Café first, although the bundle holds Clean first.
    QCOMPARE(TidyPresets::Names(presets()), QStringList({"Caf\u00e9", "Clean"}));
}

void TestTidyPresetBundle::roundTrip_data()
{
    QTest::addColumn<QByteArray>("preset");
    // Commas, leading blanks, quotes and empty lines must survive byte for byte. The rows all use
    // CRLF, since the export turns other breaks into it and they would not compare equal.
    QTest::newRow("comma list") << QByteArray("new-inline-tags: x, y,z\r\nwrap: 72\r\n");
    QTest::newRow("leading blanks") << QByteArray("new-pre-tags: a,\r\n   b,\r\n\tc\r\n");
    QTest::newRow("quotes") << QByteArray("\"doctype\": \"-//W3C//DTD HTML 4.01//EN\"\r\nalt-text: \"\"\r\n");
    QTest::newRow("empty lines") << QByteArray("\r\nindent: yes\r\n\r\n\r\n");
    // A record with no content lines must still create a file; if it were dropped, readPreset
    // would give "<missing>".
    QTest::newRow("empty") << QByteArray("");
}

void TestTidyPresetBundle::roundTrip()
{
    QFETCH(QByteArray, preset);
    writePreset("P", preset);
    const QString bundle = m_dir->path() + "/out.tps";
    QCOMPARE(ExportPresetBundle(bundle, presets(), {"P"}), 0);
    // With the source preset gone, the bytes compared below can only come from the bundle.
    QVERIFY(QFile::remove(presets() + "/P"));
    QCOMPARE(ImportPresetBundle(bundle, presets()), ImportOutcome::Imported);
    QCOMPARE(readPreset("P"), preset);
}

void TestTidyPresetBundle::nineHyphensEndRecord()
{
    // Content lines are exported without escaping, so this preset holds a line equal to the
    // separator, followed by what looks like a complete record for Q.
    writePreset("P", "indent: yes\r\n---------\r\nFileName:Q\r\nContent:\r\nwrap: 0\r\n");
    writePreset("R", "quiet: yes\r\n");
    const QString bundle = m_dir->path() + "/out.tps";
    QCOMPARE(ExportPresetBundle(bundle, presets(), {"P", "R"}), 0);
    QDir(presets()).removeRecursively();
    // The record ends at the hyphens; what follows reads as the second record,
    // and R's own record lies beyond the count.
    QCOMPARE(ImportPresetBundle(bundle, presets()), ImportOutcome::Imported);
    QCOMPARE(readPreset("P"), QByteArray("indent: yes\r\n"));
    QCOMPARE(readPreset("Q"), QByteArray("wrap: 0\r\n"));
    QCOMPARE(readPreset("R"), QByteArray("<missing>"));
}

void TestTidyPresetBundle::header_data()
{
    QTest::addColumn<QByteArray>("version");
    QTest::addColumn<bool>("accepted");
    QTest::newRow("1.0") << QByteArray("1.0") << true;
    QTest::newRow("1.1") << QByteArray("1.1") << true;
    QTest::newRow("1.9") << QByteArray("1.9") << true;
    QTest::newRow("2.0") << QByteArray("2.0") << false;
    // The minor version is one digit: 1.9 is accepted, but 1.10 is refused although it also starts
    // with 1.1.
    QTest::newRow("1.10") << QByteArray("1.10") << false;
}

void TestTidyPresetBundle::header()
{
    QFETCH(QByteArray, version);
    QFETCH(bool, accepted);
    const QByteArray bytes = headerLine(version) + "Total files:1\r\n---------\r\nFileName:P\r\nContent:\r\nx\r\n---------\r\n";
    // Nothing has made the Presets folder at this point, so an accepted import has to create it.
    QCOMPARE(ImportPresetBundle(writeBundle(bytes), presets()),
             accepted ? ImportOutcome::Imported : ImportOutcome::Refused);
    QCOMPARE(readPreset("P"), accepted ? QByteArray("x\r\n") : QByteArray("<missing>"));
}

void TestTidyPresetBundle::countZeroWritesNothing()
{
    // The count decides how many records are read. With 0, the record for P that follows is
    // ignored, and the status is still Read.
    const PresetBundle b = ReadPresetBundle(headerLine("1.1") + "Total files:0\r\n---------\r\nFileName:P\r\nContent:\r\n---------\r\n");
    QCOMPARE(b.status, PresetBundle::Status::Read);
    QVERIFY(b.records.isEmpty());
}

void TestTidyPresetBundle::badNamesAreSkipped()
{
    // Skipped records use up the count as well: 7 are announced, 6 have a name that is empty, a
    // dot name or contains a slash or backslash, and Good is still reached as the seventh.
    const QByteArray bytes = headerLine("1.1") + "Total files:7\r\n---------\r\n"
        "FileName:\r\nContent:\r\na\r\n---------\r\n"
        "FileName:.\r\nContent:\r\nb\r\n---------\r\n"
        "FileName:..\r\nContent:\r\nc\r\n---------\r\n"
        "FileName:../escape\r\nContent:\r\nd\r\n---------\r\n"
        "FileName:sub\\escape\r\nContent:\r\ne\r\n---------\r\n"
        "FileName:/tmp/escape\r\nContent:\r\nf\r\n---------\r\n"
        "FileName:Good\r\nContent:\r\ng\r\n---------\r\n";
    const PresetBundle b = ReadPresetBundle(bytes);
    QCOMPARE(b.status, PresetBundle::Status::Read);
    QCOMPARE(b.skipped, 6);
    QCOMPARE(b.records.size(), 1);
    QCOMPARE(b.records.first().name, QString("Good"));
    QCOMPARE(b.records.first().lines, QStringList{"g"});

    QCOMPARE(ImportPresetBundle(writeBundle(bytes), presets()), ImportOutcome::Imported);
    QCOMPARE(QDir(presets()).entryList(QDir::Files), QStringList{"Good"});
    // Joined to the Presets folder, "../escape" would land here, one level up.
    QVERIFY(!QFile::exists(m_dir->path() + "/escape"));
}

// The lines the import lists before it writes anything, as the person reads them.
void TestTidyPresetBundle::refusedLinesAsListed_data()
{
    // The literal below is split after \x81 because a hex escape takes in every hex digit that
    // follows, and the e of error-file is one.
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QStringList>("listed");
    // Each listed line is the preset's name, a colon and the line in its shown form. The alt-text
    // line is an option that is passed, so it isn't listed.
    QTest::newRow("UTF-8 bundle, C0 control")
        << QByteArray("alt-text: caf\xc3\xa9\r\n\x01 error-file: x\r\n")
        << QStringList{"P: \\x01 error-file: x"};
    // Not UTF-8, so read as Windows-1252: 0x81 is no letter there.
    QTest::newRow("Windows-1252 bundle, C1 control")
        << QByteArray("alt-text: caf\xe9\r\n\x81" "error-file: x\r\nwrite-back: \x80\r\n")
        << QStringList{"P: \\x81error-file: x", "P: write-back: \u20ac"};
}

void TestTidyPresetBundle::refusedLinesAsListed()
{
    QFETCH(QByteArray, content);
    QFETCH(QStringList, listed);
    const PresetBundle b =
        ReadPresetBundle(headerLine("1.1") + "Total files:1\r\n---------\r\nFileName:P\r\nContent:\r\n" + content
                         + "---------\r\n");
    QCOMPARE(b.status, PresetBundle::Status::Read);
    QCOMPARE(PresetBundleRefusedLines(b), listed);
}

void TestTidyPresetBundle::cutShortKeepsEarlierPresets_data()
{
    QTest::addColumn<QByteArray>("tail");
    QTest::addColumn<QStringList>("written");
    QTest::newRow("count no number") << QByteArray("Total files:two\r\n---------\r\n") << QStringList();
    // B has its content but no closing hyphen line, so it counts as incomplete and isn't written,
    // while A, already closed, is.
    QTest::newRow("end before separator")
        << QByteArray("Total files:2\r\n---------\r\nFileName:A\r\nContent:\r\na\r\n---------\r\n"
                      "FileName:B\r\nContent:\r\nb\r\n")
        << QStringList{"A"};
    QTest::newRow("fewer records than counted")
        << QByteArray("Total files:3\r\n---------\r\nFileName:A\r\nContent:\r\n---------\r\n") << QStringList{"A"};
}

void TestTidyPresetBundle::cutShortKeepsEarlierPresets()
{
    QFETCH(QByteArray, tail);
    QFETCH(QStringList, written);
    // The header is valid in every row, so the outcome is Failed and not Refused, even where the
    // count can't be read and nothing is written.
    QCOMPARE(ImportPresetBundle(writeBundle(headerLine("1.1") + tail), presets()), ImportOutcome::Failed);
    QCOMPARE(QDir(presets()).entryList(QDir::Files), written);
}

void TestTidyPresetBundle::exportFailureKeepsOldBundle()
{
    writePreset("A", "indent: yes\r\n");
    const QString path = writeBundle("old bundle");
    // A exists but Deleted was never written, so the export fails on its second preset. The old
    // bundle must survive although the first one could be read.
    QCOMPARE(ExportPresetBundle(path, presets(), {"A", "Deleted"}), ENOENT);
    QFile f(path);
    QVERIFY(f.open(QIODevice::ReadOnly));
    QCOMPARE(f.readAll(), QByteArray("old bundle"));
    // A bundle path that cannot be written.
    QVERIFY(ExportPresetBundle(m_dir->path() + "/no/such/folder/b.tps", presets(), {"A"}) != 0);
}

// A disk that fills up (a file size limit in a child process): exporting over
// an earlier bundle leaves it whole and gives the cause; an import whose
// preset cannot be written leaves that preset whole and names it.
void TestTidyPresetBundle::fullDiskKeepsOldFilesAndTellsWhy()
{
    // The sizes are chosen around the limit of 100 bytes: this preset's 300 make the export fail,
    // and later the 202 bytes of the new A exceed it while the 12 of Small fit.
    writePreset("A", QByteArray(300, 'a'));
    const QString path = writeBundle("old bundle");
    // The cause is compared inside the lambda because it runs in a child process, whose variables
    // the parent can't see; only the combined result comes back.
    QVERIFY(RunWithFileSizeLimit(100, [&] {
        QString cause;
        return ExportPresetBundle(path, presets(), {"A"}, &cause) != 0 && cause == FileTooLarge();
    }));
    QFile old(path);
    QVERIFY(old.open(QIODevice::ReadOnly));
    QCOMPARE(old.readAll(), QByteArray("old bundle"));
    // Hidden files are listed too, so a leftover temporary file would show. Presets is a folder
    // and doesn't appear.
    QCOMPARE(QDir(m_dir->path()).entryList(QDir::Files | QDir::Hidden), QStringList{"b.tps"});
    const QString bundle = m_dir->path() + "/in.tps";
    QFile in(bundle);
    QVERIFY(in.open(QIODevice::WriteOnly));
    in.write("// Tarnel Tidy Script Preset File (Version 1.1)\r\nTotal files:2\r\n---------\r\n"
             "FileName:Small\r\nContent:\r\nquiet: yes\r\n---------\r\n"
             "FileName:A\r\nContent:\r\n" + QByteArray(200, 'b') + "\r\n---------\r\n");
    // Closing flushes the bundle to disk before the child reads it. It is written out here,
    // without the limit, as it is itself longer than 100 bytes.
    in.close();
    QVERIFY(RunWithFileSizeLimit(100, [&] {
        QString error;
        return ImportPresetBundle(bundle, presets(), &error) == ImportOutcome::Failed
            && error == "Tarnel can't write the preset '" + presets() + "/A': " + FileTooLarge();
    }));
    QCOMPARE(readPreset("A"), QByteArray(300, 'a'));
    // Small comes first in the bundle, so it was written before A failed, and it stays.
    QCOMPARE(readPreset("Small"), QByteArray("quiet: yes\r\n"));
    QCOMPARE(QDir(presets()).entryList(QDir::Files | QDir::Hidden), QStringList({"A", "Small"}));
}

QTEST_GUILESS_MAIN(TestTidyPresetBundle)
#include "tst_tidypresetbundle.moc"
