// The table wizard and the toolbar's table picker on real document windows.
#include "dialogs/elements/frmtable.h"
#include "dialogs/elements/frmtables.h"
#include "dialogs/elements/htmlcolorcombo.h"
#include "dialogs/elements/tablepreview.h"
#include "document/tst_frmdocument_fixture.h"
#include "support/whenmodal.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QStackedWidget>
#include <QTest>

// Works two ways of inserting a table into a document: frmTables, a wizard of three pages, and
// frmTable, a small grid on which pointing picks the size. In the wizard the choices gather in its
// fields as Command5 moves forward, and the table is written on the last page; the grid writes on
// a left click. Both are destroyed after closing, with or without a result, so many tests hold
// them in a QPointer and wait for it to turn null. The helpers at the top prepare a document with
// a caret, open the wizard and move the pointer over the grid.
class TestTables : public QObject
{
    Q_OBJECT
private slots:
    void wizardOpens();
    void countButtons();
    void pagesAndFinish();
    void spinnersAndBoxes();
    void customTextFollowsOption();
    void wizardBuildsIntoDocument();
    void progressBar_data();
    void progressBar();
    void previewKeepsToItsLines();
    void cancelInsertsNothing();
    void menuAndMacroOpenWizard();

    void pickerGrows();
    void pickerStopsAtNine();
    void pickerUnhighlights();
    void pickerRightClick();
    void pickerInserts_data();
    void pickerInserts();
    void pickerFromToolbarClosesOnActivation();
    void pickerWithoutDocument();
};

namespace {

// The start is set before the length because the selection runs from it. With selected at 0 there
// is just a caret.
frmDocument *documentWith(DocumentFixture &f, const QString &text, int caret, int selected = 0)
{
    frmDocument *doc = f.newDocument();
    doc->FillText(text);
    doc->rtfText->setSelStart(caret);
    if (selected)
        doc->rtfText->setSelLength(selected);
    return doc;
}

// Shown with show and not run modally, so control returns at once and the test can work the
// buttons. The dialog destroys itself after closing; the caller must not delete it.
frmTables *openWizard(DocumentFixture &f)
{
    auto *dlg = new frmTables(f.main.get());
    dlg->show();
    return dlg;
}

// Moves the pointer onto a cell of the picker. The event goes to the picker
// itself: the offscreen platform hands a moved cursor to the first window
// under it, which may be the main window beneath the picker.
void hover(frmTable *picker, int row, int column)
{
    // The event carries the position twice, inside the picker and on the screen. No button is
    // held, as in plain pointing.
    const QPointF at = frmTable::cellRect(row, column).center();
    QMouseEvent move(QEvent::MouseMove, at, picker->mapToGlobal(at), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(picker, &move);
}

// Renders the picker anew and reads the middle of the cell, away from the grid lines.
QColor colourAt(frmTable *picker, int row, int column)
{
    return picker->grab().toImage().pixelColor(frmTable::cellRect(row, column).center());
}

int px(double twips) { return InsertDialog::px(twips); }

} // namespace

void TestTables::wizardOpens()
{
    DocumentFixture f;
    QPointer<frmTables> dlg = openWizard(f);
    QCOMPARE(dlg->windowTitle(), QString("Table Wizard"));
    QCOMPARE(dlg->Label1->text(), QString("Select Columns/Rows"));
    QCOMPARE(dlg->Label4->text(), QString("Select how many columns/rows the table will contain"));
    QCOMPARE(dlg->Pages->currentWidget(), dlg->w.at(0));
    QCOMPARE(dlg->Text1->text(), QString("2"));
    QCOMPARE(dlg->Text2->text(), QString("2"));
    // The column and row counts live in these two boxes, which are hidden: the buttons change them
    // and the preview follows. isHidden is asked because it looks at the box itself, not at
    // whether the window around it is on screen.
    QVERIFY(dlg->Text1->isHidden() && dlg->Text2->isHidden());
    QVERIFY(!dlg->Command6->isEnabled());
    QCOMPARE(dlg->Command5->text(), QString("&Next"));
    QVERIFY(dlg->Command2->isEnabled() && dlg->Command4->isEnabled());
    QVERIFY(dlg->ProgressBar1->isHidden());
    QCOMPARE(dlg->TAlign->currentText(), QString("Left"));
    QCOMPARE(dlg->VAlign->currentText(), QString("Top"));
    QCOMPARE(dlg->TAlign->count(), 4);
    QCOMPARE(dlg->VAlign->count(), 5);
    QCOMPARE(dlg->Text7->text(), QString("0"));
    QCOMPARE(dlg->Color->currentText(), QString());
    QCOMPARE(dlg->Color->count(), 16);
    // Option5 is the choice that leaves the cells empty, as the markup in pagesAndFinish shows.
    QVERIFY(dlg->Option5->isChecked());
    QCOMPARE(dlg->Text8->text(), QString("My cell"));
    QCOMPARE(dlg->Command1->toolTip(), QString("Increase number of rows"));
    QCOMPARE(dlg->Command4->toolTip(), QString("Decrease number of columns"));
    dlg->close();
}

// Both counts start at 2. Rows go 2, 1, stay at 1 through a click on the disabled button and a
// direct call, then reach 3 with two clicks on plus.
void TestTables::countButtons()
{
    DocumentFixture f;
    QPointer<frmTables> dlg = openWizard(f);
    // Rows: down to one, where minus stops.
    QTest::mouseClick(dlg->Command2, Qt::LeftButton);
    QCOMPARE(dlg->Text2->text(), QString("1"));
    QVERIFY(!dlg->Command2->isEnabled());
    QTest::mouseClick(dlg->Command2, Qt::LeftButton);
    QCOMPARE(dlg->Text2->text(), QString("1"));
    // Called directly, it still keeps one row.
    dlg->Command2_Click();
    QCOMPARE(dlg->Text2->text(), QString("1"));
    QTest::mouseClick(dlg->Command1, Qt::LeftButton);
    QVERIFY(dlg->Command2->isEnabled());
    QTest::mouseClick(dlg->Command1, Qt::LeftButton);
    QCOMPARE(dlg->Text2->text(), QString("3"));
    // The preview has to follow the count in the box, since the user cannot see the box.
    QCOMPARE(dlg->Picture1->rows(), 3);
    QCOMPARE(dlg->Picture1->rowLines(), 3);

    // Columns, independently of rows.
    QTest::mouseClick(dlg->Command4, Qt::LeftButton);
    // The two minus buttons are disabled separately: one column must not block the row button,
    // which has three rows to work with.
    QVERIFY(!dlg->Command4->isEnabled());
    QVERIFY(dlg->Command2->isEnabled());
    QCOMPARE(dlg->Picture1->columns(), 1);
    QTest::mouseClick(dlg->Command3, Qt::LeftButton);
    QVERIFY(dlg->Command4->isEnabled());
    QCOMPARE(dlg->Text1->text(), QString("2"));
    QCOMPARE(dlg->Picture1->columns(), 2);
    dlg->close();
}

// Walks forward, back and forward again, checking that the document stays untouched until Finish.
// The caret stands between "a" and "b", so the final text shows where the table goes.
void TestTables::pagesAndFinish()
{
    DocumentFixture f;
    frmDocument *doc = documentWith(f, "ab", 1);
    QPointer<frmTables> dlg = openWizard(f);
    // Next on the first two pages moves on and inserts nothing.
    QTest::mouseClick(dlg->Command5, Qt::LeftButton);
    QCOMPARE(dlg->CurrentStep, 1);
    QCOMPARE(dlg->Pages->currentWidget(), dlg->w.at(1));
    QCOMPARE(dlg->Label1->text(), QString("Table Properties"));
    QCOMPARE(dlg->Label4->text(), QString("Change the properties to the table so it fits your needs"));
    QVERIFY(dlg->Command6->isEnabled());
    QCOMPARE(dlg->Command5->text(), QString("&Next"));
    QTest::mouseClick(dlg->Command5, Qt::LeftButton);
    QCOMPARE(dlg->Pages->currentWidget(), dlg->w.at(2));
    QCOMPARE(dlg->Label1->text(), QString("Table contents"));
    QCOMPARE(dlg->Label4->text(), QString("Select what kind of data that each cell will contain."));
    QCOMPARE(dlg->Command5->text(), QString("&Finish"));
    QCOMPARE(doc->rtfText->Text(), QString("ab"));

    // Back turns Finish into Next; Next from page 1 turns it back.
    QTest::mouseClick(dlg->Command6, Qt::LeftButton);
    QCOMPARE(dlg->CurrentStep, 1);
    QCOMPARE(dlg->Command5->text(), QString("&Next"));
    QTest::mouseClick(dlg->Command6, Qt::LeftButton);
    QCOMPARE(dlg->CurrentStep, 0);
    QVERIFY(!dlg->Command6->isEnabled());
    QCOMPARE(dlg->Label1->text(), QString("Select Columns/Rows"));
    // Two clicks lead from page 0 to page 2, where the same button reads Finish; a third would
    // insert.
    QTest::mouseClick(dlg->Command5, Qt::LeftButton);
    QTest::mouseClick(dlg->Command5, Qt::LeftButton);
    QCOMPARE(dlg->Command5->text(), QString("&Finish"));
    QCOMPARE(doc->rtfText->Text(), QString("ab"));
    QVERIFY(!doc->isModified());

    // Enter presses the default button: here Finish.
    dlg->Option5->setFocus();
    QTest::keyClick(dlg, Qt::Key_Return);
    // The dialog goes away through the event loop, so this waits instead of checking at once.
    QTRY_VERIFY(dlg.isNull());
    QCOMPARE(doc->rtfText->Text(),
             QString("a<table border=\"0\" align=\"Left\">\r\n <tr>\r\n  <td valign=\"Top\"></td>\r\n"
                     "  <td valign=\"Top\"></td>\r\n </tr>\r\n <tr>\r\n  <td valign=\"Top\"></td>\r\n"
                     "  <td valign=\"Top\"></td>\r\n </tr>\r\n\r\n</table>b"));
    QVERIFY(doc->isModified());
}

// Each scroll bar runs against its box: the box shows 999 minus the value. From 999, one step up
// gives 998 and shows 1, the next gives 997 and shows 2, a step down returns to 1, and value 0
// shows 999.
void TestTables::spinnersAndBoxes()
{
    DocumentFixture f;
    QPointer<frmTables> dlg = openWizard(f);
    const QList<QPair<QScrollBar *, QLineEdit *>> pairs{
        {dlg->VScroll1, dlg->Text3}, {dlg->VScroll2, dlg->Text4}, {dlg->VScroll3, dlg->Text5},
        {dlg->VScroll4, dlg->Text6}, {dlg->VScroll5, dlg->Text7}};
    for (const auto &[spinner, box] : pairs) {
        QCOMPARE(spinner->minimum(), 0);
        QCOMPARE(spinner->maximum(), 999);
        QCOMPARE(spinner->value(), 999);
        QCOMPARE(spinner->orientation(), Qt::Vertical);
        // The up arrow counts up from nothing.
        spinner->triggerAction(QAbstractSlider::SliderSingleStepSub);
        QCOMPARE(box->text(), QString("1"));
        spinner->triggerAction(QAbstractSlider::SliderSingleStepSub);
        QCOMPARE(box->text(), QString("2"));
        spinner->triggerAction(QAbstractSlider::SliderSingleStepAdd);
        QCOMPARE(box->text(), QString("1"));
        spinner->setValue(0);
        QCOMPARE(box->text(), QString("999"));
    }
    // Typing stops at each box's length.
    const QList<QPair<QLineEdit *, int>> lengths{
        {dlg->Text3, 3}, {dlg->Text4, 4}, {dlg->Text5, 4}, {dlg->Text6, 3}, {dlg->Text7, 3}};
    for (const auto &[box, length] : lengths) {
        // The box still holds "999" from the spinner, which would use up its length before
        // anything is typed.
        box->clear();
        QTest::keyClicks(box, "123456");
        QCOMPARE(box->text(), QString("123456").left(length));
    }
    dlg->close();
}

void TestTables::customTextFollowsOption()
{
    DocumentFixture f;
    QPointer<frmTables> dlg = openWizard(f);
    QVERIFY(!dlg->Text8->isEnabled());
    dlg->Option4->setChecked(true);
    QVERIFY(dlg->Text8->isEnabled());
    // Choosing another option unchecks Option4 without a click on it, and the text box has to
    // follow that too.
    dlg->Option3->setChecked(true);
    QVERIFY(!dlg->Text8->isEnabled());
    dlg->close();
}

void TestTables::wizardBuildsIntoDocument()
{
    DocumentFixture f;
    // Set before the wizard inserts, because the tag case is applied when the text goes into the
    // document. Value "0" gives upper-case tags; pagesAndFinish, which does not set it, expects
    // lower case.
    SaveSetting("Editor", "TagCase", "0");
    frmDocument *doc = documentWith(f, "", 0);
    QPointer<frmTables> dlg = openWizard(f);
    QTest::mouseClick(dlg->Command4, Qt::LeftButton);
    dlg->Command5->click();
    dlg->TAlign->setCurrentText("(None)");
    dlg->VAlign->setCurrentText("Middle");
    // Text5 is the width and its percent box Check2 is ticked, giving 80%. Text6 is the height and
    // stays a plain 20, and Text4 becomes the cell padding.
    QTest::keyClicks(dlg->Text5, "80");
    dlg->Check2->setChecked(true);
    QTest::keyClicks(dlg->Text6, "20");
    dlg->Text7->clear();
    dlg->Color->setCurrentIndex(HtmlColorNames().indexOf("Teal"));
    QTest::keyClicks(dlg->Text4, "3");
    dlg->Command5->click();
    dlg->Option4->setChecked(true);
    // Tags inside the custom text are changed as well: <i> arrives as <I>, while the letters
    // around it stay.
    dlg->Text8->setText("x<i>y</i>");
    dlg->Command5->click();
    QTRY_VERIFY(dlg.isNull());
    // Upper-case tags by the setting; the values keep what was typed.
    QCOMPARE(doc->rtfText->Text(),
             QString("<TABLE BORDER=\"\" HEIGHT=\"20\" WIDTH=\"80%\" BGCOLOR=\"Teal\" CELLPADDING=\"3\">\r\n"
                     " <TR>\r\n  <TD VALIGN=\"Middle\">x<I>y</I></TD>\r\n </TR>\r\n"
                     " <TR>\r\n  <TD VALIGN=\"Middle\">x<I>y</I></TD>\r\n </TR>\r\n\r\n</TABLE>"));
}

// The bar depends on either count going past 20 and not on the number of cells: 20 by 20 has 400
// cells and shows none, 21 by 2 has 42 and shows it.
void TestTables::progressBar_data()
{
    QTest::addColumn<int>("rows");
    QTest::addColumn<int>("columns");
    QTest::addColumn<bool>("shown");
    QTest::newRow("20 by 20") << 20 << 20 << false;
    QTest::newRow("21 rows") << 21 << 2 << true;
    QTest::newRow("21 columns") << 2 << 21 << true;
}

void TestTables::progressBar()
{
    QFETCH(int, rows);
    QFETCH(int, columns);
    QFETCH(bool, shown);
    DocumentFixture f;
    frmDocument *doc = documentWith(f, "", 0);
    QPointer<frmTables> dlg = openWizard(f);
    // The wizard starts at two by two, so the loops begin at 2: for 21 rows that makes 19 clicks.
    for (int r = 2; r < rows; ++r)
        dlg->Command1->click();
    for (int c = 2; c < columns; ++c)
        dlg->Command3->click();
    dlg->Command5->click();
    dlg->Command5->click();
    dlg->Command5->click();
    QVERIFY(dlg); // deleted only once the event loop runs
    QCOMPARE(!dlg->ProgressBar1->isHidden(), shown);
    if (shown) {
        // The maximum is one more than the number of rows, so after 21 rows the bar stands at 21
        // of 22.
        QCOMPARE(dlg->ProgressBar1->maximum(), rows + 1);
        QCOMPARE(dlg->ProgressBar1->value(), rows);
    }
    QTRY_VERIFY(dlg.isNull());
    const QString text = doc->rtfText->Text();
    QCOMPARE(text.count("<tr>"), rows);
    QCOMPARE(text.count("<td"), rows * columns);
}

void TestTables::previewKeepsToItsLines()
{
    DocumentFixture f;
    frmDocument *doc = documentWith(f, "", 0);
    QPointer<frmTables> dlg = openWizard(f);
    // One row keeps the text below the size where the editor stops colouring.
    dlg->Command2->click();
    // Writing to the hidden box drives the preview just as the buttons do and saves 598 clicks.
    dlg->Text1->setText("600");
    QCOMPARE(dlg->Picture1->columns(), 600);
    // The preview stops at 501 column lines, while columns() and the finished table keep the full
    // 600.
    QCOMPARE(dlg->Picture1->columnLines(), 501);
    QCOMPARE(dlg->Picture1->rowLines(), 1);
    dlg->grab(); // paints without trouble
    dlg->Command5->click();
    dlg->Command5->click();
    dlg->Command5->click();
    QTRY_VERIFY(dlg.isNull());
    QCOMPARE(doc->rtfText->Text().count("<td"), 600);
}

void TestTables::cancelInsertsNothing()
{
    DocumentFixture f;
    frmDocument *doc = documentWith(f, "keep", 2);
    QPointer<frmTables> dlg = openWizard(f);
    // Two clicks bring the wizard to its last page, one click short of inserting, so that Cancel
    // is tried where a mistake would write.
    dlg->Command5->click();
    dlg->Command5->click();
    dlg->Command7->click();
    QTRY_VERIFY(dlg.isNull());
    // The close box acts as Cancel.
    dlg = openWizard(f);
    dlg->Command5->click();
    dlg->Command5->click();
    dlg->close();
    QTRY_VERIFY(dlg.isNull());
    QCOMPARE(doc->rtfText->Text(), QString("keep"));
    QVERIFY(!doc->isModified());
}

void TestTables::menuAndMacroOpenWizard()
{
    DocumentFixture f;
    frmDocument *doc = documentWith(f, "", 0);
    f.main->show();
    QAction *item = f.main->menuItem("mnuTable");
    QVERIFY(item && item->isEnabled());
    QCOMPARE(item->shortcut(), QKeySequence("Ctrl+T"));
    QStringList seen;
    // Runs while the dialog is open and clicks through to Finish, which also ends the modal wait.
    // The names it collects prove afterwards that it ran both times.
    auto finish = [&seen](frmTables *dlg) {
        seen << dlg->objectName();
        QVERIFY(dlg->isModal());
        dlg->Command5->click();
        dlg->Command5->click();
        dlg->Command5->click();
    };
    // Must be arranged before the trigger: the menu command does not return until the modal dialog
    // is closed, so nothing after it could work the dialog.
    whenModalOpens<frmTables>(finish);
    item->trigger();
    // The main window has to have let go of the first wizard before the second is asked for.
    QTRY_VERIFY(!f.main->loadedWindow("frmTables"));
    // The macro player's road: a new window again.
    whenModalOpens<frmTables>(finish);
    f.main->mnuTable_Click();
    QCOMPARE(seen, (QStringList{"frmTables", "frmTables"}));
    QCOMPARE(doc->rtfText->Text().count("</table>"), 2);
}

void TestTables::pickerGrows()
{
    DocumentFixture f;
    documentWith(f, "", 0);
    frmTable picker(f.main.get());
    picker.show();
    QCOMPARE(picker.rows(), 4);
    QCOMPARE(picker.columns(), 3);
    // A cell takes 255 twips and the grid 15 more for its last line: 3 columns make 780 twips and
    // 4 rows 1035, or 52 by 69 pixels at 15 twips to a pixel.
    QCOMPARE(picker.size(), QSize(px(255 * 3 + 15), px(255 * 4 + 15)));
    // Without mouse tracking Qt sends move events only while a button is held, and the grid would
    // not follow the pointer.
    QVERIFY(picker.hasMouseTracking());
    QVERIFY(picker.windowFlags() & Qt::FramelessWindowHint);
    // The main window is handed to the constructor, yet does not become the picker's parent, so it
    // does not destroy it either.
    QVERIFY(!picker.parentWidget());

    // Its bottom-right cell is in the last row and the last column.
    hover(&picker, 4, 3);
    QCOMPARE(picker.rows(), 5);
    QCOMPARE(picker.columns(), 4);
    QCOMPARE(picker.size(), QSize(px(255 * 4 + 15), px(255 * 5 + 15)));
    QCOMPARE(picker.highlightedRows(), 4);
    QCOMPARE(picker.highlightedColumns(), 3);
    QCOMPARE(colourAt(&picker, 4, 3), picker.palette().color(QPalette::Highlight));
    // The newly added row and column are not part of the pick: the highlight stays at 4 by 3
    // inside a grid of 5 by 4.
    QCOMPARE(colourAt(&picker, 5, 4), picker.palette().color(QPalette::Base));
    // Inside the grid it stays as it is.
    hover(&picker, 2, 2);
    QCOMPARE(picker.rows(), 5);
    QCOMPARE(picker.columns(), 4);
    // The last row only: one more row.
    hover(&picker, 5, 1);
    QCOMPARE(picker.rows(), 6);
    QCOMPARE(picker.columns(), 4);
}

void TestTables::pickerStopsAtNine()
{
    DocumentFixture f;
    frmTable picker(f.main.get());
    picker.show();
    // Each pass points at the bottom-right cell. Five passes bring 4 rows to 9 and six bring 3
    // columns to 9; the remaining six show that the grid stops there.
    for (int i = 0; i < 12; ++i)
        hover(&picker, picker.rows(), picker.columns());
    QCOMPARE(picker.rows(), 9);
    QCOMPARE(picker.columns(), 9);
    QCOMPARE(picker.size(), QSize(px(255 * 9 + 15), px(255 * 9 + 15)));
    // cellAt packs row and column into two decimal digits, which works because neither goes past
    // 9. A result of 0 is free to mean no cell.
    QCOMPARE(picker.cellAt(frmTable::cellRect(9, 9).center()), 99);
    // Gaps between the cells are no cell.
    QCOMPARE(picker.cellAt(QPoint(0, 0)), 0);
}

void TestTables::pickerUnhighlights()
{
    DocumentFixture f;
    frmTable picker(f.main.get());
    picker.show();
    // A grid taller than wide: seven rows, four columns.
    for (int r = 4; r <= 6; ++r)
        hover(&picker, r, 1);
    // The loop has brought the grid to seven rows and still three columns. This cell is in the
    // last row and the last column, so both grow once more.
    hover(&picker, 7, 3);
    QCOMPARE(picker.rows(), 8);
    QCOMPARE(picker.columns(), 4);
    // Moving back towards the corner must take the highlight off the cells left behind, while the
    // grid keeps its size.
    hover(&picker, 2, 1);
    const QColor highlight = picker.palette().color(QPalette::Highlight);
    const QColor base = picker.palette().color(QPalette::Base);
    // Goes over all 32 cells; just (1,1) and (2,1) may be highlighted.
    for (int r = 1; r <= picker.rows(); ++r)
        for (int c = 1; c <= picker.columns(); ++c)
            QCOMPARE(colourAt(&picker, r, c), (r <= 2 && c <= 1) ? highlight : base);
}

void TestTables::pickerRightClick()
{
    DocumentFixture f;
    frmDocument *doc = documentWith(f, "keep", 2);
    QPointer<frmTable> picker = new frmTable(f.main.get());
    picker->show();
    // A size is highlighted first, so there is something a wrong click could insert.
    hover(picker, 2, 2);
    QTest::mouseClick(picker, Qt::RightButton, {}, frmTable::cellRect(2, 2).center());
    QTRY_VERIFY(picker.isNull());
    QCOMPARE(doc->rtfText->Text(), QString("keep"));
    QVERIFY(!doc->isModified());
}

void TestTables::pickerInserts_data()
{
    QTest::addColumn<QString>("selected");
    QTest::addColumn<QString>("result");
    // Expected in lower case although BuildPickerTable gives upper-case tags: the document's tag
    // case is applied on the way in.
    const QString after = "\r\n <tr>\r\n  <td>\r\n   <! -- Cell (1,1) -- !>\r\n  </td>\r\n"
                          "  <td>\r\n   <! -- Cell (2,1) -- !>\r\n  </td>\r\n </tr>\r\n</table>";
    QTest::newRow("caret") << "" << "ab<table>" + after + "cd";
    // The selection stands once, right after the first tag.
    QTest::newRow("selection") << "SEL" << "ab<table>SEL" + after + "cd";
}

void TestTables::pickerInserts()
{
    QFETCH(QString, selected);
    QFETCH(QString, result);
    DocumentFixture f;
    // The caret goes behind "ab"; with "SEL" the selection covers the three letters up to "cd".
    frmDocument *doc = documentWith(f, "ab" + selected + "cd", 2, int(selected.size()));
    QPointer<frmTable> picker = new frmTable(f.main.get());
    picker->show();
    // Points at row 1, column 2, so the table has one row of two cells, as the expected text
    // shows.
    hover(picker, 1, 2);
    QTest::mouseClick(picker, Qt::LeftButton, {}, frmTable::cellRect(1, 2).center());
    QTRY_VERIFY(picker.isNull());
    QCOMPARE(doc->rtfText->Text(), result);
    QVERIFY(doc->isModified());
}

void TestTables::pickerFromToolbarClosesOnActivation()
{
    DocumentFixture f;
    frmDocument *doc = documentWith(f, "", 0);
    f.main->show();
    f.main->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(f.main.get()));
    // The same picker is reached from two toolbars, and both buttons have to behave alike.
    for (const auto &[bar, index] : {std::pair{"Toolbar1", 25}, std::pair{"Picture1", 26}}) {
        QAction *button = f.main->ToolbarButton(bar, index);
        QVERIFY2(button && button->isEnabled(), bar);
        button->trigger();
        QPointer<QWidget> picker = f.main->loadedWindow("frmTable");
        QVERIFY2(picker && picker->isVisible(), bar);
        auto *grid = qobject_cast<frmTable *>(picker);
        QVERIFY(grid);
        // On the second pass this shows a fresh grid, since the first pass left its own at five
        // rows.
        QCOMPARE(grid->rows(), 4);
        hover(grid, 4, 3);
        QCOMPARE(grid->rows(), 5);
        // Activating the main window unloads it; the next showing starts afresh.
        QTRY_VERIFY(!f.main->isActiveWindow());
        f.main->activateWindow();
        QTRY_VERIFY2(picker.isNull(), bar);
        QVERIFY(!f.main->loadedWindow("frmTable"));
    }
    // Closing by activation counts as leaving without a choice, even with cells highlighted.
    QCOMPARE(doc->rtfText->Text(), QString());
}

// A left click still closes the picker when there is no document to write into, and none is opened
// for it.
void TestTables::pickerWithoutDocument()
{
    DocumentFixture f;
    QPointer<frmTable> picker = new frmTable(f.main.get());
    picker->show();
    QTest::mouseClick(picker, Qt::LeftButton, {}, frmTable::cellRect(1, 1).center());
    QTRY_VERIFY(picker.isNull());
    QCOMPARE(f.openCount(), 0);
}

TARNEL_TEST_MAIN(TestTables)
#include "tst_tables.moc"
