// End to end on a real X server: on a real page, Insert > Meta Information
// lists the page's meta tags and OK writes a new one after them; Insert >
// Background puts a picture of the shipped gallery into the body tag.
#include "dialogs/page/frmbackground.h"
#include "dialogs/page/frmmeta.h"
#include "document/codehighlight.h"
#include "document/frmdocument.h"
#include "document/statelabel.h"
#include "e2e/e2e_program.h"
#include "support/scriptedprompts.h"
#include "support/testenv.h"
#include "support/whenmodal.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

// Edits a real documentation page through two Insert dialogs, each test with its own environment
// and main window. The handler registered for the dialog works its controls, and the menu click
// then opens it. What the editor should hold is built from the page's original text with a single
// edit and compared whole, so a change anywhere else in the page fails too.
class TestPageSettings : public QObject
{
    Q_OBJECT
private slots:
    void metaInformation();
    void backgroundFromTheGallery();
};

void TestPageSettings::metaInformation()
{
    QCOMPARE(QGuiApplication::platformName(), QString("xcb"));
    TestEnv env;
    ScriptedPrompts prompts;
    PlainStartSettings();

    frmMain main;
    StartedPage page;
    QVERIFY(StartOnDocPage(env, main, "index.html", "site/index.html", page));
    frmDocument *doc = page.doc;
    const QString before = page.original;
    const QString viewport = "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1.0\">";
    // The last match is the one that counts, since the new tag goes after the last meta tag; -1
    // for no match fails the check below.
    const qsizetype last = before.lastIndexOf(viewport);
    QVERIFY(last > 0);

    bool edited = false;
    whenModalOpens<frmMeta>(
        [&](frmMeta *dlg) {
            QCOMPARE(dlg->List1->count(), 3);
            QCOMPARE(dlg->List1->item(0)->text(), QString("<meta charset=\"utf-8\" />"));
            QCOMPARE(dlg->List1->item(2)->text(), viewport);
            dlg->Text1->setFocus();
            QTest::keyClicks(dlg->Text1, "python, docs");
            dlg->Combo1->setEditText("Keywords");
            QTest::mouseClick(dlg->Command1, Qt::LeftButton);
            // Set last, so a check that fails above leaves it false.
            edited = true;
        },
        true);
    QVERIFY(ClickMenuItem(main, "mnuInsert", "mnuMeta"));
    QTRY_VERIFY(edited);

    QString after = before;
    // The tag is 70 characters long: found at 100, it puts the new line at 170. The line break
    // goes before the new tag and none after it, so the text that followed the old tag now follows
    // the new one.
    after.insert(last + viewport.size(), "\r\n<meta name=\"Keywords\" content=\"python, docs\">");
    QTRY_COMPARE(doc->rtfText->Text(), after);
    QCOMPARE(doc->Modyfied->text(), QString("1"));
    fMainForm = nullptr;
}

void TestPageSettings::backgroundFromTheGallery()
{
    TestEnv env(true);
    ScriptedPrompts prompts;
    PlainStartSettings();
    QVERIFY(QFile::exists(frmBackground::GalleryFolder() + "/Boxes.bmp"));

    frmMain main;
    StartedPage page;
    QVERIFY(StartOnDocPage(env, main, "index.html", "site/index.html", page));
    frmDocument *doc = page.doc;
    const QString before = page.original;

    const QString target = env.scratch() + "/site/Boxes.bmp";
    // The answer is queued before the dialog opens, because applying the picture asks where to
    // save it. The target lies beside the page, which is why the tag names the bare file.
    prompts.expectSaveFile(target);
    bool applied = false;
    whenModalOpens<frmBackground>(
        [&](frmBackground *dlg) {
            // The list fills while the dialog is already open; its count and first row mean
            // nothing until that is done.
            QTRY_VERIFY_WITH_TIMEOUT(!dlg->filling(), 30000);
            QVERIFY(dlg->List1->count() > 10);
            QCOMPARE(dlg->List1->item(0)->text(), QString("Boxes.bmp"));
            // No row is picked first: the picture applied is the first in the list.
            QTest::mouseClick(dlg->Command5, Qt::LeftButton);
            applied = true;
        },
        true);
    QVERIFY(ClickMenuItem(main, "mnuInsert", "mnuBackground"));
    QTRY_VERIFY_WITH_TIMEOUT(applied, 30000);

    QString after = before;
    // Matches a body tag without attributes only; with none in the page the expected text would
    // equal the original, and the comparison would fail.
    after.replace("<body>", "<body background=\"Boxes.bmp\">");
    QTRY_COMPARE(doc->rtfText->Text(), after);
    QCOMPARE(TestEnv::readFile(target), TestEnv::readFile(frmBackground::GalleryFolder() + "/Boxes.bmp"));
    fMainForm = nullptr;
}

TARNEL_TEST_MAIN(TestPageSettings)
#include "tst_pagesettings.moc"
