// The Select Color dialog in the program: its first showing, drags on the
// field and the bar, typed values, web colours, OK into source and design
// view, the openers, and what closing keeps.
#include "colour/colorpickers.h"
#include "completion/completioncontroller.h"
#include "document/designview.h"
#include "colour/designpage.h"
#include "document/tst_frmdocument_fixture.h"
#include "support/childproperty.h"
#include "support/whenmodal.h"

#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <QWebEnginePage>
#include <QWebEngineScript>
#include <QWebEngineView>

namespace {

// Upper limit in milliseconds for waiting on the web page, which answers asynchronously. The wait
// ends as soon as its condition holds, so the full time passes only when a test fails.
constexpr int kWait = 30000;

// The cast yields null if the window has another type. Tests keep this pointer across showWindow
// and look at it afterwards, so they count on the same object being handed out each time.
ColorPickers *pickerOf(DocumentFixture &f)
{
    return qobject_cast<ColorPickers *>(f.main->window("ColorPickers"));
}

// A loaded dialog shown without its modal loop, for driving its controls.
ColorPickers *shownPicker(DocumentFixture &f)
{
    ColorPickers *dlg = pickerOf(f);
    // Loading happens just once per window. A dialog that is already loaded keeps its controls and
    // values and is simply shown again.
    if (!dlg->isLoaded())
        dlg->Form_Load();
    dlg->show();
    return dlg;
}

// Delivers one left-button event straight to the widget. sendEvent returns after the handler has
// run, so the caller can check the result on its next line.
void mouse(QWidget *w, QEvent::Type type, QPointF at)
{
    // This is the button state after the event: a release leaves nothing held, while a press, a
    // move or a double click has the left button down.
    const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
    QMouseEvent event(type, at, w->mapToGlobal(at), Qt::LeftButton, held, Qt::NoModifier);
    QApplication::sendEvent(w, &event);
}

// Presses the button at from, moves to to, and lets go there; positions
// beyond the control arrive as they would while the button is held.
void drag(QWidget *w, QPointF from, QPointF to)
{
    // For a drag from (100, 100) to (8, -40) the widget sees a press, a move to (54, 30), a move
    // to the end and the release there. With from equal to to it is a click that also passes
    // through the move handler.
    mouse(w, QEvent::MouseButtonPress, from);
    mouse(w, QEvent::MouseMove, (from + to) / 2);
    mouse(w, QEvent::MouseMove, to);
    mouse(w, QEvent::MouseButtonRelease, to);
}

// Types into a box the way a person does: focus, everything selected, keys.
void typeInto(QLineEdit *box, const QString &text)
{
    // The first key replaces the selected text. An empty string sends no key at all, so this
    // cannot be used to clear a box.
    box->setFocus();
    box->selectAll();
    QTest::keyClicks(box, text);
}

// The tag on the keyboard timer names the group of boxes whose typed values still wait, "rgb" or
// "hsb", and is empty once they have been applied. Whether the timer runs does not tell this,
// because it also runs right after loading.
QString tagOf(ColorPickers *dlg)
{
    return dlg->tmrKeyboard->property("Tag").toString();
}

// The boxes the dialog writes, as "name=text" for those asked.
QStringList boxes(ColorPickers *dlg, const QStringList &names)
{
    // The order of the names is kept, so the result compares directly with a written list, and a
    // mismatch shows which box differs.
    QStringList out;
    for (const QString &name : names)
        out << name + "=" + ChildProperty(dlg, name);
    return out;
}

// Web-safe channel values are the multiples of 51: 0, 51, 102, 153, 204 and 255. So 204 passes,
// while 128 leaves 26 and fails. Text that is no number reads as 0 and passes too.
bool webSafeBoxes(ColorPickers *dlg)
{
    for (QLineEdit *box : { dlg->txtRed, dlg->txtGreen, dlg->txtBlue })
        if (box->text().toInt() % 51)
            return false;
    return true;
}

// Sets 255, 128, 0 through the RGB boxes and lets the delay end.
void typeOrange(ColorPickers *dlg)
{
    // All three boxes belong to the group tagged "rgb", so one run of the timer handler is enough
    // to end with FF8000.
    typeInto(dlg->txtRed, "255");
    typeInto(dlg->txtGreen, "128");
    typeInto(dlg->txtBlue, "0");
    // Calling the handler directly stands for the end of the delay, which spares the test the 500
    // ms and makes it independent of timing.
    dlg->tmrKeyboard_Timer();
}

} // namespace

// Each test builds its own DocumentFixture and gets its own dialog. Tests of the controls use
// shownPicker and drive a dialog that does not block. Tests of OK, Cancel and the openers go
// through the modal loop: they register a callback with whenModalOpens first, then open the
// dialog, and the callback must close it so that the opening call returns.
class TestColorPickers : public QObject
{
    Q_OBJECT
private slots:
    void firstShowing();
    void drags_data();
    void drags();
    void hueStaysAtTheFieldsLeftEdge();
    void typedValuesAreCutAndClamped();
    void redThenHueWithinTheDelay();
    void arrowKeysStepTheHSBBoxes();
    void webColoursSnapEveryColour();
    void okInSourceView_data();
    void okInSourceView();
    void okInDesignView();
    void closeBoxKeepsEverythingCancelOnlyTheColour();
    void doubleClickOnTheFieldAccepts();
    void completionTakesTheColourBack();
    void okWithoutADocument();
    void stepsAndTheStartColour();
};

// Pins the state straight after loading, before any input: geometry, default options, the black
// start colour in every notation, and the pixels drawn.
void TestColorPickers::firstShowing()
{
    DocumentFixture f;
    ColorPickers *dlg = shownPicker(f);
    QCOMPARE(dlg->windowTitle(), QString("Color Picker"));
    QCOMPARE(dlg->size(), QSize(481, 316));
    QCOMPARE(ChildProperty(dlg, "Label15"), QString("Select Color"));
    QCOMPARE(dlg->imgRect->geometry(), QRect(8, 29, 258, 258));
    QCOMPARE(dlg->imgBar->geometry(), QRect(275, 28, 16, 258));
    QCOMPARE(dlg->imgRect->cursor().hotSpot(), QPoint(15, 15));
    QCOMPARE(dlg->imgRect->cursor().pixmap().size(), QSize(32, 32));
    QVERIFY(dlg->optHue->isChecked());
    QVERIFY(!dlg->chkWebSafe->isChecked());
    QVERIFY(dlg->chkAccel->isChecked() && dlg->chkAccel->isEnabled());
    QVERIFY(dlg->cmdOk->isDefault());
    // focusWidget names the child that has or would get the focus, so this holds even when the
    // test window is not the active one.
    QCOMPARE(dlg->focusWidget(), dlg->txtHue);
    // The Lab figures have one decimal in the tester's own number format:
    // "0.0" in English, "0,0" in German.
    const QString tenths = QLocale::system().toString(0.0, 'f', 1);
    // The start colour is black. All RGB and HSB values are 0, and in CMYK that is black 100 with
    // no other ink.
    QCOMPARE(boxes(dlg, { "txtHue", "txtSat", "txtBri", "txtRed", "txtGreen", "txtBlue", "txtCyan", "txtMagenta",
                          "txtYellow", "txtBlack", "txtLabLuminance", "txtLabA", "txtLabB", "txtNewColor" }),
             QStringList({ "txtHue=0", "txtSat=0", "txtBri=0", "txtRed=0", "txtGreen=0", "txtBlue=0", "txtCyan=0",
                           "txtMagenta=0", "txtYellow=0", "txtBlack=100", "txtLabLuminance=" + tenths,
                           "txtLabA=" + tenths, "txtLabB=" + tenths, "txtNewColor=000000" }));
    QVERIFY(dlg->txtLabA->isReadOnly() && dlg->txtNewColor->isReadOnly() && !dlg->txtRed->isReadOnly());
    // The timer already runs after loading although nothing was typed. The empty tag below is what
    // shows that no value is waiting.
    QVERIFY(dlg->tmrKeyboard->isActive());
    QCOMPARE(dlg->tmrKeyboard->interval(), 500);
    QVERIFY(tagOf(dlg).isEmpty());
    // The hue-0 field and the whole hue range, drawn plainly before gradients are known.
    QCOMPARE(dlg->pictures().entry(PickerMode::Hue).HSB, (Triple { 0, 100, 100 }));
    QCOMPARE(dlg->pictures().renders.plainFields, 1);
    QVERIFY(dlg->pictures().Accelerated);
    // The positions below are dialog coordinates and equal image pixels only at a device pixel
    // ratio of 1.
    const QImage shot = dlg->grab().toImage();
    // The field is 258 pixels wide and high, so its last column and row are at offset 257. Its top
    // right corner is full saturation and brightness, red for hue 0, and its bottom left is
    // brightness 0, black.
    QCOMPARE(QColor(shot.pixel(8 + 257, 29)), QColor(Qt::red));
    QCOMPARE(QColor(shot.pixel(8, 29 + 257)), QColor(Qt::black));
    QCOMPARE(QColor(shot.pixel(280, 28 + 257)), QColor(Qt::red));
    // Hue 0: the arrows point at the bar's bottom row.
    QCOMPARE(QColor(shot.pixel(275 + 1, 28 + 257)), QColor(Qt::black));
    // The bar's last column is 275 + 15 = 290, so this pixel at 298 lies to the right of the bar.
    QCOMPARE(QColor(shot.pixel(275 + 23, 28 + 257)), QColor(Qt::black));
    dlg->hide();
}

// A row gives the mode button, the control, the end point in that control's own coordinates, and
// the boxes to check as "name=text". End points outside the control are there to test clamping to
// the edge.
void TestColorPickers::drags_data()
{
    QTest::addColumn<QString>("option");
    QTest::addColumn<QString>("control");
    QTest::addColumn<QPointF>("to");
    QTest::addColumn<QStringList>("expected");
    // Above the top counts as the top row, where the hue is 359, not 360. The bottom row is 0.
    QTest::newRow("hue bar, above the top") << "optHue" << "imgBar" << QPointF(8, -40) << QStringList { "txtHue=359" };
    QTest::newRow("hue bar, below the bottom") << "optHue" << "imgBar" << QPointF(8, 400) << QStringList { "txtHue=0" };
    QTest::newRow("saturation bar, top") << "optSat" << "imgBar" << QPointF(8, 0) << QStringList { "txtSat=100" };
    // The value falls evenly from top to bottom over 257 steps: 100 * (1 - 128.5 / 257) = 50.
    QTest::newRow("brightness bar, middle") << "optBri" << "imgBar" << QPointF(8, 128.5) << QStringList { "txtBri=50" };
    QTest::newRow("red bar, above the top") << "optRed" << "imgBar" << QPointF(8, -1) << QStringList { "txtRed=255", "txtNewColor=FF0000" };
    QTest::newRow("green bar, top") << "optGreen" << "imgBar" << QPointF(30, 0) << QStringList { "txtGreen=255", "txtNewColor=00FF00" };
    QTest::newRow("blue bar, below the bottom") << "optBlue" << "imgBar" << QPointF(8, 300) << QStringList { "txtBlue=0" };
    // In hue mode x is saturation and y is brightness, growing upwards. The point (400, -50)
    // clamps to (257, 0), which is 100 for both.
    QTest::newRow("hue field, beyond the top right") << "optHue" << "imgRect" << QPointF(400, -50) << QStringList { "txtSat=100", "txtBri=100", "txtNewColor=FF0000" };
    // In saturation mode x is the hue, with 359 at the right edge, and y is brightness.
    QTest::newRow("saturation field, bottom right") << "optSat" << "imgRect" << QPointF(257, 257) << QStringList { "txtHue=359", "txtBri=0" };
    // In brightness mode x is the hue again, while y is saturation with 100 at the top.
    QTest::newRow("brightness field, top left") << "optBri" << "imgRect" << QPointF(0, 0) << QStringList { "txtHue=0", "txtSat=100" };
    // In red mode the field sets green and blue. Red stays 0 from the black start, so the corner
    // where both are 255 is 00FFFF.
    QTest::newRow("red field, top right") << "optRed" << "imgRect" << QPointF(257, 0) << QStringList { "txtGreen=255", "txtBlue=255", "txtNewColor=00FFFF" };
    QTest::newRow("green field, beyond the bottom left") << "optGreen" << "imgRect" << QPointF(-5, 300) << QStringList { "txtRed=0", "txtBlue=0" };
    // In blue mode x is red and y is green, so the bottom right has full red and no green.
    QTest::newRow("blue field, bottom right") << "optBlue" << "imgRect" << QPointF(300, 257) << QStringList { "txtRed=255", "txtGreen=0", "txtNewColor=FF0000" };
}

void TestColorPickers::drags()
{
    QFETCH(QString, option);
    QFETCH(QString, control);
    QFETCH(QPointF, to);
    QFETCH(QStringList, expected);
    DocumentFixture f;
    ColorPickers *dlg = shownPicker(f);
    auto *modeButton = dlg->findChild<QRadioButton *>(option);
    QVERIFY(modeButton);
    // The mode has to be chosen before the drag, since it decides which values the field and the
    // bar stand for.
    modeButton->click();
    QWidget *w = dlg->findChild<QWidget *>(control);
    // The press is at (100, 100) for both controls. The bar is only 16 pixels wide, so there the
    // drag starts to the right of it and just the height matters.
    drag(w, QPointF(100, 100), to);
    QVERIFY(!dlg->DraggingField && !dlg->DraggingBar);
    // The names are cut out of the expected texts, "txtRed=255" giving "txtRed", so a row checks
    // only the boxes it lists.
    QStringList names;
    for (const QString &e : expected)
        names << e.section('=', 0, 0);
    QCOMPARE(boxes(dlg, names), expected);
    // A move without a button held changes nothing.
    const qint32 colour = dlg->Color();
    // No press precedes this move. The release above ended the drag, so the colour must stay as it
    // is.
    mouse(w, QEvent::MouseMove, QPointF(50, 50));
    QCOMPARE(dlg->Color(), colour);
    dlg->hide();
}

// At saturation 0 the colour is a grey, from which no hue can be worked out. The dialog must
// therefore keep the hue it had instead of deriving it again from RGB, which would throw the field
// and the ring back to another hue.
void TestColorPickers::hueStaysAtTheFieldsLeftEdge()
{
    DocumentFixture f;
    ColorPickers *dlg = shownPicker(f);
    drag(dlg->imgBar, QPointF(8, 100), QPointF(8, 128.5)); // hue 179.5
    // The counters are copied after the bar drag, because changing the hue needs a new field. Only
    // what the field drags below add would show up as a difference.
    const PickerPictures::Renders was = dlg->pictures().renders;
    for (double y : { 0.0, 100.0, 257.0 }) {
        drag(dlg->imgRect, QPointF(0, y), QPointF(0, y));
        QCOMPARE(dlg->txtSat->text(), QString("0"));
        QCOMPARE(dlg->state().CurrentHSB[0], 179.5);
    }
    // The field of that hue stays; moving the ring in hue mode renders nothing.
    QCOMPARE(dlg->pictures().entry(PickerMode::Hue).HSB[0], 179.5);
    // Both kinds of field are added up, so a render counts whichever way it was drawn.
    QCOMPARE(dlg->pictures().renders.gradientFields + dlg->pictures().renders.plainFields,
             was.gradientFields + was.plainFields);
    QCOMPARE(dlg->pictures().renders.bars, was.bars);
    dlg->hide();
}

// Typed text is not applied until the delay ends. Then a number is clamped to its range, anything
// after the leading digits is dropped, and the boxes are written back.
void TestColorPickers::typedValuesAreCutAndClamped()
{
    DocumentFixture f;
    ColorPickers *dlg = shownPicker(f);
    typeInto(dlg->txtHue, "400");
    QCOMPARE(tagOf(dlg), QString("hsb"));
    QVERIFY(dlg->tmrKeyboard->isActive());
    // Ending the delay applies the waiting group, empties the tag and stops the timer.
    dlg->tmrKeyboard_Timer();
    QCOMPARE(dlg->txtHue->text(), QString("359"));
    QVERIFY(tagOf(dlg).isEmpty());
    QVERIFY(!dlg->tmrKeyboard->isActive());
    // Again: the hue already was 359 with the same colour, so the box keeps 400.
    typeInto(dlg->txtHue, "400");
    dlg->tmrKeyboard_Timer();
    QCOMPARE(dlg->txtHue->text(), QString("400"));

    typeInto(dlg->txtRed, "12abc");
    QCOMPARE(tagOf(dlg), QString("rgb"));
    dlg->tmrKeyboard_Timer();
    QCOMPARE(dlg->txtRed->text(), QString("12"));
    // 12 is 0C in hexadecimal. The hue changes above left the colour black, so green and blue are
    // 0.
    QCOMPARE(dlg->txtNewColor->text(), QString("0C0000"));
    // Color() holds red in its lowest byte, so red 12 alone is the number 12.
    QCOMPARE(dlg->Color(), 12);
    dlg->hide();
}

// Covers a switch from one group of boxes to the other before the delay ends. The waiting red must
// be applied first, or it would be lost, and the hue just typed must survive the rewriting of the
// HSB boxes.
void TestColorPickers::redThenHueWithinTheDelay()
{
    DocumentFixture f;
    ColorPickers *dlg = shownPicker(f);
    typeInto(dlg->txtRed, "200");
    QCOMPARE(tagOf(dlg), QString("rgb"));
    QCOMPARE(dlg->Color(), 0);
    // Typing in the hue box while the red waits applies the red at once.
    typeInto(dlg->txtHue, "120");
    QCOMPARE(dlg->Color(), 200);
    QCOMPARE(dlg->txtRed->text(), QString("200"));
    QCOMPARE(dlg->txtHue->text(), QString("120"));
    QCOMPARE(dlg->txtSat->text(), QString("100"));
    // Red 200 out of 255 is 78.4 percent, shown as 78. With no green or blue the saturation is
    // 100.
    QCOMPARE(dlg->txtBri->text(), QString("78"));
    QCOMPARE(tagOf(dlg), QString("hsb"));
    QVERIFY(dlg->tmrKeyboard->isActive());
    dlg->tmrKeyboard_Timer();
    // The brightness comes from the rounded box: 78 percent of 255 is 198.9, which gives 199 or
    // C7, not the C8 of the original 200.
    QCOMPARE(dlg->txtNewColor->text(), QString("00C700"));
    QCOMPARE(dlg->txtHue->text(), QString("120"));
    dlg->hide();
}

// The arrow keys change the number in the box and start the same delay as typing. Each step counts
// from the text shown, so several steps add up before anything is applied.
void TestColorPickers::arrowKeysStepTheHSBBoxes()
{
    DocumentFixture f;
    ColorPickers *dlg = shownPicker(f);
    typeInto(dlg->txtSat, "50");
    dlg->tmrKeyboard_Timer();
    QTest::keyClick(dlg->txtSat, Qt::Key_Up);
    QCOMPARE(dlg->txtSat->text(), QString("51"));
    QCOMPARE(tagOf(dlg), QString("hsb"));
    QTest::keyClick(dlg->txtSat, Qt::Key_Down);
    QTest::keyClick(dlg->txtSat, Qt::Key_Down);
    QCOMPARE(dlg->txtSat->text(), QString("49"));
    // The hue may reach 360 this way; the delay then applies 359.
    typeInto(dlg->txtHue, "359");
    QTest::keyClick(dlg->txtHue, Qt::Key_Up);
    QCOMPARE(dlg->txtHue->text(), QString("360"));
    QTest::keyClick(dlg->txtHue, Qt::Key_Up);
    QCOMPARE(dlg->txtHue->text(), QString("360"));
    dlg->tmrKeyboard_Timer();
    QCOMPARE(dlg->state().CurrentHSB[0], 359.0);
    // The saturation stepped down to 49 was still waiting when the hue was typed. Both belong to
    // the "hsb" group, so one run of the handler applies them together.
    QCOMPARE(dlg->state().CurrentHSB[1], 49.0);
    // Not a number: the keys do nothing.
    typeInto(dlg->txtBri, "x");
    QTest::keyClick(dlg->txtBri, Qt::Key_Up);
    QCOMPARE(dlg->txtBri->text(), QString("x"));
    dlg->hide();
}

// Runs through all six modes with three points each, on the field and on the bar, and expects
// multiples of 51 in the RGB boxes after every drag.
void TestColorPickers::webColoursSnapEveryColour()
{
    DocumentFixture f;
    ColorPickers *dlg = shownPicker(f);
    // The box starts unchecked, so this click turns the restriction on. It also disables the
    // acceleration box, and the click at the end reverses both.
    dlg->chkWebSafe->click();
    QVERIFY(dlg->state().WebSafeOnly);
    QVERIFY(!dlg->chkAccel->isEnabled());
    for (QRadioButton *opt : { dlg->optHue, dlg->optSat, dlg->optBri, dlg->optRed, dlg->optGreen, dlg->optBlue }) {
        opt->click();
        for (QPointF at : { QPointF(37, 91), QPointF(200, 13), QPointF(129, 250) }) {
            drag(dlg->imgRect, at, at);
            QVERIFY2(webSafeBoxes(dlg), qPrintable(opt->objectName() + " field"));
            drag(dlg->imgBar, at, QPointF(5, at.y()));
            QVERIFY2(webSafeBoxes(dlg), qPrintable(opt->objectName() + " bar"));
        }
        // The picture itself must consist of web colours as well, not only the chosen value. One
        // pixel inside the field is taken as a sample for each mode.
        const QImage field = dlg->pictures().CurrentField->image;
        const QColor c = field.pixel(101, 77);
        QVERIFY(c.red() % 51 == 0 && c.green() % 51 == 0 && c.blue() % 51 == 0);
    }
    // The count runs from loading, so neither the first showing nor any of the six modes has drawn
    // a gradient field.
    QCOMPARE(dlg->pictures().renders.gradientFields, 0);
    // Off again: acceleration comes back.
    dlg->chkWebSafe->click();
    QVERIFY(dlg->chkAccel->isEnabled());
    dlg->hide();
}

void TestColorPickers::okInSourceView_data()
{
    QTest::addColumn<QString>("opener");
    QTest::newRow("Insert > Color") << "menu";
    QTest::newRow("main toolbar, Color 2") << "toolbar";
}

// Both openers must lead to the same result: OK puts the colour at the caret, marks the document
// as changed and unloads the dialog.
void TestColorPickers::okInSourceView()
{
    QFETCH(QString, opener);
    DocumentFixture f;
    frmDocument *doc = f.newDocument();
    doc->rtfText->setText("<font color=\"\">");
    // The text before the caret, <font color=", has 13 characters, so the caret stands between the
    // two quotes.
    doc->rtfText->setSelStart(13);
    // Reset after setting the text, so that the "1" checked later can only come from the
    // insertion.
    doc->Modyfied->setText("0");
    bool shown = false;
    whenModalOpens<ColorPickers>([&](ColorPickers *dlg) {
        shown = true;
        typeOrange(dlg);
        QTest::mouseClick(dlg->cmdOk, Qt::LeftButton);
    });
    if (opener == "menu") {
        QAction *item = f.main->menuItem("mnuInsertColor");
        QVERIFY(item->isEnabled());
        item->trigger();
    } else {
        // With the setting at "2" toolbar button 25 opens this dialog. Without it the same button
        // would show the palette popup.
        SaveSetting("Settings", "Color", "2");
        f.main->Picture1_ButtonClick(25);
    }
    QVERIFY(shown);
    QCOMPARE(doc->rtfText->Text(), QString("<font color=\"#FF8000\">"));
    QCOMPARE(doc->Modyfied->text(), QString("1"));
    QVERIFY(f.prompts.asked().isEmpty());
    ColorPickers *dlg = pickerOf(f);
    QVERIFY(!dlg->isVisible());
    QVERIFY(!dlg->isLoaded());
    // The colour outlives the unloading. Red is in the lowest byte, so FF8000 reads as 0x0080FF.
    QCOMPARE(dlg->Color(), 0x0080FF);
}

// In design view OK must colour the selected text and not insert the digits, so the test selects
// everything first and compares the source text before and after.
void TestColorPickers::okInDesignView()
{
    DocumentFixture f;
    frmDocument *doc = DesignPage::open(f, "<html><body><p>Paint me</p></body></html>");
    QVERIFY(doc);
    doc->Design->ExecCommand(DesignView::SelectAll);
    const QString source = doc->rtfText->Text();
    whenModalOpens<ColorPickers>([&](ColorPickers *dlg) {
        drag(dlg->imgRect, QPointF(257, 0), QPointF(257, 0)); // hue 0 at full strength
        QCOMPARE(dlg->txtNewColor->text(), QString("FF0000"));
        dlg->cmdOk->click();
    });
    f.main->menuItem("mnuInsertColor")->trigger();
    // The page carries out the command on its own time, so the test polls the body. The case of
    // the hex digits is left open here.
    QTRY_VERIFY_WITH_TIMEOUT(DesignPage::body(doc).contains("<font color=\"#ff0000\">Paint me</font>", Qt::CaseInsensitive),
                             kWait);
    // Only the selection changed: no text went in, in either view.
    QCOMPARE(doc->rtfText->Text(), source);
    // This search does respect case. The dialog writes capitals when it inserts a colour as text,
    // while the attribute set by the page has small letters.
    QVERIFY(!DesignPage::body(doc).contains("#FF0000"));
}

// Opens the same window three times: the close box hides it and keeps it loaded, Cancel and Escape
// unload it, and only the colour is carried over to the next loading.
void TestColorPickers::closeBoxKeepsEverythingCancelOnlyTheColour()
{
    DocumentFixture f;
    ColorPickers *dlg = pickerOf(f);
    // A QPointer becomes null when its control is deleted, which tells a window that was merely
    // hidden from one that was unloaded.
    QPointer<QLineEdit> red;
    whenModalOpens<ColorPickers>([&](ColorPickers *d) {
        d->optRed->click();
        d->chkWebSafe->click();
        drag(d->imgBar, QPointF(8, 0), QPointF(8, 0));
        red = d->txtRed;
        d->close();
    });
    f.main->showWindow("ColorPickers", true);
    QVERIFY(!dlg->isVisible());
    QVERIFY(dlg->isLoaded());

    // The close box only hid it: the same controls, as they were.
    whenModalOpens<ColorPickers>([&](ColorPickers *d) {
        QCOMPARE(d->txtRed, red.data());
        QVERIFY(d->optRed->isChecked());
        QVERIFY(d->chkWebSafe->isChecked());
        QVERIFY(!d->chkAccel->isEnabled());
        QCOMPARE(d->txtRed->text(), QString("255"));
        d->cmdCancel->click();
    });
    f.main->showWindow("ColorPickers", true);
    QVERIFY(!dlg->isLoaded());
    // The controls may be deleted only when the event loop next runs, so this waits instead of
    // checking once.
    QTRY_VERIFY(red.isNull());

    // Cancel unloaded the window: designed controls around the last colour.
    whenModalOpens<ColorPickers>([&](ColorPickers *d) {
        QVERIFY(d->optHue->isChecked());
        QVERIFY(!d->chkWebSafe->isChecked());
        QVERIFY(d->chkAccel->isChecked() && d->chkAccel->isEnabled());
        // The state behind the check box must be reset as well, or the unchecked box would still
        // give web colours.
        QVERIFY(!d->state().WebSafeOnly);
        QCOMPARE(d->txtNewColor->text(), QString("FF0000"));
        QCOMPARE(d->focusWidget(), d->txtHue);
        QTest::keyClick(d, Qt::Key_Escape);
    });
    f.main->showWindow("ColorPickers", true);
    QVERIFY(!dlg->isLoaded());
    QCOMPARE(dlg->Color(), 0x0000FF);
}

// A double click on the field works like OK. The document is empty, so its whole text afterwards
// is the inserted colour.
void TestColorPickers::doubleClickOnTheFieldAccepts()
{
    DocumentFixture f;
    frmDocument *doc = f.newDocument();
    doc->rtfText->setText("");
    whenModalOpens<ColorPickers>([&](ColorPickers *dlg) {
        // Accepting unloads the dialog and may delete the field while the double click is being
        // handled. The guarded pointer lets the last release go out only if the field still
        // exists.
        QPointer<QWidget> field = dlg->imgRect;
        const QPointF at(257, 0);
        mouse(field, QEvent::MouseButtonPress, at);
        mouse(field, QEvent::MouseButtonRelease, at);
        mouse(field, QEvent::MouseButtonDblClick, at);
        if (field)
            mouse(field, QEvent::MouseButtonRelease, at);
    });
    f.main->menuItem("mnuInsertColor")->trigger();
    QCOMPARE(doc->rtfText->Text(), QString("#FF0000"));
}

// Code completion opens the dialog through chooseColour and receives the colour as an optional.
// Inserting is then up to the completion, so the dialog must leave the text and the change mark
// alone.
void TestColorPickers::completionTakesTheColourBack()
{
    DocumentFixture f;
    frmDocument *doc = f.newDocument();
    doc->rtfText->setText("<font color=>");
    doc->Modyfied->setText("0");
    auto *c = doc->findChild<CompletionController *>();
    QVERIFY(c && c->chooseColour);
    whenModalOpens<ColorPickers>([&](ColorPickers *dlg) {
        typeOrange(dlg);
        dlg->cmdOk->click();
    });
    // An empty result turns into "none", so a missing colour shows up as a plain text mismatch.
    QCOMPARE(c->chooseColour().value_or("none"), QString("#FF8000"));
    // The dialog itself put nothing into the document.
    QCOMPARE(doc->rtfText->Text(), QString("<font color=>"));
    QCOMPARE(doc->Modyfied->text(), QString("0"));
    whenModalOpens<ColorPickers>([&](ColorPickers *dlg) { dlg->cmdCancel->click(); });
    QVERIFY(!c->chooseColour());
    // The close box hands nothing back either.
    whenModalOpens<ColorPickers>([&](ColorPickers *dlg) { dlg->close(); });
    QVERIFY(!c->chooseColour());
}

// With no document there is nowhere to insert the colour, yet OK must still close and unload the
// dialog.
void TestColorPickers::okWithoutADocument()
{
    DocumentFixture f;
    QVERIFY(f.main->documents().isEmpty());
    whenModalOpens<ColorPickers>([&](ColorPickers *dlg) {
        typeOrange(dlg);
        dlg->cmdOk->click();
    });
    f.main->showWindow("ColorPickers", true);
    ColorPickers *dlg = pickerOf(f);
    QVERIFY(!dlg->isVisible());
    QVERIFY(!dlg->isLoaded());
}

// Init opens the dialog on a given colour and hands the choice back through its second argument,
// returning true on OK. The steps are called directly, without the keyboard delay.
void TestColorPickers::stepsAndTheStartColour()
{
    DocumentFixture f;
    frmDocument *doc = f.newDocument();
    doc->rtfText->setText("");
    ColorPickers *dlg = pickerOf(f);
    // No colour has this value, so the comparison at the end also proves that chosen was written.
    qint32 chosen = -1;
    whenModalOpens<ColorPickers>([&](ColorPickers *d) {
        QCOMPARE(d->txtNewColor->text(), QString("336699"));
        // A step is clamped and applied at once.
        d->StepRed(300);
        QCOMPARE(d->txtNewColor->text(), QString("FF6699"));
        // FF6699 has a hue of about 340. Minus 500 stops at 0; it does not wrap round to 200.
        d->StepHue(-500);
        QCOMPARE(d->txtHue->text(), QString("0"));
        QVERIFY(d->tmrKeyboard->property("Tag").toString().isEmpty());
        // Goes back to the colour the dialog was opened with, undoing both steps.
        d->RevertColor();
        QCOMPARE(d->txtNewColor->text(), QString("336699"));
        d->StepBlue(1);
        d->cmdOk->click();
    });
    QVERIFY(dlg->Init(0x996633, chosen));
    // Blue went up by one, from 0x99 to 0x9A. It is the highest byte, since red is the lowest.
    QCOMPARE(chosen, 0x9A6633);
    // The colour came back; the document got nothing.
    QCOMPARE(doc->rtfText->Text(), QString());
}

// The moc output is included below because the class with Q_OBJECT is declared in this source file
// and not in a header.
TARNEL_TEST_MAIN(TestColorPickers)
#include "tst_colorpickers.moc"
