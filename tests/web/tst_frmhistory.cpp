// The release history window opened from the Help menu: read-only text that fills the window.
#include "document/tst_frmdocument_fixture.h"
#include "support/whenmodal.h"
#include "web/frmhistory.h"
#include "web/releasehistory.h"

#include <QAction>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTest>
#include <QTextBlock>

// Opens the history window both through the Help menu and directly, and checks its text, its
// read-only state and how its text box fills it. The menu route is modal, so the checks sit in a
// callback registered with whenModalOpens before the menu item is triggered. A flag or counter
// outside the callback then shows that it really ran.
class TestFrmHistory : public QObject
{
    Q_OBJECT
private slots:
    void opensFromHelpMenu();
    void textBoxFollowsWindow_data();
    void textBoxFollowsWindow();
    void everyOpeningBuildsAnew();
};

void TestFrmHistory::opensFromHelpMenu()
{
    DocumentFixture f;
    QAction *item = f.main->menuItem("mnuHistory");
    QVERIFY(item && item->isEnabled());
    bool seen = false;
    // A failed check in here returns from the lambda and not from the test function, so the lines
    // after trigger() still run.
    whenModalOpens<frmHistory>([&seen](frmHistory *dlg) {
        seen = true;
        QCOMPARE(dlg->windowTitle(), QString("Tarnel History"));
        auto *text = dlg->findChild<QPlainTextEdit *>("Text1");
        QVERIFY(text);
        QVERIFY(text->isReadOnly());
        QCOMPARE(text->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
        QCOMPARE(text->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
        const QTextDocument *doc = text->document();
        QCOMPARE(doc->blockCount(), 142);
        QCOMPARE(doc->findBlockByNumber(0).text(), QString("Tarnel History"));
        QCOMPARE(doc->findBlockByNumber(3).text(), QString("2.1"));
        QCOMPARE(doc->lastBlock().text(),
                 QString(" First Version of Tarnel, over hundred downloads on the first week"));
        // What the box holds is the history line for line.
        QCOMPARE(text->toPlainText().split('\n'), ReleaseHistoryText().split("\r\n"));
        QCOMPARE(text->geometry(), dlg->rect());
        // Typing changes nothing.
        text->setFocus();
        // The box has the focus by now, so the keys do reach it and are turned down by its
        // read-only state.
        QTest::keyClicks(text, "xyz");
        QCOMPARE(doc->blockCount(), 142);
        QVERIFY(!text->toPlainText().contains("xyz"));
    });
    item->trigger();
    QVERIFY(seen);
    QVERIFY(!f.main->loadedWindow("frmHistory"));
}

void TestFrmHistory::textBoxFollowsWindow_data()
{
    QTest::addColumn<QSize>("size");
    QTest::newRow("larger") << QSize(900, 700);
    QTest::newRow("small") << QSize(120, 60);
    // At 3 by 2 pixels there is no room even for the scroll bars, yet the box must still match the
    // window exactly.
    QTest::newRow("tiny") << QSize(3, 2);
}

void TestFrmHistory::textBoxFollowsWindow()
{
    QFETCH(QSize, size);
    DocumentFixture f;
    auto *dlg = qobject_cast<frmHistory *>(f.main->window("frmHistory"));
    QVERIFY(dlg);
    dlg->show();
    dlg->resize(size);
    // A window system may apply a resize later, so the size is awaited before the text box is
    // compared with it.
    QTRY_COMPARE(dlg->size(), size);
    QCOMPARE(dlg->Text1->geometry(), QRect(QPoint(0, 0), size));
    dlg->close();
}

void TestFrmHistory::everyOpeningBuildsAnew()
{
    DocumentFixture f;
    int openings = 0;
    for (int i = 0; i < 2; ++i) {
        whenModalOpens<frmHistory>([&openings](frmHistory *dlg) {
            ++openings;
            // A scrolled view from an earlier showing is not kept.
            QCOMPARE(dlg->Text1->verticalScrollBar()->value(), 0);
            // Leaves the first window scrolled to its end; were it shown again on the second pass,
            // the check for 0 above would fail.
            dlg->Text1->verticalScrollBar()->setValue(dlg->Text1->verticalScrollBar()->maximum());
        });
        f.main->menuItem("mnuHistory")->trigger();
    }
    QCOMPARE(openings, 2);
}

TARNEL_TEST_MAIN(TestFrmHistory)
#include "tst_frmhistory.moc"
