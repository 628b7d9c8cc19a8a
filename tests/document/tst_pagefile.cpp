// Which local file the page scheme serves for a path, on real links: the file itself, or a link's real file of the same kind in the link's own folder tree; never a folder, a device or a pipe.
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
};

void TestPageFile::servesWhatIsReallyThere_data()
{
    QTest::addColumn<QString>("asked");  // relative to the scratch folder
    QTest::addColumn<QString>("served"); // its real file, relative; "-": nothing
    QTest::newRow("a file") << "site/app.js" << "real/site/app.js";
    QTest::newRow("through a folder link") << "linked/app.js" << "real/site/app.js";
    QTest::newRow("up a folder within the site") << "site/sub/../app.js" << "real/site/app.js";
    QTest::newRow("a link to a script beside") << "site/lib.js" << "real/site/lib-1.2.js";
    QTest::newRow("a link to a script below") << "site/deep.js" << "real/site/vendor/deep.js";
    QTest::newRow("a link through a folder link") << "linked/lib.js" << "real/site/lib-1.2.js";
    QTest::newRow("a chain of links") << "site/chain.js" << "real/site/lib-1.2.js";
    QTest::newRow("a link to a secret beside") << "site/secret.js" << "-";
    QTest::newRow("a link to a dot file above") << "site/env.js" << "-";
    QTest::newRow("a link to a system file") << "site/os.js" << "-";
    QTest::newRow("a link to a script above") << "site/up.js" << "-";
    QTest::newRow("a link to a missing file") << "site/gone.js" << "-";
    QTest::newRow("a link to a folder") << "site/folder.js" << "-";
    QTest::newRow("a missing file") << "site/none.js" << "-";
}

void TestPageFile::servesWhatIsReallyThere()
{
    QFETCH(QString, asked);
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

    const QString path = QDir::cleanPath(root + "/" + asked);
    const std::optional<QString> resolved = PageFile::Resolve(path);
    QString real;
    const std::unique_ptr<QFile> opened = PageFile::Open(path, &real);
    if (served == QLatin1String("-")) {
        QCOMPARE(resolved, std::nullopt);
        QVERIFY(!opened);
        return;
    }
    // Both roads serve the same real file, and nothing but it.
    QCOMPARE(resolved, std::optional<QString>(root + "/" + served));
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
    for (const QString &path : {pipe, env.scratch(), QString("/dev/zero"), QString("/dev/null"), QString()}) {
        QCOMPARE(PageFile::Resolve(path), std::nullopt);
        QVERIFY2(!PageFile::Open(path), qPrintable(path));
    }
    QVERIFY(!PageFile::Open(env.writeFile("a.png", "x") + QChar(0) + ".png"));
}

TARNEL_TEST_MAIN(TestPageFile)
#include "tst_pagefile.moc"
