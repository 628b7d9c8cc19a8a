// The body, html, script and title dialogs as Edit > Edit Tag opens them on real document windows.
#include "app/helpwindow.h"
#include "app/htmlhelp.h"
#include "dialogs/page/frmbody.h"
#include "dialogs/page/frmhtml.h"
#include "dialogs/page/frmscript.h"
#include "dialogs/page/frmtitle.h"
#include "document/designview.h"
#include "document/tst_frmdocument_fixture.h"
#include "support/whenmodal.h"
#include "widgets/fbutton.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

// Drives the four tag dialogs through a real main window and checks what they show, what they
// write back and what they leave alone. Tests with a dialog open go through editTag, whose
// callback runs while the dialog is up; checks inside it see the document before OK or Cancel
// takes effect, and checks after it see the result. File pickers, colour pickers and messages are
// answered by f.prompts, so an answer has to be queued before the click that asks for it.
// Table-driven tests take their rows from the matching _data slot. helpButtons stands apart: it
// builds its own environment and main window and uses the dialogs without the menu.
class TestPageTagDialogs : public QObject
{
    Q_OBJECT
private slots:
    void okRewritesTheTag_data();
    void okRewritesTheTag();
    void cancelLeavesTextAndSelection_data();
    void cancelLeavesTextAndSelection();
    void bodyColours();
    void browse_data();
    void browse();
    void sharedDialogFilter();
    void autoGenerate();
    void htmlInDesignView();
    void helpButtons();
};

namespace {

// Milliseconds, so 30 seconds at most; the waits that use it end as soon as their condition holds.
constexpr int kWait = 30000;

// Gives line edits, combos and check boxes one string form, so a single "shown" column serves all
// of them. A null pointer or another kind of widget gives "?", which matches no row and so fails
// the comparison.
QString textOf(QWidget *w)
{
    if (auto *line = qobject_cast<QLineEdit *>(w))
        return line->text();
    if (auto *combo = qobject_cast<QComboBox *>(w))
        return combo->currentText();
    if (auto *check = qobject_cast<QCheckBox *>(w))
        return check->isChecked() ? "1" : "0";
    return "?";
}

// Line edits get real key events, combos get their edit text set directly, and other widgets are
// left as they are. An empty text leaves a line edit empty, since clear() runs first and there are
// no keys to send.
void setTextOf(QWidget *w, const QString &text)
{
    if (auto *line = qobject_cast<QLineEdit *>(w)) {
        // Without this the keys would be added to the text already shown.
        line->clear();
        QTest::keyClicks(line, text);
    } else if (auto *combo = qobject_cast<QComboBox *>(w)) {
        combo->setEditText(text);
    }
}

// Edit > Edit Tag with the caret where it stands; act runs on the dialog.
void editTag(frmMain *main, const std::function<void(QDialog *)> &act)
{
    // If no dialog appeared, act and all its checks would be skipped and the test could pass
    // without testing anything. The flag turns that into a failure.
    bool opened = false;
    // Registered before trigger(), because opened is checked as soon as trigger() returns and the
    // callback must have run by then.
    whenModalOpens<QDialog>([&](QDialog *dlg) {
        opened = true;
        act(dlg);
    });
    QAction *a = main->menuItem("mnuEditTag");
    QVERIFY(a);
    // Enabled by hand so the test does not depend on the state the menu happens to be in.
    a->setEnabled(true);
    a->trigger();
    QVERIFY(opened);
}

// Puts the caret just behind the first match of caretAfter, which decides the tag that Edit Tag
// picks up. The match is case-sensitive and must exist in text. For "<p>\r\n<body ..." and "<bo"
// the match is at 5, with the line break counting as two characters, so the caret goes to 5 + 3 =
// 8.
frmDocument *documentWith(DocumentFixture &f, const QString &text, const QString &caretAfter)
{
    frmDocument *doc = f.newDocument();
    doc->FillText(text);
    // Cleared after the fill, so that a "1" found later comes from the dialog and not from setting
    // up the text.
    doc->Modyfied->setText("0");
    doc->rtfText->setSelStart(int(text.indexOf(caretAfter) + caretAfter.size()));
    return doc;
}

// Push buttons are clicked through their own click(); other widgets receive a left mouse press and
// release, as from a user.
void click(QWidget *button)
{
    if (auto *push = qobject_cast<QPushButton *>(button))
        push->click();
    else
        QTest::mouseClick(button, Qt::LeftButton);
}

} // namespace

void TestPageTagDialogs::okRewritesTheTag_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("caretAfter");
    // For body and html, "1" writes names in lower case and "0" in upper case. The script rows
    // expect lower-case names under both values.
    QTest::addColumn<QString>("tagCase");
    QTest::addColumn<QString>("dialog");
    QTest::addColumn<QString>("field");
    // What the field must show when the dialog opens, before anything is typed.
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("typed"); // empty: OK without changes
    QTest::addColumn<QString>("expected");

    // The dialog has no field for onload and nowrap, yet both must survive the rewrite. The text
    // around the tag, with its upper-case </BODY>, shows that nothing outside the start tag is
    // touched, whatever the case setting.
    const QString body = "<html>\r\n<BODY BGCOLOR=\"#FFFFFF\" onload=\"init()\" nowrap>\r\n<p>Hi</p>\r\n</BODY>";
    QTest::newRow("body unchanged, lower names")
        << body << "<BO" << "1" << "frmBody" << "Text2" << "#FFFFFF" << ""
        << "<html>\r\n<body bgcolor=\"#FFFFFF\" onload=\"init()\" nowrap>\r\n<p>Hi</p>\r\n</BODY>";
    QTest::newRow("body unchanged, upper names")
        << body << "<BO" << "0" << "frmBody" << "Text2" << "#FFFFFF" << ""
        << "<html>\r\n<BODY BGCOLOR=\"#FFFFFF\" ONLOAD=\"init()\" NOWRAP>\r\n<p>Hi</p>\r\n</BODY>";
    // Here the caret stands at the far end of the tag, so any place inside it will do. The new
    // text attribute goes after bgcolor and before onload, because attributes with a field are
    // written ahead of the carried ones.
    QTest::newRow("body, a colour typed")
        << body << "nowrap" << "1" << "frmBody" << "Text3" << "" << "#000000"
        << "<html>\r\n<body bgcolor=\"#FFFFFF\" text=\"#000000\" onload=\"init()\" nowrap>\r\n<p>Hi</p>\r\n</BODY>";

    // lang stands before dir in the source, but the rebuilt tag has dir first. xml:lang is not the
    // lang field and is carried to the end.
    const QString html = "<!DOCTYPE html>\r\n<HTML lang=\"en-us\" dir=\"ltr\" xml:lang=\"en\">\r\n<head>";
    QTest::newRow("html, a title typed")
        << html << "<HT" << "1" << "frmHTML" << "Text1" << "" << "My Page"
        << "<!DOCTYPE html>\r\n<html dir=\"ltr\" lang=\"en-us\" title=\"My Page\" xml:lang=\"en\">\r\n<head>";
    QTest::newRow("html unchanged, lower names")
        << html << "<HT" << "1" << "frmHTML" << "Combo2" << "en-us" << ""
        << "<!DOCTYPE html>\r\n<html dir=\"ltr\" lang=\"en-us\" xml:lang=\"en\">\r\n<head>";
    QTest::newRow("html unchanged, upper names")
        << html << "<HT" << "0" << "frmHTML" << "Combo1" << "ltr" << ""
        << "<!DOCTYPE html>\r\n<HTML DIR=\"ltr\" LANG=\"en-us\" XML:LANG=\"en\">\r\n<head>";

    // Mixes upper-case names, a bare defer and src after language, so a rewrite with nothing typed
    // still shows lower-case names and src moved to the front. Values such as Menu.js keep their
    // case.
    const QString script = "<head>\r\n<script LANGUAGE=\"JavaScript\" SRC=\"Menu.js\" defer></script>";
    QTest::newRow("script, no tag case")
        << script << "<scr" << "0" << "frmScript" << "Text1" << "Menu.js" << ""
        << "<head>\r\n<script src=\"Menu.js\" language=\"JavaScript\" defer></script>";
    QTest::newRow("script, defer shown")
        << script << "<scr" << "1" << "frmScript" << "Check1" << "1" << ""
        << "<head>\r\n<script src=\"Menu.js\" language=\"JavaScript\" defer></script>";

    // This dialog edits the text between the tags, not the start tag itself.
    QTest::newRow("title") << "<head><title>Old Title</title></head>" << "<ti" << "1" << "frmTitle" << "Text1"
                           << "Old Title" << "My Page" << "<head><title>My Page</title></head>";
    // The end tag is found although its case differs from the start tag's, and it is kept as
    // written.
    QTest::newRow("title emptied") << "<title>Old</TITLE>" << "<ti" << "1" << "frmTitle" << "Text1" << "Old"
                                   << "\x01" << "<title></TITLE>";
    // With no end tag there is no old title to show. The new text goes straight after <title>, no
    // end tag is added, and the line break and rest follow unchanged.
    QTest::newRow("title without end tag") << "<title>\r\nrest" << "<ti" << "1" << "frmTitle" << "Text1" << ""
                                           << "New" << "<title>New\r\nrest";
}

void TestPageTagDialogs::okRewritesTheTag()
{
    QFETCH(QString, text);
    QFETCH(QString, caretAfter);
    QFETCH(QString, tagCase);
    QFETCH(QString, dialog);
    QFETCH(QString, field);
    QFETCH(QString, shown);
    QFETCH(QString, typed);
    QFETCH(QString, expected);
    DocumentFixture f;
    // Must be stored before OK rebuilds the tag, as the case of the written names depends on it.
    SaveSetting("Editor", "TagCase", tagCase);
    frmDocument *doc = documentWith(f, text, caretAfter);

    editTag(f.main.get(), [&](QDialog *dlg) {
        QCOMPARE(dlg->objectName(), dialog);
        // Looked up as a plain QWidget by object name, because the column may name a line edit, a
        // combo or a check box.
        QWidget *w = dlg->findChild<QWidget *>(field);
        QVERIFY(w);
        QCOMPARE(textOf(w), shown);
        // An empty "typed" already means "leave the field alone", so the character \x01 stands for
        // "empty the field".
        if (typed == "\x01")
            setTextOf(w, QString());
        else if (!typed.isEmpty())
            setTextOf(w, typed);
        // Nothing reaches the document before OK.
        QCOMPARE(doc->rtfText->Text(), text);
        click(dlg->findChild<QPushButton *>("Command1"));
    });
    QCOMPARE(doc->rtfText->Text(), expected);
    // Holds for the rows with nothing typed too: there the rebuild alone changes the case or the
    // order of the attributes.
    QCOMPARE(doc->Modyfied->text(), QString("1"));
    QVERIFY(!QApplication::activeModalWidget());
}

void TestPageTagDialogs::cancelLeavesTextAndSelection_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("caretAfter");
    // What the document has selected while the dialog is open: the whole start tag for body, html
    // and script, but just the enclosed text for title.
    QTest::addColumn<QString>("selected");
    QTest::newRow("body") << "<p>\r\n<body bgcolor=\"#FFFFFF\">x" << "<bo" << "<body bgcolor=\"#FFFFFF\">";
    QTest::newRow("html") << "<html lang=\"en\">\r\n<head>" << "<ht" << "<html lang=\"en\">";
    QTest::newRow("script") << "<script src=\"a.js\"></script>" << "<sc" << "<script src=\"a.js\">";
    QTest::newRow("title") << "<title>Page</title>" << "<ti" << "Page";
}

void TestPageTagDialogs::cancelLeavesTextAndSelection()
{
    QFETCH(QString, text);
    QFETCH(QString, caretAfter);
    QFETCH(QString, selected);
    DocumentFixture f;
    frmDocument *doc = documentWith(f, text, caretAfter);
    // Filled in by the callback. The -1 matches no real position, so a callback that stops early
    // cannot pass the checks below.
    int start = -1, length = -1;
    editTag(f.main.get(), [&](QDialog *dlg) {
        // Opening the dialog has already moved from caret to selection, and this selection is what
        // Cancel must keep. In the body row the caret was at 8, while the selected tag starts at 5
        // and is 24 characters long.
        QCOMPARE(doc->rtfText->SelText(), selected);
        start = doc->rtfText->SelStart();
        length = doc->rtfText->SelLength();
        // Gives Cancel an edit to throw away; the other three dialogs are cancelled untouched.
        if (auto *title = qobject_cast<frmTitle *>(dlg))
            title->Text1->setText("Changed");
        auto *command2 = dlg->findChild<QPushButton *>("Command2");
        QVERIFY(command2);
        command2->click();
    });
    QCOMPARE(doc->rtfText->Text(), text);
    QCOMPARE(doc->rtfText->SelStart(), start);
    QCOMPARE(doc->rtfText->SelLength(), length);
    QCOMPARE(doc->Modyfied->text(), QString("0"));
}

// Walks one open dialog through a chain of steps, each starting from the boxes and preview the
// last one left, so their order matters. Boxes and preview share one index: 0 bgcolor, 1 text, 2
// link, 3 vlink, 4 alink, as the final tag shows.
void TestPageTagDialogs::bodyColours()
{
    DocumentFixture f;
    frmDocument *doc = documentWith(f, "<body text=\"#00FF00\" class=\"c\">", "<b");
    editTag(f.main.get(), [&](QDialog *d) {
        auto *dlg = qobject_cast<frmBody *>(d);
        QVERIFY(dlg);
        // The tag repaints only what it gives; the rest keeps the opening preview.
        QCOMPARE(dlg->previewColour(0), QColor("#FFFFFF"));
        QCOMPARE(dlg->previewColour(1), QColor("#00FF00"));
        // The opening preview is that of the Standard scheme, which paints vlink #C000C0 although
        // its box value is #FF00FF.
        QCOMPARE(dlg->previewColour(3), QColor("#C000C0"));
        // Nine schemes plus "Costum", the entry for colours that belong to no scheme. The steps
        // below find entries by text, not by position.
        QCOMPARE(dlg->Combo1->count(), 10);
        QCOMPARE(dlg->Combo1->itemText(0), QString("80's"));
        QCOMPARE(dlg->Combo1->itemText(1), QString("Costum"));
        // Colours read from a tag select no entry, not even "Costum".
        QCOMPARE(dlg->Combo1->currentIndex(), -1);

        dlg->Combo1->setCurrentIndex(dlg->Combo1->findText("Windows"));
        QCOMPARE(dlg->colourBoxes[0]->text(), QString("#408080"));
        // Windows is one of the schemes whose preview differs from its boxes: box 0 holds #408080,
        // the sample shows #4B9898.
        QCOMPARE(dlg->previewColour(0), QColor("#4B9898"));
        QCOMPARE(dlg->colourBoxes[1]->text(), QString("#000000"));

        f.prompts.expectColor(QColor(255, 0, 0));
        click(dlg->findChild<FButton *>("Command5"));
        // Text1 holds the background picture; picking a text colour must not spill into it.
        QCOMPARE(dlg->Text1->text(), QString());
        QCOMPARE(dlg->colourBoxes[1]->text(), QString("#FF0000"));
        QCOMPARE(dlg->previewColour(1), QColor(255, 0, 0));
        // One colour picked by hand means the set no longer matches Windows, so the combo moves to
        // "Costum".
        QCOMPARE(dlg->Combo1->currentText(), QString("Costum"));

        // Cancelled: box and sample stay.
        f.prompts.expectColor(std::nullopt);
        click(dlg->findChild<FButton *>("Command6"));
        // Still the link colour that Windows put there.
        QCOMPARE(dlg->colourBoxes[2]->text(), QString("#0000FF"));
        QCOMPARE(dlg->previewColour(2), QColor("#0000FF"));

        // Black is a real choice and has to be told apart from a cancelled picker. The box held
        // #0000FF from Windows, so the change to #000000 proves it was taken.
        f.prompts.expectColor(QColor(0, 0, 0));
        click(dlg->findChild<FButton *>("Command8"));
        QCOMPARE(dlg->colourBoxes[4]->text(), QString("#000000"));

        // "Costum" picked again changes nothing; a typed colour leaves the preview.
        dlg->Combo1->setCurrentIndex(dlg->Combo1->findText("Standard"));
        dlg->Combo1->setCurrentIndex(dlg->Combo1->findText("Costum"));
        QCOMPARE(dlg->colourBoxes[0]->text(), QString("#FFFFFF"));
        dlg->colourBoxes[0]->setText("#123456");
        QCOMPARE(dlg->previewColour(0), QColor("#FFFFFF"));
        QCOMPARE(dlg->previewColour(3), QColor("#C000C0"));
        dlg->Command1->click();
    });
    QVERIFY(f.prompts.allAnswered());
    // Picking Standard replaced the colours picked by hand, so text is #000000 again and not
    // #FF0000. Just bgcolor differs from the scheme, as typed last, and class is carried to the
    // end.
    QCOMPARE(doc->rtfText->Text(), QString("<body bgcolor=\"#123456\" text=\"#000000\" link=\"#0000FF\" "
                                           "vlink=\"#FF00FF\" alink=\"#FF0000\" class=\"c\">"));
}

void TestPageTagDialogs::browse_data()
{
    QTest::addColumn<QString>("tag");
    QTest::addColumn<QString>("box");
    // True opens the tag from site/page.html on disk; false puts it in a new, untitled document.
    QTest::addColumn<bool>("saved");
    QTest::addColumn<QString>("picked"); // under the scratch folder; empty: cancelled
    QTest::addColumn<QString>("expected"); // "~" stands for the scratch folder

    QTest::newRow("body, subfolder") << "<body background=\"old.gif\">" << "Text1" << true << "site/images/back.gif"
                                     << "images/back.gif";
    QTest::newRow("body, own folder") << "<body background=\"old.gif\">" << "Text1" << true << "site/back.gif"
                                      << "back.gif";
    QTest::newRow("body, untitled") << "<body background=\"old.gif\">" << "Text1" << false << "site/back.gif"
                                    << "file://~/site/back.gif";
    QTest::newRow("body, cancelled") << "<body background=\"old.gif\">" << "Text1" << true << "" << "old.gif";
    QTest::newRow("html, subfolder") << "<html xmlns=\"old.xsd\">" << "Text3" << true << "site/xml/schema.xsd"
                                     << "xml/schema.xsd";
    QTest::newRow("html, cancelled") << "<html xmlns=\"old.xsd\">" << "Text3" << true << "" << "old.xsd";
    QTest::newRow("script, subfolder") << "<script src=\"old.js\">" << "Text1" << true << "site/js/menu.js"
                                       << "js/menu.js";
    // lib lies beside site, so the address climbs one level first.
    QTest::newRow("script, folder above") << "<script src=\"old.js\">" << "Text1" << true << "lib/menu.js"
                                          << "../lib/menu.js";
    QTest::newRow("script, cancelled") << "<script src=\"old.js\">" << "Text1" << true << "" << "old.js";
}

void TestPageTagDialogs::browse()
{
    QFETCH(QString, tag);
    QFETCH(QString, box);
    QFETCH(bool, saved);
    QFETCH(QString, picked);
    QFETCH(QString, expected);
    DocumentFixture f;
    const QString scratch = f.env.scratch();
    frmDocument *doc = nullptr;
    if (saved) {
        const QString page = f.env.writeFile("site/page.html", tag.toUtf8());
        doc = f.main->OpenFileInNewDocument(page);
        QVERIFY(doc);
        // The relative addresses in the table count from this folder: site/images/back.gif becomes
        // images/back.gif.
        QCOMPARE(f.main->listView1->property("path").toString(), scratch + "/site");
        // Two characters in is inside the tag name in all the saved rows.
        doc->rtfText->setSelStart(2);
    } else {
        doc = documentWith(f, tag, "<");
        QVERIFY(doc->isUntitled());
    }
    if (picked.isEmpty())
        f.prompts.expectOpenFile(std::nullopt);
    else
        f.prompts.expectOpenFile(scratch + "/" + picked);
    // The untitled case warns the user and still fills the box.
    if (!saved)
        f.prompts.expectMessage(MsgResult::Ok, "You should save your document before using this feature.");

    editTag(f.main.get(), [&](QDialog *dlg) {
        click(dlg->findChild<FButton *>("FButton1"));
        auto *boxEdit = dlg->findChild<QLineEdit *>(box);
        QVERIFY(boxEdit);
        QCOMPARE(boxEdit->text(), QString(expected).replace("~", scratch));
        auto *command2 = dlg->findChild<QPushButton *>("Command2");
        QVERIFY(command2);
        // Leaving by Cancel lets the last check show that browsing fills the box and does not
        // touch the document.
        command2->click();
    });
    QVERIFY(f.prompts.allAnswered());
    if (!saved)
        QCOMPARE(f.prompts.asked().last().title, QString("Tarnel"));
    QCOMPARE(doc->rtfText->Text(), tag);
}

// Follows state that outlives a single dialog: the script and html dialogs share a file dialog
// that remembers its filter and last file. The three openings build on each other, so the order of
// the steps is part of the test.
void TestPageTagDialogs::sharedDialogFilter()
{
    DocumentFixture f;
    // Three start tags in one text, so moving the caret is enough to change dialogs. The callbacks
    // press no OK, and the later positions count on this text staying as it is: "<script
    // src=\"a.js\"><ht" puts the caret at 22.
    frmDocument *doc = documentWith(f, "<script src=\"a.js\"><html><body>", "<sc");
    const QString js = f.env.scratch() + "/a.js";

    // Before any use the script dialog offers every file.
    f.prompts.expectOpenFile(js);
    editTag(f.main.get(), [](QDialog *dlg) { click(dlg->findChild<FButton *>("FButton1")); });
    // The capital F matters: "All Files" is what the script dialog offers by itself, "All files"
    // is what the html dialog sets.
    QCOMPARE(f.prompts.lastFileRequest.filter, QString("All Files (*)"));

    // The html dialog gives the shared dialog its own filter, which the
    // script dialog then offers, starting at the last file chosen.
    doc->rtfText->setSelStart(int(QString("<script src=\"a.js\"><ht").size()));
    f.prompts.expectOpenFile(std::nullopt);
    editTag(f.main.get(), [](QDialog *dlg) { click(dlg->findChild<FButton *>("FButton1")); });
    QCOMPARE(f.prompts.lastFileRequest.filter, QString("All files (*)"));
    // The file was chosen from the script dialog, so finding it here shows that the two dialogs
    // share it.
    QCOMPARE(f.prompts.lastFileRequest.fileName, js);

    doc->rtfText->setSelStart(3);
    f.prompts.expectOpenFile(std::nullopt);
    editTag(f.main.get(), [](QDialog *dlg) { click(dlg->findChild<FButton *>("FButton1")); });
    // The script dialog no longer offers its first filter, as the html dialog's is still set.
    QCOMPARE(f.prompts.lastFileRequest.filter, QString("All files (*)"));
    QCOMPARE(f.prompts.lastFileRequest.fileName, js);

    // The body dialog has a dialog of its own; each picture pattern stands alone.
    doc->rtfText->setSelStart(int(QString("<script src=\"a.js\"><html><bo").size()));
    f.prompts.expectOpenFile(std::nullopt);
    editTag(f.main.get(), [](QDialog *dlg) { click(dlg->findChild<FButton *>("FButton1")); });
    QVERIFY(f.prompts.lastFileRequest.filter.contains("Picture files (*.ico *.bmp *.wmf *.emf *.dib *.2bm"));
    QCOMPARE(f.prompts.lastFileRequest.selectedFilter, QString("Internet picture files (*.jpg *.jpeg *.gif)"));
    // Empty although a.js was chosen before, so the last file is not shared with the body dialog.
    QCOMPARE(f.prompts.lastFileRequest.fileName, QString());
    QVERIFY(f.prompts.allAnswered());
}

// The proposed title comes from the document's file name: an index page in any case becomes
// "Home", and an untitled document offers its own "Document" name.
void TestPageTagDialogs::autoGenerate()
{
    DocumentFixture f;
    const QString page = f.env.writeFile("site/INDEX.HTM", "<title>x</title>");
    QVERIFY(f.main->OpenFileInNewDocument(page));
    f.main->ActiveForm()->rtfText->setSelStart(3);
    editTag(f.main.get(), [](QDialog *d) {
        auto *dlg = qobject_cast<frmTitle *>(d);
        QVERIFY(dlg);
        QCOMPARE(dlg->Command5->toolTip(), QString("Auto generate"));
        dlg->Command5->click();
        QCOMPARE(dlg->Text1->text(), QString("Home"));
        dlg->Command1->click();
    });
    QCOMPARE(f.main->ActiveForm()->rtfText->Text(), QString("<title>Home</title>"));

    frmDocument *untitled = documentWith(f, "<title></title>", "<ti");
    editTag(f.main.get(), [](QDialog *d) {
        auto *dlg = qobject_cast<frmTitle *>(d);
        dlg->Command5->click();
        // The number after "Document" is not fixed by this test, so just the start is compared.
        QVERIFY(dlg->Text1->text().startsWith("Document"));
        dlg->Command1->click();
    });
    QVERIFY(untitled->rtfText->Text().startsWith("<title>Document"));
}

// Edits the html tag while the design view is showing. The change must reach the source once, and
// must survive the switch back to the source view.
void TestPageTagDialogs::htmlInDesignView()
{
    DocumentFixture f;
    frmDocument *doc = f.main->OpenFileInNewDocument(f.fixture("page.html"));
    QVERIFY(doc);
    f.main->show();
    doc->Toolbar1_ButtonClick(4);
    QCOMPARE(doc->Status->text(), QString("Design"));
    // The design view becomes ready some time after the switch, so the test keeps events running
    // until then.
    QTRY_VERIFY_WITH_TIMEOUT(doc->Design->isReady(), kWait);
    // Taken once the design view is ready, so the comparison below measures the dialog's change
    // alone.
    const QString before = doc->rtfText->Text();

    doc->rtfText->setSelStart(2);
    editTag(f.main.get(), [](QDialog *d) {
        auto *dlg = qobject_cast<frmHTML *>(d);
        QVERIFY(dlg);
        dlg->Combo2->setEditText("en");
        dlg->Command1->click();
    });
    // The new tag stands in the source in place of the old one, nowhere else.
    QString after = before;
    // Counts on the fixture page starting with "<html>", whose six characters are replaced.
    after.replace(0, 6, "<html lang=\"en\">");
    QCOMPARE(doc->rtfText->Text(), after);
    QVERIFY(doc->isModified());

    // The edit may set the design view to work again, so it has to be ready before the switch
    // back.
    QTRY_VERIFY_WITH_TIMEOUT(doc->Design->isReady(), kWait);
    doc->Toolbar1_ButtonClick(2);
    QCOMPARE(doc->Status->text(), QString("HTML"));
    QVERIFY(doc->rtfText->Text().startsWith("<html lang=\"en\">"));
    // Guards against the switch back adding a second html tag to the one written by the dialog.
    QCOMPARE(doc->rtfText->Text().count("<html"), 1);
}

void TestPageTagDialogs::helpButtons()
{
    TestEnv env(true);
    ScriptedPrompts prompts;
    frmMain main;
    // The global points at a local window, so it has to be reset before this function returns.
    fMainForm = &main;
    auto *body = new frmBody(&main);
    body->Command3->click();
    // Fetched once and used for both dialogs: the title's help has to open in the same window as
    // the body's.
    HelpWindow *w = main.hHelp()->HHWndHandle();
    QVERIFY(w && w->isVisible());
    QCOMPARE(main.hHelp()->HHKeyword(), QString("BODY"));
    QVERIFY(w->currentUrl().path().endsWith("/tags/body.html"));
    body->close();

    auto *title = new frmTitle(&main);
    title->Command3->click();
    QCOMPARE(main.hHelp()->HHKeyword(), QString("TITLE"));
    QVERIFY(w->currentUrl().path().endsWith("/tags/title.html"));
    title->close();
    // Help that opens properly asks or reports nothing.
    QVERIFY(prompts.messages().isEmpty());
    // main is destroyed right after this; the global would otherwise point to a dead window.
    fMainForm = nullptr;
}

TARNEL_TEST_MAIN(TestPageTagDialogs)
#include "tst_pagetagdialogs.moc"
