// The Tag Designer driven as a person would: the tag picked on page 1,
// attributes added on page 2, Finish writing the tag into the document.
#include "document/tst_frmdocument_fixture.h"
#include "platform/fontfamilies.h"
#include "tagedit/frmtagdesigner.h"
#include "widgets/fbutton.h"
#include "widgets/popuplist.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QTest>
#include <QTimer>

// Each test makes a fresh window, so no choice or collected attribute carries over from one test
// or data row to the next.
class TestFrmTagDesigner : public QObject
{
    Q_OBJECT
private slots:
    void opensOnPageOne();
    void nextWaitsForAMousePress();
    void enterPressesTheDefaultButton();
    void enterOnPageTwoFinishes_data();
    void enterOnPageTwoFinishes();
    void backAndNext();
    void tagsWithoutARow();
    void panelPerAttribute_data();
    void panelPerAttribute();
    void listPanelKeepsItsItems();
    void colourBox();
    void pickColour();
    void finish_data();
    void finish();
    void pickFile_data();
    void pickFile();
    void cancelChangesNothing();
    void fromTheToolsMenu();
};

namespace {

// Holds a document with a known text and the designer shown over it. The fixture is declared first
// and so is destroyed last, after the window that has its main window as parent. The QPointer
// turns null when the window deletes itself, which is how the tests see that it has closed.
struct Designer
{
    DocumentFixture f;
    frmDocument *doc = nullptr;
    QPointer<frmTagDesigner> dlg;

    // Without a document doc stays null, and a test must not read the text through it.
    explicit Designer(bool withDocument = true)
    {
        if (withDocument) {
            doc = f.newDocument();
            doc->rtfText->setText("abcdef");
            doc->Modyfied->setText("0");
            // Caret 3 splits the text, so the written tag is expected between "abc" and "def".
            doc->rtfText->setSelStart(3);
        }
        dlg = new frmTagDesigner(f.main.get());
        dlg->show();
    }
    ~Designer()
    {
        // Deletes a window that a test left open. After Finish or Cancel the pointer is null by
        // then, and deleting null does nothing.
        delete dlg.data();
    }

    // Static, so that it also works on a window opened from the menu. Of several items with the
    // same text the first one is clicked.
    static void clickItem(PopupList *list, const QString &text)
    {
        const QList<QListWidgetItem *> found = list->findItems(text, Qt::MatchExactly);
        // A failed check leaves this helper alone; the test that called it runs on, though it is
        // marked as failed.
        QVERIFY2(!found.isEmpty(), qPrintable(text));
        // An item outside the visible part has its rectangle outside the viewport, where a click
        // would miss it.
        list->scrollToItem(found.first());
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(found.first()).center());
    }
    void pickTag(const QString &tag) { clickItem(dlg->List1, tag); }
    void pickAttribute(const QString &name) { clickItem(dlg->List2, name); }
    void next() { QTest::mouseClick(dlg->Command1, Qt::LeftButton); }
    QString code() const { return dlg->Code->toPlainText(); }
    // The name of the page on top in the stack, such as "Color" or "Drop", tells which kind of
    // value the attribute takes.
    QString shownPanel() const { return dlg->Options->currentWidget()->objectName(); }
    static QStringList items(const QComboBox *box)
    {
        QStringList out;
        for (int i = 0; i < box->count(); ++i)
            out << box->itemText(i);
        return out;
    }
    // Types into a box the way the keyboard does.
    static void retype(QLineEdit *box, const QString &text)
    {
        // Emptied with a key and filled key by key, so that whatever the box does with keys
        // applies, which setText would pass by.
        box->selectAll();
        QTest::keyClick(box, Qt::Key_Delete);
        QTest::keyClicks(box, text);
    }
};

} // namespace

void TestFrmTagDesigner::opensOnPageOne()
{
    Designer d;
    frmTagDesigner *w = d.dlg;
    QCOMPARE(w->windowTitle(), QString("Tag Designer"));
    QCOMPARE(w->Pages->currentWidget(), w->Wiz1);
    QCOMPARE(w->Label1->text(), QString("Select Tag"));
    QCOMPARE(w->Label4->text(), QString("Select the tag you want to use"));
    QCOMPARE(w->Command1->text(), QString("&Next"));
    // Next is the default button from the start, but stays disabled until the list of tags is
    // pressed.
    QVERIFY(!w->Command1->isEnabled());
    QVERIFY(w->Command1->isDefault());
    QVERIFY(!w->Command2->isEnabled());
    QCOMPARE(w->Command3->text(), QString("&Cancel"));
    // All the tags are listed at once, and -1 below means that none of them is selected.
    QCOMPARE(w->List1->count(), 111);
    QCOMPARE(w->List1->selectedIndex(), -1);
    QCOMPARE(w->Text2->text(), QString());
    QCOMPARE(w->List2->count(), 0);
    QCOMPARE(w->FontList->count(), 0);
    QCOMPARE(w->Label7->text(), QString());
    QCOMPARE(d.shownPanel(), QString("Cover"));
    QCOMPARE(w->Text1->text(), QString("Text"));
    QCOMPARE(w->Text3->text(), QString("#FFFFFF"));
    QCOMPARE(w->Text4->text(), QString("http://"));
    // Every control carries its name.
    for (const char *name : {"Wiz1", "Wiz2", "Cover", "Default", "Color", "Drop", "NoOption", "Hyper", "Label2",
                             "Label3", "Label6", "Label8", "Image1", "Command4", "Command5", "Command6",
                             "Command7", "Command8"})
        QVERIFY2(w->findChild<QWidget *>(name), name);
    QVERIFY(w->findChild<FButton *>("FButton1") && w->findChild<FButton *>("FButton2"));
}

void TestFrmTagDesigner::nextWaitsForAMousePress()
{
    Designer d;
    frmTagDesigner *w = d.dlg;
    // The search selects the first tag that begins with the text, case ignored.
    QTest::keyClicks(w->Text2, "bl");
    QCOMPARE(w->List1->selectedText(), QString("BLINK"));
    QTest::keyClicks(w->Text2, "o");
    QCOMPARE(w->List1->selectedText(), QString("BLOCKQUOTE"));
    QTest::keyClicks(w->Text2, "x");
    QCOMPARE(w->List1->selectedIndex(), -1);
    // Arrow keys move the selection but are no choice either.
    w->List1->setFocus();
    // Row 5 is made current by code, so that the Down key has a known start and ends on row 6,
    // "B".
    w->List1->setCurrentRow(5);
    QTest::keyClick(w->List1, Qt::Key_Down);
    QCOMPARE(w->List1->selectedText(), QString("B"));
    QVERIFY(!w->Command1->isEnabled());

    // A press on the empty part of the list counts too, and selects nothing.
    for (int i = 0; i < 111; ++i)
        w->List1->item(i)->setHidden(i > 1);
    w->List1->clearSelection();
    // Three pixels above the lower edge, well below the two rows still shown.
    const QPoint below(5, w->List1->viewport()->height() - 3);
    // The right button is used on purpose: a press of either button enables Next, whether or not
    // it hits an item.
    QTest::mousePress(w->List1->viewport(), Qt::RightButton, {}, below);
    QTest::mouseRelease(w->List1->viewport(), Qt::RightButton, {}, below);
    QVERIFY(w->Command1->isEnabled());
}

void TestFrmTagDesigner::enterPressesTheDefaultButton()
{
    Designer d;
    frmTagDesigner *w = d.dlg;
    // The search may have found TABLE, but Next is still disabled, so Enter has no button to press
    // and page 1 stays.
    QTest::keyClicks(w->Text2, "table");
    QTest::keyClick(w->Text2, Qt::Key_Return);
    QCOMPARE(w->Pages->currentWidget(), w->Wiz1);

    d.pickTag("TABLE");
    QTest::keyClick(w->List1, Qt::Key_Return);
    QCOMPARE(w->Pages->currentWidget(), w->Wiz2);

    // On page 2 Enter in the attribute box finishes.
    d.pickAttribute("border");
    d.retype(w->Text1, "2");
    // The space key presses the button that adds the value of the free text box to the collected
    // code.
    QTest::keyClick(w->Command5, Qt::Key_Space);
    // Each added attribute ends with a space, ready for the next one. The space after the last one
    // is gone from the finished tag.
    QCOMPARE(d.code(), QString("border=\"2\" "));
    w->Code->setFocus();
    // The box is a multi-line editor, where Enter would otherwise start a new line.
    QTest::keyClick(w->Code, Qt::Key_Return);
    // Waited for, because the window may be deleted later, in the event loop.
    QTRY_VERIFY(!d.dlg);
    QCOMPARE(d.doc->rtfText->Text(), QString("abc<table border=\"2\"></table>def"));
}

void TestFrmTagDesigner::enterOnPageTwoFinishes_data()
{
    QTest::addColumn<QString>("tag");
    QTest::addColumn<QString>("attribute");
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("text");

    // No row presses a button that adds an attribute, so the tag is written without one: Enter
    // finishes and does not add the value shown. A and BODY get an end tag, IMG and HR do not.
    QTest::newRow("free text box") << "A" << "class" << "Text1" << "abc<a></a>def";
    QTest::newRow("colour box") << "BODY" << "bgcolor" << "Text3" << "abc<body></body>def";
    QTest::newRow("address box") << "IMG" << "src" << "Text4" << "abc<img>def";
    QTest::newRow("list box") << "IMG" << "align" << "FontList" << "abc<img>def";
    QTest::newRow("attribute list") << "HR" << "noshade" << "List2" << "abc<hr>def";
}

void TestFrmTagDesigner::enterOnPageTwoFinishes()
{
    QFETCH(QString, tag);
    QFETCH(QString, attribute);
    QFETCH(QString, box);
    QFETCH(QString, text);
    Designer d;
    d.pickTag(tag);
    d.next();
    d.pickAttribute(attribute);
    auto *w = d.dlg->findChild<QWidget *>(box);
    // The box has to be on the panel that the attribute opened; a key sent to a hidden one would
    // prove nothing.
    QVERIFY(w && w->isVisible());
    // The keyboard of an editable combo box goes to the line edit inside it, so the key is sent
    // there.
    if (auto *combo = qobject_cast<QComboBox *>(w))
        w = combo->lineEdit();
    QTest::keyClick(w, Qt::Key_Return);
    QTRY_VERIFY(!d.dlg);
    QCOMPARE(d.doc->rtfText->Text(), text);
}

void TestFrmTagDesigner::backAndNext()
{
    Designer d;
    frmTagDesigner *w = d.dlg;
    d.pickTag("TABLE");
    d.next();
    QCOMPARE(w->Pages->currentWidget(), w->Wiz2);
    QCOMPARE(w->Command1->text(), QString("&Finish"));
    QVERIFY(w->Command2->isEnabled());
    QCOMPARE(w->Label1->text(), QString("Select Attributes"));
    QCOMPARE(w->Label4->text(), QString("Add the attribute you want for this tag"));
    // As many names as the Edit Tag dialog offers for TABLE, but sorted here, from align to width.
    QCOMPARE(w->List2->count(), 24);
    QCOMPARE(w->List2->item(0)->text(), QString("align"));
    QCOMPARE(w->List2->item(23)->text(), QString("width"));
    d.pickAttribute("border");
    QCOMPARE(d.shownPanel(), QString("Default"));
    // Nothing was typed, so the starting text of the box is added as the value.
    QTest::mouseClick(w->Command5, Qt::LeftButton);
    QCOMPARE(d.code(), QString("border=\"Text\" "));

    QTest::mouseClick(w->Command2, Qt::LeftButton);
    QCOMPARE(w->Pages->currentWidget(), w->Wiz1);
    QCOMPARE(w->Command1->text(), QString("&Next"));
    // Going back keeps the tag selected, and Next needs no new press.
    QVERIFY(w->Command1->isEnabled());
    QVERIFY(!w->Command2->isEnabled());
    QCOMPARE(w->Label1->text(), QString("Select Tag"));
    QCOMPARE(w->List1->selectedText(), QString("TABLE"));
    // Back alone does not drop the collected attributes; the next press of Next does.
    QCOMPARE(d.code(), QString("border=\"Text\" "));

    // Next again: the collected attributes are gone, the cover is back, the
    // option heading keeps its text.
    d.pickTag("TD");
    d.next();
    QCOMPARE(d.code(), QString());
    QCOMPARE(d.shownPanel(), QString("Cover"));
    // Nothing is chosen for TD yet, so the heading still speaks of the attribute chosen for TABLE.
    QCOMPARE(w->Label7->text(), QString("Options for border"));
    // A name the table holds twice shows twice, side by side.
    const QStringList names = w->List2->texts();
    QCOMPARE(names.count("bgcolor"), 2);
    // One position apart, so no other name stands between the two.
    QCOMPARE(names.indexOf("bgcolor") + 1, names.lastIndexOf("bgcolor"));
}

void TestFrmTagDesigner::tagsWithoutARow()
{
    {
        Designer d;
        d.pickTag("PRE");
        d.next();
        // PRE has no names of its own, and List2 starts out empty, so it stays empty.
        QCOMPARE(d.dlg->List2->count(), 0);
    }
    Designer d;
    d.pickTag("TABLE");
    d.next();
    QTest::mouseClick(d.dlg->Command2, Qt::LeftButton);
    d.pickTag("PRE");
    d.next();
    // The same tag again, but after TABLE: a tag without names does not clear the list, so the 24
    // names of TABLE remain.
    QCOMPARE(d.dlg->List2->count(), 24);
    // The search can leave no tag selected: the list keeps what it held.
    QTest::mouseClick(d.dlg->Command2, Qt::LeftButton);
    // No tag begins with "zz". Next stays enabled from the earlier presses and still leads to page
    // 2.
    QTest::keyClicks(d.dlg->Text2, "zz");
    d.next();
    QCOMPARE(d.dlg->List2->count(), 24);
}

void TestFrmTagDesigner::panelPerAttribute_data()
{
    QTest::addColumn<QString>("tag");
    QTest::addColumn<QString>("attribute");
    QTest::addColumn<QString>("panel");
    QTest::addColumn<QStringList>("items"); // FontList afterwards; empty: not checked

    QTest::newRow("face") << "FONT" << "face" << "Drop" << QStringList{};
    // The panel goes by the name of the attribute, and "color" is not among the names that open
    // the colour panel, although "bgcolor" and "text" are.
    QTest::newRow("color is free text") << "FONT" << "color" << "Default" << QStringList{};
    QTest::newRow("bgcolor") << "BODY" << "bgcolor" << "Color" << QStringList{};
    QTest::newRow("text") << "BODY" << "text" << "Color" << QStringList{};
    QTest::newRow("link") << "BODY" << "link" << "Color" << QStringList{};
    QTest::newRow("vlink") << "BODY" << "vlink" << "Color" << QStringList{};
    QTest::newRow("bordercolor") << "TABLE" << "bordercolor" << "Color" << QStringList{};
    QTest::newRow("bordercolorlight") << "TABLE" << "bordercolorlight" << "Color" << QStringList{};
    QTest::newRow("bordercolordark") << "TABLE" << "bordercolordark" << "Color" << QStringList{};
    QTest::newRow("src") << "IMG" << "src" << "Hyper" << QStringList{};
    QTest::newRow("href") << "A" << "href" << "Hyper" << QStringList{};
    // An attribute without a value gets a panel with nothing to fill in.
    QTest::newRow("noshade") << "HR" << "noshade" << "NoOption" << QStringList{};
    QTest::newRow("nowrap is free text") << "TD" << "nowrap" << "Default" << QStringList{};
    QTest::newRow("language") << "SCRIPT" << "language" << "Drop"
                              << QStringList{"JavaScript", "JScript", "VBScript"};
    // The lists are in alphabetical order, whatever order their values might be expected in.
    QTest::newRow("align") << "HR" << "align" << "Drop" << QStringList{"Center", "Left", "Right"};
    QTest::newRow("valign") << "TD" << "valign" << "Drop" << QStringList{"Baseline", "Bottom", "Middle", "Top"};
    QTest::newRow("target sorted") << "A" << "target" << "Drop"
                                   << QStringList{"_blank", "_parent", "_self", "_top"};
}

void TestFrmTagDesigner::panelPerAttribute()
{
    QFETCH(QString, tag);
    QFETCH(QString, attribute);
    QFETCH(QString, panel);
    QFETCH(QStringList, items);
    Designer d;
    d.pickTag(tag);
    d.next();
    d.pickAttribute(attribute);
    QCOMPARE(d.dlg->Label7->text(), "Options for " + attribute);
    QCOMPARE(d.shownPanel(), panel);
    if (!items.isEmpty())
        QCOMPARE(Designer::items(d.dlg->FontList), items);
    if (attribute == "face") {
        // The installed fonts differ between machines, so their number and order are checked and
        // not their names.
        const QStringList fonts = Designer::items(d.dlg->FontList);
        QCOMPARE(fonts.size(), FontFamilies::installed().size());
        QCOMPARE(fonts, PopupList::sorted(fonts));
    }
    // A combo box that gets its first item would select it, so the blank text shows that no value
    // is preset.
    if (panel == "Drop")
        QCOMPARE(d.dlg->FontList->currentText(), QString());
}

void TestFrmTagDesigner::listPanelKeepsItsItems()
{
    Designer d;
    d.pickTag("TD");
    d.next();
    d.pickAttribute("valign");
    // Four values for valign, then three for align: the list is filled afresh and not added to.
    QCOMPARE(d.dlg->FontList->count(), 4);
    d.pickAttribute("align");
    QCOMPARE(Designer::items(d.dlg->FontList), (QStringList{"Center", "Left", "Right"}));
    d.pickAttribute("bgcolor");
    QCOMPARE(d.shownPanel(), QString("Color"));
    // bgcolor has its own panel and leaves the hidden list alone, with the three values of align.
    QCOMPARE(d.dlg->FontList->count(), 3);

    // A value typed or picked in the list is added as it stands.
    d.pickAttribute("align");
    // Index 1 of Center, Left, Right is "Left". No signal is needed, because the button takes the
    // text the box holds.
    d.dlg->FontList->setCurrentIndex(1);
    QTest::mouseClick(d.dlg->Command4, Qt::LeftButton);
    d.dlg->FontList->setEditText("middle ");
    QTest::mouseClick(d.dlg->Command4, Qt::LeftButton);
    d.pickAttribute("nowrap");
    QTest::mouseClick(d.dlg->Command5, Qt::LeftButton);
    // The same attribute may be added twice, and the space typed after "middle" is kept inside the
    // quotes.
    QCOMPARE(d.code(), QString("align=\"Left\" align=\"middle \" nowrap=\"Text\" "));
}

void TestFrmTagDesigner::colourBox()
{
    Designer d;
    QLineEdit *box = d.dlg->Text3;
    QCOMPARE(box->maxLength(), 7);
    box->clear();
    // The box takes "#" and hex digits in either case. Of these six keys "g", the space and "-"
    // are refused, which leaves "#aB".
    QTest::keyClicks(box, "g -#aB");
    // "c1Fe" fills the box to seven characters. The "#" and the "9" after it would be allowed but
    // find no room, and "x" is refused anyway.
    QCOMPARE(box->text(), QString("#aB"));
    QTest::keyClicks(box, "c1Fe#x9");
    // Seven characters at most: the eighth is refused.
    QCOMPARE(box->text(), QString("#aBc1Fe"));
    // Backspace is no hex digit, but the filter has to let it through.
    QTest::keyClick(box, Qt::Key_Backspace);
    QCOMPARE(box->text(), QString("#aBc1F"));
}

void TestFrmTagDesigner::pickColour()
{
    Designer d;
    d.pickTag("BODY");
    d.next();
    d.pickAttribute("bgcolor");
    // Cancelling the colour dialog keeps the colour the box holds.
    d.f.prompts.expectColor(std::nullopt);
    // The signal is sent directly, so this checks what the click leads to and not the button
    // itself.
    emit d.dlg->FButton1->Click();
    QCOMPARE(d.dlg->Text3->text(), QString("#FFFFFF"));
    d.f.prompts.expectColor(QColor(0x12, 0xAB, 0xEF));
    emit d.dlg->FButton1->Click();
    QCOMPARE(d.dlg->Text3->text(), QString("#12ABEF"));
    QVERIFY(d.f.prompts.allAnswered());
    // The picked colour goes into the box first; it joins the code when the button of the colour
    // panel is pressed.
    QTest::mouseClick(d.dlg->Command7, Qt::LeftButton);
    QCOMPARE(d.code(), QString("bgcolor=\"#12ABEF\" "));
    // Collecting attributes does not touch the document. It is written to when the window
    // finishes.
    QCOMPARE(d.doc->rtfText->Text(), QString("abcdef"));
    QCOMPARE(d.doc->Modyfied->text(), QString("0"));
}

void TestFrmTagDesigner::finish_data()
{
    QTest::addColumn<QString>("tag");
    QTest::addColumn<QStringList>("steps"); // attribute=value, or the attribute alone for no value
    QTest::addColumn<QString>("tagCase");
    QTest::addColumn<QString>("text");

    // The attributes are written in the order in which they were added.
    QTest::newRow("table, two attributes") << "TABLE" << QStringList{"border=1", "width=100%"} << "1"
                                           << "abc<table border=\"1\" width=\"100%\"></table>def";
    // TagCase "0" puts the tag name and the attribute names into upper case, and "1" into lower
    // case.
    QTest::newRow("table, upper case") << "TABLE" << QStringList{"border=1", "width=100%"} << "0"
                                       << "abc<TABLE BORDER=\"1\" WIDTH=\"100%\"></TABLE>def";
    QTest::newRow("hr noshade") << "HR" << QStringList{"noshade"} << "1" << "abc<hr noshade>def";
    // This row and the next three are tags written without an end tag; P and COMMENT below get
    // one.
    QTest::newRow("br") << "BR" << QStringList{} << "1" << "abc<br>def";
    QTest::newRow("li") << "LI" << QStringList{} << "1" << "abc<li>def";
    QTest::newRow("link") << "LINK" << QStringList{} << "1" << "abc<link>def";
    QTest::newRow("frame") << "FRAME" << QStringList{} << "1" << "abc<frame>def";
    QTest::newRow("p") << "P" << QStringList{} << "1" << "abc<p></p>def";
    QTest::newRow("comment") << "COMMENT" << QStringList{} << "1" << "abc<comment></comment>def";
    // With no tag selected the name is empty, and the brackets are written all the same.
    QTest::newRow("empty tag name") << "" << QStringList{} << "1" << "abc<></>def";
}

void TestFrmTagDesigner::finish()
{
    QFETCH(QString, tag);
    QFETCH(QStringList, steps);
    QFETCH(QString, tagCase);
    QFETCH(QString, text);
    Designer d;
    // Saved after the fixture is up and before Finish, which writes the tag in this case.
    SaveSetting("Editor", "TagCase", tagCase);
    if (tag.isEmpty()) {
        // The text fits no tag. The press on the list is still needed to enable Next, but it
        // selects the item under the mouse, so the selection is cleared again.
        QTest::keyClicks(d.dlg->Text2, "no such tag");
        QTest::mousePress(d.dlg->List1->viewport(), Qt::LeftButton, {}, QPoint(2, 2));
        d.dlg->List1->clearSelection();
    } else {
        d.pickTag(tag);
    }
    d.next();
    for (const QString &step : steps) {
        // For "border=1" the sign is at 6: the first six characters are the name, and the rest
        // from 7 on is the value. Without a sign the whole step is the name.
        const qsizetype eq = step.indexOf('=');
        d.pickAttribute(step.left(eq < 0 ? step.size() : eq));
        if (eq < 0) {
            // Command6 adds the name alone. It belongs to the panel without options, so such a
            // step must name an attribute that opens that panel.
            QTest::mouseClick(d.dlg->Command6, Qt::LeftButton);
            continue;
        }
        // Text1 is on the free text panel, so a step with a value has to name an attribute that
        // opens it.
        d.retype(d.dlg->Text1, step.mid(eq + 1));
        QTest::mouseClick(d.dlg->Command5, Qt::LeftButton);
    }
    // The document still holds its old text here, so the change found below comes from Finish.
    QCOMPARE(d.doc->rtfText->Text(), QString("abcdef"));
    QTest::mouseClick(d.dlg->Command1, Qt::LeftButton);
    QTRY_VERIFY(!d.dlg);
    QCOMPARE(d.doc->rtfText->Text(), text);
    QCOMPARE(d.doc->Modyfied->text(), QString("1"));
}

void TestFrmTagDesigner::pickFile_data()
{
    QTest::addColumn<QString>("file");     // relative to the scratch folder; empty: cancelled
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("shown");    // Text4 afterwards

    QTest::newRow("page beside the document") << "site/other.html" << QByteArray("x") << "other.html";
    // The space in the file name is kept as it is and not escaped.
    QTest::newRow("picture in a subfolder") << "site/img/a b.gif" << QByteArray("x") << "img/a b.gif";
    // The base folder is "site", so a file in the scratch folder itself is reached with "../".
    QTest::newRow("page a folder up") << "up.htm" << QByteArray("x") << "../up.htm";
    // The address inside the shortcut is taken, and not the path of the shortcut file.
    QTest::newRow("shortcut") << "links/home.url"
                              << QByteArray("[InternetShortcut]\r\nURL=http://www.example.org/start.html\r\n")
                              << "http://www.example.org/start.html";
    // With no URL line there is nothing to take, and the box keeps its starting text.
    QTest::newRow("shortcut without an address") << "links/empty.url" << QByteArray("[InternetShortcut]\r\n")
                                                 << "http://";
    // The ending is compared with its case, so the address inside this file is not read.
    QTest::newRow("upper-case URL is a plain file") << "site/HOME.URL"
                                                    << QByteArray("[InternetShortcut]\r\nURL=http://x/\r\n")
                                                    << "HOME.URL";
    QTest::newRow("cancelled") << "" << QByteArray() << "http://";
}

void TestFrmTagDesigner::pickFile()
{
    QFETCH(QString, file);
    QFETCH(QByteArray, content);
    QFETCH(QString, shown);
    Designer d;
    // The folder shown in listView1 is what the picked paths are made relative to.
    d.f.main->listView1->setProperty("path", d.f.env.scratch() + "/site");
    d.pickTag("A");
    d.next();
    d.pickAttribute("href");
    QCOMPARE(d.shownPanel(), QString("Hyper"));
    if (file.isEmpty())
        d.f.prompts.expectOpenFile(std::nullopt);
    else
        d.f.prompts.expectOpenFile(d.f.env.writeFile(file, content));
    emit d.dlg->FButton2->Click();
    QVERIFY(d.f.prompts.allAnswered());
    // The request is kept by the script even when the answer is a cancelled dialog, so these
    // checks hold for each row.
    QCOMPARE(d.f.prompts.lastFileRequest.title, QString("Link to file"));
    QCOMPARE(d.f.prompts.lastFileRequest.selectedFilter, QString("HyperText files (*.html *.htm)"));
    QVERIFY(d.f.prompts.lastFileRequest.filter.contains("URL Files (*.url)"));
    QCOMPARE(d.dlg->Text4->text(), shown);
    QTest::mouseClick(d.dlg->Command8, Qt::LeftButton);
    QCOMPARE(d.code(), "href=\"" + shown + "\" ");
}

void TestFrmTagDesigner::cancelChangesNothing()
{
    {
    Designer d;
    d.pickTag("B");
    d.next();
    QTest::mouseClick(d.dlg->Command3, Qt::LeftButton);
    QTRY_VERIFY(!d.dlg);
    // B was chosen and page 2 reached, yet neither the text nor the changed mark has moved.
    QCOMPARE(d.doc->rtfText->Text(), QString("abcdef"));
    QCOMPARE(d.doc->Modyfied->text(), QString("0"));
    }

    // With no document open Finish closes the window and changes nothing.
    Designer none(false);
    none.pickTag("B");
    none.next();
    QTest::mouseClick(none.dlg->Command1, Qt::LeftButton);
    QTRY_VERIFY(!none.dlg);
    // Finish must not open a new document to put the tag into.
    QCOMPARE(none.f.openCount(), 0);
}

void TestFrmTagDesigner::fromTheToolsMenu()
{
    DocumentFixture f;
    frmDocument *doc = f.newDocument();
    doc->rtfText->setText("xy");
    doc->rtfText->setSelStart(1);
    QAction *item = f.main->menuItem("mnuTagDesigner");
    QVERIFY(item && item->isEnabled());

    // Each showing starts afresh: the first one is left on page 2.
    QPointer<frmTagDesigner> first;
    // The menu command does not return while the window is open, so the steps are queued first and
    // run in the event loop of the modal window. Capturing by reference holds good because the
    // test waits in trigger() meanwhile.
    QTimer::singleShot(0, [&] {
        first = qobject_cast<frmTagDesigner *>(QApplication::activeModalWidget());
        // A failed check here leaves the lambda alone, and the window would then stay open.
        QVERIFY(first);
        Designer::clickItem(first->List1, "U");
        QTest::mouseClick(first->Command1, Qt::LeftButton);
        // Cancelled from page 2 with U chosen, so a window that was kept and shown again would be
        // noticed below.
        QTest::mouseClick(first->Command3, Qt::LeftButton);
    });
    item->trigger();
    // The first window has to be gone, not merely hidden, before the second is opened.
    QTRY_VERIFY(!first);

    QTimer::singleShot(0, [&] {
        auto *again = qobject_cast<frmTagDesigner *>(QApplication::activeModalWidget());
        QVERIFY(again);
        QCOMPARE(again->Pages->currentWidget(), again->Wiz1);
        QVERIFY(!again->Command1->isEnabled());
        Designer::clickItem(again->List1, "U");
        // The same button twice: it is Next on page 1 and Finish on page 2.
        QTest::mouseClick(again->Command1, Qt::LeftButton);
        QTest::mouseClick(again->Command1, Qt::LeftButton);
    });
    item->trigger();
    // Can be checked at once, as trigger() returns after the window has finished. Caret 1 puts the
    // tag between "x" and "y".
    QCOMPARE(doc->rtfText->Text(), QString("x<u></u>y"));
}

// The main made by this macro prepares the platform and OpenGL before QApplication exists, which
// the plain Qt Test macro would not do.
TARNEL_TEST_MAIN(TestFrmTagDesigner)
#include "tst_frmtagdesigner.moc"
