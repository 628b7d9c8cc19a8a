#include "commands/tst_search_fixture.h"
#include "platform/units.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QToolButton>

class TestSearchResults : public QObject
{
    Q_OBJECT
private slots:
    void clickSelectsTheHit_data();
    void clickSelectsTheHit();
    void arrowKeysChooseAHit();
    void dockedUnderTheButton();
    void dragMakesItFloatAndSnaps_data();
    void dragMakesItFloatAndSnaps();
    void rightButtonDoesNotFloat();
    void activationHidesOnlyADockedWindow();
    void closedThenShownAgainIsEmptyAndDocked();
};

namespace {

struct Results : SearchFixture
{
    explicit Results(const QString &text)
        : SearchFixture(text, 0, 0, QString())
    {
        f.main->show();
    }
    void clickItem(int row)
    {
        QListWidget *list = results()->List1;
        const QRect r = list->visualItemRect(list->item(row));
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, r.center());
    }
    // Shown with "»", then docked or floating.
    frmSearchResults *shown()
    {
        QTest::mouseClick(f.main->Command4, Qt::LeftButton);
        return results();
    }
};

int px(double twips) { return Units::twipsToPixels(twips); }

} // namespace

void TestSearchResults::clickSelectsTheHit_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("what");
    QTest::addColumn<QStringList>("items");
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("newWhat"); // the box changed after Find!, or empty
    QTest::addColumn<qsizetype>("start");
    QTest::addColumn<qsizetype>("length");
    const QStringList banana{"Char: 1", "Char: 3", "Char: 5"};
    QTest::newRow("banana") << "banana" << "a" << banana << 1 << "" << qsizetype(3) << qsizetype(1);
    QTest::newRow("box changed since") << "banana" << "a" << banana << 1 << "an" << qsizetype(3) << qsizetype(2);
    QTest::newRow("overlapping") << "aaa" << "aa" << QStringList{"Char: 0", "Char: 1"} << 1 << ""
                                 << qsizetype(1) << qsizetype(2);
    QTest::newRow("crlf lines") << "x\r\nxa\r\na" << "A" << QStringList{"Char: 4", "Char: 7"} << 1 << ""
                                << qsizetype(7) << qsizetype(1);
    QTest::newRow("past the end after a change") << "banana" << "a" << banana << 2 << "ananas"
                                                 << qsizetype(5) << qsizetype(1);
}

void TestSearchResults::clickSelectsTheHit()
{
    QFETCH(QString, text);
    QFETCH(QString, what);
    QFETCH(QStringList, items);
    QFETCH(int, row);
    QFETCH(QString, newWhat);
    QFETCH(qsizetype, start);
    QFETCH(qsizetype, length);
    Results r(text);
    r.f.main->Text1->setText(what);
    r.f.main->Check2->setChecked(true);
    QTest::mouseClick(r.f.main->Command1, Qt::LeftButton);
    QCOMPARE(r.items(), items);
    if (!newWhat.isEmpty())
        r.f.main->Text1->setText(newWhat);
    r.shown();
    r.clickItem(row);
    QCOMPARE(r.doc->rtfText->SelStart(), start);
    QCOMPARE(r.doc->rtfText->SelLength(), length);
    QVERIFY(r.f.prompts.asked().isEmpty());
}

void TestSearchResults::arrowKeysChooseAHit()
{
    Results r("banana");
    r.f.main->Text1->setText("a");
    r.layer->Command1_Click();
    QListWidget *list = r.shown()->List1;
    list->setCurrentRow(0);
    QTest::keyClick(list, Qt::Key_Down);
    QCOMPARE(r.doc->rtfText->SelStart(), qsizetype(3));
    QCOMPARE(r.doc->rtfText->SelLength(), qsizetype(1));
}

void TestSearchResults::dockedUnderTheButton()
{
    Results r("abc");
    frmSearchResults *w = r.shown();
    QVERIFY(w->isVisible());
    QVERIFY(w->windowFlags() & Qt::Tool);
    QVERIFY(w->windowFlags() & Qt::FramelessWindowHint);
    QCOMPARE(w->parentWidget(), r.f.main.get());
    QCOMPARE(w->size(), QSize(px(2445), px(3705)));
    QToolButton *button = r.f.main->Command4;
    const QPoint corner = button->mapToGlobal(QPoint(button->width(), button->height()));
    QCOMPARE(w->frameGeometry().right() + 1, corner.x());
    QCOMPARE(w->y(), corner.y() + px(30));
    QCOMPARE(w->Label2->text(), QString("1"));
    QVERIFY(w->Image2->isHidden());
    QCOMPARE(w->Label1->toolTip(), QString("Drag to make this list float"));
    QCOMPARE(w->Image1->toolTip(), QString("Drag to make this list float"));
    QCOMPARE(w->Image2->toolTip(), QString("Close"));
}

void TestSearchResults::dragMakesItFloatAndSnaps_data()
{
    QTest::addColumn<double>("dx"); // twips the drag moves the window's left edge to
    QTest::addColumn<bool>("snapLeft");
    QTest::addColumn<bool>("snapRight");
    QTest::newRow("150 from the left edge") << 150.0 << true << false;
    QTest::newRow("250 from the left edge") << 250.0 << false << false;
    QTest::newRow("right edge 100 before the screen's") << -100.0 << false << true;
}

void TestSearchResults::dragMakesItFloatAndSnaps()
{
    QFETCH(double, dx);
    QFETCH(bool, snapLeft);
    QFETCH(bool, snapRight);
    Results r("abc");
    frmSearchResults *w = r.shown();
    const QRect screen = w->screen()->geometry();
    const double screenW = screen.width() * Units::TwipsPerPixel;
    const double width = w->width() * Units::TwipsPerPixel;
    // The target left edge, in twips from the screen's left; negative: from
    // the right edge's side.
    const double target = dx >= 0 ? dx : screenW - width + dx;
    w->move(px(3000), px(3000));
    // A press on the grip at (60, 30) twips, then a move that puts the left edge at target.
    w->Label1_MouseDown(1, 60, 30);
    QCOMPARE(w->Label2->text(), QString("0"));
    QVERIFY(w->Image2->isVisibleTo(w));
    QCOMPARE(w->Label1->toolTip(), QString());
    QCOMPARE(w->Image1->toolTip(), QString());
    w->Label1_MouseMove(60 + target - 3000, 30 + 1500 - 3000);
    const int expectedLeft = snapLeft ? screen.left() : snapRight ? screen.right() + 1 - w->width() : px(target);
    QCOMPARE(w->x(), expectedLeft);
    QCOMPARE(w->y(), px(1500));
    w->Label1_MouseUp();
    w->Label1_MouseMove(600, 600);
    QCOMPARE(w->x(), expectedLeft); // no drag after the release

    // "»" docks it again under the button with the drag tips back.
    QTest::mouseClick(r.f.main->Command4, Qt::LeftButton);
    QCOMPARE(w->Label2->text(), QString("1"));
    QVERIFY(w->Image2->isHidden());
    QCOMPARE(w->Label1->toolTip(), QString("Drag to make this list float"));
}

void TestSearchResults::rightButtonDoesNotFloat()
{
    Results r("abc");
    frmSearchResults *w = r.shown();
    const QPoint before = w->pos();
    QTest::mousePress(w->Label1, Qt::RightButton, {}, QPoint(5, 5));
    QTest::mouseMove(w->Label1, QPoint(40, 40));
    QTest::mouseRelease(w->Label1, Qt::RightButton, {}, QPoint(40, 40));
    QCOMPARE(w->Label2->text(), QString("1"));
    QCOMPARE(w->pos(), before);
    // The left button floats it.
    QTest::mousePress(w->Image1, Qt::LeftButton, {}, QPoint(2, 2));
    QTest::mouseRelease(w->Image1, Qt::LeftButton, {}, QPoint(2, 2));
    QCOMPARE(w->Label2->text(), QString("0"));
}

void TestSearchResults::activationHidesOnlyADockedWindow()
{
    Results r("abc");
    frmSearchResults *w = r.shown();
    QVERIFY(w->isVisible());
    r.f.main->MDIForm_Activate();
    QVERIFY(!w->isVisible());
    QCOMPARE(r.results(), w); // hidden, not closed

    w = r.shown();
    w->Label1_MouseDown(1, 0, 0);
    w->Label1_MouseUp();
    r.f.main->MDIForm_Activate();
    QVERIFY(w->isVisible());
}

void TestSearchResults::closedThenShownAgainIsEmptyAndDocked()
{
    Results r("banana");
    r.f.main->Text1->setText("a");
    r.layer->Command1_Click();
    frmSearchResults *w = r.shown();
    QCOMPARE(w->List1->count(), 3);
    w->Label1_MouseDown(1, 0, 0);
    w->Label1_MouseUp();
    QPointer<frmSearchResults> old = w;
    QTest::mouseClick(w->Image2, Qt::LeftButton, {}, QPoint(2, 2));
    QTRY_VERIFY(!old);
    QVERIFY(!r.results());

    w = r.shown();
    QVERIFY(w->isVisible());
    QCOMPARE(w->List1->count(), 0);
    QCOMPARE(w->Label2->text(), QString("1"));
    QVERIFY(w->Image2->isHidden());
}

TARNEL_TEST_MAIN(TestSearchResults)
#include "tst_searchresults.moc"
