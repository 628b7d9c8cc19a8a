// Converted pages read back by pandoc: every word a browser shows of a real documentation page is in the RTF, in order, with no character reference left and nothing of the head, scripts or link addresses.
#include "platform/atomicfile.h"
#include "platform/rtffilewriter.h"
#include "support/needs.h"
#include "support/pagewords.h"
#include "web/htmlrtfconverter.h"

#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

class TestHtmlRtfPandoc : public QObject
{
    Q_OBJECT
private slots:
    void pagesReadBack();
};

void TestHtmlRtfPandoc::pagesReadBack()
{
    SKIP_WITHOUT_PACKAGE(PageWords::HavePandoc(), "pandoc");
    SKIP_WITHOUT_PACKAGE(PageWords::HavePython(), "python3");
    SKIP_WITHOUT_PACKAGE(Needs::pythonDocs(), "python3-doc");
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QStringList pages = PageWords::DocPages(31, 14, 60000);
    QVERIFY(pages.size() >= 10);
    QStringList rtfs, pageReadings, rtfReadings;
    QList<QStringList> toHtml, toPlain;
    for (const QString &page : pages) {
        QFile file(page);
        QVERIFY(file.open(QIODevice::ReadOnly));
        // As the editor hands a page over: CR LF lines.
        QString html = QString::fromUtf8(file.readAll());
        html.replace(QLatin1String("\r\n"), QLatin1String("\n")).replace(u'\n', QLatin1String("\r\n"));
        const QString rtf = HtmlToRtf(html);
        QVERIFY(!rtf.isEmpty());
        const QString k = QString::number(rtfs.size());
        rtfs << dir.filePath(k + ".rtf");
        RtfFileWriter writer;
        writer.setTextRTF(rtf);
        QVERIFY(writer.SaveFile(rtfs.last(), Expected::ownFolder()));
        pageReadings << dir.filePath(k + ".page.html");
        rtfReadings << dir.filePath(k + ".rtf.html");
        // pandoc reads both; its HTML keeps the reading order of table cells.
        toHtml << PageWords::PandocHtmlArguments(page, "html", pageReadings.last())
               << PageWords::PandocHtmlArguments(rtfs.last(), "rtf", rtfReadings.last());
        toPlain << QStringList{"-f", "html", "-t", "plain", "--columns=100000", page}
                << QStringList{"-f", "rtf", "-t", "plain", "--columns=100000", rtfs.last()};
    }
    QVERIFY(PageWords::RunAll("pandoc", toHtml));
    const std::optional<QList<QByteArray>> plain = PageWords::RunAll("pandoc", toPlain);
    QVERIFY(plain);
    const std::optional<QList<QStringList>> shown = PageWords::HtmlShownWords(pageReadings + rtfReadings);
    QVERIFY(shown);

    static const QRegularExpression reference(QStringLiteral("&(#[0-9]+|#[xX][0-9a-fA-F]+|[A-Za-z][A-Za-z0-9]*);"));
    for (qsizetype k = 0; k < pages.size(); ++k) {
        const QStringList want = PageWords::LetterWords(shown->at(k).join(u' '));
        const QStringList have = PageWords::LetterWords(shown->at(k + pages.size()).join(u' '));
        QVERIFY2(want.size() > 50, qPrintable(pages[k]));
        QString context;
        const QString missing = PageWords::FirstMissingInOrder(want, have, &context);
        QVERIFY2(missing.isEmpty(), qPrintable(pages[k] + ": " + missing + " -- " + context));

        const QString pagePlain = QString::fromUtf8(plain->at(2 * k));
        const QString rtfPlain = QString::fromUtf8(plain->at(2 * k + 1));
        // References are read: only those the page shows as text stay.
        QVERIFY2(rtfPlain.count(reference) <= pagePlain.count(reference), qPrintable(pages[k]));
        // Nothing of the head, no link address.
        for (const char *notText : {"_static/", "pygments.css", "genindex.html", "DOCUMENTATION_OPTIONS", "{"})
            QVERIFY2(!rtfPlain.contains(QLatin1String(notText)) || pagePlain.contains(QLatin1String(notText)),
                     qPrintable(pages[k] + ": " + notText));
    }
}

TARNEL_QTEST_MAIN(TestHtmlRtfPandoc)
#include "tst_htmlrtfpandoc.moc"
