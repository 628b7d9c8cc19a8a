// A print into a file: made in a folder of its own only this user can reach, in the temporary folder rather than the session's small runtime folder, then written to the chosen name, the scratch gone and the printer as it was; a print that makes nothing, or one cut short, leaves the person's file as it was and says why.
#include "platform/printedfile.h"
#include "platform/scratchfolder.h"
#include "support/filesizelimit.h"
#include "support/testenv.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QPrinter>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>
#include <QTextDocument>

#include <memory>
#include <sys/stat.h>
#include <sys/vfs.h>
#include <unistd.h>

namespace {

// A runtime folder as a desktop session gives one: the user's own, for the
// user alone, in memory (/dev/shm holds it); none where the machine has no
// such file system.
std::unique_ptr<QTemporaryDir> runtimeFolder()
{
    struct statfs fs;
    if (::statfs("/dev/shm", &fs) != 0 || fs.f_type != 0x01021994)
        return nullptr;
    auto dir = std::make_unique<QTemporaryDir>(QStringLiteral("/dev/shm/tst-printedfile-XXXXXX"));
    return dir->isValid() ? std::move(dir) : nullptr;
}

// A page of many lines: its PDF is some hundred kilobytes.
void printLongPage(QPrinter &printer)
{
    QString text;
    for (int line = 0; line < 4000; ++line)
        text += QStringLiteral("Line %1 of a long page, printed into a file.\n").arg(line);
    QTextDocument page;
    page.setPlainText(text);
    page.print(&printer);
}

bool changeFile(const QString &path, const std::function<void(QByteArray &)> &change)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadWrite))
        return false;
    QByteArray bytes = file.readAll();
    change(bytes);
    return file.resize(0) && file.write(bytes) == bytes.size();
}

} // namespace

class TestPrintedFile : public QObject
{
    Q_OBJECT
private slots:
    void printsInAFolderOfItsOwnThenWritesTheName();
    void nothingPrintedKeepsTheFile();
    void onlyAWholePrintIsWritten_data();
    void onlyAWholePrintIsWritten();
};

void TestPrintedFile::printsInAFolderOfItsOwnThenWritesTheName()
{
    // The session has a runtime folder fit for small names (the first test:
    // the place of those is chosen once, the first time it is asked); a
    // print is as large as the page, and goes to the temporary folder.
    const std::unique_ptr<QTemporaryDir> runtime = runtimeFolder();
    if (!runtime)
        QSKIP("The machine has no file system in memory at /dev/shm.");
    const QByteArray runtimeBefore = qgetenv("XDG_RUNTIME_DIR");
    const auto restore = qScopeGuard([&] { qputenv("XDG_RUNTIME_DIR", runtimeBefore); });
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime->path()));
    QCOMPARE(ScratchFolder::Place(ScratchFolder::Holds::SmallNames), runtime->path());

    TestEnv env;
    const QString name = env.writeFile("out.pdf", "the person's old print");
    const ChosenName chosen = ChosenName::at(name);
    QPrinter printer(QPrinter::HighResolution);
    const QPrinter::OutputFormat format = printer.outputFormat();
    const QString before = printer.outputFileName();

    QString made;
    struct stat folder {};
    QString error;
    const bool printed = PrintedFile::print(
        printer, chosen,
        [&] {
            made = printer.outputFileName();
            QCOMPARE(::lstat(QFile::encodeName(QFileInfo(made).absolutePath()).constData(), &folder), 0);
            QTextDocument page;
            page.setPlainText(QStringLiteral("printed"));
            page.print(&printer);
        },
        &error);
    QVERIFY2(printed, qPrintable(error));
    // The printer wrote elsewhere than the name, in a folder of this user's
    // that nobody else may enter, and that folder is gone.
    QVERIFY(!made.isEmpty());
    QCOMPARE(QFileInfo(QFileInfo(made).absolutePath()).path(), QDir::tempPath());
    QVERIFY(QFileInfo(made).absolutePath() != QFileInfo(name).absolutePath());
    QVERIFY(S_ISDIR(folder.st_mode));
    QCOMPARE(folder.st_uid, ::geteuid());
    QCOMPARE(folder.st_mode & 07777, mode_t(0700));
    QVERIFY(!QFileInfo::exists(QFileInfo(made).absolutePath()));
    QVERIFY(TestEnv::readFile(name).startsWith("%PDF"));
    // The printer is as it was: the person's name was never its own.
    QCOMPARE(printer.outputFileName(), before);
    QCOMPARE(printer.outputFormat(), format);
}

void TestPrintedFile::nothingPrintedKeepsTheFile()
{
    TestEnv env;
    const QString name = env.writeFile("out.pdf", "the person's old print");
    QPrinter printer(QPrinter::HighResolution);
    QString made;
    QString error;
    QVERIFY(!PrintedFile::print(printer, ChosenName::at(name), [&] { made = printer.outputFileName(); }, &error));
    QVERIFY2(error.startsWith(QStringLiteral("The printer made no file")), qPrintable(error));
    QCOMPARE(TestEnv::readFile(name), QByteArray("the person's old print"));
    QVERIFY(!made.isEmpty());
    QVERIFY(!QFileInfo::exists(QFileInfo(made).absolutePath()));
}

void TestPrintedFile::onlyAWholePrintIsWritten_data()
{
    QTest::addColumn<QString>("spoil");
    QTest::addColumn<bool>("written");
    QTest::addColumn<QString>("told");
    QTest::newRow("whole") << "" << true << "";
    QTest::newRow("white space after the trailer") << "white" << true << "";
    QTest::newRow("cut short") << "cut" << false << "The printed file is not whole.";
    QTest::newRow("more after the trailer") << "more" << false << "The printed file is not whole.";
    // The print runs out of room (here: past the largest file this process
    // may make): the printer's writer stops where the room ended and says
    // nothing.
    QTest::newRow("no room for the whole print") << "room" << false
                                                  << QStringLiteral("The printed file is not whole: %1.").arg(FileTooLarge());
}

void TestPrintedFile::onlyAWholePrintIsWritten()
{
    QFETCH(QString, spoil);
    QFETCH(bool, written);
    QFETCH(QString, told);
    TestEnv env;
    const QString name = env.writeFile("out.pdf", "the person's old print");
    QPrinter printer(QPrinter::HighResolution);
    const ChosenName chosen = ChosenName::at(name);
    // No file of this process grows past 64 KiB while it prints.
    const rlim_t before = spoil == "room" ? LimitFileSizes(64 * 1024) : RLIM_INFINITY;
    const auto giveBack = qScopeGuard([&] {
        if (spoil == "room")
            LimitFileSizes(before);
    });
    QString error;
    const bool printed = PrintedFile::print(
        printer, chosen,
        [&] {
            const QString made = printer.outputFileName();
            printLongPage(printer);
            if (spoil == "room") {
                QCOMPARE(QFileInfo(made).size(), 64 * 1024);
                return;
            }
            QVERIFY(changeFile(made, [&](QByteArray &bytes) {
                if (spoil == "white")
                    bytes += "\r\n \n";
                else if (spoil == "cut")
                    bytes.truncate(bytes.size() / 2);
                else if (spoil == "more")
                    bytes += "0 0 obj\n";
            }));
        },
        &error);
    QCOMPARE(printed, written);
    QCOMPARE(error, told);
    if (written) {
        const QByteArray bytes = TestEnv::readFile(name);
        QVERIFY(bytes.startsWith("%PDF"));
        QVERIFY(bytes.trimmed().endsWith("%%EOF"));
    } else {
        QCOMPARE(TestEnv::readFile(name), QByteArray("the person's old print"));
    }
}

TARNEL_TEST_MAIN(TestPrintedFile)
#include "tst_printedfile.moc"
