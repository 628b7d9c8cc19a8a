// The font dialog on a real document window: priority list, toolbar switches, colour, previews and OK.
#include "commands/fontlist.h"
#include "dialogs/elements/fontmarkup.h"
#include "dialogs/elements/frmfont.h"
#include "document/tst_frmdocument_fixture.h"
#include "support/whenmodal.h"

#include <QAction>
#include <QComboBox>
#include <QFile>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QToolBar>

// Drives the font dialog on real document windows, with the font source replaced by a fixed list
// in init() so that results do not depend on the machine. Names go from the FontList box into the
// priority list List2, the switches are toolbar actions reached by number through Button(), and
// the size comes from Combo1. The style preview and OK both work from this state; OK writes a font
// element or, with button 11 down, style declarations at the caret. Colour answers are queued in
// f.prompts before the button that asks for them is triggered.
class TestFrmFont : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void fontListAndPictures();
    void toolbarButtons();
    void priorityList_data();
    void priorityList();
    void addNeedsAName();
    void superAndSubscriptExclusive();
    void colourButton();
    void removeFormat();
    void shiftPreview_data();
    void shiftPreview();
    void stylePreview();
    void okInserts_data();
    void okInserts();
    void cancelInsertsNothing();
    void openedFromMenuAndToolbar();
};

namespace {

// Unsorted and with one lower-case generic family, so that the sorting and the missing picture
// both show.
const QStringList kFonts{"Verdana", "Arial", "modern", "DejaVu Sans", "Tahoma"};

QStringList entries(const QListWidget *list)
{
    QStringList out;
    for (int i = 0; i < list->count(); ++i)
        out << list->item(i)->text();
    return out;
}

void addFont(frmFont &dlg, const QString &name)
{
    // Goes through the edit text and the button as a user would, so the new entry lands above the
    // selected one, or on top, and ends up selected.
    dlg.FontList->setEditText(name);
    dlg.Command4->click();
}

} // namespace

void TestFrmFont::init()
{
    FontList::setSource([] { return kFonts; });
}

void TestFrmFont::cleanup()
{
    // The source is set for the whole program and not per dialog, so the fixed list must not
    // outlive the test.
    FontList::setSource({});
}

void TestFrmFont::fontListAndPictures()
{
    DocumentFixture f;
    frmFont dlg(f.main.get());
    QStringList names;
    for (int i = 0; i < dlg.FontList->count(); ++i)
        names << dlg.FontList->itemText(i);
    // The order is case-sensitive: capitals come before small letters, so modern follows Verdana
    // and does not stand between DejaVu Sans and Tahoma.
    QCOMPARE(names, (QStringList{"Arial", "DejaVu Sans", "Tahoma", "Verdana", "modern"}));
    QCOMPARE(dlg.FontList->currentText(), QString());
    QCOMPARE(dlg.FontList->toolTip(), QString("Fonts availeble (Hold down Shift to preview the font)"));
    // Every picture of the image list is there, and the generic family has none.
    for (const QString &key : FontImageKeys())
        QVERIFY2(QFile::exists(frmFont::pictureFolder() + "/" + key + ".ico"), qPrintable(key));
    QVERIFY(!dlg.FontList->itemIcon(0).isNull());
    QVERIFY(!dlg.FontList->itemIcon(3).isNull());
    QVERIFY(dlg.FontList->itemIcon(4).isNull());
    QVERIFY(dlg.List2->count() == 0);
    QCOMPARE(dlg.Combo1->count(), 7);
    QCOMPARE(dlg.Combo1->currentText(), QString());
    QVERIFY(!dlg.Picture1->isVisible());
    QVERIFY(!dlg.Picture2->isVisible());
}

void TestFrmFont::toolbarButtons()
{
    DocumentFixture f;
    frmFont dlg(f.main.get());
    const QList<QAction *> actions = dlg.Toolbar1->actions();
    QCOMPARE(actions.size(), 12);
    const QStringList tips{"Bold", "Italic", "Underline", "", "Strikethrough", "Superscript",
                           "Subscript", "Font Color", "", "Remove format", "Output as style tag",
                           "Preview Font"};
    // Button() counts from 1, and separators take numbers too: 4 and 9 here, whose blank tips are
    // skipped. Buttons 10 and 12 act once and do not stay down.
    for (int i = 1; i <= 12; ++i) {
        QAction *a = dlg.Button(i);
        QCOMPARE(a, actions[i - 1]);
        QCOMPARE(a->isSeparator(), i == 4 || i == 9);
        if (a->isSeparator())
            continue;
        QCOMPARE(a->toolTip(), tips[i - 1]);
        QCOMPARE(a->isCheckable(), i != 10 && i != 12);
        QVERIFY(!a->isChecked());
        QVERIFY(!a->icon().isNull());
    }
    QCOMPARE(dlg.Button(6)->objectName(), QString("sup"));
    QCOMPARE(dlg.Button(7)->objectName(), QString("sub"));
}

void TestFrmFont::priorityList_data()
{
    QTest::addColumn<QStringList>("start");
    QTest::addColumn<int>("selected"); // -1: none
    QTest::addColumn<QString>("button");
    QTest::addColumn<QStringList>("after");
    QTest::addColumn<int>("selectedAfter");

    const QStringList abc{"A", "B", "C"};
    // Command4 inserts above the selected row, or on top when none is selected, and selects the
    // new entry: with C selected in A B C, New takes row 2 and C moves to row 3.
    QTest::newRow("add, nothing selected") << abc << -1 << "Command4" << QStringList{"New", "A", "B", "C"} << 0;
    QTest::newRow("add above the third") << abc << 2 << "Command4" << QStringList{"A", "B", "New", "C"} << 2;
    QTest::newRow("add to an empty list") << QStringList{} << -1 << "Command4" << QStringList{"New"} << 0;
    // After a removal the selection keeps its row number, here row 1, which is now C. Removing the
    // last entry leaves no such row, so nothing is selected and another click would remove
    // nothing.
    QTest::newRow("remove the middle") << abc << 1 << "Command5" << QStringList{"A", "C"} << 1;
    QTest::newRow("remove the last") << abc << 2 << "Command5" << QStringList{"A", "B"} << -1;
    QTest::newRow("remove, nothing selected") << abc << -1 << "Command5" << abc << -1;
    // A move swaps the entry with its neighbour and the selection travels with it. At either end
    // there is no neighbour, and the list stays as it is.
    QTest::newRow("up") << abc << 2 << "Command3" << QStringList{"A", "C", "B"} << 1;
    QTest::newRow("up on the first") << abc << 0 << "Command3" << abc << 0;
    QTest::newRow("down") << abc << 0 << "Command7" << QStringList{"B", "A", "C"} << 1;
    QTest::newRow("down on the last") << abc << 2 << "Command7" << abc << 2;
    QTest::newRow("down, nothing selected") << abc << -1 << "Command7" << abc << -1;
}

void TestFrmFont::priorityList()
{
    QFETCH(QStringList, start);
    QFETCH(int, selected);
    QFETCH(QString, button);
    QFETCH(QStringList, after);
    QFETCH(int, selectedAfter);
    DocumentFixture f;
    frmFont dlg(f.main.get());
    dlg.List2->addItems(start);
    dlg.List2->setCurrentRow(selected);
    if (selected < 0)
        dlg.List2->clearSelection();
    dlg.FontList->setEditText("New");

    auto *clicked = dlg.findChild<QPushButton *>(button);
    QVERIFY(clicked);
    clicked->click();

    QCOMPARE(entries(dlg.List2), after);
    const QList<QListWidgetItem *> picked = dlg.List2->selectedItems();
    QCOMPARE(picked.isEmpty() ? -1 : dlg.List2->row(picked.first()), selectedAfter);
}

void TestFrmFont::addNeedsAName()
{
    DocumentFixture f;
    frmFont dlg(f.main.get());
    // Blanks alone count as no name, yet a real name keeps its leading blank.
    addFont(dlg, "   ");
    QCOMPARE(dlg.List2->count(), 0);
    // A name is added as it stands, and twice when added twice.
    addFont(dlg, " Arial");
    addFont(dlg, " Arial");
    QCOMPARE(entries(dlg.List2), (QStringList{" Arial", " Arial"}));
    // Picked from the list.
    dlg.FontList->setCurrentIndex(dlg.FontList->findText("Tahoma"));
    dlg.List2->clearSelection();
    dlg.List2->setCurrentRow(-1);
    dlg.Command4->click();
    QCOMPARE(dlg.List2->item(0)->text(), QString("Tahoma"));
}

void TestFrmFont::superAndSubscriptExclusive()
{
    DocumentFixture f;
    frmFont dlg(f.main.get());
    QAction *sup = dlg.Button(6);
    QAction *sub = dlg.Button(7);
    // Each trigger() toggles its button, and pressing one releases the other. Both may be up
    // together, which a plain exclusive action group would not allow.
    sup->trigger();
    QVERIFY(sup->isChecked() && !sub->isChecked());
    sub->trigger();
    QVERIFY(!sup->isChecked() && sub->isChecked());
    sup->trigger();
    QVERIFY(sup->isChecked() && !sub->isChecked());
    // Releasing one leaves the other released.
    sup->trigger();
    QVERIFY(!sup->isChecked() && !sub->isChecked());
}

void TestFrmFont::colourButton()
{
    DocumentFixture f;
    frmFont dlg(f.main.get());
    QAction *colour = dlg.Button(8);

    f.prompts.expectColor(QColor(0, 0, 255));
    colour->trigger();
    QVERIFY(colour->isChecked());
    // The colour is kept as a decimal string with red in the low byte and blue in the high one:
    // pure blue is 0xFF0000, that is 16711680, and pure red is 255.
    QCOMPARE(dlg.SelectedColor, QString::number(0xFF0000));

    // Releasing forgets the colour; a cancelled dialog leaves the button up.
    colour->trigger();
    QVERIFY(!colour->isChecked());
    QCOMPARE(dlg.SelectedColor, QString());
    // The release above asks nothing and so uses up no answer; this cancelled pick goes to the
    // next press.
    f.prompts.expectColor(std::nullopt);
    colour->trigger();
    QVERIFY(!colour->isChecked());
    QCOMPARE(dlg.SelectedColor, QString());
    QVERIFY(f.prompts.allAnswered());
}

void TestFrmFont::removeFormat()
{
    DocumentFixture f;
    frmFont dlg(f.main.get());
    f.prompts.expectColor(QColor(255, 0, 0));
    // Button 7 is left out because pressing it would release 6; it is still checked with the
    // others below.
    for (int i : {1, 2, 3, 5, 6, 8, 11})
        dlg.Button(i)->trigger();
    QCOMPARE(dlg.SelectedColor, QString("255"));
    dlg.Button(10)->trigger();
    for (int i : {1, 2, 3, 5, 6, 7, 8})
        QVERIFY2(!dlg.Button(i)->isChecked(), qPrintable(QString::number(i)));
    // Button 11 chooses the form of the output and is no format itself, so it stays down.
    QVERIFY(dlg.Button(11)->isChecked());
    QCOMPARE(dlg.SelectedColor, QString());
}

void TestFrmFont::shiftPreview_data()
{
    QTest::addColumn<QString>("where");
    QTest::addColumn<int>("key");
    // These are the modifiers already held when the key goes down, so a bare Shift press has 0.
    // Shift shows the preview alone or with a letter, but not together with Ctrl or Alt.
    QTest::addColumn<int>("modifiers"); // held down before the key
    QTest::addColumn<bool>("shown");
    QTest::newRow("shift in the font list") << "FontList" << int(Qt::Key_Shift) << 0 << true;
    QTest::newRow("shift in the priority list") << "List2" << int(Qt::Key_Shift) << 0 << true;
    QTest::newRow("shifted letter in the size box") << "Combo1" << int(Qt::Key_A) << int(Qt::ShiftModifier) << true;
    QTest::newRow("shift after ctrl") << "FontList" << int(Qt::Key_Shift) << int(Qt::ControlModifier) << false;
    QTest::newRow("shift after alt") << "List2" << int(Qt::Key_Shift) << int(Qt::AltModifier) << false;
    QTest::newRow("plain letter") << "FontList" << int(Qt::Key_A) << 0 << false;
}

void TestFrmFont::shiftPreview()
{
    QFETCH(QString, where);
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(bool, shown);
    DocumentFixture f;
    frmFont dlg(f.main.get());
    dlg.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dlg));
    dlg.FontList->setCurrentIndex(dlg.FontList->findText("Tahoma"));
    QWidget *target = dlg.findChild<QWidget *>(where);
    QVERIFY(target);
    target->setFocus();
    // FontList is editable, so the keys belong to the line edit inside it and not to the box
    // itself.
    QWidget *focus = where == "FontList" ? dlg.FontList->lineEdit() : target;

    QTest::keyPress(focus, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    QCOMPARE(dlg.Picture2->isVisible(), shown);
    if (shown) {
        QCOMPARE(dlg.Label1->text(), QString("Tahoma"));
        // font().family() returns the family asked for, so this holds even where Tahoma is not
        // installed.
        QCOMPARE(dlg.Label1->font().family(), QString("Tahoma"));
        // Centred across the panel.
        QVERIFY(qAbs(dlg.Label1->x() + dlg.Label1->width() / 2 - dlg.Picture2->width() / 2) <= 1);
    }
    QTest::keyRelease(focus, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    QVERIFY(!dlg.Picture2->isVisible());
}

void TestFrmFont::stylePreview()
{
    DocumentFixture f;
    frmFont dlg(f.main.get());
    dlg.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dlg));
    addFont(dlg, "Tahoma");
    dlg.Combo1->setEditText("5");
    dlg.Button(1)->trigger();
    dlg.Button(5)->trigger();
    f.prompts.expectColor(QColor(0, 128, 0));
    dlg.Button(8)->trigger();

    dlg.Button(12)->trigger();
    QVERIFY(dlg.Picture1->isVisible());
    QCOMPARE(dlg.Picture1->pos(), QPoint(0, 0));
    QVERIFY(dlg.Picture1->width() >= dlg.width() && dlg.Picture1->height() >= dlg.height());
    const QFont font = dlg.Text1->font();
    QVERIFY(font.bold());
    QVERIFY(!font.italic());
    QVERIFY(!font.underline());
    QVERIFY(font.strikeOut());
    QCOMPARE(font.family(), QString("Tahoma"));
    // Size 5 is shown as 18 points; okInserts_data() expects 14 for size 4.
    QCOMPARE(font.pointSize(), 18);
    QCOMPARE(dlg.Text1->palette().color(QPalette::Text), QColor(0, 128, 0));
    QCOMPARE(dlg.Text1->text(), QString("Aa Bb Cc Dd Ee"));

    dlg.Command6->click();
    QVERIFY(!dlg.Picture1->isVisible());

    // A size that is no HTML size keeps the sample's size.
    dlg.Combo1->setEditText("9pt");
    dlg.Button(12)->trigger();
    QCOMPARE(dlg.Text1->font().pointSize(), 18);
}

void TestFrmFont::okInserts_data()
{
    QTest::addColumn<bool>("styleForm");
    QTest::addColumn<QString>("inserted");
    // Arial comes first because it was added while Verdana was selected. Bold wraps underline, and
    // both sit inside the font element.
    QTest::newRow("element") << false
                             << "<font size=\"4\" face=\"Arial,Verdana\" color=\"#0000FF\"><b><u></u></b></font>";
    // The style form carries the same choices as declarations ending in CRLF, with size 4 written
    // as 14 and no tag around them.
    QTest::newRow("style") << true
                           << " font-family:'Arial','Verdana';\r\n font-size:14;\r\n color:#0000FF;\r\n"
                              " font-weight:bold;\r\n text-decoration:underline;\r\n";
}

void TestFrmFont::okInserts()
{
    QFETCH(bool, styleForm);
    QFETCH(QString, inserted);
    DocumentFixture f;
    SaveSetting("Editor", "TagCase", "1");
    frmDocument *doc = f.newDocument();
    doc->FillText("before|after");
    // Offset 7 is right after the bar in before|after, so the insertion has to split the text
    // there.
    doc->rtfText->setSelStart(7);

    QPointer<frmFont> dlg = new frmFont(f.main.get());
    dlg->show();
    addFont(*dlg, "Verdana");
    dlg->List2->setCurrentRow(0);
    addFont(*dlg, "Arial");
    dlg->Combo1->setEditText("4");
    dlg->Button(1)->trigger();
    dlg->Button(3)->trigger();
    f.prompts.expectColor(QColor(0, 0, 255));
    dlg->Button(8)->trigger();
    if (styleForm)
        dlg->Button(11)->trigger();
    QCOMPARE(doc->rtfText->Text(), QString("before|after"));

    dlg->Command1->click();
    QCOMPARE(doc->rtfText->Text(), "before|" + inserted + "after");
    QVERIFY(doc->isModified());
    QTRY_VERIFY(dlg.isNull());
}

void TestFrmFont::cancelInsertsNothing()
{
    DocumentFixture f;
    frmDocument *doc = f.newDocument();
    doc->FillText("text");
    QPointer<frmFont> dlg = new frmFont(f.main.get());
    dlg->show();
    addFont(*dlg, "Arial");
    dlg->Command2->click();
    QTRY_VERIFY(dlg.isNull());
    QCOMPARE(doc->rtfText->Text(), QString("text"));
    QVERIFY(!doc->isModified());

    // With no document open OK still closes the window.
    DocumentFixture empty;
    QPointer<frmFont> lone = new frmFont(empty.main.get());
    lone->show();
    lone->Command1->click();
    QTRY_VERIFY(lone.isNull());
}

void TestFrmFont::openedFromMenuAndToolbar()
{
    DocumentFixture f;
    frmDocument *doc = f.newDocument();
    doc->FillText("");
    f.main->show();
    QAction *item = f.main->menuItem("mnuFontDialog");
    QVERIFY(item && item->isEnabled());
    QCOMPARE(item->shortcut(), QKeySequence("Ctrl+D"));
    QAction *button = f.main->ToolbarButton("Picture1", 23);
    QVERIFY(button && button->isEnabled());
    for (QAction *command : {item, button}) {
        QString seen;
        // Queued before trigger(), because the modal dialog is answered while trigger() runs.
        whenModalOpens<frmFont>([&seen](frmFont *dlg) {
            seen = dlg->objectName();
            dlg->Command1->click();
        });
        command->trigger();
        QCOMPARE(seen, QString("frmFont"));
        QTRY_VERIFY(!f.main->loadedWindow("frmFont"));
    }
    // OK with nothing chosen inserts an empty font element and leaves the caret between its tags,
    // so the element from the toolbar lands inside the one from the menu.
    QCOMPARE(doc->rtfText->Text(), QString("<font ><font ></font></font>"));
}

TARNEL_TEST_MAIN(TestFrmFont)
#include "tst_frmfont.moc"
