/*
 * Tries out the button, the painter that draws combo boxes flat, and the helper that closes a
 * window. The button is driven by simulated mouse events and read back through its two picture
 * labels and its click signal. A combo's look is first tested as plain functions, from four flags
 * to a state and from a state to rings of colours, and then on live combos, whose painter is found
 * as their child. The last two tests delete widgets and watch, through guarded pointers, what goes
 * when.
 */
#include "app/closeform.h"
#include "support/testenv.h"
#include "widgets/ccontrolflater.h"
#include "widgets/fbutton.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QSignalSpy>
#include <QTest>

class TestControls : public QObject
{
    Q_OBJECT
private slots:
    void fbuttonKeepsItsSize();
    void fbuttonClicksOnAnyRelease_data();
    void fbuttonClicksOnAnyRelease();
    void fbuttonPicturesStartEmpty();
    void flatComboState_data();
    void flatComboState();
    void disabledComboRings();
    void eachComboHasItsOwnPainter();
    void painterEndsBeforeItsComboIsTakenApart();
    void closeFormShowsControlsAndForgets();
};

void TestControls::fbuttonKeepsItsSize()
{
    FButton b;
    b.resize(40, 40);
    // At 96 dots per inch a pixel is 15 twips, so 255 / 15 = 17. The 40 by 40 asked for above must
    // have no effect.
    QCOMPARE(b.size(), QSize(17, 17)); // 255 twips
}

void TestControls::fbuttonClicksOnAnyRelease_data()
{
    QTest::addColumn<int>("button");
    QTest::addColumn<QPoint>("releaseAt");
    QTest::newRow("left") << int(Qt::LeftButton) << QPoint(5, 5);
    QTest::newRow("right") << int(Qt::RightButton) << QPoint(5, 5);
    // The press lands at (5, 5), and (60, 60) is well outside the 17 by 17 button, yet the release
    // must still count as a click.
    QTest::newRow("released outside") << int(Qt::LeftButton) << QPoint(60, 60);
}

void TestControls::fbuttonClicksOnAnyRelease()
{
    QFETCH(int, button);
    QFETCH(QPoint, releaseAt);
    FButton b;
    b.show();
    QSignalSpy clicks(&b, &FButton::Click);
    auto *up = b.findChild<QLabel *>("Image1");
    auto *down = b.findChild<QLabel *>("Image2");
    // The labels are looked up by object name, so a renamed label stops the test here and not at a
    // null pointer below.
    QVERIFY(up && down);
    QTest::mousePress(&b, Qt::MouseButton(button), {}, QPoint(5, 5));
    QVERIFY(down->isVisible());
    QVERIFY(!up->isVisible());
    QTest::mouseRelease(&b, Qt::MouseButton(button), {}, releaseAt);
    QCOMPARE(clicks.count(), 1);
    QVERIFY(up->isVisible());
    QVERIFY(!down->isVisible());
}

void TestControls::fbuttonPicturesStartEmpty()
{
    FButton b;
    QVERIFY(b.Picture2().isNull());
    QPixmap p(16, 16);
    p.fill(Qt::red);
    b.setPicture2(p);
    QCOMPARE(b.Picture2().size(), QSize(16, 16));
}

void TestControls::flatComboState_data()
{
    QTest::addColumn<bool>("disabled");
    QTest::addColumn<bool>("listOpen");
    QTest::addColumn<bool>("focus");
    QTest::addColumn<bool>("mouse");
    QTest::addColumn<int>("state");
    QTest::newRow("rest") << false << false << false << false << int(cControlFlater::Flat);
    QTest::newRow("mouse over") << false << false << false << true << int(cControlFlater::Hot);
    QTest::newRow("focus only") << false << false << true << false << int(cControlFlater::Hot);
    // Focus and mouse are set here too, so the row shows that an open list outranks the hot look
    // they would give by themselves.
    QTest::newRow("list open") << false << true << true << true << int(cControlFlater::Pressed);
    QTest::newRow("disabled beats all") << true << true << true << true << int(cControlFlater::DisabledLook);
}

void TestControls::flatComboState()
{
    QFETCH(bool, disabled);
    QFETCH(bool, listOpen);
    QFETCH(bool, focus);
    QFETCH(bool, mouse);
    QFETCH(int, state);
    QCOMPARE(int(cControlFlater::comboState(disabled, listOpen, focus, mouse)), state);
}

void TestControls::disabledComboRings()
{
    const auto rings = cControlFlater::comboRings(cControlFlater::DisabledLook, QRect(0, 0, 100, 22), 16);
    // Checked before the indexing below, which needs an outer and an inner ring.
    QVERIFY(rings.size() >= 2);
    QCOMPARE(rings[0].topLeft, QPalette::Button);     // face outer ring
    QCOMPARE(rings[0].bottomRight, QPalette::Button);
    QCOMPARE(rings[1].topLeft, QPalette::Light);      // highlight inner ring
    // The hot look is sunken: shadow top-left, highlight bottom-right.
    const auto hot = cControlFlater::comboRings(cControlFlater::Hot, QRect(0, 0, 100, 22), 16);
    QCOMPARE(hot[0].topLeft, QPalette::Dark);
    QCOMPARE(hot[0].bottomRight, QPalette::Light);
}

void TestControls::eachComboHasItsOwnPainter()
{
    QWidget window;
    auto *a = new QComboBox(&window);
    auto *b = new QComboBox(&window);
    AttachFlatCombos(&window);
    AttachFlatCombos(&window); // a second call adds nothing
    QCOMPARE(a->findChildren<cControlFlater *>().size(), 1);
    QCOMPARE(b->findChildren<cControlFlater *>().size(), 1);
    // A combo box added later and a reloaded window still get one.
    auto *c = new QComboBox(&window);
    AttachFlatCombos(&window);
    QCOMPARE(c->findChildren<cControlFlater *>().size(), 1);
    window.show();
    // The change of state on a shown window calls for a repaint, which the wait below gives the
    // event loop time to deliver.
    a->setEnabled(false);
    QTest::qWait(10); // paint through the painter without trouble
}

void TestControls::painterEndsBeforeItsComboIsTakenApart()
{
    auto *combo = new QComboBox;
    combo->setEditable(true);
    // The combo is itself the root passed in, so the root must be given a painter as well as the
    // combos below it.
    AttachFlatCombos(combo);
    auto *painter = combo->findChild<cControlFlater *>();
    QVERIFY(painter);
    QPointer<QLineEdit> edit = combo->lineEdit();
    bool editAliveAtEnd = false;
    // Runs inside the delete below. The guarded pointer turns null once the line edit is
    // destroyed, so its value at this moment tells which of the two went first.
    connect(painter, &QObject::destroyed, this, [&] { editAliveAtEnd = !edit.isNull(); });
    delete combo;
    QVERIFY(editAliveAtEnd);
}

void TestControls::closeFormShowsControlsAndForgets()
{
    auto *window = new QWidget;
    window->setAttribute(Qt::WA_DeleteOnClose);
    auto *hidden = new QLabel(window);
    hidden->hide();
    window->show();
    QPointer<QWidget> ref = window;
    QPointer<QLabel> label = hidden;
    CloseForm(ref);
    QVERIFY(!ref);
    // The label outlives the call because deletion on close is deferred. isHidden() is asked since
    // isVisible() would be false for any child of a closed window.
    QVERIFY(label && !label->isHidden());
    // Deferred deletions wait for the event loop, so they are delivered by hand to make the window
    // go now.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!label); // the window went, and its controls with it
    QPointer<QWidget> none;
    CloseForm(none); // nothing to close is no error
}

TARNEL_TEST_MAIN(TestControls)
#include "tst_controls.moc"
