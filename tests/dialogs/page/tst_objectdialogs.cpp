// The ActiveX, applet and movie dialogs and the Objects toolbar on real document windows, with scripted prompts and a fixture Wine prefix.
#include "colour/designpage.h"
#include "dialogs/elements/frmframe.h"
#include "dialogs/elements/recentaddresses.h"
#include "dialogs/page/frmactivex.h"
#include "dialogs/page/frmflash.h"
#include "dialogs/page/frmjava.h"
#include "dialogs/page/objects.h"
#include "document/statelabel.h"
#include "document/tst_frmdocument_fixture.h"
#include "platform/settingsstore.h"
#include "support/whenmodal.h"
#include "widgets/fbutton.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTabBar>
#include <QTest>
#include <QToolBar>

// Drives the dialogs and the toolbar as a user would: a DocumentFixture supplies the main window,
// a scratch folder and scripted prompts, the test opens a document, sets widgets, clicks, and
// compares the document's text. init points WINEPREFIX at the fixture prefix before each run,
// because the ActiveX dialog lists the controls found there, and cleanup removes it. The movie
// tests also seed Files.dat before the dialog opens and read it again afterwards. Toolbar tests go
// through the actions, counted from 0, or through Toolbar3_ButtonClick, counted from 1. A QPointer
// that turns null shows that a closed dialog was deleted.
class TestObjectDialogs : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void activeXListsAndInserts_data();
    void activeXListsAndInserts();
    void activeXWithoutSelection();
    void activeXSpinBoxes();
    void activeXClosedDuringScan();
    void activeXWithoutPrefix();
    void appletOkWithTagCase();
    void classFilePick_data();
    void classFilePick();
    void movieOkRewritesHistory();
    void movieTemplateButtonsAndExpand();
    void moviePick_data();
    void moviePick();
    void movieCancelLeavesHistory();
    void toolbarLiterals_data();
    void toolbarLiterals();
    void toolbarOpensDialogs();
    void toolbarRowAndColumnInDesignView();
};

namespace {

// Opens a document whose caption is a path below the scratch folder, so that picked files can be
// given relative to it. This function creates the folder but writes no page file; the caption is
// what makes the document count as saved.
frmDocument *savedDocument(DocumentFixture &f, const QString &relative, const QString &text = QString())
{
    frmDocument *doc = f.newDocument();
    const QString path = f.env.scratch() + "/" + relative;
    QDir().mkpath(QFileInfo(path).absolutePath());
    doc->FillText(text);
    doc->setCaption(path);
    // Puts the caret behind the text, where an insertion would go.
    doc->rtfText->setSelStart(int(text.size()));
    return doc;
}

QStringList items(const QListWidget *list)
{
    QStringList out;
    for (int i = 0; i < list->count(); ++i)
        out << list->item(i)->text();
    return out;
}

// Returns the entries of the drop-down list. What stands in the edit field is separate and is read
// with currentText.
QStringList items(const QComboBox *box)
{
    QStringList out;
    for (int i = 0; i < box->count(); ++i)
        out << box->itemText(i);
    return out;
}

// Must run before the dialog opens. The QFile closes when this function ends, so the bytes are on
// disk by the time a dialog reads them.
void writeFilesDat(const DocumentFixture &f, const QByteArray &bytes)
{
    QFile file(f.env.programFolder() + "/Files.dat");
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

QByteArray filesDat(const DocumentFixture &f)
{
    return DocumentFixture::read(f.env.programFolder() + "/Files.dat");
}

// The names the fixture prefix yields, in the order of the finished list. Row numbers in the tests
// index this list, for example 2 for "Lower Grid" and 5 for the first "Twin". Equal names are kept
// as separate rows.
const QStringList kListed{"Grid", "Grid Plus", "Lower Grid", "Mixed Case", "Overridden", "Twin", "Twin", "Upper Case",
                          "User \"Only\" Control"};

} // namespace

void TestObjectDialogs::init()
{
    // Set anew before each test and each data row, because activeXWithoutPrefix puts another value
    // in its place.
    qputenv("WINEPREFIX", (TestEnv::fixtures() + "/wineprefix").toLocal8Bit());
}

void TestObjectDialogs::cleanup()
{
    qunsetenv("WINEPREFIX");
}

void TestObjectDialogs::activeXListsAndInserts_data()
{
    QTest::addColumn<QString>("pick");
    QTest::addColumn<int>("row"); // of the picked name in the list
    QTest::addColumn<bool>("insertTab");
    QTest::addColumn<bool>("progId");
    QTest::addColumn<QString>("tagCase");
    QTest::addColumn<QString>("text");
    QTest::newRow("class id, lower case") << "Grid" << 0 << false << false << "1"
        << "<object id=\"Grid\" classid=\"CLSID:0000000A-0000-0000-C000-000000000046\" height=\"80\" width=\"80\">";
    // "Grid" is also the start of this name, so a lookup that matched beginnings could return the
    // wrong control.
    QTest::newRow("name beginning another") << "Grid Plus" << 1 << false << true << "1"
        << "<object id=\"Grid Plus\" classid=\"PROGID:GridPlus.1\" height=\"80\" width=\"80\">";
    QTest::newRow("either twin gives the later one") << "Twin" << 5 << false << false << "1"
        << "<object id=\"Twin\" classid=\"CLSID:00000009-0000-0000-C000-000000000046\" height=\"80\" width=\"80\">";
    // This control gives no ProgID, and the tag is still written, with nothing after "PROGID:".
    // Tag case "2" raises tag and attribute names but leaves the value "Mixed Case" as it is.
    QTest::newRow("insert tab, upper case names only") << "Mixed Case" << 3 << true << true << "2"
        << "<INSERT ID=\"Mixed Case\" CLASSID=\"PROGID:\" HEIGHT=\"80\" WIDTH=\"80\">";
}

void TestObjectDialogs::activeXListsAndInserts()
{
    QFETCH(QString, pick);
    QFETCH(int, row);
    QFETCH(bool, insertTab);
    QFETCH(bool, progId);
    QFETCH(QString, tagCase);
    QFETCH(QString, text);
    DocumentFixture f;
    SaveSetting("Editor", "TagCase", tagCase);
    frmDocument *doc = f.newDocument();
    // The dialog is made with new and goes away by itself after closing. The QPointer becomes null
    // then, which the last line of the test waits for; a plain pointer would dangle.
    QPointer<frmActiveX> dlg = new frmActiveX(f.main.get());
    dlg->show();
    QCOMPARE(dlg->windowTitle(), QString("Insert ActiveX"));
    QCOMPARE(dlg->TabStrip1->currentIndex(), 0);
    QVERIFY(dlg->Option1->isChecked());
    // The list fills while events are processed, so the comparison is repeated until the scan has
    // brought all the names in their final order.
    QTRY_COMPARE(items(dlg->List1), kListed);
    QVERIFY(!dlg->scanning());
    // List2 is hidden and runs beside List1 with the same number of rows.
    QCOMPARE(dlg->List2->count(), kListed.size());
    QVERIFY(dlg->List2->isHidden());

    QCOMPARE(dlg->List1->item(row)->text(), pick);
    dlg->List1->setCurrentRow(row);
    // Tab 1 gives the INSERT form instead of OBJECT, and Option2 the ProgID instead of the class
    // id.
    dlg->TabStrip1->setCurrentIndex(insertTab ? 1 : 0);
    (progId ? dlg->Option2 : dlg->Option1)->setChecked(true);
    dlg->Command1->click();
    QCOMPARE(doc->rtfText->Text(), text);
    // The text "1" in this label marks the document as changed.
    QCOMPARE(doc->Modyfied->text(), QString("1"));
    // The deletion happens in the event loop and not inside the click, so it has to be waited for.
    QTRY_VERIFY(!dlg);
}

void TestObjectDialogs::activeXWithoutSelection()
{
    DocumentFixture f;
    frmDocument *doc = savedDocument(f, "site/page.html", "<p>");
    QPointer<frmActiveX> dlg = new frmActiveX(f.main.get());
    dlg->show();
    // Waits for the full list, so that the missing selection is the reason nothing is inserted,
    // and not an empty list.
    QTRY_COMPARE(dlg->List1->count(), kListed.size());
    dlg->Command1->click();
    QCOMPARE(doc->rtfText->Text(), QString("<p>"));
    QTRY_VERIFY(!dlg);
}

void TestObjectDialogs::activeXSpinBoxes()
{
    DocumentFixture f;
    frmDocument *doc = f.newDocument();
    QPointer<frmActiveX> dlg = new frmActiveX(f.main.get());
    dlg->show();
    QCOMPARE(dlg->Text1->text(), QString("80"));
    // The bar runs against the number: number = 32767 - value. The starting 80 therefore stands at
    // 32687, and a step up to 32686 shows 81.
    QCOMPARE(dlg->VScroll1->value(), 32687);
    QCOMPARE(dlg->VScroll1->maximum(), 32767);
    // The upper arrow raises the number.
    dlg->VScroll1->triggerAction(QAbstractSlider::SliderSingleStepSub);
    QCOMPARE(dlg->Text1->text(), QString("81"));
    // The lowest value of the bar is the highest number, 32767 - 0.
    dlg->VScroll1->setValue(0);
    QCOMPARE(dlg->Text1->text(), QString("32767"));

    // A typed number moves the bar; the box keeps what was typed.
    dlg->Text2->selectAll();
    QTest::keyClicks(dlg->Text2, "12.5");
    // The bar takes the whole part of "12.5", so it stands at 32767 - 12 = 32755.
    QCOMPARE(dlg->VScroll2->value(), 32767 - 12);
    QCOMPARE(dlg->Text2->text(), QString("12.5"));
    dlg->Text2->selectAll();
    QTest::keyClicks(dlg->Text2, "abc");
    // Text that is no number leaves the bar where the last number put it, at 32755.
    QCOMPARE(dlg->VScroll2->value(), 32767 - 12);
    QCOMPARE(dlg->Text2->text(), QString("abc"));

    QTRY_COMPARE(dlg->List1->count(), kListed.size());
    dlg->List1->setCurrentRow(2);
    dlg->Command1->click();
    // The boxes and not the bars supply the sizes: the height is the 32767 set through the bar,
    // the width is "abc" just as typed.
    QCOMPARE(doc->rtfText->Text(),
             QString("<object id=\"Lower Grid\" classid=\"CLSID:00000001-0000-0000-C000-000000000046\" "
                     "height=\"32767\" width=\"abc\">"));
}

void TestObjectDialogs::activeXClosedDuringScan()
{
    DocumentFixture f;
    frmDocument *doc = f.newDocument();
    // OK during the scan takes the rows found so far.
    QPointer<frmActiveX> dlg = new frmActiveX(f.main.get());
    dlg->show();
    // Starts the scan by a direct call instead of waiting for the timer. The list is still empty
    // straight afterwards, since rows arrive as events are processed.
    dlg->Timer1_Timer();
    QVERIFY(dlg->scanning());
    QCOMPARE(dlg->List1->count(), 0);
    // Lets events run just until the first row arrives, which keeps the test in the middle of the
    // scan. Waiting for the full list would miss that state.
    while (dlg->List1->count() == 0)
        QCoreApplication::processEvents();
    QVERIFY(dlg->scanning());
    // The first control found stands at row 0 for now, although it is third in the finished list.
    QCOMPARE(dlg->List1->item(0)->text(), QString("Lower Grid"));
    dlg->List1->setCurrentRow(0);
    dlg->Command1->click();
    QVERIFY(doc->rtfText->Text().startsWith("<object id=\"Lower Grid\" classid=\"CLSID:00000001-"));
    QTRY_VERIFY(!dlg);

    // Closing the dialog ends the scan.
    dlg = new frmActiveX(f.main.get());
    dlg->show();
    dlg->Timer1_Timer();
    QVERIFY(dlg->scanning());
    dlg->Command2->click();
    QTRY_VERIFY(!dlg);
    // Gives events left over from the scan 20 ms to run after the dialog is gone; a step that
    // still used the dialog would show up here.
    QTest::qWait(20);
}

void TestObjectDialogs::activeXWithoutPrefix()
{
    DocumentFixture f;
    // Replaces the value set by init with a folder that this test never creates. It has to happen
    // before the dialog is shown, as the scan starts from there.
    qputenv("WINEPREFIX", (f.env.scratch() + "/no-prefix").toLocal8Bit());
    frmDocument *doc = f.newDocument();
    QPointer<frmActiveX> dlg = new frmActiveX(f.main.get());
    dlg->show();
    // The list is empty from the beginning, so a waiting comparison would pass at once. The fixed
    // pause gives the scan time to add a row or ask something.
    QTest::qWait(30);
    QCOMPARE(dlg->List1->count(), 0);
    dlg->Command1->click();
    QCOMPARE(doc->rtfText->Text(), QString());
    QVERIFY(f.prompts.asked().isEmpty());
}

void TestObjectDialogs::appletOkWithTagCase()
{
    DocumentFixture f;
    SaveSetting("Editor", "TagCase", "2");
    frmDocument *doc = f.newDocument();
    QPointer<frmJava> dlg = new frmJava(f.main.get());
    dlg->show();
    QCOMPARE(dlg->windowTitle(), QString("Java Applet"));
    QTest::keyClicks(dlg->Text5, "Clock");
    QTest::keyClicks(dlg->Text1, "Clock.class");
    QTest::keyClicks(dlg->Text3, "100");
    // A single blank counts as a value and is written as WIDTH=" ". The fields left empty,
    // codebase and alt, do not appear in the tag at all.
    QTest::keyClicks(dlg->Text4, " ");
    dlg->Command1->click();
    QCOMPARE(doc->rtfText->Text(), QString("<APPLET NAME=\"Clock\" CODE=\"Clock.class\" HEIGHT=\"100\" WIDTH=\" \"></APPLET>"));
    QTRY_VERIFY(!dlg);
}

void TestObjectDialogs::classFilePick_data()
{
    QTest::addColumn<QString>("picked"); // relative to the scratch folder; empty: cancelled
    QTest::addColumn<bool>("untitled");
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("base"); // "*" the picked file's folder
    QTest::newRow("subfolder") << "site/classes/Clock.class" << false << "Clock.class" << "classes/";
    // A class file beside the page has no folder part, so the old base "kept/" stays in its box
    // while the file name changes.
    QTest::newRow("same folder") << "site/Clock.class" << false << "Clock.class" << "kept/";
    QTest::newRow("parent folder") << "lib/Clock.class" << false << "Clock.class" << "../lib/";
    // An untitled document has no folder to start from, so the base becomes the absolute folder as
    // a file address.
    QTest::newRow("untitled") << "lib/Clock.class" << true << "Clock.class" << "file://*/";
    // Cancelling the file prompt leaves both boxes as they were.
    QTest::newRow("cancelled") << "" << false << "kept.class" << "kept/";
}

void TestObjectDialogs::classFilePick()
{
    QFETCH(QString, picked);
    QFETCH(bool, untitled);
    QFETCH(QString, code);
    QFETCH(QString, base);
    DocumentFixture f;
    const QString file = picked.isEmpty() ? QString() : f.env.writeFile(picked, "\xCA\xFE\xBA\xBE");
    // Puts the real folder in place of "*", which is not known before the scratch folder exists.
    // Rows without "*" are unchanged.
    base.replace("*", QFileInfo(file).absolutePath());
    untitled ? f.newDocument() : savedDocument(f, "site/page.html");
    // The answers must be queued before the click, because the prompts come up during it. nullopt
    // stands for a cancelled prompt.
    f.prompts.expectOpenFile(file.isEmpty() ? std::nullopt : std::optional<QString>(file));
    if (untitled)
        f.prompts.expectMessage(MsgResult::Ok, "You should save your document before using this feature.");
    QPointer<frmJava> dlg = new frmJava(f.main.get());
    dlg->show();
    dlg->Text1->setText("kept.class");
    dlg->Text2->setText("kept/");
    QTest::mouseClick(dlg->FButton1, Qt::LeftButton);
    // Shows that the queued prompts really came up, including the message about saving for the
    // untitled document.
    QVERIFY(f.prompts.allAnswered());
    QCOMPARE(f.prompts.lastFileRequest.filter, QString("Class files (*.class);;All files (*)"));
    QCOMPARE(dlg->Text1->text(), code);
    QCOMPARE(dlg->Text2->text(), base);
    dlg->close();
}

void TestObjectDialogs::movieOkRewritesHistory()
{
    DocumentFixture f;
    // The entries mix what has to be sorted apart: a movie repeated side by side, an ending in
    // capitals, and two addresses that are no movies.
    writeFilesDat(f, "page.html\r\nintro.swf\r\nintro.swf\r\nOLD.SWF\r\nmailto:a@b\r\n");
    frmDocument *doc = f.newDocument();
    QPointer<frmFlash> dlg = new frmFlash(f.main.get());
    dlg->show();
    QCOMPARE(dlg->windowTitle(), QString("Flash/Shockwave"));
    QCOMPARE(items(dlg->Combo1), (QStringList{"intro.swf", "OLD.SWF"}));
    // The history fills the drop-down list, but the edit field starts empty, so OK without typing
    // means an empty name.
    QCOMPARE(dlg->Combo1->currentText(), QString());
    // The other addresses are held here so that OK can write them back behind the movies.
    QCOMPARE(items(dlg->List2), (QStringList{"page.html", "mailto:a@b"}));
    QCOMPARE(dlg->Text2->text(), QString("32"));
    QCOMPARE(dlg->Text3->text(), QString("32"));
    QCOMPARE(dlg->Text1->text(), QString("5"));
    QVERIFY(dlg->Flash->isChecked());
    QCOMPARE(dlg->Combo2->currentText(), QString("High"));
    QVERIFY(!dlg->Check1->isChecked());
    QVERIFY(dlg->Check2->isChecked());

    QTest::keyClicks(dlg->Combo1->lineEdit(), "New Movie.swf");
    dlg->Command1->click();
    const QString text = doc->rtfText->Text();
    QVERIFY(text.startsWith("<object classid=\"clsid:D27CDB6E-AE6D-11cf-96B8-444553540000\""));
    QVERIFY(text.contains("<param name=\"movie\" value=\"New Movie.swf\">"));
    // Loop is off and is written as False. Autoplay is on and leaves no attribute, so ">" follows
    // directly.
    QVERIFY(text.contains(" width=\"32\" height=\"32\" loop=\"False\">\r\n   </embed>"));
    // The order is movies, the name just used, then the rest, so page.html moves from first place
    // to behind the movies. The repeated intro.swf is written once.
    QCOMPARE(filesDat(f), QByteArray("intro.swf\r\nOLD.SWF\r\nNew Movie.swf\r\npage.html\r\nmailto:a@b\r\n"));
    QTRY_VERIFY(!dlg);

    // OK with an empty name writes an empty line in its place.
    dlg = new frmFlash(f.main.get());
    dlg->show();
    dlg->Command1->click();
    // This dialog read the file the first one wrote, so New Movie.swf is now among the movies and
    // the empty name follows it.
    QCOMPARE(filesDat(f), QByteArray("intro.swf\r\nOLD.SWF\r\nNew Movie.swf\r\n\r\npage.html\r\nmailto:a@b\r\n"));
}

void TestObjectDialogs::movieTemplateButtonsAndExpand()
{
    DocumentFixture f;
    frmDocument *doc = f.newDocument();
    QPointer<frmFlash> dlg = new frmFlash(f.main.get());
    dlg->show();
    QVERIFY(dlg->Lower->isHidden());
    // Measured while the lower part is hidden, to check later that folding up returns to exactly
    // this height.
    const int shortHeight = dlg->height();
    QTest::mouseClick(dlg->FButton2, Qt::LeftButton);
    QVERIFY(dlg->Lower->isVisible());
    QVERIFY(dlg->FButton2->isHidden());
    QVERIFY(dlg->height() > shortHeight);
    // Set while Flash is chosen, so that the later check can tell a disabled box from a cleared
    // one.
    dlg->Check1->setChecked(true);

    dlg->Toolbar1->widgetForAction(dlg->Shockwave)->setFocus();
    QTest::mouseClick(dlg->Toolbar1->widgetForAction(dlg->Shockwave), Qt::LeftButton);
    QVERIFY(dlg->Shockwave->isChecked());
    QVERIFY(!dlg->Flash->isChecked());
    QVERIFY(!dlg->Combo2->isEnabled());
    QVERIFY(!dlg->Check1->isEnabled());
    QVERIFY(!dlg->Check2->isEnabled());
    // Switching to Shockwave disables the box but keeps its state.
    QVERIFY(dlg->Check1->isChecked());
    QTest::mouseClick(dlg->Toolbar1->widgetForAction(dlg->Flash), Qt::LeftButton);
    QVERIFY(dlg->Check2->isEnabled());
    // Goes back to Shockwave, so that OK below uses that template.
    QTest::mouseClick(dlg->Toolbar1->widgetForAction(dlg->Shockwave), Qt::LeftButton);

    QTest::mouseClick(dlg->FButton3, Qt::LeftButton);
    QVERIFY(dlg->Lower->isHidden());
    QVERIFY(!dlg->FButton2->isHidden());
    QCOMPARE(dlg->height(), shortHeight);

    dlg->Combo1->setEditText("m.dcr");
    dlg->Command1->click();
    QVERIFY(doc->rtfText->Text().startsWith("<object classid=\"clsid:166B1BCA-3F9C-11CF-8075-444553540000\""));
    // This template has a fixed quality and no loop attribute, whatever the disabled boxes hold.
    QVERIFY(doc->rtfText->Text().contains("quality=\"high\""));
    QVERIFY(!doc->rtfText->Text().contains("loop"));
}

void TestObjectDialogs::moviePick_data()
{
    QTest::addColumn<QString>("picked"); // empty: cancelled
    QTest::addColumn<bool>("untitled");
    QTest::addColumn<QString>("filename"); // "*" the picked file's path
    // Unlike the applet dialog, the whole relative address goes into one box and is not split into
    // folder and name.
    QTest::newRow("subfolder") << "site/movies/a.swf" << false << "movies/a.swf";
    QTest::newRow("same folder") << "site/a.swf" << false << "a.swf";
    QTest::newRow("untitled") << "elsewhere/a.swf" << true << "file://*";
    QTest::newRow("cancelled") << "" << false << "kept.swf";
}

void TestObjectDialogs::moviePick()
{
    QFETCH(QString, picked);
    QFETCH(bool, untitled);
    QFETCH(QString, filename);
    DocumentFixture f;
    const QString file = picked.isEmpty() ? QString() : f.env.writeFile(picked, "FWS");
    filename.replace("*", file);
    untitled ? f.newDocument() : savedDocument(f, "site/page.html");
    f.prompts.expectOpenFile(file.isEmpty() ? std::nullopt : std::optional<QString>(file));
    if (untitled)
        f.prompts.expectMessage(MsgResult::Ok, "You should save your document before using this feature.");
    QPointer<frmFlash> dlg = new frmFlash(f.main.get());
    dlg->show();
    dlg->Combo1->setEditText("kept.swf");
    QTest::mouseClick(dlg->FButton1, Qt::LeftButton);
    QVERIFY(f.prompts.allAnswered());
    QCOMPARE(f.prompts.lastFileRequest.filter, QString("Shockwave/Flash files (*.swf);;All Files (*)"));
    QCOMPARE(dlg->Combo1->currentText(), filename);
    dlg->close();
}

void TestObjectDialogs::movieCancelLeavesHistory()
{
    DocumentFixture f;
    writeFilesDat(f, "a.swf\r\n");
    frmDocument *doc = f.newDocument();
    QPointer<frmFlash> dlg = new frmFlash(f.main.get());
    dlg->show();
    // A name other than the seeded one, so that any writing to the history would change the file.
    dlg->Combo1->setEditText("b.swf");
    dlg->Command2->click();
    QCOMPARE(filesDat(f), QByteArray("a.swf\r\n"));
    QCOMPARE(doc->rtfText->Text(), QString());
}

void TestObjectDialogs::toolbarLiterals_data()
{
    // Counts from 1 like Toolbar3_ButtonClick, so the action index is one less: 4 for Row is
    // action 3.
    QTest::addColumn<int>("button");
    QTest::addColumn<QString>("tagCase");
    QTest::addColumn<QString>("text");
    QTest::newRow("Row") << 4 << "1" << "<tr></tr>";
    QTest::newRow("Column, upper case") << 5 << "2" << "<TD></TD>";
    QTest::newRow("Form") << 7 << "1" << "<form></form>";
    QTest::newRow("Text Field") << 8 << "1" << "<input type=\"text\">";
    QTest::newRow("Text Area, upper case") << 9 << "2" << "<TEXTAREA></TEXTAREA>";
    QTest::newRow("File Field") << 10 << "1" << "<input type=\"file\">";
    QTest::newRow("Password Field") << 11 << "1" << "<input type=\"password\">";
    QTest::newRow("Hidden Field") << 12 << "1" << "<input type=\"hidden\">";
    QTest::newRow("Checkbox, upper case") << 13 << "2" << "<INPUT TYPE=\"checkbox\">";
    QTest::newRow("Button") << 14 << "1" << "<input type=\"button\">";
    QTest::newRow("Radio Button") << 15 << "1" << "<input type=\"radio\">";
}

void TestObjectDialogs::toolbarLiterals()
{
    QFETCH(int, button);
    QFETCH(QString, tagCase);
    QFETCH(QString, text);
    DocumentFixture f;
    SaveSetting("Editor", "TagCase", tagCase);
    frmDocument *doc = f.newDocument();
    Objects objects(f.main.get());
    // All 19 actions are buttons with a text of their own, so a position in actions() is also a
    // button position.
    QCOMPARE(objects.Toolbar3->actions().size(), 19);
    QCOMPARE(objects.width(), objects.Toolbar3->sizeHint().width());
    objects.Toolbar3->actions().at(button - 1)->trigger();
    QCOMPARE(doc->rtfText->Text(), text);
    QCOMPARE(doc->Modyfied->text(), QString("1"));
}

void TestObjectDialogs::toolbarOpensDialogs()
{
    DocumentFixture f;
    Objects objects(f.main.get());
    // Without a document nothing fails and nothing is asked; the frame
    // dialog opens as from the menu.
    objects.Toolbar3_ButtonClick(4);
    objects.Toolbar3_ButtonClick(8);
    bool frame = false;
    // Has to be set up before the click, because the dialog opens modally inside that call. For
    // the same reason the flag can be checked straight after it.
    whenModalOpens<frmFrame>([&](frmFrame *) { frame = true; });
    objects.Toolbar3_ButtonClick(16);
    QVERIFY(frame);
    QVERIFY(f.prompts.asked().isEmpty());
    f.newDocument();
    // Listed in button order: "Row" is button 4 and "Frame" button 16, the numbers used in the
    // calls of these tests.
    const QStringList texts{"Image", "Hyperlink", "Table", "Row", "Column", "ActiveX", "Form", "Text Field",
                            "Text Area", "File Field", "Password Field", "Hidden Field", "Checkbox", "Button",
                            "Radio Button", "Frame", "Color", "Date", "Tag"};
    for (int i = 0; i < 19; ++i) {
        QCOMPARE(objects.Toolbar3->actions().at(i)->text(), texts.at(i));
        QVERIFY2(!objects.Toolbar3->actions().at(i)->icon().pixmap(16).isNull(), qPrintable(texts.at(i)));
    }
    bool opened = false;
    whenModalOpens<frmActiveX>([&](frmActiveX *) { opened = true; });
    // Index 5 is button 6, ActiveX.
    objects.Toolbar3->actions().at(5)->trigger();
    QVERIFY(opened);
}

void TestObjectDialogs::toolbarRowAndColumnInDesignView()
{
    DocumentFixture f;
    frmDocument *doc = DesignPage::open(
        f, "<html><body><table><tr><td id=\"a\">1</td><td>2</td></tr></table><p id=\"out\">x</p></body></html>");
    QVERIFY(doc);
    Objects objects(f.main.get());
    // Puts a collapsed caret at the start of the element's contents. runJavaScript returns before
    // the script has run, so the function waits for its callback; otherwise the next button could
    // act on the old caret.
    auto caretIn = [doc](const QString &id) {
        bool done = false;
        doc->Design->view()->page()->runJavaScript(
            QString("var r = document.createRange(); r.selectNodeContents(document.getElementById('%1'));"
                    "r.collapse(true); var s = getSelection(); s.removeAllRanges(); s.addRange(r);")
                .arg(id),
            QWebEngineScript::ApplicationWorld, [&](const QVariant &) { done = true; });
        QVERIFY(QTest::qWaitFor([&] { return done; }, DesignPage::Wait));
    };
    // Outside a table nothing happens.
    caretIn("out");
    objects.Toolbar3_ButtonClick(4);
    objects.Toolbar3_ButtonClick(5);
    // Nothing should change here, so there is no state to wait for. The pause gives an unwanted
    // edit time to appear before the cells are counted.
    QTest::qWait(100);
    QCOMPARE(DesignPage::body(doc).count("<td"), 2);

    caretIn("a");
    objects.Toolbar3_ButtonClick(4);
    // The edit reaches the page later than the call, so the count is polled. The new row brings as
    // many cells as the table has columns, which takes the cells from 2 to 4.
    QTRY_COMPARE_WITH_TIMEOUT(DesignPage::body(doc).count("<tr"), 2, DesignPage::Wait);
    QCOMPARE(DesignPage::body(doc).count("<td"), 4);
    objects.Toolbar3_ButtonClick(5);
    // One cell is added to both rows, from 4 to 6.
    QTRY_COMPARE_WITH_TIMEOUT(DesignPage::body(doc).count("<td"), 6, DesignPage::Wait);
    // The new column stands right of the caret's cell.
    QVERIFY(DesignPage::body(doc).contains("<td id=\"a\">1</td><td></td><td>2</td>"));

    // Frame in design view only tells; no dialog opens.
    f.prompts.expectMessage(MsgResult::Ok, "The design view does not support frames.");
    objects.Toolbar3_ButtonClick(16);
    QVERIFY(f.prompts.allAnswered());
    // A total of one prompt also shows that the row and column buttons asked nothing before.
    QCOMPARE(f.prompts.asked().size(), 1);
    QVERIFY(!QApplication::activeModalWidget());
}

TARNEL_TEST_MAIN(TestObjectDialogs)
#include "tst_objectdialogs.moc"
