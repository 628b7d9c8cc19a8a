// End to end on a real X server: what the main window's bars, the tip of the
// day and the mouse wheel do for a person reading a real page.
#include "app/frmmain.h"
#include "app/frmtip.h"
#include "document/codehighlight.h"
#include "document/frmdocument.h"
#include "document/statelabel.h"
#include "e2e_program.h"
#include "support/scriptedprompts.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QPlainTextEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QStatusBar>
#include <QToolBar>
#include <QWheelEvent>

class TestShellViews : public QObject
{
    Q_OBJECT
private slots:
    void wheelOverTheEditorLeavesTheFocus();
    void viewToolbarHidesAndShowsTheBars();
    void tipShowsWholeAtALargeFont();
};

void TestShellViews::wheelOverTheEditorLeavesTheFocus()
{
    QCOMPARE(QGuiApplication::platformName(), QString("xcb"));
    TestEnv env;
    ScriptedPrompts prompts;
    PlainStartSettings();
    const QString page = CopyDocPage(env, "tutorial/appetite.html", "site/appetite.html");
    QVERIFY(!page.isEmpty());
    frmMain main;
    QVERIFY(StartOnPage(main, page));
    frmDocument *doc = main.ActiveForm();
    QVERIFY(doc);
    // The keyboard is in another control of the main window.
    auto *target = new QLineEdit(main.sbStatusBar);
    target->show();
    target->setFocus();
    QTRY_COMPARE_WITH_TIMEOUT(QApplication::focusWidget(), target, 30000);

    auto *area = doc->rtfText->findChild<QPlainTextEdit *>();
    QVERIFY(area);
    QVERIFY2(area->verticalScrollBar()->maximum() > 0, qPrintable(QString::number(area->document()->blockCount())));
    area->verticalScrollBar()->setValue(0);
    const int before = area->verticalScrollBar()->value();
    const QPoint at = area->viewport()->rect().center();
    QWheelEvent wheel(at, area->viewport()->mapToGlobal(at), QPoint(), QPoint(0, -120), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(area->viewport(), &wheel);
    // The text scrolled, the keyboard stayed where it was.
    QTRY_VERIFY(area->verticalScrollBar()->value() > before);
    QCOMPARE(QApplication::focusWidget(), target);
}

void TestShellViews::viewToolbarHidesAndShowsTheBars()
{
    TestEnv env;
    ScriptedPrompts prompts;
    PlainStartSettings();
    const QString page = CopyDocPage(env, "tutorial/appetite.html", "site/appetite.html");
    frmMain main;
    QVERIFY(StartOnPage(main, page));
    QAction *item = main.menuItem("mnuViewToolbar");
    QVERIFY(item->isEnabled());
    QVERIFY(item->isChecked());
    QVERIFY(main.Picture1->isVisible());

    item->trigger();
    QVERIFY(!item->isChecked());
    QVERIFY(!main.Picture1->isVisible());
    // Another mode keeps its bar hidden too.
    main.menuItem("mnuPreviewMode")->trigger();
    QVERIFY(!main.Picture3->isVisible());
    main.menuItem("mnuHtmlMode")->trigger();
    QVERIFY(!main.Picture1->isVisible());

    item->trigger();
    QVERIFY(item->isChecked());
    QVERIFY(main.Picture1->isVisible());
    QVERIFY(!main.Picture3->isVisible());

    // With the last document closed the View menu is off: the no-document
    // bar shows whatever the item said.
    item->trigger();
    main.menuItem("mnuFileClose")->trigger();
    QTRY_VERIFY(main.ActiveForm() == nullptr);
    QTRY_VERIFY(main.NoWindows->isVisible());
    QVERIFY(!main.Picture1->isVisible());
}

void TestShellViews::tipShowsWholeAtALargeFont()
{
    TestEnv env;
    SaveSetting("Options", "Show Tips at Startup", "1");
    QFont big = QApplication::font();
    big.setPointSize(22);
    const QFont old = QApplication::font();
    QApplication::setFont(big);
    {
        frmTip tip;
        tip.show();
        tip.activateWindow();
        QVERIFY(QTest::qWaitForWindowExposed(&tip, 30000));
        auto *area = tip.findChild<QScrollArea *>("tipArea");
        QVERIFY(area);
        for (int i = 0; i < 12; ++i) {
            QTest::qWait(20);
            // Every line of the tip can be brought into view: the label is as
            // tall as its wrapped text needs at the width it has.
            QLabel *text = tip.lblTipText;
            QVERIFY(!text->text().isEmpty());
            QVERIFY2(text->height() >= text->heightForWidth(text->width()),
                     qPrintable(QStringLiteral("%1 < %2").arg(text->height()).arg(text->heightForWidth(text->width()))));
            QVERIFY(text->width() <= area->viewport()->width());
            auto *command2 = tip.findChild<QPushButton *>("Command2");
            QVERIFY(command2);
            command2->click();
        }
    }
    QApplication::setFont(old);
}

TARNEL_TEST_MAIN(TestShellViews)
#include "tst_shellviews.moc"
