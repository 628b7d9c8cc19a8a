// The palette popup in the program: hovering, clicks into source and design
// view, its two dialog buttons, and when the colour buttons show it.
#include "colour/colorpickers.h"
#include "colour/frmcolorpicker.h"
#include "colour/palettecells.h"
#include "document/designview.h"
#include "colour/designpage.h"
#include "document/tst_frmdocument_fixture.h"
#include "support/childproperty.h"
#include "support/whenmodal.h"

#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QTest>
#include <QToolBar>
#include <QWebEnginePage>
#include <QWebEngineScript>
#include <QWebEngineView>

namespace {

// Longest wait in milliseconds for a change to appear in the web page of the design view.
constexpr int kWait = 30000;

frmColorPicker *paletteOf(DocumentFixture &f)
{
    return qobject_cast<frmColorPicker *>(f.main->window("frmColorPicker"));
}

// The cells are found by object name, Picture1_0 to Picture1_233. Any other number gives null,
// which the callers do not expect.
QLabel *cellOf(frmColorPicker *p, int k)
{
    return p->findChild<QLabel *>(QStringLiteral("Picture1_%1").arg(k));
}

// The point (3, 3) lies inside a whole cell of 9 pixels as well as inside a marked one, which has
// shrunk to 7.
void send(QWidget *w, QEvent::Type type)
{
    const QPointF at(3, 3);
    // A move carries no button at all, so it counts as hovering and not as dragging.
    const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
    const Qt::MouseButtons held = type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton;
    QMouseEvent event(type, at, w->mapToGlobal(at), button, held, Qt::NoModifier);
    QApplication::sendEvent(w, &event);
}

// Qt drops moves without a button for widgets that do not track the mouse, so this also depends on
// tracking being on for the cells.
void hover(frmColorPicker *p, int k)
{
    send(cellOf(p, k), QEvent::MouseMove);
}

// No move comes first, so a click has to work on a cell that was never hovered.
void click(QWidget *w)
{
    send(w, QEvent::MouseButtonPress);
    send(w, QEvent::MouseButtonRelease);
}

// The cells drawn without a border, which are the marked ones.
QList<int> marked(frmColorPicker *p)
{
    QList<int> out;
    // 13 rows of 18 cells make 234. The result is in rising order, and a list of one proves that
    // no other cell kept its mark.
    for (int k = 0; k < 234; ++k)
        if (cellOf(p, k)->frameShape() == QFrame::NoFrame)
            out << k;
    return out;
}

} // namespace

// Each test has its own DocumentFixture and takes the palette from the main window. The palette is
// not modal, so tests show it, send events and check at once. Only the Select Color dialog opened
// from it needs whenModalOpens.
class TestFrmColorPicker : public QObject
{
    Q_OBJECT
private slots:
    void loadedHiddenAtStartWithItsGrid();
    void hoverMarksOneCellAtATime();
    void cellClickInSourceView_data();
    void cellClickInSourceView();
    void platformDialogInSourceView();
    void designView();
    void withoutADocument();
    void losingActivationHides();
    void colourSettingDecidesWhatOpens_data();
    void colourSettingDecidesWhatOpens();
    void placedUnderTheMainToolbar();
};

// Loading must create the palette without showing it, with no cell hovered, which is -1, and white
// as the colour named in the label.
void TestFrmColorPicker::loadedHiddenAtStartWithItsGrid()
{
    DocumentFixture f;
    f.main->LoadColorPicker();
    auto *p = qobject_cast<frmColorPicker *>(f.main->loadedWindow("frmColorPicker"));
    QVERIFY(p);
    QVERIFY(!p->isVisible());
    QCOMPARE(p->hovered(), -1);
    QCOMPARE(ChildProperty(p, "Label1"), QString("#FFFFFF"));
    QCOMPARE(cellOf(p, 185)->toolTip(), QString("#FF00FF"));
    // The last cell is blank: it has no colour and so no tooltip.
    QCOMPARE(cellOf(p, 233)->toolTip(), QString());
    // 18 cells of 9 pixels to a row, 13 rows.
    QCOMPARE(cellOf(p, 19)->geometry(), QRect(9, 9, 9, 9));
    // 233 = 12 * 18 + 17, so the cell is in column 17 of row 12, both counted from 0.
    QCOMPARE(cellOf(p, 233)->geometry(), QRect(17 * 9, 12 * 9, 9, 9));
    QCOMPARE(cellOf(p, 180)->palette().color(QPalette::Window), QColor(255, 0, 0));
    QCOMPARE(ChildProperty(p, "Image2", "toolTip"), QString("Tarnel Color Picker"));
    QCOMPARE(ChildProperty(p, "Image1", "toolTip"), QString("Windows Color Picker"));
}

void TestFrmColorPicker::hoverMarksOneCellAtATime()
{
    DocumentFixture f;
    frmColorPicker *p = paletteOf(f);
    p->show();
    // The path returns to a cell, stays on the same cell twice, crosses the blank last cell and
    // ends on red. Staying must not shrink the cell a second time.
    const QList<int> path { 0, 1, 0, 0, 19, 233, 180 };
    for (int k : path) {
        hover(p, k);
        QCOMPARE(marked(p), QList<int> { k });
        QCOMPARE(p->hovered(), k);
        const QRect full(PaletteCells::place(k) * 9, QSize(9, 9));
        // A marked cell loses one pixel on each side. Cell 19 goes from (9, 9) with size 9 to (10,
        // 10) with size 7.
        QCOMPARE(cellOf(p, k)->geometry(), full.adjusted(1, 1, -1, -1));
    }
    // The cell left last is whole again, border and size.
    QCOMPARE(cellOf(p, 233)->geometry(), QRect(17 * 9, 12 * 9, 9, 9));
    QCOMPARE(cellOf(p, 233)->frameShape(), QFrame::Box);
    QCOMPARE(p->Label1->text(), QString("#FF0000"));
    QCOMPARE(p->Picture3->palette().color(QPalette::Window), QColor(255, 0, 0));
    // The blank cell can be marked like the others, but it clears the label and turns the preview
    // black.
    hover(p, 233);
    QCOMPARE(p->Label1->text(), QString());
    QCOMPARE(p->Picture3->palette().color(QPalette::Window), QColor(0, 0, 0));
    // The mark outlasts hiding.
    p->hide();
    p->show();
    QCOMPARE(marked(p), QList<int> { 233 });
}

// Three cells with a colour replace the selected word. The blank one must leave both the text and
// the change mark as they were.
void TestFrmColorPicker::cellClickInSourceView_data()
{
    QTest::addColumn<int>("cell");
    QTest::addColumn<QString>("expected");
    QTest::newRow("blue") << 5 << "<font color=\"#0000FF\">";
    QTest::newRow("white") << 215 << "<font color=\"#FFFFFF\">";
    QTest::newRow("grey") << 226 << "<font color=\"#AAAAAA\">";
    QTest::newRow("blank cell keeps the selection") << 233 << "<font color=\"red\">";
}

void TestFrmColorPicker::cellClickInSourceView()
{
    QFETCH(int, cell);
    QFETCH(QString, expected);
    DocumentFixture f;
    frmDocument *doc = f.newDocument();
    doc->rtfText->setText("<font color=\"red\">");
    // The word red starts after 13 characters and is 3 long, so the quotes around it stay.
    doc->rtfText->setSelStart(13);
    doc->rtfText->setSelLength(3);
    doc->Modyfied->setText("0");
    frmColorPicker *p = paletteOf(f);
    p->show();
    click(cellOf(p, cell));
    QCOMPARE(doc->rtfText->Text(), expected);
    QCOMPARE(doc->Modyfied->text(), QString(cell == 233 ? "0" : "1"));
    // The palette closes after any click on a cell, the blank one included.
    QVERIFY(!p->isVisible());
}

// Image1 opens the platform's colour dialog, which the fixture answers in its place.
void TestFrmColorPicker::platformDialogInSourceView()
{
    DocumentFixture f;
    frmDocument *doc = f.newDocument();
    doc->rtfText->setText("<p></p>");
    doc->rtfText->setSelStart(3);
    frmColorPicker *p = paletteOf(f);
    // The answers are used in order: a colour for the first click, then no value, which stands for
    // Cancel.
    f.prompts.expectColor(QColor(0x12, 0xab, 0xef)).expectColor(std::nullopt);
    p->show();
    click(p->Image1);
    QVERIFY(!p->isVisible());
    QCOMPARE(doc->rtfText->Text(), QString("<p>#12ABEF</p>"));
    // Cancel inserts nothing.
    p->show();
    click(p->Image1);
    QCOMPARE(doc->rtfText->Text(), QString("<p>#12ABEF</p>"));
    // Two prompts prove that the second click really asked and was cancelled.
    QCOMPARE(f.prompts.asked().size(), 2);
}

void TestFrmColorPicker::designView()
{
    DocumentFixture f;
    frmDocument *doc = DesignPage::open(f, "<html><body><p>Paint me</p><p>Then me</p></body></html>");
    QVERIFY(doc);
    // The colour goes to the selection, so there has to be one before the palette is used.
    doc->Design->ExecCommand(DesignView::SelectAll);
    frmColorPicker *p = paletteOf(f);
    p->show();
    click(cellOf(p, 180));
    QVERIFY(!p->isVisible());
    QTRY_VERIFY_WITH_TIMEOUT(DesignPage::body(doc).contains("color=\"#ff0000\"", Qt::CaseInsensitive), kWait);

    // The platform dialog hands over six digits, which colour the selection the same way.
    doc->Design->ExecCommand(DesignView::SelectAll);
    f.prompts.expectColor(QColor(0, 0x80, 0));
    p->show();
    click(p->Image1);
    QTRY_VERIFY_WITH_TIMEOUT(DesignPage::body(doc).contains("color=\"#008000\"", Qt::CaseInsensitive), kWait);
    // The second colour must replace the first, not be nested around or inside it.
    QVERIFY(!DesignPage::body(doc).contains("#ff0000", Qt::CaseInsensitive));
    // A # directly after a tag would mean that the colour had been inserted as text.
    QVERIFY(!DesignPage::body(doc).contains(">#", Qt::CaseInsensitive));
}

// Without a document a cell click and the platform button just close the palette, and no prompt
// appears. The button for the Select Color dialog still opens it.
void TestFrmColorPicker::withoutADocument()
{
    DocumentFixture f;
    QVERIFY(f.main->documents().isEmpty());
    frmColorPicker *p = paletteOf(f);
    p->show();
    click(cellOf(p, 5));
    QVERIFY(!p->isVisible());
    p->show();
    click(p->Image1);
    QVERIFY(!p->isVisible());
    QVERIFY(f.prompts.asked().isEmpty());

    bool opened = false;
    whenModalOpens<ColorPickers>([&](ColorPickers *dlg) {
        opened = true;
        dlg->cmdCancel->click();
    });
    p->show();
    click(p->Image2);
    QVERIFY(opened);
    QVERIFY(!p->isVisible());
}

void TestFrmColorPicker::losingActivationHides()
{
    DocumentFixture f;
    frmColorPicker *p = paletteOf(f);
    p->show();
    // The event is sent by hand, so the test needs no second window and no help from the window
    // manager.
    QEvent deactivate(QEvent::WindowDeactivate);
    QApplication::sendEvent(p, &deactivate);
    QVERIFY(!p->isVisible());
    // Enter on the focused OK button hides it too.
    p->show();
    QCOMPARE(p->focusWidget(), p->Command1);
    QTest::keyClick(p->Command1, Qt::Key_Space);
    QVERIFY(!p->isVisible());
}

// "palette" is this popup, "dialog" the Select Color window and "prompt" the platform's dialog. A
// number without a meaning of its own, such as 7, falls back to the palette, while text that is no
// number opens nothing.
void TestFrmColorPicker::colourSettingDecidesWhatOpens_data()
{
    QTest::addColumn<QString>("setting");
    QTest::addColumn<QString>("opens");
    QTest::newRow("default") << "" << "palette";
    QTest::newRow("1") << "1" << "palette";
    QTest::newRow("7") << "7" << "palette";
    QTest::newRow("2") << "2" << "dialog";
    QTest::newRow("3") << "3" << "prompt";
    QTest::newRow("no number") << "x" << "nothing";
}

void TestFrmColorPicker::colourSettingDecidesWhatOpens()
{
    QFETCH(QString, setting);
    QFETCH(QString, opens);
    DocumentFixture f;
    frmDocument *doc = DesignPage::open(f, "<html><body><p>Paint me</p></body></html>");
    QVERIFY(doc);
    // The first row stores nothing, so it tests the behaviour with no saved setting.
    if (!setting.isEmpty())
        SaveSetting("Settings", "Color", setting);
    frmColorPicker *p = paletteOf(f);
    // The main toolbar's button and the format bar's first button.
    for (int bar = 0; bar < 2; ++bar) {
        bool dialog = false;
        // The callback is registered only when the dialog is due, and anew for each of the two
        // buttons.
        if (opens == "dialog")
            whenModalOpens<ColorPickers>([&](ColorPickers *dlg) {
                dialog = true;
                dlg->cmdCancel->click();
            });
        if (opens == "prompt")
            f.prompts.expectColor(std::nullopt);
        if (bar == 0)
            f.main->Picture1_ButtonClick(25);
        else
            f.main->Toolbar2_ButtonClick(1);
        QCOMPARE(p->isVisible(), opens == "palette");
        QCOMPARE(dialog, opens == "dialog");
        // The list of prompts grows over both passes, so the count is 1 after the first button and
        // 2 after the second.
        QCOMPARE(f.prompts.asked().size(), opens == "prompt" ? bar + 1 : 0);
        // Hidden again so that the next button starts with a closed palette.
        p->hide();
    }
}

// The main window is shown first, because the expected place is worked out from its real position
// on the screen.
void TestFrmColorPicker::placedUnderTheMainToolbar()
{
    DocumentFixture f;
    f.newDocument();
    f.main->show();
    frmColorPicker *p = paletteOf(f);
    f.main->Picture1_ButtonClick(25);
    QVERIFY(p->isVisible());
    QCOMPARE(p->pos().x(), f.main->frameGeometry().left() + 467);
    // The top edge is 3 pixels below the toolbar's lower edge, taken in screen coordinates.
    QCOMPARE(p->pos().y(), f.main->Picture1->mapToGlobal(QPoint(0, f.main->Picture1->height())).y() + 3);
}

TARNEL_TEST_MAIN(TestFrmColorPicker)
#include "tst_frmcolorpicker.moc"
