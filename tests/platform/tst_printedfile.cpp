// A print into a file: made in a folder of its own only this user can reach, then written to the chosen name, the scratch gone and the printer as it was; a print that makes nothing leaves the person's file as it was.
#include "platform/printedfile.h"
#include "support/testenv.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QPrinter>
#include <QTest>
#include <QTextDocument>

#include <sys/stat.h>
#include <unistd.h>

class TestPrintedFile : public QObject
{
    Q_OBJECT
private slots:
    void printsInAFolderOfItsOwnThenWritesTheName();
    void nothingPrintedKeepsTheFile();
};

void TestPrintedFile::printsInAFolderOfItsOwnThenWritesTheName()
{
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

TARNEL_TEST_MAIN(TestPrintedFile)
#include "tst_printedfile.moc"
