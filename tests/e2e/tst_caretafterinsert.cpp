// End to end on a real X server: after Insert > Color has put a colour into a
// real page in split view, what the person types next goes after the colour.
#include "app/frmmain.h"
#include "colour/colorpickers.h"
#include "document/codehighlight.h"
#include "document/frmdocument.h"
#include "e2e/e2e_program.h"
#include "platform/settingsstore.h"
#include "support/needs.h"
#include "support/scriptedprompts.h"
#include "support/testenv.h"
#include "support/whenmodal.h"

#include <QApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

class TestCaretAfterInsert : public QObject
{
    Q_OBJECT
private slots:
    void typingGoesOnAfterAColour();
};

void TestCaretAfterInsert::typingGoesOnAfterAColour()
{
    QCOMPARE(QGuiApplication::platformName(), QString("xcb"));
    TestEnv env;
    ScriptedPrompts prompts;
    PlainStartSettings();
    SaveSetting("Settings", "Mode", "Split");
    StartedPage page;
    frmMain main;
    SKIP_WITHOUT_PACKAGE(Needs::pythonDocs(), "python3-doc");
    QVERIFY(StartOnDocPage(env, main, "tutorial/appetite.html", "appetite.html", page));
    CodeHighlight *ed = page.doc->rtfText;

    // The caret at the start of the page's first paragraph.
    const qsizetype paragraph = page.original.indexOf(QLatin1String("<p>"), page.body);
    QVERIFY(paragraph > page.body);
    const qsizetype at = paragraph + 3;
    QTest::mouseClick(ed->richControl()->viewport(), Qt::LeftButton, {}, QPoint(30, 30));
    QTRY_COMPARE_WITH_TIMEOUT(QApplication::focusWidget(), static_cast<QWidget *>(ed->richControl()), kEventWait);
    ed->setSelStart(at);

    bool picked = false;
    whenModalOpens<ColorPickers>(
        [&](ColorPickers *dlg) {
            QTest::mouseClick(dlg->txtRed, Qt::LeftButton);
            dlg->txtRed->selectAll();
            QTest::keyClicks(dlg->txtRed, "255", Qt::NoModifier, 150);
            QTRY_COMPARE(dlg->txtNewColor->text(), QString("FF0000"));
            picked = true;
            QTest::mouseClick(dlg->cmdOk, Qt::LeftButton);
        },
        true);
    QVERIFY(ClickMenuItem(main, "mnuInsert", "mnuInsertColor"));
    QTRY_VERIFY(picked);
    // Xvfb runs no window manager to hand the activation back to the main
    // window once the dialog is gone; the window asks for it itself.
    main.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&main, kEventWait));
    // The dialog gave the keyboard back to the source.
    QTRY_COMPARE_WITH_TIMEOUT(QApplication::focusWidget(), static_cast<QWidget *>(ed->richControl()), kEventWait);

    // The person goes on typing at a person's pace.
    for (QChar c : QStringLiteral("Red")) {
        QTest::keyClicks(QApplication::focusWidget(), QString(c));
        QTest::qWait(180);
    }
    QString expected = page.original;
    expected.insert(at, QStringLiteral("#FF0000Red"));
    QCOMPARE(ed->Text(), expected);
    QCOMPARE(ed->SelStart(), at + 10);
    QVERIFY(page.doc->isModified());
    QVERIFY(prompts.asked().isEmpty());
    fMainForm = nullptr;
}

TARNEL_TEST_MAIN(TestCaretAfterInsert)
#include "tst_caretafterinsert.moc"
