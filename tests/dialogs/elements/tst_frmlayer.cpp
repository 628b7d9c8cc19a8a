// The layer wizard on a real document window: anchor drags, the spin pairs, the title, the pages and what Finish inserts.
#include "dialogs/elements/frmlayer.h"
#include "dialogs/elements/htmlcolorcombo.h"
#include "dialogs/elements/layeranchor.h"
#include "dialogs/elements/layersizer.h"
#include "document/tst_frmdocument_fixture.h"
#include "support/whenmodal.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollBar>
#include <QStackedWidget>
#include <QTest>

// Drives the layer wizard with synthetic mouse, key and focus events and compares the HTML it
// produces. The sizing tests drag the anchors and read the style out of
// BuildLayerTag(dlg.choices()), so they need neither Finish nor a document's text. The field and
// page tests build a dialog directly and look at its widgets. The last two go through the menu
// entry, where the dialog is modal, so the steps inside it are handed to whenModalOpens before the
// action is triggered.
class TestFrmLayer : public QObject
{
    Q_OBJECT
private slots:
    // QTest pairs these by name: a slot called drag_data fills the table, then drag runs once per
    // row. Renaming one without the other leaves the test without its data.
    void drag_data();
    void drag();
    void moveWithoutPressDoesNothing();
    void spinPairs_data();
    void spinPairs();
    void titleTakesTheId();
    void pages();
    void finishFromTheMenu();
    void cancelInsertsNothing();
};

namespace {

// Builds the event by hand and delivers it synchronously. A move carries no causing button, only
// the held ones, as Qt itself reports it; a press or release names the left button. The global
// position is worked out from where the target stands at the moment of the call, which matters
// because an anchor moves during a drag.
void send(QWidget *target, QEvent::Type type, QPoint within, Qt::MouseButtons held)
{
    const QPointF local(within);
    QMouseEvent e(type, local, target->mapToGlobal(local), type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton,
                  held, Qt::NoModifier);
    QApplication::sendEvent(target, &e);
}

// Presses on the anchor, moves the pointer to `within` (relative to the
// anchor's place when pressed) and lets go there.
void dragAnchor(QWidget *anchor, QPoint within)
{
    send(anchor, QEvent::MouseButtonPress, QPoint(2, 2), Qt::LeftButton);
    send(anchor, QEvent::MouseMove, within, Qt::LeftButton);
    send(anchor, QEvent::MouseButtonRelease, within, Qt::NoButton);
}

// Cuts the style attribute out of the finished tag. The 7 is the length of style=" including the
// quote, so the text starts right behind it and runs to the next quote. It counts on the tag
// having a style.
QString styleOf(frmLayer &dlg)
{
    const QString tag = BuildLayerTag(dlg.choices());
    const qsizetype from = tag.indexOf("style=\"") + 7;
    return tag.mid(from, tag.indexOf('"', from) - from);
}

} // namespace

void TestFrmLayer::drag_data()
{
    QTest::addColumn<QString>("anchor");
    QTest::addColumn<QPoint>("within");
    QTest::addColumn<QString>("style");

    // The box starts 400 x 267 pixels; 18 twips make one pixel of the page.
    QTest::newRow("right edge wider") << "Label3" << QPoint(30, 500) << "height:222;width:358;visibility:visible;";
    // A screen pixel is 15 twips here, so the height is (267 - 100) * 15 / 18 = 139.2, written as
    // 139. The 900 across is ignored, because this anchor moves only the bottom edge; the width
    // stays 400 * 15 / 18 = 333.
    QTest::newRow("bottom edge shorter") << "Label6" << QPoint(900, -100) << "height:139;width:333;visibility:visible;";
    // Dragging far past the origin stops at a smallest box, which comes out as 7 by 7, not at zero
    // or a negative size.
    QTest::newRow("corner past the top left") << "Label5" << QPoint(-1000, -1000) << "height:7;width:7;visibility:visible;";
    // No upper limit applies: (400 + 100000) * 15 / 18 = 83666.7 gives 83667. The height, (267 +
    // 3000) * 15 / 18 = 2722.5, becomes 2722, so a half goes to the even number.
    QTest::newRow("corner far outside") << "Label5" << QPoint(100000, 3000)
                                        << "height:2722;width:83667;visibility:visible;";
}

void TestFrmLayer::drag()
{
    QFETCH(QString, anchor);
    QFETCH(QPoint, within);
    QFETCH(QString, style);
    DocumentFixture f;
    f.newDocument();
    frmLayer dlg(f.main.get());
    dlg.show();
    // The anchor is found by its object name, which is what the table holds. A name that matches
    // nothing gives null, and the check below then ends the row before the pointer is used.
    auto *handle = dlg.findChild<LayerAnchor *>(anchor);
    QVERIFY(handle);

    // The steps of dragAnchor are written out so that the colour can be checked while the button
    // is down and again after it is released.
    send(handle, QEvent::MouseButtonPress, QPoint(2, 2), Qt::LeftButton);
    QCOMPARE(handle->colour(), LayerAnchor::draggingColour());
    send(handle, QEvent::MouseMove, within, Qt::LeftButton);
    send(handle, QEvent::MouseButtonRelease, within, Qt::NoButton);
    QCOMPARE(handle->colour(), LayerAnchor::restingColour());
    QCOMPARE(styleOf(dlg), style);

    // The anchors stay on the box's edges.
    LayerSizer *sizer = dlg.Sizer;
    const QWidget *box = sizer->Layer;
    QCOMPARE(sizer->Label5->pos(), QPoint(box->width(), box->height()));
    QCOMPARE(sizer->Label3->x(), box->width());
    QCOMPARE(sizer->Label6->y(), box->height());
    QCOMPARE(box->pos(), QPoint(0, 0));
}

void TestFrmLayer::moveWithoutPressDoesNothing()
{
    DocumentFixture f;
    frmLayer dlg(f.main.get());
    // Without a press first, a move must leave the starting size of 333 by 222 alone.
    send(dlg.Sizer->Label5, QEvent::MouseMove, QPoint(50, 50), Qt::NoButton);
    QCOMPARE(styleOf(dlg), QString("height:222;width:333;visibility:visible;"));
    // A second drag goes on from where the first one left the box.
    dragAnchor(dlg.Sizer->Label3, QPoint(-100, 0));
    dragAnchor(dlg.Sizer->Label3, QPoint(-100, 0));
    // Two drags of 100 pixels to the left take the width from 400 to 200, and 200 * 15 is 3000
    // twips. Had the second drag begun from the original width, this would be 4500.
    QCOMPARE(dlg.Sizer->layerWidth(), 3000);
}

void TestFrmLayer::spinPairs_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<int>("bar");

    // The bar runs backwards: its value is 32767 minus the number, so 7 gives 32760. The box is
    // rewritten from the bar only when the bar changes. The first two zeros leave it at 32767, and
    // the 7 then moves it and turns 007 into 7.
    QTest::newRow("leading zeros dropped") << "007" << "7" << 32760;
    QTest::newRow("zero stays as typed") << "0" << "0" << 32767;
    // Keys arrive one at a time. The 1 moves the bar to 32766; with the x the text is no number,
    // and both the bar and the text are left as they are.
    QTest::newRow("not a number") << "1x" << "1x" << 32766;
    // The bar follows as far as 4000, giving 32767 - 4000 = 28767. The last zero makes a number
    // beyond the range, so the bar stays there while the text keeps all five digits.
    QTest::newRow("above the top") << "40000" << "40000" << 28767;
    // At 13 the bar is 32754. 13.5 rounds to 14, the bar moves to 32753, and that change writes 14
    // into the box.
    QTest::newRow("rounded half to even") << "13.5" << "14" << 32753;
    // 12.5 rounds to the even 12, where the bar already stands after the first two digits. Nothing
    // changes, so the text is not rewritten.
    QTest::newRow("same number stays as typed") << "12.5" << "12.5" << 32755;
}

void TestFrmLayer::spinPairs()
{
    QFETCH(QString, typed);
    QFETCH(QString, shown);
    QFETCH(int, bar);
    DocumentFixture f;
    frmLayer dlg(f.main.get());
    dlg.show();
    for (auto [box, spin] : {std::pair{dlg.Text2, dlg.VScroll1}, std::pair{dlg.Text3, dlg.VScroll2}}) {
        QCOMPARE(spin->value(), 32767);
        QTest::keyClicks(box, typed);
        QCOMPARE(box->text(), shown);
        QCOMPARE(spin->value(), bar);
        // The up arrow counts the number up.
        spin->triggerAction(QAbstractSlider::SliderSingleStepSub);
        // Stepping the bar down by one raises the number by one, counted from the bar and not from
        // the text: after 1x the bar is 32766 and the box shows 2, after 40000 it shows 4001.
        QCOMPARE(box->text(), QString::number(32767 - bar + 1));
    }
}

void TestFrmLayer::titleTakesTheId()
{
    DocumentFixture f;
    frmLayer dlg(f.main.get());
    dlg.Text1->setText("menu");
    // The focus event is sent directly, so the test does not depend on the window system
    // activating a window. It can be sent twice because sendEvent does not take it over.
    QFocusEvent in(QEvent::FocusIn);
    QApplication::sendEvent(dlg.Text4, &in);
    QCOMPARE(dlg.Text4->text(), QString("menu"));
    // A title of its own stays.
    dlg.Text4->setText("Site menu");
    dlg.Text1->setText("other");
    QApplication::sendEvent(dlg.Text4, &in);
    QCOMPARE(dlg.Text4->text(), QString("Site menu"));
}

void TestFrmLayer::pages()
{
    DocumentFixture f;
    frmLayer dlg(f.main.get());
    QCOMPARE(dlg.windowTitle(), QString("Insert Layer"));
    QVERIFY(!dlg.Command6->isEnabled());
    // QCOMPARE wants the same type on both sides, hence the cast to QWidget.
    QCOMPARE(dlg.w->currentWidget(), static_cast<QWidget *>(dlg.Sizer));

    struct Expect
    {
        int page;
        const char *next, *title, *hint;
    };
    const Expect path[] = {
        {1, "&Next", "Costumize Layer", "Use the tools to costumize the layer"},
        {2, "&Finish", "Write content", "Type the code/text that the layer will contain"},
    };
    // Walks forward and checks that the page number, the stacked widget and the texts change
    // together. The Back button, Command6, is off only on page 0.
    for (const Expect &e : path) {
        dlg.Command5->click();
        QCOMPARE(dlg.page(), e.page);
        QCOMPARE(dlg.w->currentIndex(), e.page);
        QCOMPARE(dlg.Command5->text(), QString(e.next));
        QCOMPARE(dlg.Label1->text(), QString(e.title));
        QCOMPARE(dlg.Label4->text(), QString(e.hint));
        QVERIFY(dlg.Command6->isEnabled());
    }
    // Back from the content page turns Finish into Next again.
    dlg.Command6->click();
    QCOMPARE(dlg.page(), 1);
    QCOMPARE(dlg.Command5->text(), QString("&Next"));
    QVERIFY(dlg.Command6->isEnabled());
    dlg.Command6->click();
    QCOMPARE(dlg.page(), 0);
    QCOMPARE(dlg.Label1->text(), QString("Adjust Layer Size"));
    QVERIFY(!dlg.Command6->isEnabled());
    // The border styles offer Double spelt as a style sheet reads it.
    QVERIFY(dlg.Combo4->findText("Double") >= 0);
    QCOMPARE(dlg.Color->itemText(dlg.Color->count() - 1), QString("Transparent"));
    QCOMPARE(dlg.Color2->count(), 16);
}

void TestFrmLayer::finishFromTheMenu()
{
    DocumentFixture f;
    frmDocument *doc = f.newDocument();
    doc->FillText("<body></body>");
    // Six characters is the length of the opening body tag, so the layer goes in between the two
    // tags.
    doc->rtfText->setSelStart(6);
    QVERIFY(f.main->menuItem("mnuInsertLayer")->isEnabled());
    // The callback has to be in place before the menu entry is triggered, since trigger() returns
    // only once the modal dialog is done. The three clicks on Command5 go to page 1, to page 2 and
    // then finish.
    whenModalOpens<frmLayer>([](frmLayer *dlg) {
        dlg->Command5->click();
        dlg->Text1->setText("Box");
        dlg->Combo1->setEditText("Absolute");
        QTest::keyClicks(dlg->Text2, "10");
        dlg->Color->setCurrentIndex(dlg->Color->findText("Transparent"));
        dlg->Combo4->setCurrentIndex(dlg->Combo4->findText("Double"));
        dlg->Command5->click();
        dlg->Codes->setText("Hi\r\nthere");
        dlg->Command5->click();
    });
    f.main->menuItem("mnuInsertLayer")->trigger();
    QCOMPARE(doc->rtfText->Text(),
             QString("<body><div id=\"Box\" style=\"height:222;width:333;visibility:visible; position:Absolute; "
                     "top:10; background-color:Transparent;border: Double;\">Hi\r\nthere</div></body>"));
    QVERIFY(doc->isModified());
}

void TestFrmLayer::cancelInsertsNothing()
{
    DocumentFixture f;
    frmDocument *doc = f.newDocument();
    doc->FillText("<p></p>");
    // The wizard is filled in up to the last page both times, so Finish is the one step missing.
    // Closing the window must count as cancelling, just as Command7 does.
    for (bool closeBox : {false, true}) {
        whenModalOpens<frmLayer>([closeBox](frmLayer *dlg) {
            dlg->Command5->click();
            dlg->Text1->setText("x");
            dlg->Command5->click();
            dlg->Codes->setText("content");
            if (closeBox)
                dlg->close();
            else
                dlg->Command7->click();
        });
        f.main->menuItem("mnuInsertLayer")->trigger();
    }
    QCOMPARE(doc->rtfText->Text(), QString("<p></p>"));
    QVERIFY(!doc->isModified());
}

// Supplies main() with an application object. The moc include after it is needed because the
// Q_OBJECT class is defined in a .cpp file.
QTEST_MAIN(TestFrmLayer)
#include "tst_frmlayer.moc"
