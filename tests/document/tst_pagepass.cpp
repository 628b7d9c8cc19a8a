// A judged file handed to the engine's reader of local files: its name leads to the descriptor judged, whatever is put at the file's path afterwards, until the page it was read for loads anew; an address relative to it names the file it means; never more kept than the limit.
#include "document/pagepass.h"
#include "support/testenv.h"

#include <QFile>
#include <QFileInfo>
#include <QTest>
#include <vector>

namespace {

std::unique_ptr<QFile> opened(const QString &path)
{
    auto file = std::make_unique<QFile>(path);
    return file->open(QIODevice::ReadOnly) ? std::move(file) : nullptr;
}

} // namespace

class TestPagePass : public QObject
{
    Q_OBJECT
private slots:
    void readsWhatWasJudged();
    void aNameLetGoLeadsToNoOtherFile();
    void keepsNoMoreThanTheLimit();
};

void TestPagePass::readsWhatWasJudged()
{
    TestEnv env;
    const QString root = QFileInfo(env.scratch()).canonicalFilePath();
    const QString logo = env.writeFile("site/img/logo.png", "JUDGED");
    const QString secret = env.writeFile("secret.txt", "SECRET");
    const QString real = root + "/site/img/logo.png";
    const QUrl url = PagePass::Give(opened(logo), real, "preview-0123456789abcdef");
    QVERIFY(url.isLocalFile());
    // Named after the real file, so its kind shows.
    QVERIFY(url.toLocalFile().endsWith(real));
    QVERIFY(PagePass::IsGiven(url));
    // A link put at the file's path after the judgement changes nothing.
    QVERIFY(QFile::remove(logo) && QFile::link(secret, logo));
    QCOMPARE(TestEnv::readFile(url.toLocalFile()), QByteArray("JUDGED"));
    // Read again, as a sound played from the middle is, still the same.
    QFile again(url.toLocalFile());
    QVERIFY(again.open(QIODevice::ReadOnly) && again.seek(2));
    QCOMPARE(again.readAll(), QByteArray("DGED"));
    // An address relative to it names the file it means, which is no given one.
    const QUrl beside = url.resolved(QUrl("../style.css"));
    QVERIFY(!PagePass::IsGiven(beside));
    QCOMPARE(PagePass::FileBehind(beside), std::optional<QString>(root + "/site/style.css"));
    QCOMPARE(PagePass::FileBehind(QUrl::fromLocalFile(logo)), std::nullopt);
    QCOMPARE(PagePass::FileBehind(QUrl("https://example.org/a.png")), std::nullopt);
    // Another page's loads leave it; its own page's next load lets it go,
    // with the folders made for it.
    PagePass::ReleaseFor("preview-fedcba9876543210");
    QVERIFY(PagePass::IsGiven(url));
    PagePass::ReleaseFor("PREVIEW-0123456789ABCDEF");
    QVERIFY(!PagePass::IsGiven(url));
    QVERIFY(!QFileInfo::exists(url.toLocalFile()) && !QFileInfo(url.toLocalFile()).isSymLink());
    const QString token = url.toLocalFile().chopped(real.size());
    QVERIFY2(!QFileInfo::exists(token), qPrintable(token));
    QVERIFY(QFileInfo(QFileInfo(token).path()).isDir());
    // A name the program never gave is none of its.
    QVERIFY(!PagePass::IsGiven(QUrl::fromLocalFile(logo)));
    QVERIFY(PagePass::Give(nullptr, real, QString()).isEmpty());
}

void TestPagePass::aNameLetGoLeadsToNoOtherFile()
{
    TestEnv env;
    const QString logo = env.writeFile("site/logo.png", "JUDGED");
    const QString secret = env.writeFile("secret.txt", "SECRET");
    const QUrl url = PagePass::Give(opened(logo), QFileInfo(logo).canonicalFilePath(), "preview-00000000000000aa");
    // Where the name leads, as the engine's reader sees it halfway through
    // opening the name, just before the page lets it go.
    const QString target = QFileInfo(url.toLocalFile()).symLinkTarget();
    QVERIFY(target.startsWith("/proc/"));
    QCOMPARE(TestEnv::readFile(target), QByteArray("JUDGED"));
    PagePass::ReleaseFor("preview-00000000000000aa");
    // Files the program opens afterwards never stand where the name led.
    std::vector<std::unique_ptr<QFile>> later;
    for (int i = 0; i < 8; ++i)
        later.push_back(opened(secret));
    QFile there(target);
    QVERIFY(!there.open(QIODevice::ReadOnly) || !there.readAll().contains("SECRET"));
}

void TestPagePass::keepsNoMoreThanTheLimit()
{
    TestEnv env;
    const QString file = env.writeFile("a.js", "var a;");
    const QString real = QFileInfo(file).canonicalFilePath();
    const QUrl first = PagePass::Give(opened(file), real, QString());
    QVERIFY(PagePass::IsGiven(first));
    for (int i = 0; i < PagePass::MostKept; ++i)
        QVERIFY(!PagePass::Give(opened(file), real, QString()).isEmpty());
    QCOMPARE(PagePass::Kept(), PagePass::MostKept);
    // The oldest went first, name and all.
    QVERIFY(!PagePass::IsGiven(first));
    QVERIFY(!QFileInfo(first.toLocalFile()).isSymLink());
}

TARNEL_TEST_MAIN(TestPagePass)
#include "tst_pagepass.moc"
