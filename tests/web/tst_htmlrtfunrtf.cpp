// Converted pages read back by an independent RTF reader (unrtf): real documentation pages and characters outside ASCII.
#include "platform/atomicfile.h"
#include "platform/rtffilewriter.h"
#include "platform/windows1252.h"
#include "support/needs.h"
#include "support/testenv.h"
#include "web/htmlrtfconverter.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTest>

namespace {

const QString kDocs = QStringLiteral("/usr/share/doc/python3-doc/html/");

struct Reading
{
    bool ok = false;
    QByteArray output;
};

// unrtf's reading of an RTF file, in the given mode ("--text" or "--html").
Reading Unrtf(const QString &path, const QString &mode)
{
    QProcess run;
    run.start(QStandardPaths::findExecutable("unrtf"), {"--nopict", mode, path});
    Reading r;
    r.ok = run.waitForFinished(60000) && run.exitStatus() == QProcess::NormalExit && run.exitCode() == 0;
    r.output = run.readAllStandardOutput();
    return r;
}

// The page copied to the scratch folder and converted as the editor would
// hand it over (CR LF lines), written through the file writer.
QString ConvertCopy(const TestEnv &env, const QString &html, const QString &name)
{
    QString text = html;
    text.replace(QLatin1String("\r\n"), QLatin1String("\n")).replace(u'\n', QLatin1String("\r\n"));
    const QString rtf = HtmlToRtf(text);
    if (rtf.isEmpty())
        return QString();
    const QString path = env.scratch() + "/" + name;
    RtfFileWriter Cod;
    Cod.setTextRTF(rtf);
    return Cod.SaveFile(path, Expected::ownFolder()) ? path : QString();
}

} // namespace

class TestHtmlRtfUnrtf : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void realPage();
    void nonAscii();
};

void TestHtmlRtfUnrtf::initTestCase()
{
    SKIP_WITHOUT_PACKAGE(Needs::program("unrtf"), "unrtf");
}

void TestHtmlRtfUnrtf::realPage()
{
    SKIP_WITHOUT_PACKAGE(Needs::pythonDocs(), "python3-doc");
    QVERIFY(QFile::exists(kDocs + "download.html"));
    TestEnv env;
    const QString copy = env.scratch() + "/download.html";
    QVERIFY(QFile::copy(kDocs + "download.html", copy));
    QFile page(copy);
    QVERIFY(page.open(QIODevice::ReadOnly));
    const QString path = ConvertCopy(env, QString::fromUtf8(page.readAll()), "download.rtf");
    QVERIFY(!path.isEmpty());
    QVERIFY(QFileInfo(path).size() > 1000);

    const Reading text = Unrtf(path, "--text");
    QVERIFY(text.ok);
    const QString plain = Windows1252::decode(text.output);
    QVERIFY(plain.contains("Download Python 3.11.2 Documentation"));
    QVERIFY(plain.contains("PDF (US-Letter paper size)"));
    QVERIFY(plain.contains("Last updated on"));

    const Reading html = Unrtf(path, "--html");
    QVERIFY(html.ok);
    QVERIFY(html.output.contains("<b>"));
    // Links are underlined text without their addresses.
    QVERIFY(!html.output.contains("genindex.html"));
    QVERIFY(html.output.contains("<u>"));
}

void TestHtmlRtfUnrtf::nonAscii()
{
    TestEnv env;
    QFile fixture(TestEnv::fixtures() + "/htmlrtf/accents.html");
    QVERIFY(fixture.open(QIODevice::ReadOnly));
    const QString path = ConvertCopy(env, QString::fromUtf8(fixture.readAll()), "accents.rtf");
    QVERIFY(!path.isEmpty());
    // Seven-bit file, whatever the page holds.
    const QByteArray bytes = TestEnv::readFile(path);
    QVERIFY(std::all_of(bytes.begin(), bytes.end(), [](char c) { return uchar(c) < 0x80; }));

    const Reading text = Unrtf(path, "--text");
    QVERIFY(text.ok);
    const QString plain = Windows1252::decode(text.output);
    QVERIFY2(plain.contains(QString("Caf\u00e9 cr\u00e8me")), qPrintable(plain));
    // Its text output has no euro sign nor Greek; its HTML names them.
    const Reading html = Unrtf(path, "--html");
    QVERIFY(html.ok);
    QVERIFY(html.output.contains("Caf&eacute; cr&egrave;me &euro;5"));
    QVERIFY(html.output.contains("&Omega;"));
    QVERIFY(html.output.contains("<b>"));
}

TARNEL_QTEST_MAIN(TestHtmlRtfUnrtf)
#include "tst_htmlrtfunrtf.moc"
