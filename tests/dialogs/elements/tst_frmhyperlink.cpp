// The hyperlink dialog on real document windows: its panes, the address box shortcuts, anchors, picked files, mail addresses, edit mode and Files.dat.
#include "app/helpwindow.h"
#include "app/htmlhelp.h"
#include "dialogs/elements/frmhyperlink.h"
#include "dialogs/elements/recentaddresses.h"
#include "document/tst_frmdocument_fixture.h"
#include "platform/programfolder.h"
#include "support/whenmodal.h"
#include "widgets/fbutton.h"

#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>

// Drives the real dialog through its widgets, then compares what reaches the page and the file of
// recent addresses. A test builds a fixture, seeds Files.dat where it matters, makes a document,
// and then opens the dialog, which gets the main window and works on that document. Answers to
// file pickers and message boxes are queued in f.prompts before the step that asks for them, and
// dialogs opened from a menu are handled by a callback registered first. Tests that create the
// dialog themselves and press OK or Cancel use new with a QPointer, because the dialog deletes
// itself afterwards.
class TestFrmHyperlink : public QObject
{
    Q_OBJECT
private slots:
    void opensOnExistingFile();
    void wwwShortcutWhileTyping();
    void ctrlEnter_data();
    void ctrlEnter();
    void insideDocument();
    void mailAddress();
    void browse_data();
    void browse();
    void browseCancelledOrEmptyShortcut();
    void insertFromTheMenu();
    void editModeChangesOnlyTheAddress();
    void editTagOpensTheDialog();
    void cancelTouchesNothing();
    void failedWriteStillInserts();
    void help();
};

namespace {

// The path lies in the program folder of the fixture's own environment, so a test can seed the
// file before the dialog is built and read the same file back afterwards.
QString filesDat(const DocumentFixture &f)
{
    return f.env.programFolder() + "/Files.dat";
}

void writeFilesDat(const DocumentFixture &f, const QByteArray &bytes)
{
    // The bytes go out unchanged because the file is not opened in text mode, so the tests spell
    // out each \r\n. A failed QVERIFY here returns from this helper alone; the calling test is
    // marked as failed but carries on.
    QFile file(filesDat(f));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// A document saved at path (relative to the scratch folder) with text, caret at caret.
frmDocument *savedDocument(DocumentFixture &f, const QString &relative, const QString &text, int caret = 0)
{
    frmDocument *doc = f.newDocument();
    const QString path = f.env.scratch() + "/" + relative;
    // The folder is created, and the path is handed over as the caption. browse() checks that this
    // is enough for isUntitled() to be false, which is what lets picked files get a relative
    // address.
    QDir().mkpath(QFileInfo(path).absolutePath());
    doc->FillText(text);
    doc->setCaption(path);
    doc->rtfText->setSelStart(caret);
    return doc;
}

// Finds a top-level entry of the tree by its exact text, capitals included. value(0) gives null
// instead of failing when nothing matches, so a misspelt name shows up as a null item at the
// caller.
QTreeWidgetItem *node(frmHyperlink *dlg, const QString &text)
{
    const QList<QTreeWidgetItem *> found = dlg->TW->findItems(text, Qt::MatchExactly);
    return found.value(0);
}

// Lists the entries in the order shown, so one comparison against a QStringList checks sorting,
// dropped repeats and the absence of extra entries together.
QStringList items(const QComboBox *box)
{
    QStringList out;
    for (int i = 0; i < box->count(); ++i)
        out << box->itemText(i);
    return out;
}

QStringList items(const QListWidget *list)
{
    QStringList out;
    for (int i = 0; i < list->count(); ++i)
        out << list->item(i)->text();
    return out;
}

} // namespace

void TestFrmHyperlink::opensOnExistingFile()
{
    DocumentFixture f;
    // One file feeds two lists. Lines starting with mailto: in either case lose that prefix and go
    // to the mail list, so MAILTO:Zed@x becomes Zed@x, and the other lines go to the address box.
    // The input is deliberately unsorted, with A.html twice and a blank first line.
    writeFilesDat(f, "\r\nb.html\r\nMAILTO:Zed@x\r\nA.html\r\nA.html\r\nmailto:amy@x\r\n#top\r\n");
    f.newDocument();
    frmHyperlink dlg(f.main.get());
    dlg.show();
    QCOMPARE(dlg.windowTitle(), QString("Insert HyperLink"));
    QCOMPARE(dlg.TW->topLevelItemCount(), 3);
    QCOMPARE(dlg.TW->topLevelItem(0)->text(0), QString("Existing file"));
    QCOMPARE(dlg.TW->topLevelItem(1)->text(0), QString("Inside Document"));
    QCOMPARE(dlg.TW->topLevelItem(2)->text(0), QString("Mail Address"));
    // The first entry is current from the start, so its pane shows without a click and the other
    // two panes stay hidden.
    QCOMPARE(dlg.TW->currentItem(), dlg.TW->topLevelItem(0));
    QVERIFY(dlg.Exist->isVisible());
    QVERIFY(!dlg.Picture1->isVisible());
    QVERIFY(!dlg.Mail->isVisible());
    QVERIFY(!dlg.EditT());
    QVERIFY(dlg.Text1->isEnabled());

    // Sorted without regard to case, repeats and the empty line dropped, and
    // the box itself left empty.
    QCOMPARE(items(dlg.AutoComplete1), (QStringList{"#top", "A.html", "b.html"}));
    QCOMPARE(dlg.AutoComplete1->currentText(), QString());
    QCOMPARE(items(dlg.List2), (QStringList{"amy@x", "Zed@x"}));
    QCOMPARE(dlg.Combo3->text(), QString());
    dlg.close();
}

void TestFrmHyperlink::wwwShortcutWhileTyping()
{
    DocumentFixture f;
    f.newDocument();
    frmHyperlink dlg(f.main.get());
    dlg.show();
    QLineEdit *box = dlg.AutoComplete1->lineEdit();
    QTest::keyClicks(box, "www");
    QCOMPARE(box->text(), QString("www"));
    QTest::keyClick(box, '.');
    QCOMPARE(box->text(), QString("http://www."));
    QCOMPARE(box->cursorPosition(), 11);
    QTest::keyClicks(box, "example.org");
    QCOMPARE(box->text(), QString("http://www.example.org"));

    // Typed in the middle: the caret stays after the character just typed.
    box->clear();
    QTest::keyClicks(box, "ww.x");
    box->setCursorPosition(0);
    QTest::keyClick(box, 'w');
    QCOMPARE(box->text(), QString("http://www.x"));
    QCOMPARE(box->cursorPosition(), 8);
    dlg.close();
}

void TestFrmHyperlink::ctrlEnter_data()
{
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("caret");

    QTest::newRow("Ctrl") << int(Qt::ControlModifier) << "http://www.example.com" << 14;
    QTest::newRow("alone") << int(Qt::NoModifier) << "example" << 3;
    QTest::newRow("Shift") << int(Qt::ShiftModifier) << "example" << 3;
    // Ctrl has to be held alone: together with Shift it leaves the text and the caret as they
    // were.
    QTest::newRow("Ctrl+Shift") << int(Qt::ControlModifier | Qt::ShiftModifier) << "example" << 3;
    QTest::newRow("Alt") << int(Qt::AltModifier) << "example" << 3;
}

void TestFrmHyperlink::ctrlEnter()
{
    QFETCH(int, modifiers);
    QFETCH(QString, text);
    QFETCH(int, caret);
    DocumentFixture f;
    frmDocument *doc = f.newDocument();
    doc->FillText("page");
    QPointer<frmHyperlink> dlg = new frmHyperlink(f.main.get());
    dlg->show();
    QLineEdit *box = dlg->AutoComplete1->lineEdit();
    QTest::keyClicks(box, "example");
    box->setCursorPosition(3);
    QTest::keyClick(box, Qt::Key_Return, Qt::KeyboardModifiers(modifiers));
    QCOMPARE(box->text(), text);
    QCOMPARE(box->cursorPosition(), caret);
    // Enter presses no button: the dialog stays and the page is untouched.
    QVERIFY(dlg && dlg->isVisible());
    // An editable QComboBox by default adds the typed text to its list when Enter is pressed. A
    // count of 0 shows that this does not happen here, so unfinished addresses do not pile up
    // among the recent ones.
    QCOMPARE(dlg->AutoComplete1->count(), 0);
    QCOMPARE(doc->rtfText->Text(), QString("page"));
    dlg->close();
}

void TestFrmHyperlink::insideDocument()
{
    DocumentFixture f;
    // Long enough that positions pass what a 16-bit count holds.
    const QString filler = QString("<p>filler text with no anchors in it at all.</p>\r\n").repeated(800);
    // One filler line is 50 characters long, so 800 of them make 40000, more than the 32767 a
    // signed 16-bit number can hold. The anchor named Deep lies beyond that point.
    QVERIFY(filler.size() > 32767);
    // The meta and input tags carry name attributes too, but they must not be listed, because only
    // names on a tags are link targets. The two anchors differ in letter case and in where the
    // name stands, and Deep comes after another attribute.
    const QString text = "<HTML><HEAD><META NAME=\"Keywords\" CONTENT=\"x\"></HEAD>\r\n<BODY>\r\n"
                         "<A NAME=\"Top\"></A>\r\n<form><input name=\"q\"></form>\r\n"
                         + filler + "<a href=\"#Top\" name=\"Deep\">back</a>\r\n</BODY></HTML>";
    frmDocument *doc = f.newDocument();
    // So long a page is shown without colours, and the editor says so.
    f.prompts.expectMessage(MsgResult::Ok, "This is very large!");
    // The message appears while the text is being filled in, so its answer had to be queued before
    // this call.
    doc->FillText(text);
    QVERIFY(f.prompts.allAnswered());
    doc->rtfText->setSelStart(doc->rtfText->Text().indexOf("<BODY>"));

    QPointer<frmHyperlink> dlg = new frmHyperlink(f.main.get());
    dlg->show();
    dlg->TW->setCurrentItem(node(dlg, "Inside Document"));
    QVERIFY(dlg->Picture1->isVisible());
    QVERIFY(!dlg->Exist->isVisible() && !dlg->Mail->isVisible());
    // The anchors keep the order they have in the page. Sorted by name, Deep would come before
    // Top.
    QCOMPARE(items(dlg->List1), (QStringList{"Top", "Deep"}));

    // Going elsewhere and back scans afresh rather than adding again.
    dlg->TW->setCurrentItem(node(dlg, "Mail Address"));
    dlg->TW->setCurrentItem(node(dlg, "Inside Document"));
    QCOMPARE(items(dlg->List1), (QStringList{"Top", "Deep"}));

    // Row 1 is Deep, which gives the address "#Deep". The link text is left empty, so nothing
    // stands between the opening and the closing tag.
    dlg->List1->setCurrentRow(1);
    dlg->Command2->click();
    // The dialog does not have to be gone the moment click() returns. QTRY_VERIFY keeps the event
    // loop running until the QPointer turns null.
    QTRY_VERIFY(dlg.isNull());
    const qsizetype body = text.indexOf("<BODY>");
    // The expected page is built from the original text, split at the caret position. This also
    // proves that nothing else in the 40000 characters was changed.
    QCOMPARE(doc->rtfText->Text(), text.left(body) + "<a href=\"#Deep\"></a>" + text.mid(body));

    // Without a chosen anchor the address is "#" alone.
    doc->rtfText->setSelStart(0);
    dlg = new frmHyperlink(f.main.get());
    dlg->show();
    dlg->TW->setCurrentItem(node(dlg, "Inside Document"));
    dlg->Text1->setText("up");
    dlg->Command2->click();
    QVERIFY(doc->rtfText->Text().startsWith("<a href=\"#\">up</a><HTML>"));
}

void TestFrmHyperlink::mailAddress()
{
    DocumentFixture f;
    // The last line is a bare "mailto" without colon or address. It still counts as a mail entry
    // and shows up as the blank item at the top of the list.
    writeFilesDat(f, "b.html\r\nmailto:amy@x\r\nMAILTO:Bob@Example.com\r\nmailto\r\n");
    frmDocument *doc = f.newDocument();
    QPointer<frmHyperlink> dlg = new frmHyperlink(f.main.get());
    dlg->show();
    // Item views take mouse events on their viewport, so the click is sent there, at the middle of
    // the entry. This tests the path a person takes, where other tests call setCurrentItem.
    QTest::mouseClick(dlg->TW->viewport(), Qt::LeftButton, {},
                      dlg->TW->visualItemRect(node(dlg, "Mail Address")).center());
    QVERIFY(dlg->Mail->isVisible());
    QCOMPARE(items(dlg->List2), (QStringList{"", "amy@x", "Bob@Example.com"}));
    // Item 2 is Bob's address, as the blank item is 0 and amy@x is 1. The click copies it to the
    // mail box, and OK puts "mailto:" in front of it again.
    QTest::mouseClick(dlg->List2->viewport(), Qt::LeftButton, {},
                      dlg->List2->visualItemRect(dlg->List2->item(2)).center());
    QCOMPARE(dlg->Combo3->text(), QString("Bob@Example.com"));
    dlg->Text1->setText("Write");
    dlg->Command2->click();
    QTRY_VERIFY(dlg.isNull());
    QCOMPARE(doc->rtfText->Text(), QString("<a href=\"mailto:Bob@Example.com\">Write</a>"));
    // The mail list goes back with the prefix in lower case, the blank item
    // stays out, and the new address is listed twice (it was there already).
    QCOMPARE(TestEnv::readFile(filesDat(f)),
             QByteArray("b.html\r\nmailto:amy@x\r\nmailto:Bob@Example.com\r\nmailto:Bob@Example.com\r\n"));

    // An empty mail box gives "mailto:"; the repeats are read back once.
    dlg = new frmHyperlink(f.main.get());
    QCOMPARE(items(dlg->List2), (QStringList{"amy@x", "Bob@Example.com"}));
    dlg->show();
    dlg->TW->setCurrentItem(node(dlg, "Mail Address"));
    dlg->Command2->click();
    QVERIFY(doc->rtfText->Text().contains("<a href=\"mailto:\"></a>"));
}

void TestFrmHyperlink::browse_data()
{
    QTest::addColumn<QString>("picked");      // relative to the scratch folder
    QTest::addColumn<QByteArray>("content");  // of the picked file
    QTest::addColumn<bool>("untitled");
    QTest::addColumn<QString>("address");     // "*" stands for the picked file's full path

    QTest::newRow("untitled") << "site/a.html" << QByteArray() << true << "file://*";
    // In this row and the next two the page is site/page.html, so addresses are counted from the
    // folder site: a file beside it is just a.html, one below it is img/logo.gif, and one above it
    // needs "../".
    QTest::newRow("same folder") << "site/a.html" << QByteArray() << false << "a.html";
    QTest::newRow("subfolder") << "site/img/logo.gif" << QByteArray() << false << "img/logo.gif";
    QTest::newRow("parent") << "index.html" << QByteArray() << false << "../index.html";
    // The address comes from the URL line inside the shortcut and not from the shortcut's own
    // path. The BASEURL line before it must not be mistaken for it, and the extension counts in
    // capitals too.
    QTest::newRow("shortcut with its section")
        << "links/Site.URL" << QByteArray("[DEFAULT]\r\nBASEURL=http://base/\r\n[InternetShortcut]\r\nURL=http://example.com/a,b\r\n")
        << false << "http://example.com/a,b";
    // Without an [InternetShortcut] section the URL line is still found. The document is untitled
    // here, yet no message is due, because the address does not depend on the page's folder.
    QTest::newRow("shortcut of the older layout") << "links/old.url" << QByteArray("[x]\r\nURL=http://old.example/\r\n")
                                                  << true << "http://old.example/";
}

void TestFrmHyperlink::browse()
{
    QFETCH(QString, picked);
    QFETCH(QByteArray, content);
    QFETCH(bool, untitled);
    QFETCH(QString, address);
    DocumentFixture f;
    const QString file = f.env.writeFile(picked, content);
    address.replace("*", file);
    frmDocument *doc = untitled ? f.newDocument() : savedDocument(f, "site/page.html", "");
    QCOMPARE(doc->isUntitled(), untitled);
    f.prompts.expectOpenFile(file);
    // The message is queued just for a picked file that is not a shortcut. endsWith minds
    // capitals, but the Site.URL row belongs to a saved document and is already ruled out by the
    // first condition.
    if (untitled && !picked.endsWith("url"))
        f.prompts.expectMessage(MsgResult::Ok, "You should save your document before using this feature.");

    QPointer<frmHyperlink> dlg = new frmHyperlink(f.main.get());
    dlg->show();
    QTest::mouseClick(dlg->Command4, Qt::LeftButton);
    // This fails if a queued answer was left over, so it proves both that the file picker opened
    // and, in the untitled row, that the message appeared.
    QVERIFY(f.prompts.allAnswered());
    QCOMPARE(f.prompts.lastFileRequest.title, QString("Link to file"));
    QCOMPARE(f.prompts.lastFileRequest.selectedFilter, QString("HyperText files (*.html *.htm)"));
    QCOMPARE(dlg->AutoComplete1->currentText(), address);
    dlg->Text1->setText("t");
    dlg->Command2->click();
    QCOMPARE(doc->rtfText->Text(), "<a href=\"" + address + "\">t</a>");
    // A comma in the address is kept whole by quoting it in Files.dat.
    QCOMPARE(RecentAddresses::read(), QStringList{address});
}

void TestFrmHyperlink::browseCancelledOrEmptyShortcut()
{
    DocumentFixture f;
    savedDocument(f, "site/page.html", "");
    const QString shortcut = f.env.writeFile("none.url", "[InternetShortcut]\r\n");
    // The three answers are used up in this order, one for each pass of the loop: a cancelled
    // picker, a shortcut without a URL line, and a shortcut that does not exist.
    f.prompts.expectOpenFile(std::nullopt).expectOpenFile(shortcut).expectOpenFile(f.env.scratch() + "/missing.url");
    frmHyperlink dlg(f.main.get());
    dlg.show();
    dlg.AutoComplete1->setEditText("kept.html");
    for (int i = 0; i < 3; ++i) {
        dlg.Command4_Click();
        // In each of the three cases the address typed earlier has to survive; an empty result
        // must not overwrite it.
        QCOMPARE(dlg.AutoComplete1->currentText(), QString("kept.html"));
    }
    QVERIFY(f.prompts.allAnswered());
    dlg.close();
}

void TestFrmHyperlink::insertFromTheMenu()
{
    DocumentFixture f;
    frmDocument *doc = f.newDocument();
    doc->FillText("see this page");

    // The selection becomes the link text and stands in the link once.
    doc->rtfText->setSelection(4, 4);
    // The callback must be registered before trigger(), which does not return until the modal
    // dialog has closed. The page can therefore be compared right after it.
    whenModalOpens<frmHyperlink>([](frmHyperlink *dlg) {
        QVERIFY(!dlg->EditT());
        QCOMPARE(dlg->Text1->text(), QString("this"));
        QTest::keyClicks(dlg->AutoComplete1->lineEdit(), "a.html");
        dlg->Command2->click();
    });
    f.main->menuItem("mnuInsertHyperlink")->trigger();
    QCOMPARE(doc->rtfText->Text(), QString("see <a href=\"a.html\">this</a> page"));
    QVERIFY(doc->isModified());
    // One Undo takes the link back.
    doc->rtfText->Undo();
    QCOMPARE(doc->rtfText->Text(), QString("see this page"));

    // A link text typed anew replaces the selection.
    doc->rtfText->setSelection(4, 4);
    // Text1 starts out with the selected word "this". Overwriting it shows that the link text
    // comes from the box and that the selection is still replaced.
    whenModalOpens<frmHyperlink>([](frmHyperlink *dlg) {
        dlg->Text1->setText("that");
        dlg->AutoComplete1->setEditText("b.html");
        dlg->Command2->click();
    });
    f.main->menuItem("mnuInsertHyperlink")->trigger();
    QCOMPARE(doc->rtfText->Text(), QString("see <a href=\"b.html\">that</a> page"));

    // The next use offers both addresses again, sorted.
    doc->rtfText->setSelStart(0);
    QStringList offered;
    // The list is copied out inside the callback, as the dialog has closed by the time trigger()
    // returns. It holds a.html although that link was undone: Undo works on the page and leaves
    // Files.dat as it is.
    whenModalOpens<frmHyperlink>([&offered](frmHyperlink *dlg) {
        offered = items(dlg->AutoComplete1);
        dlg->Command3->click();
    });
    f.main->menuItem("mnuInsertHyperlink")->trigger();
    QCOMPARE(offered, (QStringList{"a.html", "b.html"}));
}

void TestFrmHyperlink::editModeChangesOnlyTheAddress()
{
    DocumentFixture f;
    const QString tag = "<A HREF=\"Old/Page.HTML\" TARGET=\"_top\" class=nav>";
    const QString text = "<p>" + tag + "Old link</A></p>";
    frmDocument *doc = f.newDocument();
    doc->FillText(text);
    // The tag starts at 3, behind "<p>", and is selected from bracket to bracket. Edit mode reads
    // the link from this selection.
    doc->rtfText->setSelection(3, tag.size());

    QPointer<frmHyperlink> dlg = new frmHyperlink(f.main.get(), true);
    dlg->show();
    QVERIFY(dlg->EditT());
    // Edit mode replaces the tag alone, so the words between the tags cannot be changed here and
    // their box is disabled.
    QVERIFY(!dlg->Text1->isEnabled());
    QCOMPARE(dlg->AutoComplete1->currentText(), QString("Old/Page.HTML"));
    dlg->AutoComplete1->setEditText("new.html");
    dlg->Command2->click();
    QTRY_VERIFY(dlg.isNull());
    // Just the value between the quotes differs. The capitals of HREF, the TARGET attribute and
    // the unquoted class are kept as they were written.
    QCOMPARE(doc->rtfText->Text(), QString("<p><A HREF=\"new.html\" TARGET=\"_top\" class=nav>Old link</A></p>"));
    QVERIFY(doc->isModified());

    // A mail link fills the mail box too; the address stays unchanged on OK.
    const QString mail = "<a Href=\"MAILTO:Bob@Example.com\" title=\"Mail\">";
    doc->FillText(mail + "Bob</a>");
    doc->rtfText->setSelection(0, mail.size());
    dlg = new frmHyperlink(f.main.get());
    // Switching the mode on an existing dialog reads the selected tag at once, with the same
    // effect as passing true to the constructor. The mail box gets the address without its prefix,
    // the address box the whole of it.
    dlg->setEditT(true);
    QCOMPARE(dlg->Combo3->text(), QString("Bob@Example.com"));
    QCOMPARE(dlg->AutoComplete1->currentText(), QString("MAILTO:Bob@Example.com"));
    // Made for a new link afterwards, nothing of the old one stays.
    dlg->setEditT(false);
    QCOMPARE(dlg->AutoComplete1->currentText(), QString());
    QCOMPARE(dlg->Combo3->text(), QString());
    QVERIFY(dlg->Text1->isEnabled());
    dlg->setEditT(true);
    dlg->show();
    dlg->Command2->click();
    QCOMPARE(doc->rtfText->Text(), mail + "Bob</a>");

    // An unquoted address is not read; OK still sets just the href.
    doc->FillText("<a href=old.html id=k>x</a>");
    // The opening tag is 22 characters long, so the selection ends right after its closing
    // bracket.
    doc->rtfText->setSelection(0, 22);
    dlg = new frmHyperlink(f.main.get(), true);
    QCOMPARE(dlg->AutoComplete1->currentText(), QString());
    dlg->show();
    dlg->AutoComplete1->setEditText("n.html");
    dlg->Command2->click();
    // The old value is replaced whole and the new one gets quotes, while id=k stays unquoted.
    QCOMPARE(doc->rtfText->Text(), QString("<a href=\"n.html\" id=k>x</a>"));
}

void TestFrmHyperlink::editTagOpensTheDialog()
{
    DocumentFixture f;
    frmDocument *doc = f.newDocument();
    doc->FillText("<p><A HREF=\"Index.html\" Class=\"x\">Home</A></p>");
    // Position 8 lies inside the word HREF, with nothing selected. The menu command has to find
    // the tag around the caret by itself.
    doc->rtfText->setSelStart(8);
    bool seen = false;
    whenModalOpens<frmHyperlink>([&seen](frmHyperlink *dlg) {
        seen = true;
        QVERIFY(dlg->EditT());
        QVERIFY(!dlg->Text1->isEnabled());
        QCOMPARE(dlg->AutoComplete1->currentText(), QString("Index.html"));
        dlg->AutoComplete1->setEditText("start.html");
        dlg->Command2->click();
    });
    f.main->menuItem("mnuEditTag")->trigger();
    // The checks in the callback count for nothing if the dialog never opens, so the flag is
    // tested separately.
    QVERIFY(seen);
    QCOMPARE(doc->rtfText->Text(), QString("<p><A HREF=\"start.html\" Class=\"x\">Home</A></p>"));

    // Insert > Hyperlink afterwards starts a new, empty link.
    doc->rtfText->setSelStart(0);
    whenModalOpens<frmHyperlink>([](frmHyperlink *dlg) {
        QVERIFY(!dlg->EditT());
        QVERIFY(dlg->Text1->isEnabled());
        QCOMPARE(dlg->AutoComplete1->currentText(), QString());
        dlg->Command3->click();
    });
    f.main->menuItem("mnuInsertHyperlink")->trigger();
}

void TestFrmHyperlink::cancelTouchesNothing()
{
    DocumentFixture f;
    const QByteArray old("a.html\r\nmailto:x@y\r\n");
    writeFilesDat(f, old);
    frmDocument *doc = f.newDocument();
    doc->FillText("<a href=\"a.html\">x</a>");
    // The opening tag is 17 characters long; selecting it gives the pass in edit mode a link to
    // read.
    doc->rtfText->setSelection(0, 17);
    for (bool edit : {false, true}) {
        QPointer<frmHyperlink> dlg = new frmHyperlink(f.main.get(), edit);
        dlg->show();
        dlg->AutoComplete1->setEditText("changed.html");
        // In edit mode this box is disabled, but setText from code still works. Cancel is thus
        // tried with changes in all the boxes the test fills.
        dlg->Text1->setText("changed");
        dlg->TW->setCurrentItem(node(dlg, "Mail Address"));
        dlg->Combo3->setText("z@z");
        dlg->Command3->click();
        QTRY_VERIFY(dlg.isNull());
    }
    QCOMPARE(doc->rtfText->Text(), QString("<a href=\"a.html\">x</a>"));
    // FillText leaves the document unmarked, so the flag would be set here only if the dialog had
    // touched the page.
    QVERIFY(!doc->isModified());
    QCOMPARE(TestEnv::readFile(filesDat(f)), old);
}

void TestFrmHyperlink::failedWriteStillInserts()
{
    DocumentFixture f;
    // A folder where the file should be: it can be neither read nor replaced.
    QVERIFY(QDir().mkpath(filesDat(f)));
    frmDocument *doc = f.newDocument();
    QPointer<frmHyperlink> dlg = new frmHyperlink(f.main.get());
    dlg->show();
    // A list that cannot be read leaves the box empty and does not keep the dialog from opening.
    QCOMPARE(dlg->AutoComplete1->count(), 0);
    dlg->AutoComplete1->setEditText("x.html");
    // The link goes in all the same; the person is told the addresses were
    // not kept, and why.
    f.prompts.expectMessage(MsgResult::Ok, "Tarnel can't save the recent addresses to '" + filesDat(f) + "': ");
    dlg->Command2->click();
    QTRY_VERIFY(dlg.isNull());
    QVERIFY(f.prompts.allAnswered());
    QCOMPARE(doc->rtfText->Text(), QString("<a href=\"x.html\"></a>"));
    // The folder must still be there: a failed save may not remove what stands in its place.
    QVERIFY(QFileInfo(filesDat(f)).isDir());
}

void TestFrmHyperlink::help()
{
    DocumentFixture f;
    ProgramFolder::seed();
    frmHyperlink dlg(f.main.get());
    dlg.show();
    dlg.Command1->click();
    HelpWindow *w = f.main->hHelp()->HHWndHandle();
    QVERIFY(w && w->isVisible());
    // The keyword the dialog asks for and the page that opens are checked separately, so a wrong
    // keyword can be told from a wrong page.
    QCOMPARE(f.main->hHelp()->HHKeyword(), QString("HYPERLINK"));
    QCOMPARE(w->currentUrl().fileName(), QString("hyperlink.html"));
    w->close();
    dlg.close();
}

// The test class is declared in a .cpp file, so the code moc generates for it has to be included
// here, after the class.
TARNEL_TEST_MAIN(TestFrmHyperlink)
#include "tst_frmhyperlink.moc"
