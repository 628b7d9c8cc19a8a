// End to end on a real X server: Ctrl+D's font dialog, Insert > Text Art > Faded Text and
// Insert > Date/Time put their markup at the caret of a real page, and an own date layout
// is offered again by the next main window.
#include "dialogs/elements/datelayout.h"
#include "dialogs/elements/frmdate.h"
#include "dialogs/elements/frmfader.h"
#include "dialogs/elements/frmfont.h"
#include "dialogs/elements/textartbox.h"
#include "document/codehighlight.h"
#include "document/frmdocument.h"
#include "e2e/e2e_program.h"
#include "support/scriptedprompts.h"
#include "support/testenv.h"
#include "support/whenmodal.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

class TestFontTextDate : public QObject
{
    Q_OBJECT
private slots:
    void insertIntoAPage();
};

void TestFontTextDate::insertIntoAPage()
{
    QCOMPARE(QGuiApplication::platformName(), QString("xcb"));
    TestEnv env;
    ScriptedPrompts prompts;
    PlainStartSettings();
    SaveSetting("Editor", "TagCase", "1");
    DateLayout::setClock([] { return QDateTime(QDate(2024, 1, 3), QTime(14, 5, 9)); });
    QString path;
    {
        frmMain main;
        StartedPage page;
        QVERIFY(StartOnDocPage(env, main, "about.html", "site/about.html", page));
        path = env.scratch() + "/site/about.html";
        frmDocument *doc = page.doc;
        const QString original = page.original;
        const qsizetype at = page.body;
        doc->rtfText->setSelStart(at);
        doc->rtfText->setFocus();
        QTRY_VERIFY_WITH_TIMEOUT(doc->rtfText->isAncestorOf(QApplication::focusWidget()) || doc->rtfText->hasFocus(), kEventWait);

        // Ctrl+D in the editor: one font typed into the list, size 2, bold.
        whenModalOpens<frmFont>([](frmFont *dlg) {
            QTest::keyClicks(dlg->FontList, "Zq Face");
            QTest::mouseClick(dlg->Command4, Qt::LeftButton);
            dlg->Combo1->setFocus();
            QTest::keyClicks(dlg->Combo1, "2");
            dlg->Button(1)->trigger();
            QTest::mouseClick(dlg->Command1, Qt::LeftButton);
        }, true);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_D, Qt::ControlModifier);
        if (QTest::currentTestFailed())
            return;
        const QString font = "<font size=\"2\" face=\"Zq Face\" ><b></b></font>";
        QCOMPARE(doc->rtfText->Text(), original.left(at) + font + original.mid(at));
        QVERIFY(doc->isModified());

        // Insert > Text Art > Faded Text at the caret the font dialog left.
        whenModalOpens<frmFader>([](frmFader *dlg) {
            QTRY_COMPARE_WITH_TIMEOUT(QApplication::focusWidget(), static_cast<QWidget *>(dlg->Text1), kEventWait);
            QTest::keyClicks(dlg->Text1, "hi");
            QTest::mouseClick(dlg->Command1, Qt::LeftButton);
        }, true);
        main.menuItem("mnuFadedText")->trigger();
        if (QTest::currentTestFailed())
            return;
        const QString faded = "<font color=\"#555555\">h</font><font color=\"#AAAAAA\">i</font>";
        const qsizetype inner = at + QString("<font size=\"2\" face=\"Zq Face\" ><b>").size();
        QCOMPARE(doc->rtfText->Text().mid(inner, faded.size()), faded);

        // Insert > Date/Time with an own layout, picked from the menu with the mouse.
        doc->rtfText->setSelStart(at);
        whenModalOpens<frmDate>([](frmDate *dlg) {
            QTest::keyClicks(dlg->Text1, "yyyy-mm");
            QCOMPARE(dlg->List1->currentRow(), 18);
            QTest::mouseClick(dlg->Command1, Qt::LeftButton);
        }, true);
        QVERIFY(ClickMenuItem(main, "mnuInsert", "mnuDateTime"));
        if (QTest::currentTestFailed())
            return;
        QVERIFY(doc->rtfText->Text().mid(at).startsWith("2024-01<font size=\"2\""));
        fMainForm = nullptr;
    }

    // The next main window offers the own layout again, selected.
    frmMain again;
    QVERIFY(StartOnPage(again, path));
    QString shown;
    int row = -1;
    whenModalOpens<frmDate>([&](frmDate *dlg) {
        shown = dlg->Text1->text();
        row = dlg->List1->currentRow();
        QTest::mouseClick(dlg->Command2, Qt::LeftButton);
    }, true);
    QVERIFY(ClickMenuItem(again, "mnuInsert", "mnuDateTime"));
    QTRY_COMPARE(shown, QString("yyyy-mm"));
    QCOMPARE(row, 18);
    DateLayout::setClock({});
    fMainForm = nullptr;
}

TARNEL_TEST_MAIN(TestFontTextDate)
#include "tst_fonttextdate.moc"
