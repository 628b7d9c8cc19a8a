// The copy an outside browser is given: its base address, where it lies, the run's copies going with the program, and the removal of copies left by runs that ended.
#include "document/browsercopy.h"
#include "platform/attheend.h"
#include "platform/programfolder.h"
#include "support/testenv.h"

#include <QApplication>
#include <QDir>
#include <QLockFile>
#include <QTest>

class TestBrowserCopy : public QObject
{
    Q_OBJECT
private slots:
    void withBase_data();
    void withBase();
    void copiesLieInTheProgramsTemporaryFolder();
    void leftoversOfEndedRunsAreRemoved();
    void theRunsCopiesGoWithTheProgram();
};

void TestBrowserCopy::withBase_data()
{
    QTest::addColumn<QString>("html");
    QTest::addColumn<QString>("expected");
    const QString base = "<base href=\"file:///home/me/My%20Site/\">";
    QTest::newRow("after the head tag")
        << "<!DOCTYPE html><html><head><title>t</title></head></html>"
        << "<!DOCTYPE html><html><head>" + base + "<title>t</title></head></html>";
    QTest::newRow("head with attributes, capitals")
        << "<HTML><HEAD profile=\"x\"><TITLE>t</TITLE>"
        << "<HTML><HEAD profile=\"x\">" + base + "<TITLE>t</TITLE>";
    QTest::newRow("no head: after the html tag") << "<html lang=en><p>x" << "<html lang=en>" + base + "<p>x";
    QTest::newRow("no html tag: after the doctype") << "<!doctype html><p>x" << "<!doctype html>" + base + "<p>x";
    QTest::newRow("a fragment: first") << "<p>x</p>" << base + "<p>x</p>";
    QTest::newRow("header is not head") << "<header>h</header>" << base + "<header>h</header>";
    QTest::newRow("a head tag inside a comment is not the head")
        << "<!-- <head> --><html><head></head>" << "<!-- <head> --><html><head>" + base + "</head>";
    QTest::newRow("the page's own base stays") << "<head><base href=\"http://example.com/\"></head>"
                                               << "<head><base href=\"http://example.com/\"></head>";
    QTest::newRow("own base over lines") << "<head><BASE\ntarget=_top\nhref='/x/'></head>"
                                         << "<head><BASE\ntarget=_top\nhref='/x/'></head>";
    QTest::newRow("base without href gets one")
        << "<head><base target=\"_blank\"></head>" << "<head>" + base + "<base target=\"_blank\"></head>";
}

void TestBrowserCopy::withBase()
{
    QFETCH(QString, html);
    QFETCH(QString, expected);
    QCOMPARE(BrowserCopy::WithBase(html, "/home/me/My Site"), expected);
    QCOMPARE(BrowserCopy::WithBase(html, "/home/me/My Site/"), expected);
}

void TestBrowserCopy::copiesLieInTheProgramsTemporaryFolder()
{
    TestEnv env;
    ProgramFolder::setPath(env.programFolder());
    const QString first = BrowserCopy::PathFor(1, "index.html");
    const QString second = BrowserCopy::PathFor(2, "index.html");
    QVERIFY(!first.isEmpty());
    // Two documents of one file name never share a copy.
    QVERIFY(first != second);
    QCOMPARE(QFileInfo(first).fileName(), QString("index.html"));
    QVERIFY(first.startsWith(ProgramFolder::resolve("Temp") + "/Browser/"));
    QVERIFY(QFileInfo(first).absoluteDir().exists());
    // A run's own copies are never taken for leftovers.
    QVERIFY(QFile(first).open(QIODevice::WriteOnly));
    BrowserCopy::RemoveLeftovers();
    QVERIFY(QFileInfo::exists(first));
    ProgramFolder::setPath(QString());
}

void TestBrowserCopy::leftoversOfEndedRunsAreRemoved()
{
    TestEnv env;
    ProgramFolder::setPath(env.programFolder());
    const QString folder = BrowserCopy::Folder();
    auto put = [&folder](const QString &relative, const QByteArray &content) {
        const QString path = folder + "/" + relative;
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile f(path);
        f.open(QIODevice::WriteOnly);
        f.write(content);
        return path;
    };
    // A run that ended abnormally: its lock names a process that is gone.
    const QString ended = put("run-4000000-0/1/page.html", "old copy");
    {
        QFile lock(folder + "/run-4000000-0.lock");
        QVERIFY(lock.open(QIODevice::WriteOnly));
        lock.write("4000000\ntarnel\n" + QSysInfo::machineHostName().toUtf8() + "\n");
    }
    // A run that left no lock at all.
    const QString unlocked = put("run-4000001-0/2/page.html", "old copy");
    // A run still going: it holds its lock.
    const QString running = put("run-4000002-0/3/page.html", "live copy");
    QLockFile held(folder + "/run-4000002-0.lock");
    held.setStaleLockTime(0);
    QVERIFY(held.tryLock(0));
    // Files of the person's that merely lie there are no run's.
    const QString other = put("notes.txt", "mine");

    BrowserCopy::RemoveLeftovers();
    QVERIFY(!QFileInfo::exists(ended));
    QVERIFY(!QFileInfo::exists(folder + "/run-4000000-0"));
    QVERIFY(!QFileInfo::exists(folder + "/run-4000000-0.lock"));
    QVERIFY(!QFileInfo::exists(unlocked));
    QVERIFY(QFileInfo::exists(running));
    QVERIFY(QFileInfo::exists(other));
    held.unlock();
    ProgramFolder::setPath(QString());
}

// However the program ends, its end list takes the run's folder with every
// copy in it, and its lock: nothing of the run waits for the next start.
void TestBrowserCopy::theRunsCopiesGoWithTheProgram()
{
    TestEnv env;
    ProgramFolder::setPath(env.programFolder());
    const QString copy = BrowserCopy::PathFor(7, "index.html");
    QVERIFY(!copy.isEmpty());
    QFile file(copy);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("<p>copy</p>");
    file.close();
    const QString run = QFileInfo(QFileInfo(copy).absolutePath()).absolutePath();
    QVERIFY(QFileInfo::exists(run + ".lock"));
    AtTheEnd::run();
    QVERIFY(!QFileInfo::exists(run));
    QVERIFY(!QFileInfo::exists(run + ".lock"));
    QCOMPARE(QDir(BrowserCopy::Folder()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), QStringList());
    ProgramFolder::setPath(QString());
}

TARNEL_TEST_MAIN(TestBrowserCopy)
#include "tst_browsercopy.moc"
