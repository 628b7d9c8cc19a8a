// Which local file the page scheme serves for a path, on real links: the file itself, or a link's real file of the same kind in the folder tree of the page that shows it; never a folder, a device or a pipe; and the bytes of the file judged, whatever is put at its path afterwards.
#include "document/pagefile.h"
#include "support/testenv.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTest>

#include <sys/stat.h>

class TestPageFile : public QObject
{
    Q_OBJECT
private slots:
    void servesWhatIsReallyThere_data();
    void servesWhatIsReallyThere();
    void refusesWhatIsNoFile();
    void readsTheFileJudged();
};

void TestPageFile::servesWhatIsReallyThere_data()
{
    QTest::addColumn<QString>("asked");  // relative to the scratch folder
    QTest::addColumn<QString>("page");   // the real folder of the page that shows it, relative
    QTest::addColumn<QString>("served"); // its real file, relative; "-": nothing
    const QString site = "real/site";
    QTest::newRow("a file") << "site/app.js" << site << "real/site/app.js";
    QTest::newRow("through a folder link") << "linked/app.js" << site << "real/site/app.js";
    QTest::newRow("up a folder within the site") << "site/sub/../app.js" << site << "real/site/app.js";
    QTest::newRow("a file far from the page") << "real/up.js" << site << "real/up.js";
    QTest::newRow("a link to a script beside") << "site/lib.js" << site << "real/site/lib-1.2.js";
    QTest::newRow("a link to a script below") << "site/deep.js" << site << "real/site/vendor/deep.js";
    QTest::newRow("a link through a folder link") << "linked/lib.js" << site << "real/site/lib-1.2.js";
    QTest::newRow("a chain of links") << "site/chain.js" << site << "real/site/lib-1.2.js";
    QTest::newRow("a link up to a sibling folder") << "site/img/logo.png" << site << "real/site/shared/logo.png";
    QTest::newRow("a link to a script above, page above") << "site/up.js" << "real" << "real/up.js";
    QTest::newRow("a link to a secret beside") << "site/secret.js" << site << "-";
    QTest::newRow("a link to a dot file above") << "site/env.js" << site << "-";
    QTest::newRow("a link to a system file") << "site/os.js" << site << "-";
    QTest::newRow("a link to a script above") << "site/up.js" << site << "-";
    QTest::newRow("a link up to a sibling, page below") << "site/img/logo.png" << "real/site/img" << "-";
    QTest::newRow("a link to a missing file") << "site/gone.js" << site << "-";
    QTest::newRow("a link to a folder") << "site/folder.js" << site << "-";
    QTest::newRow("a missing file") << "site/none.js" << site << "-";
}

void TestPageFile::servesWhatIsReallyThere()
{
    QFETCH(QString, asked);
    QFETCH(QString, page);
    QFETCH(QString, served);
    TestEnv env;
    const QString root = QFileInfo(env.scratch()).canonicalFilePath();
    auto write = [&root](const QString &relative, const QByteArray &bytes) {
        QDir().mkpath(QFileInfo(root + "/" + relative).absolutePath());
        QFile f(root + "/" + relative);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    };
    auto link = [&root](const QString &target, const QString &relative) {
        QVERIFY2(QFile::link(target, root + "/" + relative), qPrintable(relative));
    };
    write("real/site/app.js", "var app;");
    write("real/site/lib-1.2.js", "var lib;");
    write("real/site/vendor/deep.js", "var deep;");
    write("real/site/secret.txt", "SECRET");
    write("real/.env", "KEY=1");
    write("real/up.js", "var up;");
    write("real/site/shared/logo.png", "PNG");
    QVERIFY(QDir().mkpath(root + "/real/site/sub") && QDir().mkpath(root + "/real/site/dir"));
    link("real/site", "site");
    link(root + "/real/site", "linked");
    link("lib-1.2.js", "real/site/lib.js");
    link("vendor/deep.js", "real/site/deep.js");
    link("lib.js", "real/site/chain.js");
    link("secret.txt", "real/site/secret.js");
    link("../.env", "real/site/env.js");
    link("/etc/os-release", "real/site/os.js");
    link("../up.js", "real/site/up.js");
    link("nowhere.js", "real/site/gone.js");
    link("dir", "real/site/folder.js");
    QVERIFY(QDir().mkpath(root + "/real/site/img"));
    link("../shared/logo.png", "real/site/img/logo.png");

    const QString path = QDir::cleanPath(root + "/" + asked);
    QString real;
    const std::unique_ptr<QFile> opened = PageFile::Open(path, root + "/" + page, &real);
    if (served == QLatin1String("-")) {
        QVERIFY(!opened);
        return;
    }
    // The real file, and nothing but it.
    QVERIFY(opened);
    QCOMPARE(real, root + "/" + served);
    QCOMPARE(opened->readAll(), TestEnv::readFile(root + "/" + served));
}

void TestPageFile::refusesWhatIsNoFile()
{
    TestEnv env;
    const QString pipe = env.scratch() + "/pipe.js";
    QCOMPARE(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    // Refused at once, not waiting on a writer that never comes.
    for (const QString &path : {pipe, env.scratch(), QString("/dev/zero"), QString("/dev/null"), QString()})
        QVERIFY2(!PageFile::Open(path, env.scratch()), qPrintable(path));
    QVERIFY(!PageFile::Open(env.writeFile("a.png", "x") + QChar(0) + ".png", env.scratch()));
}

void TestPageFile::readsTheFileJudged()
{
    TestEnv env;
    const QString root = QFileInfo(env.scratch()).canonicalFilePath();
    const QString script = env.writeFile("site/app.js", "var judged;");
    const QString secret = env.writeFile("secret.txt", "SECRET");
    // A local writer swaps the file for a link to a secret right after it
    // was judged: what is read is what was judged.
    PageFile::SetJudgedHook([&](const QString &path) {
        QVERIFY(QFile::remove(path));
        QVERIFY(QFile::link(secret, path));
    });
    const std::unique_ptr<QFile> opened = PageFile::Open(script, root + "/site");
    PageFile::SetJudgedHook({});
    QVERIFY(opened);
    QCOMPARE(opened->readAll(), QByteArray("var judged;"));
    // Asked again, the link is judged for what it is.
    QVERIFY(!PageFile::Open(script, root + "/site"));
}

TARNEL_TEST_MAIN(TestPageFile)
#include "tst_pagefile.moc"
