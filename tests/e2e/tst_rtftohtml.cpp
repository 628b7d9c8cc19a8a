// End to end on a real X server: Tools > Convert RTF to HTML opens RTF that pandoc wrote on Linux from a real page and inserts it into a page as HTML.
#include "document/codehighlight.h"
#include "document/frmdocument.h"
#include "e2e/e2e_program.h"
#include "platform/rtfbox.h"
#include "support/scriptedprompts.h"
#include "support/testenv.h"
#include "support/whenmodal.h"
#include "web/frmrtf.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QProcess>
#include <QPushButton>
#include <QStandardPaths>
#include <QTest>

class TestRtfToHtml : public QObject
{
    Q_OBJECT
private slots:
    void insertPandocRtf();
};

void TestRtfToHtml::insertPandocRtf()
{
    QCOMPARE(QGuiApplication::platformName(), QString("xcb"));
    const QString pandoc = QStandardPaths::findExecutable("pandoc");
    if (pandoc.isEmpty())
        QSKIP("needs pandoc");
    TestEnv env;
    ScriptedPrompts prompts;
    PlainStartSettings();
    SaveSetting("Editor", "TagCase", "1");

    const QString source = CopyDocPage(env, "tutorial/appetite.html", "in/appetite.html");
    QVERIFY(!source.isEmpty());
    const QString rtf = env.scratch() + "/appetite.rtf";
    QProcess run;
    run.start(pandoc, {"-s", "-f", "html", "-t", "rtf", source, "-o", rtf});
    QVERIFY(run.waitForFinished(60000));
    QCOMPARE(run.exitCode(), 0);

    frmMain main;
    StartedPage page;
    QVERIFY(StartOnDocPage(env, main, "about.html", "site/about.html", page));
    frmDocument *doc = page.doc;
    doc->rtfText->setSelStart(page.body);

    prompts.expectOpenFile(rtf);
    whenModalOpens<frmRTF>([](frmRTF *dlg) {
        dlg->mnuOpen->trigger();
        QVERIFY(dlg->Check1->isChecked());
        QVERIFY(dlg->RTF->isReadOnly());
        QVERIFY(dlg->RTF->toPlainText().contains("Whetting Your Appetite"));
        QVERIFY(!dlg->RTF->toPlainText().contains("Helvetica"));
        QTest::mouseClick(dlg->Command1, Qt::LeftButton);
    }, true);
    QVERIFY(ClickMenuItem(main, "mnuTools", "mnuRTF2HTML"));
    QTRY_VERIFY(!QApplication::activeModalWidget());
    if (QTest::currentTestFailed())
        return;

    const QString text = doc->rtfText->Text();
    const QString inserted = text.mid(page.body, text.size() - page.original.size());
    QCOMPARE(text.left(page.body) + text.mid(page.body + inserted.size()), page.original);
    QVERIFY(inserted.contains("Whetting Your Appetite"));
    QVERIFY(inserted.contains("<br>"));
    QVERIFY(inserted.contains("<b>"));
    QVERIFY(!inserted.contains("\\"));
    QVERIFY(!inserted.contains("Helvetica"));
    QVERIFY(doc->isModified());
    QVERIFY(prompts.allAnswered());
}

QTEST_MAIN(TestRtfToHtml)
#include "tst_rtftohtml.moc"
