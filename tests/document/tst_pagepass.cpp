// A judged file handed to the engine's reader of local files: its name leads to the descriptor judged, whatever is put at the file's path afterwards, until the page it was read for loads anew; never more kept than the limit.
#include "document/pagepass.h"
#include "support/testenv.h"

#include <QFile>
#include <QFileInfo>
#include <QTest>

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
    void keepsNoMoreThanTheLimit();
};

void TestPagePass::readsWhatWasJudged()
{
    TestEnv env;
    const QString logo = env.writeFile("site/logo.png", "JUDGED");
    const QString secret = env.writeFile("secret.txt", "SECRET");
    const QUrl url = PagePass::Give(opened(logo), "logo.png", "preview-0123456789abcdef");
    QVERIFY(url.isLocalFile());
    QVERIFY(url.toLocalFile().endsWith("-logo.png"));
    QVERIFY(PagePass::IsGiven(url));
    // A link put at the file's path after the judgement changes nothing.
    QVERIFY(QFile::remove(logo) && QFile::link(secret, logo));
    QCOMPARE(TestEnv::readFile(url.toLocalFile()), QByteArray("JUDGED"));
    // Read again, as a sound played from the middle is, still the same.
    QFile again(url.toLocalFile());
    QVERIFY(again.open(QIODevice::ReadOnly) && again.seek(2));
    QCOMPARE(again.readAll(), QByteArray("DGED"));
    // Another page's loads leave it; its own page's next load lets it go.
    PagePass::ReleaseFor("preview-fedcba9876543210");
    QVERIFY(PagePass::IsGiven(url));
    PagePass::ReleaseFor("PREVIEW-0123456789ABCDEF");
    QVERIFY(!PagePass::IsGiven(url));
    QVERIFY(!QFileInfo::exists(url.toLocalFile()) && !QFileInfo(url.toLocalFile()).isSymLink());
    // A name the program never gave is none of its.
    QVERIFY(!PagePass::IsGiven(QUrl::fromLocalFile(logo)));
    QVERIFY(PagePass::Give(nullptr, "a.png", QString()).isEmpty());
}

void TestPagePass::keepsNoMoreThanTheLimit()
{
    TestEnv env;
    const QString file = env.writeFile("a.js", "var a;");
    const QUrl first = PagePass::Give(opened(file), "a.js", QString());
    QVERIFY(PagePass::IsGiven(first));
    for (int i = 0; i < PagePass::MostKept; ++i)
        QVERIFY(!PagePass::Give(opened(file), "a.js", QString()).isEmpty());
    QCOMPARE(PagePass::Kept(), PagePass::MostKept);
    // The oldest went first, name and all.
    QVERIFY(!PagePass::IsGiven(first));
    QVERIFY(!QFileInfo(first.toLocalFile()).isSymLink());
}

TARNEL_TEST_MAIN(TestPagePass)
#include "tst_pagepass.moc"
