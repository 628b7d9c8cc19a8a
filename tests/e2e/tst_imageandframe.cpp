// End to end on a real X server: Insert > Image puts a picked picture with its measured size into a real page, Edit Tag changes an image of the page and keeps its style, and Insert > Frame puts a frameset at the caret.
#include "app/frmmain.h"
#include "dialogs/elements/frmframe.h"
#include "dialogs/elements/frmimage.h"
#include "document/codehighlight.h"
#include "document/frmdocument.h"
#include "e2e/e2e_program.h"
#include "support/scriptedprompts.h"
#include "support/testenv.h"
#include "support/whenmodal.h"
#include "widgets/fbutton.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QImageReader>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

class TestImageAndFrame : public QObject
{
    Q_OBJECT
private slots:
    void imageThenFrameset();
};

void TestImageAndFrame::imageThenFrameset()
{
    QCOMPARE(QGuiApplication::platformName(), QString("xcb"));
    TestEnv env;
    ScriptedPrompts prompts;
    PlainStartSettings();
    SaveSetting("Editor", "TagCase", "1");
    const QString picture = CopyDocPage(env, "_static/py.png", "site/_static/py.png");
    QVERIFY(!picture.isEmpty());
    const QSize size = QImageReader(picture).size();
    QVERIFY(size.isValid());
    frmMain main;
    StartedPage page;
    QVERIFY(StartOnDocPage(env, main, "about.html", "site/about.html", page));
    frmDocument *doc = page.doc;
    const QString original = page.original;

    // Insert > Image right after <body ...>: the folder button picks the
    // picture, which is measured at once.
    const qsizetype body = original.indexOf('>', page.body) + 1;
    QVERIFY(body > 0);
    doc->rtfText->setSelStart(body);
    prompts.expectOpenFile(picture);
    whenModalOpens<frmImage>([](frmImage *dlg) {
        QTest::mouseClick(dlg->Command3, Qt::LeftButton);
        QCOMPARE(dlg->Text1->currentText(), QString("_static/py.png"));
        QTest::mouseClick(dlg->Command5, Qt::LeftButton);
        QTest::mouseClick(dlg->Command1, Qt::LeftButton);
    }, true);
    QVERIFY(ClickMenuItem(main, "mnuInsert", "mnuInsertImage"));
    QTRY_VERIFY(!QApplication::activeModalWidget());
    if (QTest::currentTestFailed())
        return;
    const QString w = QString::number(size.width());
    const QString h = QString::number(size.height());
    const QString inserted = "<img src=\"_static/py.png\" alt=\"Image: _static/py.png (" + w + "x" + h
                             + ")\" border=\"\" height=\"" + h + "\" width=\"" + w + "\">";
    QString expected = original.left(body) + inserted + original.mid(body);
    QCOMPARE(doc->rtfText->Text(), expected);

    // Edit Tag on the page's own logo: the new alternative text goes in and
    // the style attribute stays.
    const QString logo = "<img src=\"_static/py.svg\" alt=\"python logo\" style=\"vertical-align: middle; margin-top: -1px\"/>";
    const qsizetype at = expected.indexOf(logo);
    QVERIFY(at > 0);
    doc->rtfText->setSelStart(at + 5);
    whenModalOpens<frmImage>([](frmImage *dlg) {
        QTRY_COMPARE(dlg->Text1->currentText(), QString("_static/py.svg"));
        dlg->Text2->selectAll();
        QTest::keyClicks(dlg->Text2, "Logo");
        QTest::mouseClick(dlg->Command1, Qt::LeftButton);
    }, true);
    QVERIFY(ClickMenuItem(main, "mnuEdit", "mnuEditTag"));
    QTRY_VERIFY(!QApplication::activeModalWidget());
    if (QTest::currentTestFailed())
        return;
    expected.replace(at, logo.size(),
                     "<img src=\"_static/py.svg\" alt=\"Logo\" border=\"\" style=\"vertical-align: middle; "
                     "margin-top: -1px\">");
    QCOMPARE(doc->rtfText->Text(), expected);

    // Insert > Frame at the start: frames side by side.
    doc->rtfText->setSelStart(0);
    whenModalOpens<frmFrame>([](frmFrame *dlg) {
        QTest::mouseClick(dlg->Option1, Qt::LeftButton, {}, QPoint(6, dlg->Option1->height() / 2));
        dlg->Check4->setChecked(true);
        QTest::mouseClick(dlg->Command4, Qt::LeftButton);
    }, true);
    QVERIFY(ClickMenuItem(main, "mnuInsert", "mnuInsertframe"));
    QTRY_VERIFY(!QApplication::activeModalWidget());
    QVERIFY(doc->rtfText->Text().startsWith("    <frame name=\"Page1\" src=\"\" scrolling=\"Auto\">\r\n"
                                            "    <frame name=\"Page2\" src=\"\" scrolling=\"Auto\">\r\n"));
    QVERIFY(prompts.allAnswered());
    fMainForm = nullptr;
}

TARNEL_TEST_MAIN(TestImageAndFrame)
#include "tst_imageandframe.moc"
