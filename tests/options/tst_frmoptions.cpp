// The Options dialog through its controls: the page tree, the examples, the delay check, loading, OK and Cancel.
#include "app/frmmain.h"
#include "app/helpwindow.h"
#include "app/htmlhelp.h"
#include "app/startup.h"
#include "document/codehighlight.h"
#include "document/frmdocument.h"
#include "options/colorbox.h"
#include "options/frmoptions.h"
#include "options/frmoptions_driver.h"
#include "options/frmwait.h"
#include "options/optionsstate.h"
#include "platform/fontfamilies.h"
#include "platform/intervaltimer.h"
#include "platform/programfolder.h"
#include "platform/settingsstore.h"
#include "platform/units.h"
#include "support/scriptedprompts.h"
#include "support/testenv.h"
#include "support/whenmodal.h"
#include "widgets/fbutton.h"

#include <QAction>
#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFontDatabase>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QScrollBar>
#include <QStackedWidget>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>
#include <functional>

// Drives the Options dialog by clicks, keys and direct calls of its timer handlers, then checks
// what it shows, what it stores and what it gives to the open editor. Settings a test depends on
// are saved before the dialog loads, because loading is when they are read. Answers to messages
// and colour choices are queued in ScriptedPrompts before the step that raises them. OK and Cancel
// delete the dialog, so tests wait for that before they look at the results. The helpers below
// supply a document for the tests that need an editor.
class TestFrmOptions : public QObject
{
    Q_OBJECT
private slots:
    void emptyStoreShowsDefaults();
    void fontSampleTakesOnlyListedValues_data();
    void fontSampleTakesOnlyListedValues();
    void treeAndPageSwitching();
    void millisecondCheck_data();
    void millisecondCheck();
    void tagCaseExampleFollowsCheckBox();
    void closingTagDemonstration_data();
    void closingTagDemonstration();
    void browserPanelScrolls();
    void waitWindowAtFirstOpeningOnly();
    void okAppliesToActiveEditorOnly();
    void okWithoutDocument();
    void okSaysWhenTheSettingsCannotBeSaved();
    void unselectedLanguageLeavesEditorAlone();
    void cancelWritesNothing();
    void helpOpensOptionsPage();
};

namespace {

// Opens a new document in main and returns it as the active form, so with two calls the second
// result is the active one. The result can be null, which callers check before using it. The text
// is set only when a document came up.
frmDocument *newDocument(frmMain &main, const QString &text)
{
    // What the start-up sequence would have set.
    TempDirectory = ProgramFolder::path() + "/Temp";
    // mkpath also succeeds when the folder is already there, so a test may call this helper twice.
    QDir().mkpath(TempDirectory);
    LargeFileLimit = 20000;
    main.LoadNewDoc();
    frmDocument *doc = main.ActiveForm();
    if (doc)
        doc->rtfText->setText(text);
    return doc;
}

// Tests place the caret by searching this text, and each line end counts as two characters: "body"
// is first found at 9, inside the opening tag, and "text" at 19, outside any tag. Changing the
// page must keep the first "body" within a tag.
const QString kPage = "<html>\r\n<body>\r\n<p>text</p>\r\n</body>\r\n</html>\r\n";

} // namespace

void TestFrmOptions::emptyStoreShowsDefaults()
{
    // Locals are destroyed in reverse order, so main, and with it any dialog still its child, goes
    // before prompts and env. Keep these two declared first.
    TestEnv env;
    ScriptedPrompts prompts;
    // Kept under the program's own name, the address is never read.
    SaveSetting("Settings", "LocalHost", "http://own-name/");
    frmMain main;
    // A QPointer turns null when the dialog is deleted, so a test can wait for the dialog's end
    // without touching a dead pointer.
    QPointer<frmOptions> dlg = openDialog(main);

    QVERIFY(dlg->Option3->isChecked());
    QVERIFY(dlg->Option18->isChecked());
    QVERIFY(dlg->Option7->isChecked());
    QVERIFY(dlg->Option12->isChecked());
    QCOMPARE(dlg->Text13->text(), QString("http://localhost/"));
    QCOMPARE(dlg->Text12->text(), QString("500"));
    QCOMPARE(dlg->Text2->text(), QString("1"));
    QCOMPARE(dlg->Text3->text(), QString("1000"));
    QCOMPARE(dlg->Text1->text(), QString("1000"));
    const QList<QPair<QCheckBox *, bool>> checks = {
        {dlg->Check11, true}, {dlg->Check8, false}, {dlg->Check10, true}, {dlg->Check1, true},
        {dlg->Check9, false}, {dlg->Check5, true},  {dlg->Check7, false}, {dlg->Check6, true},
        {dlg->Check4, true},  {dlg->Check3, true}};
    for (const auto &c : checks)
        QCOMPARE(c.first->isChecked(), c.second);
    // The colours hold red in the lowest byte and blue in the third: 0x800000 is a dark blue,
    // 0x8000 a dark green and 0x8080 red and green together.
    const quint32 colours[5] = {0xFFFFFF, 0x800000, 0x8000, 0x8080, 0x808080};
    const ColorBox *boxes[5] = {dlg->Color1, dlg->Color2, dlg->Color3, dlg->Color4, dlg->Color5};
    for (int i = 0; i < 5; ++i)
        QCOMPARE(boxes[i]->BackColor(), colours[i]);
    for (QLineEdit *e : {dlg->Text4, dlg->Text5, dlg->Text6, dlg->Text7, dlg->Text8, dlg->Text9, dlg->Text10,
                         dlg->Text11})
        QVERIFY(e->text().isEmpty());
    // Every family Qt knows, once and by its name alone, in Qt's order: on a
    // desktop where two makers ship one family (C059 of fonts-urw-base35) Qt
    // lists "C059 [UKWN]" and "C059 [urw]", the dialog "C059".
    static const QRegularExpression maker(QStringLiteral(" \\[[^\\]]*\\]$"));
    QStringList families;
    for (QString name : QFontDatabase::families()) {
        // The pattern starts with the space and is anchored at the end, so "C059 [urw]" becomes
        // "C059" with nothing trailing. The loop variable is a copy because remove changes the
        // string in place; the second "C059" is then skipped, which keeps the place of the first.
        name.remove(maker);
        if (!families.contains(name))
            families << name;
    }
    QStringList listed;
    for (int i = 0; i < dlg->List1->count(); ++i)
        listed << dlg->List1->item(i)->text();
    // Comparing whole lists checks the order and the absence of duplicates as well as the names.
    QCOMPARE(listed, families);
    QCOMPARE(dlg->List2->count(), 13);
    QVERIFY(dlg->List1->selectedItems().isEmpty());
    QVERIFY(dlg->List2->selectedItems().isEmpty());
    QCOMPARE(dlg->Label14->font().pointSizeF(), 10.0);
    // The completion page shows its tag sub-page.
    QCOMPARE(dlg->Combo2->currentText(), QString("Tag"));
    QCOMPARE(dlg->SubPages->currentWidget(), dlg->Picture5);
    // The scheme chooser, the resets and the browser buttons all work.
    for (QWidget *w : {static_cast<QWidget *>(dlg->Combo1), static_cast<QWidget *>(dlg->Command1),
                       static_cast<QWidget *>(dlg->Command2), static_cast<QWidget *>(dlg->Command3),
                       static_cast<QWidget *>(dlg->FButtons[1]), static_cast<QWidget *>(dlg->FButtons[17])})
        QVERIFY(w->isEnabled());
    QCOMPARE(dlg->Label51->text(), QString("Search all browsers"));
    QVERIFY(!dlg->Timer2->isActive());
    // A combo box gives -1 when nothing is chosen: loading picks no colour scheme.
    QCOMPARE(dlg->Combo1->currentIndex(), -1);
    dlg->cmdCancel->click();
}

void TestFrmOptions::fontSampleTakesOnlyListedValues_data()
{
    QTest::addColumn<QString>("storedName"); // "*" stands for the first family the dialog lists
    QTest::addColumn<QString>("storedSize");
    QTest::addColumn<bool>("nameTaken");
    QTest::addColumn<double>("size");
    QTest::newRow("installed font, size 14") << "*" << "14" << true << 14.0;
    // Name and size are judged apart. The family is compared with its case, so this name is not
    // taken and the sample keeps the family it had, yet the size 20 is. Sizes 7 and 21 are not
    // taken, and the sample stays at 10.
    QTest::newRow("installed font in other case") << "*lower" << "20" << false << 20.0;
    QTest::newRow("font not installed, size 7") << "No Such Font" << "7" << false << 10.0;
    QTest::newRow("size 21") << "*" << "21" << true << 10.0;
}

void TestFrmOptions::fontSampleTakesOnlyListedValues()
{
    QFETCH(QString, storedName);
    QFETCH(QString, storedSize);
    QFETCH(bool, nameTaken);
    QFETCH(double, size);
    TestEnv env;
    ScriptedPrompts prompts;
    // value(0) gives an empty string for an empty list instead of reading past its end, and the
    // next line then stops the test.
    const QString installed = FontFamilies::installed().value(0);
    QVERIFY(!installed.isEmpty());
    QString name = storedName;
    // The "*lower" row needs a name that differs from the installed one in case alone. A family
    // already written in small letters would be unchanged by toLower, so it is turned to capitals
    // instead.
    if (name == "*")
        name = installed;
    else if (name == "*lower")
        name = installed.toLower() == installed ? installed.toUpper() : installed.toLower();
    SaveSetting("Editor", "FontName", name);
    SaveSetting("Editor", "FontSize", storedSize);
    frmMain main;
    // The dialog is made by hand rather than with openDialog, because the family of the sample has
    // to be read before Form_Load can change it. It is not shown or closed here, so the test
    // deletes it itself.
    auto *dlg = new frmOptions(&main);
    const QString initial = dlg->Label14->font().family();
    dlg->Form_Load();
    QCOMPARE(dlg->Label14->font().family(), nameTaken ? name : initial);
    QCOMPARE(dlg->Label14->font().pointSizeF(), size);
    delete dlg;
}

void TestFrmOptions::treeAndPageSwitching()
{
    TestEnv env;
    ScriptedPrompts prompts;
    frmMain main;
    QPointer<frmOptions> dlg = openDialog(main);
    QTreeWidget *tree = dlg->TreeView1;

    // Three headings with their keys, the pages under them in the order built.
    QCOMPARE(tree->topLevelItemCount(), 3);
    // The second text of each pair is the key kept in the heading's Qt::UserRole data, which is
    // not the text shown: "General" has the key "main".
    const QList<QPair<QString, QString>> roots = {{"General", "main"}, {"Editor", "editor"},
                                                  {"Automatic Features", "Auto"}};
    const QList<QStringList> children = {
        {"Startup", "Browserlist", "Tag Case", "Color Picker", "Reset Settings"},
        {"Colors", "Font", "Word Wrap", "Syntax Language"},
        {"Autocomplete", "AutoSave", "Integrated Browser", "Insert closing tag"}};
    int count = 0;
    for (int r = 0; r < 3; ++r) {
        QTreeWidgetItem *root = tree->topLevelItem(r);
        QCOMPARE(root->text(0), roots[r].first);
        QCOMPARE(root->data(0, Qt::UserRole).toString(), roots[r].second);
        QVERIFY(root->isExpanded());
        QStringList texts;
        for (int c = 0; c < root->childCount(); ++c)
            texts << root->child(c)->text(0);
        QCOMPARE(texts, children[r]);
        // Each heading counts as one with its pages: 1 + 5, 1 + 4 and 1 + 4 make the 16 below.
        count += 1 + root->childCount();
    }
    QCOMPARE(count, 16);
    QCOMPARE(tree->currentItem()->text(0), QString("Startup"));
    QCOMPARE(dlg->Status->text(), QString("Startup"));
    QCOMPARE(dlg->Pages->currentWidget(), dlg->Startup);

    // Each page node brings its page and its title; a heading changes nothing.
    const QList<QPair<QString, QFrame *>> picks = {
        {"Integrated Browser", dlg->Refresher}, {"General", dlg->Refresher},   {"Colors", dlg->EditorColor},
        {"Editor", dlg->EditorColor},           {"Browserlist", dlg->Browserlist}, {"Tag Case", dlg->TagC},
        {"Color Picker", dlg->ColorPicker},     {"Reset Settings", dlg->Reset}, {"Font", dlg->Fonts},
        {"Word Wrap", dlg->WordWrap},           {"Syntax Language", dlg->SyntaxLanguage},
        {"Autocomplete", dlg->CompleteTag},     {"Automatic Features", dlg->CompleteTag},
        {"AutoSave", dlg->AutoSave},            {"Insert closing tag", dlg->CloseTag},
        {"Startup", dlg->Startup}};
    // Carried from one pick to the next, since a heading leaves the title as it was. For the same
    // reason the order of the picks matters: "General" expects the Refresher page only because
    // "Integrated Browser" was clicked just before it.
    QString title = "Startup";
    for (const auto &pick : picks) {
        clickNode(dlg, pick.first);
        if (!QStringList({"General", "Editor", "Automatic Features"}).contains(pick.first))
            title = pick.first;
        QCOMPARE(dlg->Pages->currentWidget(), pick.second);
        QVERIFY(pick.second->isVisible());
        QCOMPARE(dlg->Status->text(), title);
    }

    // The completion page's chooser brings its sub-pages.
    clickNode(dlg, "Autocomplete");
    const QList<QPair<QString, QFrame *>> subs = {
        {"Attribute", dlg->Picture2}, {"Value", dlg->Picture6}, {"Tag", dlg->Picture5}};
    // "Tag" stands last because it is already chosen when the dialog opens; picked first, it would
    // change nothing and prove nothing.
    for (const auto &sub : subs) {
        dlg->Combo2->setCurrentText(sub.first);
        QCOMPARE(dlg->SubPages->currentWidget(), sub.second);
    }
    dlg->cmdCancel->click();
}

void TestFrmOptions::millisecondCheck_data()
{
    QTest::addColumn<QString>("node");
    QTest::addColumn<QString>("sub");
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("refused");

    // An empty sub means that the box lies directly on its page and the chooser is left alone. The
    // rows try both sides of the limits: 0 and 10001 are refused, 1 and 10000 pass.
    QTest::newRow("refresh 0") << "Integrated Browser" << "" << "Text1" << "0" << true;
    QTest::newRow("refresh empty") << "Integrated Browser" << "" << "Text1" << "" << true;
    QTest::newRow("refresh 1") << "Integrated Browser" << "" << "Text1" << "1" << false;
    QTest::newRow("tag letters") << "Autocomplete" << "Tag" << "Text2" << "soon" << true;
    QTest::newRow("tag 10000") << "Autocomplete" << "Tag" << "Text2" << "10000" << false;
    QTest::newRow("attribute 10001") << "Autocomplete" << "Attribute" << "Text3" << "10001" << true;
    // A fraction within the range passes, and the box keeps it as typed: the test ends by
    // comparing its text with "12.5".
    QTest::newRow("attribute 12.5") << "Autocomplete" << "Attribute" << "Text3" << "12.5" << false;
}

// Leaving a delay box with something other than 1 to 10000 in it brings its
// page back, tells the person and puts the focus back with the text selected.
void TestFrmOptions::millisecondCheck()
{
    QFETCH(QString, node);
    QFETCH(QString, sub);
    QFETCH(QString, box);
    QFETCH(QString, text);
    QFETCH(bool, refused);
    TestEnv env;
    ScriptedPrompts prompts;
    frmMain main;
    QPointer<frmOptions> dlg = openDialog(main);
    clickNode(dlg, node);
    if (!sub.isEmpty())
        dlg->Combo2->setCurrentText(sub);
    // The box is found by its object name, so renaming the control breaks the rows that name it.
    auto *edit = dlg->findChild<QLineEdit *>(box);
    QVERIFY(edit);
    // Taken before the focus leaves, while the box's own page is still shown; a refused value must
    // bring back exactly this page.
    QFrame *page = dlg->Pages->currentWidget() == dlg->Refresher ? dlg->Refresher : dlg->CompleteTag;
    edit->setFocus(Qt::MouseFocusReason);
    // The check runs when the focus leaves the box, so the box must really have it first. Focus
    // may arrive late, hence the wait.
    QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget *>(edit));
    edit->selectAll();
    // Emptying the box by keys leaves it blank for the row "refresh empty", where the typing below
    // sends nothing.
    QTest::keyClick(edit, Qt::Key_Delete);
    QTest::keyClicks(edit, text);

    // The focus leaves by a click on another page's node.
    if (refused)
        prompts.expectMessage(MsgResult::Ok, "Please enter a valid number (1 - 10000)");
    // Leaving the box and picking a page happen in the same click, so a refused value has to win
    // over the page just picked. The expected message is queued beforehand because it may come up
    // during the click.
    clickNode(dlg, "Startup");
    QTRY_VERIFY(prompts.allAnswered());
    // Lets events already posted run, so that a second message would show up in the count below.
    QTest::qWait(0);
    QCOMPARE(prompts.messages().size(), refused ? 1 : 0);
    if (refused) {
        QCOMPARE(dlg->Pages->currentWidget(), page);
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(edit));
        QCOMPARE(edit->selectedText(), text);
    } else {
        QCOMPARE(dlg->Pages->currentWidget(), dlg->Startup);
    }
    // The tree's selection and the title name the page shown.
    const QString shown = refused ? node : QStringLiteral("Startup");
    QCOMPARE(dlg->Status->text(), shown);
    QVERIFY(dlg->TreeView1->currentItem());
    QCOMPARE(dlg->TreeView1->currentItem()->text(0), shown);
    QCOMPARE(edit->text(), text);
    dlg->cmdCancel->click();
}

void TestFrmOptions::tagCaseExampleFollowsCheckBox()
{
    TestEnv env;
    ScriptedPrompts prompts;
    // The stored 2 gives the greyed state, neither checked nor unchecked.
    SaveSetting("Editor", "TagCase", "2");
    frmMain main;
    QPointer<frmOptions> dlg = openDialog(main);
    QCOMPARE(dlg->Timer1->interval(), 50);
    clickNode(dlg, "Tag Case");
    // Greyed reads as not checked.
    QCOMPARE(dlg->Check10->checkState(), Qt::PartiallyChecked);
    // The tick is called directly, so the result does not hang on when the 50 ms timer fires.
    dlg->Timer1_Timer();
    QCOMPARE(dlg->Label47->text(), QString("<HTML>"));
    // This click takes the box from greyed to checked, which gives small letters at the next tick;
    // the second click clears it, which gives capitals again.
    clickBox(dlg->Check10);
    QCOMPARE(dlg->Label47->text(), QString("<HTML>")); // only the tick changes it
    dlg->Timer1_Timer();
    QCOMPARE(dlg->Label47->text(), QString("<html>"));
    clickBox(dlg->Check10);
    QCOMPARE(dlg->Check10->checkState(), Qt::Unchecked);
    dlg->Timer1_Timer();
    QCOMPARE(dlg->Label47->text(), QString("<HTML>"));
    dlg->cmdCancel->click();
}

void TestFrmOptions::closingTagDemonstration_data()
{
    QTest::addColumn<QString>("option");
    QTest::addColumn<QString>("finalText");
    QTest::addColumn<bool>("below");
    // The two versions part at the seventh tick: with Option12 the first label stays as it is and
    // Label53 appears, with Option11 the closing tag joins the first label and Label53 stays
    // hidden.
    QTest::newRow("version 2") << "Option12" << "<HTML>_" << true;
    QTest::newRow("version 1.X") << "Option11" << "<HTML>_</HTML>" << false;
}

void TestFrmOptions::closingTagDemonstration()
{
    QFETCH(QString, option);
    QFETCH(QString, finalText);
    QFETCH(bool, below);
    TestEnv env;
    ScriptedPrompts prompts;
    // The opposite version is stored, so that the click on the option below is a real change. With
    // the same version stored, the button would already be checked.
    SaveSetting("Auto", "ClosetagVersion", option == "Option11" ? "2" : "1");
    frmMain main;
    QPointer<frmOptions> dlg = openDialog(main);
    QCOMPARE(dlg->Timer3->interval(), 200);
    clickNode(dlg, "Insert closing tag");
    // The loading started it; three ticks in, switching the version starts it again.
    QCOMPARE(dlg->Label52->text(), QString("_"));
    for (int i = 0; i < 3; ++i)
        dlg->Timer3_Timer();
    // From "_" the ticks give "<_", "<H_" and "<HT_". Stopping midway makes the restart visible
    // after the click.
    QCOMPARE(dlg->Label52->text(), QString("<HT_"));
    clickBox(dlg->findChild<QRadioButton *>(option));
    QCOMPARE(dlg->Label52->text(), QString("_"));
    QVERIFY(dlg->Label53->isHidden());

    // One text per tick, with the underscore kept at the end as the cursor. Six ticks type the
    // tag, the seventh gives the final state, and the eighth must change nothing.
    const QStringList typed = {"<_", "<H_", "<HT_", "<HTM_", "<HTML_", "<HTML>_"};
    for (const QString &next : typed) {
        dlg->Timer3_Timer();
        QCOMPARE(dlg->Label52->text(), next);
        QVERIFY(dlg->Label53->isHidden());
    }
    dlg->Timer3_Timer();
    QCOMPARE(dlg->Label52->text(), finalText);
    QCOMPARE(dlg->Label53->isVisible(), below);
    dlg->Timer3_Timer();
    QCOMPARE(dlg->Label52->text(), finalText);

    // Picking the page's node starts it again.
    clickNode(dlg, "Startup");
    clickNode(dlg, "Insert closing tag");
    QCOMPARE(dlg->Label52->text(), QString("_"));
    QVERIFY(dlg->Label53->isHidden());
    dlg->cmdCancel->click();
}

void TestFrmOptions::browserPanelScrolls()
{
    TestEnv env;
    ScriptedPrompts prompts;
    frmMain main;
    QPointer<frmOptions> dlg = openDialog(main);
    clickNode(dlg, "Browserlist");
    QCOMPARE(dlg->VScroll1->minimum(), 0);
    QCOMPARE(dlg->VScroll1->maximum(), 960);
    dlg->VScroll1->setValue(dlg->VScroll1->maximum());
    // geometry() is in the coordinates of the parent and rect() in the frame's own, so equal
    // bottoms mean that the panel, scrolled to the end, stops flush with the frame: nothing is cut
    // off and no gap is left.
    QCOMPARE(dlg->Picture4->geometry().bottom(), dlg->Picture3->rect().bottom());
    dlg->VScroll1->setValue(0);
    QCOMPARE(dlg->Picture4->y(), 0);
    dlg->cmdCancel->click();
}

// The first opening of a run shows the progress window while it loads; the
// next one does not. Asking for the dialog again while it loads opens no second one.
void TestFrmOptions::waitWindowAtFirstOpeningOnly()
{
    TestEnv env;
    ScriptedPrompts prompts;
    frmMain main;
    QAction *options = main.menuItem("mnuToolsOptions");
    QVERIFY(options->isEnabled());

    for (int opening = 1; opening <= 2; ++opening) {
        bool waitSeen = false;
        int dialogs = 0;
        // The timer fires once events are handled inside trigger() further down, which is how the
        // test looks at a load in progress. It holds references to locals of this turn of the
        // loop, so it has to run before the turn ends; the count of 1 below also confirms that it
        // did.
        QTimer::singleShot(0, &main, [&] {
            for (QWidget *w : QApplication::topLevelWidgets())
                if (qobject_cast<frmWait *>(w) && w->isVisible())
                    waitSeen = true;
            options->trigger(); // while the first one loads
            dialogs = int(main.findChildren<frmOptions *>().size());
        });
        bool opened = false;
        // Registered before the trigger, which does not return until the dialog has closed.
        whenModalOpens<frmOptions>([&](frmOptions *dlg) {
            opened = true;
            QCOMPARE(dlg->TreeView1->topLevelItemCount(), 3);
            for (QWidget *w : QApplication::topLevelWidgets())
                QVERIFY(!qobject_cast<frmWait *>(w) || !w->isVisible());
        });
        options->trigger();
        QVERIFY(opened);
        // True for the first opening and false for the second: the mark is held by the
        // OptionsState of this main window, so both openings must use the same one.
        QCOMPARE(waitSeen, opening == 1);
        QCOMPARE(dialogs, 1);
        QVERIFY(OptionsState::of(&main)->WaitShown);
        // The dialog may be deleted only after trigger() returns. Without this wait the next turn
        // could count the old dialog along with the new one.
        QTRY_VERIFY(main.findChildren<frmOptions *>().isEmpty());
    }
}

void TestFrmOptions::okAppliesToActiveEditorOnly()
{
    TestEnv env;
    ScriptedPrompts prompts;
    frmMain main;
    frmDocument *other = newDocument(main, kPage);
    frmDocument *active = newDocument(main, kPage);
    QVERIFY(other && active && other != active);
    QCOMPARE(main.ActiveForm(), active);
    CodeHighlight *editor = active->rtfText;
    CodeHighlight *untouched = other->rtfText;
    // The other document's values are noted before the dialog opens, to compare with after OK.
    const QFont otherFont = untouched->Font();
    const quint32 otherTag = untouched->DelimiterColor();
    const int otherMargin = untouched->Margin();
    // Both editors start with case correction on, so that switching it off in the dialog can be
    // told apart: off in the active editor, still on in the other.
    untouched->setGiveCorrectCase(true);
    editor->setGiveCorrectCase(true);
    const qsizetype caret = kPage.indexOf("text");
    editor->setSelStart(caret);

    QPointer<frmOptions> dlg = openDialog(main);
    // Word wrap on, case correction off, a new tag colour (a cancelled pick
    // first keeps the old one), another font and size.
    clickNode(dlg, "Word Wrap");
    clickBox(dlg->Check8);
    clickNode(dlg, "Syntax Language");
    clickBox(dlg->Check1);
    clickNode(dlg, "Colors");
    prompts.expectColor(std::nullopt).expectColor(QColor(0x12, 0x34, 0x56));
    QTest::mouseClick(dlg->Label6, Qt::LeftButton);
    QCOMPARE(dlg->Color2->BackColor(), quint32(0x800000));
    QTest::mouseClick(dlg->Label6, Qt::LeftButton);
    // QColor takes red, green, blue as 0x12, 0x34, 0x56; with red lowest that is 0x56 << 16 | 0x34
    // << 8 | 0x12, or 0x563412.
    QCOMPARE(dlg->Color2->BackColor(), quint32(0x563412));
    clickNode(dlg, "Font");
    // A family as the dialog lists it: the name written and given to the editor.
    QVERIFY(dlg->List1->count() > 0);
    QListWidgetItem *familyItem = dlg->List1->item(0);
    const QString family = familyItem->text();
    const QList<QListWidgetItem *> size14 = dlg->List2->findItems("14", Qt::MatchExactly);
    QCOMPARE(size14.size(), 1);
    familyItem->setSelected(true);
    size14.first()->setSelected(true);
    QCOMPARE(dlg->Label14->font().family(), family);
    QCOMPARE(dlg->Label14->font().pointSizeF(), 14.0);
    QTest::mouseClick(dlg->cmdOk, Qt::LeftButton);
    QTRY_VERIFY(dlg.isNull());
    QVERIFY(prompts.allAnswered());

    QCOMPARE(GetSetting("Editor", "WordWrap"), QString("1"));
    // Colours are stored as decimal text, so 0x563412 is written as "5649426".
    QCOMPARE(GetSetting("Colors", "Tag"), QString::number(0x563412));
    QCOMPARE(GetSetting("Editor", "FontName"), family);
    QCOMPARE(GetSetting("Editor", "Fontsize"), QString("14"));
    QCOMPARE(GetSetting("Language", "Syntax"), QString("1"));

    QCOMPARE(editor->Margin(), 0);
    QVERIFY(!editor->GiveCorrectCase());
    QCOMPARE(editor->DelimiterColor(), quint32(0x563412));
    QCOMPARE(editor->Font().family(), family);
    QCOMPARE(editor->Font().pointSizeF(), 14.0);
    // The stored number and the editor's are different scales: the syntax choice saved as 1 is
    // Language 3 in the editor.
    QCOMPARE(editor->Language(), 3);
    // Colouring the text again must give the caret back to where it stood, at "text".
    QCOMPARE(editor->SelStart(), caret);
    // The text was coloured again in the new colour.
    editor->setSelStart(kPage.indexOf("body"));
    QCOMPARE(editor->SelColor(), quint32(0x563412));

    // Neither the settings nor the colours already in the text may change in the document that was
    // not active; it takes nothing from OK.
    QCOMPARE(untouched->Font(), otherFont);
    QCOMPARE(untouched->DelimiterColor(), otherTag);
    QCOMPARE(untouched->Margin(), otherMargin);
    QVERIFY(untouched->GiveCorrectCase());
    untouched->setSelStart(kPage.indexOf("body"));
    QCOMPARE(untouched->SelColor(), otherTag);
}

void TestFrmOptions::okWithoutDocument()
{
    TestEnv env;
    ScriptedPrompts prompts;
    // A stored 7 still comes up as Option18, and OK then writes that button's own number, 1, over
    // it.
    SaveSetting("Settings", "Color", "7");
    frmMain main;
    QVERIFY(!main.ActiveForm());
    QPointer<frmOptions> dlg = openDialog(main);
    QVERIFY(dlg->Option18->isChecked());
    dlg->Text5->setText("Web");
    dlg->Text4->setText("/usr/bin/epiphany");
    dlg->Text13->setText("http://devbox/");
    dlg->Text12->setText("");
    QTest::mouseClick(dlg->cmdOk, Qt::LeftButton);
    QTRY_VERIFY(dlg.isNull());

    QCOMPARE(GetSetting("Settings", "Color"), QString("1"));
    QCOMPARE(GetSetting("Browser1", "Path"), QString("/usr/bin/epiphany"));
    // The default "absent" would come back if nothing were stored, so the empty result shows that
    // the emptied box was written as an empty value.
    QCOMPARE(GetSetting("Settings", "Value", "absent"), QString(""));
    QCOMPARE(GetSetting("Settings", "Startup"), QString("3"));
    // The address is filed under the program folder's path as the application name, unlike the
    // other settings, so it is read through SettingsStore with that name.
    QCOMPARE(SettingsStore::GetSetting(ProgramFolder::path(), "Settings", "LocalHost"), QString("http://devbox/"));
    // Every slot is stored now; the empty ones give empty captions.
    QCOMPARE(main.menuItem("mnuBrowser", 0)->text(), QString("Web"));
    for (int i = 1; i < 4; ++i)
        QCOMPARE(main.menuItem("mnuBrowser", i)->text(), QString());
}

// A settings file that cannot be written is told about; the options still
// apply for the rest of the run.
void TestFrmOptions::okSaysWhenTheSettingsCannotBeSaved()
{
    TestEnv env;
    ScriptedPrompts prompts;
    // A file stands where the settings folder would go: not even the
    // administrator can write there.
    const QString blocker = env.writeFile("blocker", "a file");
    SettingsStore::setFolder(blocker + "/config");
    frmMain main;
    QPointer<frmOptions> dlg = openDialog(main);
    dlg->Text5->setText("Web");
    prompts.expectMessage(MsgResult::Ok, "The options could not be saved: '" + blocker + "/config/");
    QTest::mouseClick(dlg->cmdOk, Qt::LeftButton);
    QTRY_VERIFY(dlg.isNull());
    QVERIFY2(prompts.allAnswered(), qPrintable(prompts.messages().join("|")));
    // The text expected above stops at the settings folder; this checks the end of the message and
    // leaves the file's own name open.
    QVERIFY(prompts.messages().first().contains(".ini' cannot be written."));
    QCOMPARE(main.menuItem("mnuBrowser", 0)->text(), QString("Web"));
}

void TestFrmOptions::unselectedLanguageLeavesEditorAlone()
{
    TestEnv env;
    ScriptedPrompts prompts;
    // No button stands for 5, so loading leaves all four unchecked, and OK must then keep both the
    // stored value and the editor's language.
    SaveSetting("Language", "Syntax", "5");
    frmMain main;
    frmDocument *doc = newDocument(main, kPage);
    QVERIFY(doc);
    // 1 differs from the 3 that the default choice gives an editor, so a language applied by
    // mistake would show.
    doc->rtfText->setLanguage(1);
    QPointer<frmOptions> dlg = openDialog(main);
    for (QRadioButton *b : {dlg->Option7, dlg->Option8, dlg->Option9, dlg->Option10})
        QVERIFY(!b->isChecked());
    dlg->cmdOk->click();
    QTRY_VERIFY(dlg.isNull());
    QCOMPARE(GetSetting("Language", "Syntax"), QString("5"));
    QCOMPARE(doc->rtfText->Language(), 1);
}

void TestFrmOptions::cancelWritesNothing()
{
    TestEnv env;
    ScriptedPrompts prompts;
    SaveSetting("Browser1", "Name", "Old");
    frmMain main;
    QPointer<frmOptions> dlg = openDialog(main);
    dlg->Text5->setText("New");
    clickNode(dlg, "AutoSave");
    clickBox(dlg->Check9);
    dlg->Option1->setChecked(true);
    QTest::mouseClick(dlg->cmdCancel, Qt::LeftButton);
    QTRY_VERIFY(dlg.isNull());
    QCOMPARE(GetSetting("Browser1", "Name"), QString("Old"));
    // HasSetting tells a missing value from one written with its default, which GetSetting with a
    // default could hide. Only Browser1's name was stored beforehand, so that one is compared by
    // value.
    for (const auto &key : QList<QPair<QString, QString>>{{"Auto", "Save"}, {"Settings", "Startup"},
                                                          {"Colors", "Tag"}, {"Settings", "Color"}})
        QVERIFY(!SettingsStore::HasSetting(AppTitle(), key.first, key.second));
    QVERIFY(!SettingsStore::HasSetting(ProgramFolder::path(), "Settings", "LocalHost"));
}

void TestFrmOptions::helpOpensOptionsPage()
{
    TestEnv env(true);
    ScriptedPrompts prompts;
    frmMain main;
    QPointer<frmOptions> dlg = openDialog(main);
    QTest::mouseClick(dlg->Command4, Qt::LeftButton);
    QVERIFY(prompts.messages().isEmpty());
    HTMLHelp *help = main.hHelp();
    QCOMPARE(help->HHKeyword(), QString("OPTIONS"));
    QVERIFY(help->HHShowOnTop());
    HelpWindow *w = help->HHWndHandle();
    QVERIFY(w && w->isVisible());
    // Only the end of the path is compared, since the folder holding the help pages can differ
    // between runs. The next line then ties the page shown to that keyword.
    QVERIFY(w->keywordTopic("OPTIONS").path().endsWith("/options.html"));
    QCOMPARE(w->currentUrl(), w->keywordTopic("OPTIONS"));
    // Help opens beside the dialog and must leave it open, so Cancel is still there to close it.
    QVERIFY(dlg && dlg->isVisible());
    dlg->cmdCancel->click();
    help->HHClose();
}

TARNEL_TEST_MAIN(TestFrmOptions)
#include "tst_frmoptions.moc"
