// End to end on a real X server: Tools > Page Overview shows the tree of a real page in preview and the markup of its body; Tools > Estimated Download Time lists the page and a script beside it.
#include "document/codehighlight.h"
#include "document/frmdocument.h"
#include "document/pagescheme.h"
#include "document/pagewatch.h"
#include "document/previewbrowser.h"
#include "document/statelabel.h"
#include "e2e/e2e_processes.h"
#include "e2e/e2e_program.h"
#include "support/needs.h"
#include "support/scriptedprompts.h"
#include "support/testenv.h"
#include "support/whenmodal.h"
#include "tools/form30.h"
#include "tools/frmoverview.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTreeWidget>

// Drives the Tools menu's page dialogs on one main window that the first function builds and the
// tests share, so they run on the page already open and leave it active. Each test registers a
// handler for the modal dialog, then clicks the menu item; the handler waits for the dialog to
// fill, copies what it shows into locals and closes it. The checks on those copies run after the
// dialog is gone. The last test opens a second document with an endless script and closes it
// again.
class TestPageOverview : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void overview();
    void downloadTime();
    void pageThatNeverEnds();
    void cleanup();
    void cleanupTestCase();

private:
    // Members are destroyed in reverse order, so the main window goes before the prompts and the
    // scratch environment it was started in.
    std::unique_ptr<TestEnv> m_env;
    std::unique_ptr<ScriptedPrompts> m_prompts;
    std::unique_ptr<frmMain> m_main;
    QString m_page;
    QString m_script;
};

void TestPageOverview::initTestCase()
{
    QCOMPARE(QGuiApplication::platformName(), QString("xcb"));
    m_env = std::make_unique<TestEnv>();
    m_prompts = std::make_unique<ScriptedPrompts>();
    PlainStartSettings();
    m_page = CopyDocPage(*m_env, "tutorial/appetite.html", "site/appetite.html");
    m_script = CopyDocPage(*m_env, "_static/doctools.js", "_static/doctools.js");
    // The copied paths are checked only after this skip, so a machine without the documentation
    // skips the tests here and does not fail on them.
    SKIP_WITHOUT_PACKAGE(Needs::pythonDocs(), "python3-doc");
    QVERIFY(!m_page.isEmpty());
    QVERIFY(!m_script.isEmpty());
    m_main = std::make_unique<frmMain>();
    QVERIFY(StartOnPage(*m_main, m_page));
    frmDocument *doc = m_main->ActiveForm();
    QVERIFY(doc);
    // Both tools read the page as the preview does, from the document.
    doc->SetViewMode(2);
    QTRY_VERIFY_WITH_TIMEOUT(doc->WebBrowser1->loadCount() > 0, 30000);
    m_main->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(m_main.get(), kEventWait));
}

void TestPageOverview::overview()
{
    QString body;
    QString firstRow;
    // Registered before the menu click that opens the dialog. A failed check in here returns from
    // the lambda only, so the test goes on below and has to ask currentTestFailed() itself.
    whenModalOpens<frmOverView>([&](frmOverView *dlg) {
        QTRY_VERIFY_WITH_TIMEOUT(dlg->tvwView->topLevelItemCount() > 0, 20000);
        firstRow = dlg->tvwView->topLevelItem(0)->text(0);
        QTreeWidgetItem *html = dlg->tvwView->currentItem();
        QVERIFY(html && html->text(0) == "HTML");
        // A row under a collapsed parent has no rectangle on the screen, so the click on the BODY
        // row would miss without this.
        html->setExpanded(true);
        QTreeWidgetItem *bodyRow = nullptr;
        for (int i = 0; i < html->childCount(); ++i) {
            if (html->child(i)->text(0) == "BODY")
                bodyRow = html->child(i);
        }
        QVERIFY(bodyRow);
        QTest::mouseClick(dlg->tvwView->viewport(), Qt::LeftButton, {},
                          dlg->tvwView->visualItemRect(bodyRow).center());
        QTRY_VERIFY_WITH_TIMEOUT(!dlg->statBar->toPlainText().isEmpty(), kEventWait);
        body = dlg->statBar->toPlainText();
        dlg->close();
    }, true);
    QVERIFY(ClickMenuItem(*m_main, "mnuTools", "mnuPageOverview"));
    // Ends as soon as the handler has read a row or failed a check, so that a failure does not
    // wait out the limit. The limit is longer than the 20 seconds the handler itself may take for
    // the tree.
    QTRY_VERIFY_WITH_TIMEOUT(!firstRow.isEmpty() || QTest::currentTestFailed(), 30000);
    QTRY_COMPARE(QApplication::activeModalWidget(), nullptr);
    if (QTest::currentTestFailed())
        return;
    QCOMPARE(firstRow, QString("!"));
    QVERIFY2(body.startsWith("<body"), qPrintable(body.left(80)));
    QVERIFY(body.endsWith("</body>"));
    // The heading is looked for in lower case because the whole markup comes in lower case and on
    // one line, as the next two checks require.
    QVERIFY(body.contains("whetting your appetite"));
    QVERIFY(!body.contains('\n'));
    QCOMPARE(body, body.toLower());
}

void TestPageOverview::downloadTime()
{
    QStringList lines;
    QString total;
    whenModalOpens<Form30>([&](Form30 *dlg) {
        // The "Dependencies: " line comes last in the list, so its arrival shows that the lines
        // above it can be read.
        QTRY_VERIFY_WITH_TIMEOUT(dlg->List1->count() > 0
                                     && dlg->List1->item(dlg->List1->count() - 1)->text().startsWith("Dependencies: "),
                                 kEventWait);
        for (int i = 0; i < dlg->List1->count(); ++i)
            lines << dlg->List1->item(i)->text();
        total = dlg->Label37->text();
        QTest::mouseClick(dlg->Command2, Qt::LeftButton);
    }, true);
    QVERIFY(ClickMenuItem(*m_main, "mnuTools", "mnuEstimated"));
    QTRY_VERIFY(!lines.isEmpty() || QTest::currentTestFailed());
    QTRY_COMPARE(QApplication::activeModalWidget(), nullptr);
    if (QTest::currentTestFailed())
        return;
    frmDocument *doc = m_main->ActiveForm();
    // The size is taken through the preview's own address; a page that could not be read would
    // count as 0 bytes.
    const qint64 own = PageScheme::Read(doc->PreviewAddress()).value_or(QByteArray()).size();
    QCOMPARE(lines.value(2), doc->Caption() + " (" + QString::number(own) + ")");
    // The other scripts of the page are not in the scratch folder: counted, not listed.
    const QStringList listed = lines.filter(QRegularExpression("^ \\d+\\) "));
    QCOMPARE(listed.size(), 1);
    QVERIFY2(listed[0].endsWith(") " + m_script + " (4472)"), qPrintable(listed[0]));
    // "Dependencies: " is 14 characters long, so the number starts at 14; text that is no number
    // gives 0 and fails. More than 1 means that scripts not listed were counted too.
    QVERIFY(lines.last().mid(14).toInt() > 1);
    // Bytes times 8 are bits, sent at 56000 a second and rounded to whole seconds: a page of 10000
    // bytes gives 14472 * 8 / 56000 = 2.07, shown as "2 sec.".
    QCOMPARE(total, QString("%1 sec.").arg(std::nearbyint((own + 4472) * 8 / 56000.0)));
    // Neither tool needed a copy of the page beside it.
    QCOMPARE(QDir(QFileInfo(m_page).path()).entryList(QDir::Files), QStringList{"appetite.html"});
}

void TestPageOverview::pageThatNeverEnds()
{
    // A page in the source view only: the overview alone runs its script.
    const QString page = m_env->writeFile("site/loop.html",
                                          "<html><body><p>loops</p><script>for (;;) {}</script></body></html>\n");
    frmDocument *loop = m_main->OpenFileInNewDocument(page);
    QVERIFY(loop);
    QCOMPARE(loop->Status->text(), QString("HTML"));
    // Starts from idle renderers, so that a busy one at the end can only come from the overview's
    // page.
    QVERIFY(QTest::qWaitFor([] { return BusyRenderers().isEmpty(); }, 30000));
    QString said;
    qint64 renderer = 0;
    whenModalOpens<frmOverView>([&](frmOverView *dlg) {
        QTRY_VERIFY_WITH_TIMEOUT(!dlg->statBar->toPlainText().isEmpty(), 30000);
        said = dlg->statBar->toPlainText();
        // Read while the dialog is open, as its web view is out of reach once it has closed; the
        // process is looked for by this number afterwards.
        renderer = dlg->Wb->renderProcessPid();
        QTest::qWait(500);
        dlg->close();
    }, true);
    QVERIFY(ClickMenuItem(*m_main, "mnuTools", "mnuPageOverview"));
    QTRY_VERIFY_WITH_TIMEOUT(!said.isEmpty() || QTest::currentTestFailed(), 40000);
    QTRY_COMPARE(QApplication::activeModalWidget(), nullptr);
    if (QTest::currentTestFailed())
        return;
    // It says why it shows no tree, and its renderer ends with it.
    QCOMPARE(said, PageWatch::text(PageWatch::State::NotAnswering));
    QVERIFY(renderer > 0);
    QTRY_VERIFY_WITH_TIMEOUT(!ProcessAlive(renderer), 30000);
    QVERIFY(QTest::qWaitFor([] { return BusyRenderers().isEmpty(); }, 30000));
    loop->close();
}

void TestPageOverview::cleanup()
{
    // A check that failed may leave its dialog open, and a modal dialog would keep the next test
    // from reaching the menu.
    if (QWidget *modal = QApplication::activeModalWidget())
        modal->close();
}

void TestPageOverview::cleanupTestCase()
{
    m_main.reset();
    fMainForm = nullptr;
}

TARNEL_TEST_MAIN(TestPageOverview)
#include "tst_pageoverview.moc"
