// The marquee dialog: the moving preview, the fold-out settings and what OK inserts.
#include "dialogs/elements/frmmarquee.h"
#include "dialogs/elements/htmlcolorcombo.h"
#include "document/tst_frmdocument_fixture.h"
#include "support/whenmodal.h"
#include "widgets/fbutton.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>

// Checks the marquee dialog from two sides. The preview tests watch Label1 move inside Picture1,
// either by letting Timer1 run or by stopping it and calling Timer1_Timer by hand for exact steps.
// The fold-out test compares heights and visibility over repeated rounds. The menu tests fill in
// the modal dialog from a callback that is registered before the action is triggered, then compare
// the document's text.
class TestFrmMarquee : public QObject
{
    Q_OBJECT
private slots:
    void previewMoves();
    void directionRecentres();
    void textFollows();
    void expandAndCollapse();
    void insertFromTheMenu();
    void cancelInsertsNothing();
};

void TestFrmMarquee::previewMoves()
{
    DocumentFixture f;
    frmMarquee dlg(f.main.get());
    QCOMPARE(dlg.Timer1->interval(), 10);
    QVERIFY(dlg.Timer1->isActive());
    dlg.show();
    // Read straight after show(), before the event loop has had a chance to run a timer tick, so
    // the exact starting position can be compared.
    const int startX = dlg.Label1->x();
    QCOMPARE(dlg.Label1->pos(), QPoint(InsertDialog::px(2400), InsertDialog::px(240)));
    // From the left: the text slides right while the dialog runs.
    QTRY_VERIFY(dlg.Label1->x() > startX + 2);
    QCOMPARE(dlg.Label1->y(), InsertDialog::px(240));
    // The box clips it: the text lives inside the preview.
    QCOMPARE(dlg.Label1->parentWidget(), dlg.Picture1);
}

void TestFrmMarquee::directionRecentres()
{
    DocumentFixture f;
    frmMarquee dlg(f.main.get());
    // With the timer stopped, each call of Timer1_Timer below is exactly one step of one pixel.
    dlg.Timer1->stop();
    // The two heights are halved separately, as integers. Heights of 40 and 17 give 20 - 8 = 12,
    // whereas halving the difference would give 11, so the formula must keep this shape.
    const int centred = dlg.Picture1->height() / 2 - dlg.Label1->height() / 2;

    dlg.Option3->click(); // Down
    QCOMPARE(dlg.Label1->y(), centred);
    dlg.Timer1_Timer();
    QCOMPARE(dlg.Label1->pos(), QPoint(InsertDialog::px(20), centred + 1));
    // A second step down leaves the text two pixels below the centre, so the next click has
    // something to undo.
    dlg.Timer1_Timer();
    // Back to from the left: centred again, going on from the left edge.
    dlg.Option1->click();
    QCOMPARE(dlg.Label1->pos(), QPoint(InsertDialog::px(20), centred));
    dlg.Timer1_Timer();
    QCOMPARE(dlg.Label1->pos(), QPoint(InsertDialog::px(20) + 1, centred));

    dlg.Option4->click(); // Up
    dlg.Timer1_Timer();
    // The step to the right made before is gone: choosing a direction puts the text back at px(20)
    // and the centre, and only then does it move up.
    QCOMPARE(dlg.Label1->pos(), QPoint(InsertDialog::px(20), centred - 1));
    dlg.Option2->click(); // From Right
    dlg.Timer1_Timer();
    QCOMPARE(dlg.Label1->pos(), QPoint(InsertDialog::px(20) - 1, centred));
}

void TestFrmMarquee::textFollows()
{
    DocumentFixture f;
    frmMarquee dlg(f.main.get());
    const int wide = dlg.Label1->width();
    dlg.Text1->setText("A much longer moving text");
    QCOMPARE(dlg.Label1->text(), QString("A much longer moving text"));
    // The label has to grow with its text, or a long one would be cut off in the preview.
    QVERIFY(dlg.Label1->width() > wide);
    dlg.Text1->clear();
    QCOMPARE(dlg.Label1->text(), QString());
}

void TestFrmMarquee::expandAndCollapse()
{
    DocumentFixture f;
    frmMarquee dlg(f.main.get());
    dlg.show();
    const int collapsed = dlg.height();
    QCOMPARE(collapsed, InsertDialog::px(2220));
    QVERIFY(!dlg.Combo1->isVisible());
    // The second round shows that folding in restores the exact sizes, with no drift left over for
    // the next unfolding.
    for (int round = 0; round < 2; ++round) {
        QTest::mouseClick(dlg.FButton1, Qt::LeftButton);
        QCOMPARE(dlg.height(), collapsed + InsertDialog::px(2535));
        QVERIFY(!dlg.FButton1->isVisible());
        QVERIFY(dlg.Combo1->isVisible());
        // QRect's bottom() is top + height - 1, so adding 1 gives the edge itself.
        QCOMPARE(dlg.Line1->geometry().bottom() + 1, InsertDialog::px(4560));
        QTest::mouseClick(dlg.FButton2, Qt::LeftButton);
        QCOMPARE(dlg.height(), collapsed);
        QVERIFY(dlg.FButton1->isVisible());
        QVERIFY(!dlg.Combo1->isVisible());
        QCOMPARE(dlg.Line1->geometry().bottom() + 1, InsertDialog::px(2040));
    }
}

void TestFrmMarquee::insertFromTheMenu()
{
    DocumentFixture f;
    frmDocument *doc = f.newDocument();
    doc->FillText("<p></p>");
    // Puts the caret after the three characters of the opening p tag.
    doc->rtfText->setSelStart(3);
    whenModalOpens<frmMarquee>([](frmMarquee *dlg) {
        // A failed QCOMPARE in here returns from the lambda only, so the clicks after it,
        // including the one that closes the dialog, are skipped.
        QCOMPARE(dlg->Combo1->currentText(), QString("(None)"));
        QCOMPARE(dlg->Combo3->currentText(), QString("(None)"));
        QCOMPARE(dlg->Color->currentText(), QString());
        QCOMPARE(dlg->Combo2->currentText(), QString());
        dlg->Option4->click();
        QTest::mouseClick(dlg->FButton1, Qt::LeftButton);
        dlg->Combo3->setCurrentIndex(dlg->Combo3->findText("Alternate"));
        dlg->Color->setCurrentIndex(dlg->Color->findText("Navy"));
        // The loop count is typed into the combo's edit field rather than picked from its list.
        // Combo1 stays at (None), and the expected tag holds no attribute for it.
        dlg->Combo2->setEditText("3");
        QTest::keyClicks(dlg->Text2, "200");
        dlg->Text1->setText("News");
        dlg->Command2->click();
    });
    f.main->menuItem("mnuMarquee")->trigger();
    QCOMPARE(doc->rtfText->Text(),
             QString("<p><marquee direction=\"Up\" behavior=\"Alternate\" bgcolor=\"Navy\" loop=\"3\" "
                     "width=\"200\">News</marquee></p>"));
    QVERIFY(doc->isModified());
}

void TestFrmMarquee::cancelInsertsNothing()
{
    DocumentFixture f;
    frmDocument *doc = f.newDocument();
    doc->FillText("<p></p>");
    whenModalOpens<frmMarquee>([](frmMarquee *dlg) {
        dlg->Text1->setText("x");
        // Command1 is the cancelling button in this dialog; Command2 is the one that inserts.
        dlg->Command1->click();
    });
    f.main->menuItem("mnuMarquee")->trigger();
    QCOMPARE(doc->rtfText->Text(), QString("<p></p>"));
    QVERIFY(!doc->isModified());
}

QTEST_MAIN(TestFrmMarquee)
#include "tst_frmmarquee.moc"
