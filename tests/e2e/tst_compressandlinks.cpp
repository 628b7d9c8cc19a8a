// End to end on a real X server: Tools > Compress Source shortens a real page
// on Start and OK without changing what its preview shows, and Tools > Check
// Links lists its links with a found and a broken local file.
#include "document/codehighlight.h"
#include "document/frmdocument.h"
#include "e2e/e2e_program.h"
#include "platform/intervaltimer.h"
#include "support/needs.h"
#include "support/scriptedprompts.h"
#include "support/whenmodal.h"
#include "support/testenv.h"
#include "tools/frmchecklinks.h"
#include "tools/frmcompress.h"

#include "document/previewbrowser.h"
#include "document/statelabel.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QRegularExpression>
#include <QWebEnginePage>
#include <QWebEngineScript>
#include <QWebEngineView>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>

class TestCompressAndLinks : public QObject
{
    Q_OBJECT
private slots:
    void compressSource();
    void checkLinks();
    void checkLinksReadsEscapedNames();
};

namespace {

// The text the preview shows, as its browser engine gives it.
QString ShownText(PreviewBrowser *preview)
{
    return RunInPage(preview->view(), QStringLiteral("document.body ? document.body.innerText : ''"), 20000).toString();
}

QStringList Words(const QString &text)
{
    return text.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts);
}

// The content of every element of a kind, as written.
QStringList Contents(const QString &page, const QString &name)
{
    const QRegularExpression re("<" + name + "(\\s[^>]*)?>(.*?)</" + name + ">",
                                QRegularExpression::DotMatchesEverythingOption
                                    | QRegularExpression::CaseInsensitiveOption);
    QStringList out;
    for (auto it = re.globalMatch(page); it.hasNext();)
        out << it.next().captured(2);
    return out;
}

} // namespace

// In Split view on a real page with examples: the page compressed with the
// boxes as they open shows the same words in the preview, and its
// preformatted examples keep their lines.
void TestCompressAndLinks::compressSource()
{
    QCOMPARE(QGuiApplication::platformName(), QString("xcb"));
    TestEnv env;
    ScriptedPrompts prompts;
    PlainStartSettings();
    SaveSetting("Settings", "Mode", "Split");
    // Real pages are coloured whole, as the person would have them.
    SaveSetting("Settings", "LargeFile", "1000000");
    const QString page = CopyDocPage(env, "tutorial/introduction.html", "site/introduction.html");
    SKIP_WITHOUT_PACKAGE(Needs::pythonDocs(), "python3-doc");
    QVERIFY(!page.isEmpty());
    frmMain main;
    QVERIFY(StartOnPage(main, page));
    frmDocument *doc = main.ActiveForm();
    QVERIFY(doc);
    QCOMPARE(doc->Status->text(), QString("Split"));
    QVERIFY(PreviewSettles(doc->WebBrowser1));
    const QString shownBefore = ShownText(doc->WebBrowser1);
    QVERIFY(Words(shownBefore).size() > 500);
    const int loads = doc->WebBrowser1->loadCount();
    const QString before = doc->rtfText->Text();

    QString shown;
    QStringList boxes;
    whenModalOpens<frmCompress>([&](frmCompress *dlg) {
        for (QCheckBox *box : {dlg->Check1, dlg->Check2, dlg->Check3, dlg->Check4, dlg->Check5}) {
            if (box->isChecked())
                boxes << box->objectName();
        }
        QTest::qWait(250);
        QTest::mouseClick(dlg->Command1, Qt::LeftButton);
        QTRY_COMPARE_WITH_TIMEOUT(dlg->Label1->text(), QString("Finished!"), 20000);
        shown = dlg->Label3->text();
        QTest::qWait(250);
        QTest::mouseClick(dlg->Command1, Qt::LeftButton);
    }, true);
    QVERIFY(ClickMenuItem(main, "mnuTools", "mnuCompressSource"));
    QTRY_VERIFY_WITH_TIMEOUT(!QApplication::activeModalWidget(), 30000);
    if (QTest::currentTestFailed())
        return;
    QCOMPARE(boxes.size(), 5);
    const QString after = doc->rtfText->Text();
    QVERIFY(after.size() < before.size());
    QCOMPARE(shown, QString::number(qRound(100.0 * after.size() / before.size())) + "%");
    QVERIFY(doc->isModified());
    // Line breaks stay only where they are part of what is shown or run.
    QVERIFY(after.count(u'\n') < before.count(u'\n') / 3);
    QVERIFY(Contents(before, "pre").size() > 20);
    QCOMPARE(Contents(after, "pre"), Contents(before, "pre"));

    // The preview shows the compressed page: the same words, in order.
    QTRY_VERIFY_WITH_TIMEOUT(doc->WebBrowser1->loadCount() > loads, 30000);
    const QString shownAfter = ShownText(doc->WebBrowser1);
    QCOMPARE(Words(shownAfter), Words(shownBefore));
    fMainForm = nullptr;
}

void TestCompressAndLinks::checkLinks()
{
    TestEnv env;
    ScriptedPrompts prompts;
    PlainStartSettings();
    const QString page = CopyDocPage(env, "index.html", "site/index.html");
    SKIP_WITHOUT_PACKAGE(Needs::pythonDocs(), "python3-doc");
    QVERIFY(!page.isEmpty());
    QVERIFY(!CopyDocPage(env, "about.html", "site/about.html").isEmpty());
    const QString folder = env.scratch() + "/site";
    frmMain main;
    QVERIFY(StartOnPage(main, page));

    QStringList rows;
    whenModalOpens<frmCheckLinks>([&rows](frmCheckLinks *dlg) {
        // The scan ends at the page's last href; the close button stays usable meanwhile.
        QTRY_VERIFY(!dlg->Timer1->isActive());
        for (int i = 0; i < dlg->LI->topLevelItemCount(); ++i) {
            const QTreeWidgetItem *item = dlg->LI->topLevelItem(i);
            rows << item->text(0) + "|" + item->text(1);
            if (item->text(0) == "Broken")
                QVERIFY(item->font(0).bold());
        }
        QTest::mouseClick(dlg->Command1, Qt::LeftButton);
    }, true);
    main.menuItem("mnuCheckLinks")->trigger();
    if (QTest::currentTestFailed())
        return;
    QVERIFY2(rows.contains("OK!|" + folder + "/about.html"), qPrintable(rows.mid(0, 8).join(" ; ")));
    QVERIFY(rows.contains("Broken|" + folder + "/_static/pygments.css"));
    QVERIFY(rows.contains("URL|https://www.python.org/"));
    QCOMPARE(QApplication::activeModalWidget(), nullptr);
    fMainForm = nullptr;
}

// A link to café.html as a browser copies its address (the letter escaped
// as UTF-8), typed into the page in the split view: Check Links finds the
// file beside the page and names it as it is written on disk.
void TestCompressAndLinks::checkLinksReadsEscapedNames()
{
    QCOMPARE(QGuiApplication::platformName(), QString("xcb"));
    TestEnv env;
    ScriptedPrompts prompts;
    QuietStartSettings();
    const QString page = env.writeFile("site/index.html", "<html>\n<body>\n<p><a href=\"\">Caf\xc3\xa9</a></p>\n"
                                                          "<p><a href=\"my%20caf%C3%A9.html\">old</a></p>\n</body>\n</html>\n");
    env.writeFile("site/caf\xc3\xa9.html", "<p>here</p>\n");
    const QString folder = env.scratch() + "/site";
    frmMain main;
    QVERIFY(StartOnPage(main, page));
    frmDocument *doc = main.ActiveForm();
    QVERIFY(doc);
    QCOMPARE(doc->Status->text(), QString("Split"));
    QTRY_VERIFY(!doc->rtfText->Loading());
    doc->rtfText->setSelStart(doc->rtfText->Text().indexOf("\"\">") + 1);
    doc->rtfText->SetFocus();
    QTRY_VERIFY_WITH_TIMEOUT(EditorHasFocus(main, doc), kEventWait);
    TypeSlowly(QApplication::focusWidget(), "caf%C3%A9.html");
    QTRY_VERIFY(doc->rtfText->Text().contains("<a href=\"caf%C3%A9.html\">"));

    QStringList rows;
    whenModalOpens<frmCheckLinks>([&rows](frmCheckLinks *dlg) {
        QTRY_VERIFY(!dlg->Timer1->isActive());
        for (int i = 0; i < dlg->LI->topLevelItemCount(); ++i)
            rows << dlg->LI->topLevelItem(i)->text(0) + "|" + dlg->LI->topLevelItem(i)->text(1);
        QTest::mouseClick(dlg->Command1, Qt::LeftButton);
    }, true);
    QVERIFY(ClickMenuItem(main, "mnuTools", "mnuCheckLinks"));
    QTRY_VERIFY(!rows.isEmpty());
    QCOMPARE(rows, QStringList({"OK!|" + folder + "/caf\u00e9.html", "Broken|" + folder + "/my caf\u00e9.html"}));
    QVERIFY(prompts.asked().isEmpty());
    fMainForm = nullptr;
}

TARNEL_TEST_MAIN(TestCompressAndLinks)
#include "tst_compressandlinks.moc"
