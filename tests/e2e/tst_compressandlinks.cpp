// End to end on a real X server: Tools > Compress Source shortens a real page
// on Start and OK, and Tools > Check Links lists its links with a found and a
// broken local file.
#include "document/codehighlight.h"
#include "document/frmdocument.h"
#include "e2e/e2e_program.h"
#include "platform/intervaltimer.h"
#include "support/scriptedprompts.h"
#include "support/whenmodal.h"
#include "support/testenv.h"
#include "tools/frmchecklinks.h"
#include "tools/frmcompress.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>

class TestCompressAndLinks : public QObject
{
    Q_OBJECT
private slots:
    void compressSource();
    void checkLinks();
};

void TestCompressAndLinks::compressSource()
{
    QCOMPARE(QGuiApplication::platformName(), QString("xcb"));
    TestEnv env;
    ScriptedPrompts prompts;
    PlainStartSettings();
    const QString page = CopyDocPage(env, "tutorial/appetite.html", "site/appetite.html");
    if (page.isEmpty())
        QSKIP("python3-doc is not installed");
    frmMain main;
    QVERIFY(StartOnPage(main, page));
    frmDocument *doc = main.ActiveForm();
    QVERIFY(doc);
    const QString before = doc->rtfText->Text();

    QString shown;
    whenModalOpens<frmCompress>([&shown](frmCompress *dlg) {
        QTest::mouseClick(dlg->Command1, Qt::LeftButton);
        QTRY_COMPARE(dlg->Label1->text(), QString("Finished!"));
        shown = dlg->Label3->text();
        QTest::mouseClick(dlg->Command1, Qt::LeftButton);
    }, true);
    main.menuItem("mnuCompressSource")->trigger();
    if (QTest::currentTestFailed())
        return;
    const QString after = doc->rtfText->Text();
    QVERIFY(after.size() < before.size());
    QVERIFY(!after.contains(QStringLiteral("\r\n")));
    QCOMPARE(shown, QString::number(qRound(100.0 * after.size() / before.size())) + "%");
    QVERIFY(doc->isModified());
    fMainForm = nullptr;
}

void TestCompressAndLinks::checkLinks()
{
    TestEnv env;
    ScriptedPrompts prompts;
    PlainStartSettings();
    const QString page = CopyDocPage(env, "index.html", "site/index.html");
    if (page.isEmpty() || CopyDocPage(env, "about.html", "site/about.html").isEmpty())
        QSKIP("python3-doc is not installed");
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

TARNEL_TEST_MAIN(TestCompressAndLinks)
#include "tst_compressandlinks.moc"
