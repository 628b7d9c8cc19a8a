// The Meta Information dialog on real document windows: rows read, edited, reordered and written back.
#include "app/helpwindow.h"
#include "app/htmlhelp.h"
#include "dialogs/page/frmmeta.h"
#include "document/designview.h"
#include "document/tst_frmdocument_fixture.h"
#include "support/whenmodal.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QTest>

// Builds the dialog over a page in a document window and checks both directions: the rows it reads
// from the page's meta tags, and the text it writes back on OK. The constructor fills List1, which
// the user edits, and List2, which keeps the tags as they were read. Command1 writes the edits to
// the page and Command2 drops them. Either way the dialog then deletes itself, so tests hold it in
// a QPointer and, after such a click, wait for that to become null before they look at the page.
class TestFrmMeta : public QObject
{
    Q_OBJECT
private slots:
    void rowsFoundInAnyCase();
    void rowShownAndBuilt();
    void typingWithoutRowAppends();
    void listCommands();
    void okWrites_data();
    void okWrites();
    void okUnchangedLeavesEveryByte();
    void cancelLeavesThePage();
    void designView();
    void help();
    void editTagOpensIt();
};

namespace {

constexpr int kWait = 30000;

const QString kA = "<meta name=\"a\" content=\"1\">";
const QString kB = "<meta name=\"b\" content=\"2\">";
const QString kC = "<meta name=\"c\" content=\"3\">";

// The caret matters only to some tests: a page without meta tags takes a new one there. The
// modified mark is cleared after the fill, so it reports only later changes.
frmDocument *documentWith(DocumentFixture &f, const QString &text, int caret = 0)
{
    frmDocument *doc = f.newDocument();
    doc->FillText(text);
    doc->Modyfied->setText("0");
    doc->rtfText->setSelStart(caret);
    return doc;
}

QStringList rows(const QListWidget *list)
{
    QStringList r;
    for (int i = 0; i < list->count(); ++i)
        r << list->item(i)->text();
    return r;
}

// Clicks a row with the mouse, as a person picks it.
void clickRow(QListWidget *list, int row)
{
    QListWidgetItem *item = list->item(row);
    QVERIFY(item);
    // The row needs a place on screen to be clicked, so the tests that use this show the dialog
    // first; the others set the row directly.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(item).center());
    QCOMPARE(list->currentRow(), row);
}

void type(QLineEdit *box, const QString &text)
{
    // The first key replaces the selected text, so the box is never empty in between. An empty
    // text sends no key and would leave the box as it was.
    box->selectAll();
    QTest::keyClicks(box, text);
}

} // namespace

void TestFrmMeta::rowsFoundInAnyCase()
{
    DocumentFixture f;
    // Three complete tags in different spellings, then one that never closes. The last has no
    // closing bracket and must not become a row.
    const QString page = "<head>\r\n<META NAME=\"x\" CONTENT=\"1\">\r\n<Meta name=y>\r\n" + kA + "\r\n<meta broken";
    documentWith(f, page);
    QPointer<frmMeta> dlg = new frmMeta(f.main.get());
    QCOMPARE(dlg->windowTitle(), QString("Meta Information"));
    const QStringList expected{"<META NAME=\"x\" CONTENT=\"1\">", "<Meta name=y>", kA};
    QCOMPARE(rows(dlg->List1), expected);
    QCOMPARE(rows(dlg->List2), expected);
    // isHidden() asks about the list itself. The dialog has not been shown here, so isVisible()
    // would be false for every widget in it.
    QVERIFY(dlg->List2->isHidden());
    QVERIFY(dlg->List1->selectedItems().isEmpty());
    QCOMPARE(dlg->Combo1->currentText(), QString());
    QCOMPARE(dlg->Combo1->count(), 5);
    QVERIFY(!dlg->Command1->isDefault());
    dlg->close();
}

void TestFrmMeta::rowShownAndBuilt()
{
    DocumentFixture f;
    documentWith(f, "<META HTTP-EQUIV=\"Expires\" CONTENT=\"0\">" + kA);
    QPointer<frmMeta> dlg = new frmMeta(f.main.get());
    dlg->show();

    // Filling the boxes from a row must not count as editing. If it did, this row would be rebuilt
    // in the dialog's own lower-case form and lose its capitals.
    clickRow(dlg->List1, 0);
    QVERIFY(dlg->Check1->isChecked());
    QCOMPARE(dlg->Combo1->currentText(), QString("Expires"));
    QCOMPARE(dlg->Text1->text(), QString("0"));
    // Showing a row rewrites nothing and leaves the name list alone.
    QCOMPARE(dlg->List1->item(0)->text(), QString("<META HTTP-EQUIV=\"Expires\" CONTENT=\"0\">"));
    QCOMPARE(dlg->Combo1->count(), 5);

    clickRow(dlg->List1, 1);
    QVERIFY(!dlg->Check1->isChecked());
    QCOMPARE(dlg->Combo1->currentText(), QString("a"));

    // Ticking HTTP - Equiv offers Refresh first and rewrites the row at once.
    dlg->Check1->click();
    QCOMPARE(dlg->Combo1->count(), 6);
    QCOMPARE(dlg->Combo1->itemText(0), QString("Refresh"));
    QCOMPARE(dlg->Combo1->currentText(), QString("a"));
    QCOMPARE(dlg->List1->item(1)->text(), QString("<meta http-equiv=\"a\" content=\"1\">"));
    // Choosing a name from the list rewrites the row just as typing one does.
    dlg->Combo1->setCurrentIndex(0);
    QCOMPARE(dlg->List1->item(1)->text(), QString("<meta http-equiv=\"Refresh\" content=\"1\">"));
    type(dlg->Text1, "5; URL=next.html");
    QCOMPARE(dlg->List1->item(1)->text(), QString("<meta http-equiv=\"Refresh\" content=\"5; URL=next.html\">"));

    // Clearing it takes Refresh away again and keeps the name typed.
    dlg->Check1->click();
    QCOMPARE(dlg->Combo1->count(), 5);
    QCOMPARE(dlg->Combo1->itemText(0), QString("Description"));
    QCOMPARE(dlg->List1->item(1)->text(), QString("<meta name=\"Refresh\" content=\"5; URL=next.html\">"));
    QCOMPARE(dlg->List1->count(), 2);
    dlg->close();
}

void TestFrmMeta::typingWithoutRowAppends()
{
    DocumentFixture f;
    documentWith(f, kA);
    QPointer<frmMeta> dlg = new frmMeta(f.main.get());
    // The first key finds no row selected, so it adds one and selects it; the second key edits
    // that same row. One new row reading "xy" is the proof, where two rows would mean that each
    // key had added its own. The name is empty because Combo1 is.
    QTest::keyClicks(dlg->Text1, "xy");
    QCOMPARE(rows(dlg->List1), (QStringList{kA, "<meta name=\"\" content=\"xy\">"}));
    QCOMPARE(dlg->List1->currentRow(), 1);
    dlg->Combo1->setEditText("Keywords");
    QCOMPARE(rows(dlg->List1), (QStringList{kA, "<meta name=\"Keywords\" content=\"xy\">"}));
    // List2 does not follow the edit; it still holds the page's single tag.
    QCOMPARE(rows(dlg->List2), QStringList{kA});
    dlg->close();
}

void TestFrmMeta::listCommands()
{
    DocumentFixture f;
    documentWith(f, kA + kB + kC);
    QPointer<frmMeta> dlg = new frmMeta(f.main.get());
    dlg->show();

    // Nothing selected: the commands change nothing.
    for (QPushButton *b : {dlg->Command4, dlg->Command6, dlg->Command7})
        b->click();
    QCOMPARE(rows(dlg->List1), (QStringList{kA, kB, kC}));

    clickRow(dlg->List1, 0);
    dlg->Command6->click(); // first row: stays
    // The selection travels with the moved row: a goes from row 0 to row 1, then to row 2, and
    // back up to row 1. That lets the user press the same button repeatedly.
    dlg->Command7->click();
    QCOMPARE(rows(dlg->List1), (QStringList{kB, kA, kC}));
    QCOMPARE(dlg->List1->currentRow(), 1);
    dlg->Command7->click();
    dlg->Command7->click(); // last row: stays
    QCOMPARE(rows(dlg->List1), (QStringList{kB, kC, kA}));
    QCOMPARE(dlg->List1->currentRow(), 2);
    dlg->Command6->click();
    QCOMPARE(rows(dlg->List1), (QStringList{kB, kA, kC}));
    QCOMPARE(dlg->List1->currentRow(), 1);

    // Delete selects the row above; the boxes show the row now selected, so
    // the next keystroke edits that row and no other.
    dlg->Command4->click();
    QCOMPARE(rows(dlg->List1), (QStringList{kB, kC}));
    QCOMPARE(dlg->List1->currentRow(), 0);
    QCOMPARE(dlg->Combo1->currentText(), QString("b"));
    type(dlg->Text1, "9");
    QCOMPARE(rows(dlg->List1), (QStringList{"<meta name=\"b\" content=\"9\">", kC}));
    dlg->List1->setCurrentRow(0);
    dlg->Command4->click(); // the first row: the new first row is selected
    QCOMPARE(rows(dlg->List1), QStringList{kC});
    QCOMPARE(dlg->List1->currentRow(), 0);

    // Adds an empty row at the end and selects it, so that typing would fill it.
    dlg->Command3->click();
    QCOMPARE(rows(dlg->List1), (QStringList{kC, QString()}));
    QCOMPARE(dlg->List1->currentRow(), 1);
    // After all the moves and deletions, List2 still has the three tags in page order.
    QCOMPARE(rows(dlg->List2), (QStringList{kA, kB, kC}));
    dlg->close();
}

void TestFrmMeta::okWrites_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("caret");
    QTest::addColumn<int>("row");         // the row to select, -1 for none
    QTest::addColumn<QString>("action");  // "delete", a content to type, or "new:" and a content
    QTest::addColumn<QString>("expected");

    const QString page = "<head>\r\n" + kA + "\r\n" + kB + "\r\n" + kC + "\r\n</head>";
    // Rows are written into the places of the old tags in order. The first place keeps a, the
    // second takes c, and the third is left empty. The line breaks around the places stay, which
    // is why the blank line comes before the end of the head and not where b was.
    QTest::newRow("delete B of A B C") << page << 0 << 1 << "delete"
                                       << "<head>\r\n" + kA + "\r\n" + kC + "\r\n\r\n</head>";
    // Both tags read the same, so a search for the old text would find the first one. Only the
    // second may change.
    QTest::newRow("second of two identical")
        << "<head>" + kA + "\r\n" + kA + "</head>" << 0 << 1 << "7"
        << "<head>" + kA + "\r\n<meta name=\"a\" content=\"7\"></head>";
    // The tag starts at offset 33000, beyond what a signed 16-bit position can hold.
    const QString pad(33000, QLatin1Char(' '));
    const QString longTag = "<meta name=\"description\" content=\"" + QString(300, QLatin1Char('d')) + "\">";
    QTest::newRow("long description past 32767")
        << pad + longTag + "\r\n<p>" << 0 << 0 << "short"
        << pad + "<meta name=\"description\" content=\"short\">\r\n<p>";
    // With more rows than tags, the extra row goes behind the last tag on a line of its own.
    QTest::newRow("new row after the last tag")
        << page << 0 << -1 << "new:x" << "<head>\r\n" + kA + "\r\n" + kB + "\r\n" + kC
                                             + "\r\n<meta name=\"\" content=\"x\">\r\n</head>";
    // Offset 6 is just after the opening head tag, which is 6 characters long.
    QTest::newRow("no tags: at the caret") << "<head></head>" << 6 << -1 << "new:x"
                                            << "<head>\r\n<meta name=\"\" content=\"x\"></head>";
}

void TestFrmMeta::okWrites()
{
    QFETCH(QString, text);
    QFETCH(int, caret);
    QFETCH(int, row);
    QFETCH(QString, action);
    QFETCH(QString, expected);

    DocumentFixture f;
    // Above the length of the longest page in the table, which has a little over 33000 characters,
    // and set before the text is filled in.
    LargeFileLimit = 100000;
    frmDocument *doc = documentWith(f, text, caret);
    QPointer<frmMeta> dlg = new frmMeta(f.main.get());
    if (row >= 0)
        dlg->List1->setCurrentRow(row);
    // Tested in this order because anything that is neither "delete" nor starts with "new:" is
    // content for the selected row. mid(4) drops the four characters of "new:".
    if (action == "delete")
        dlg->Command4->click();
    else if (action.startsWith("new:"))
        QTest::keyClicks(dlg->Text1, action.mid(4));
    else
        type(dlg->Text1, action);
    dlg->Command1->click();
    // The deletion comes through the event loop, which this macro keeps running while it waits.
    QTRY_VERIFY(!dlg);
    QCOMPARE(doc->rtfText->Text(), expected);
    QVERIFY(doc->isModified());
    // One undo step takes the whole write back.
    doc->rtfText->Undo();
    QCOMPARE(doc->rtfText->Text(), text);
}

void TestFrmMeta::okUnchangedLeavesEveryByte()
{
    DocumentFixture f;
    // Identical tags and spacing of the page's own: all stay as they are.
    const QString page = "<HEAD>\r\n<META  name=a>" + kA + kA + "\r\n</HEAD>";
    frmDocument *doc = documentWith(f, page, 3);
    QPointer<frmMeta> dlg = new frmMeta(f.main.get());
    dlg->show();
    clickRow(dlg->List1, 1); // shown, not changed
    dlg->Command1->click();
    QTRY_VERIFY(!dlg);
    QCOMPARE(doc->rtfText->Text(), page);
    QVERIFY(!doc->isModified());
}

void TestFrmMeta::cancelLeavesThePage()
{
    DocumentFixture f;
    const QString page = kA + kB;
    frmDocument *doc = documentWith(f, page);
    QPointer<frmMeta> dlg = new frmMeta(f.main.get());
    // A deletion, typing and a new row, one after the other, so that each kind of edit is pending
    // when Cancel is clicked.
    dlg->List1->setCurrentRow(0);
    dlg->Command4->click();
    QTest::keyClicks(dlg->Text1, "zz");
    dlg->Command3->click();
    dlg->Command2->click();
    QTRY_VERIFY(!dlg);
    QCOMPARE(doc->rtfText->Text(), page);
    QVERIFY(!doc->isModified());
}

void TestFrmMeta::designView()
{
    DocumentFixture f;
    frmDocument *doc = f.main->OpenFileInNewDocument(f.fixture("metatags.html"));
    QVERIFY(doc);
    f.main->show();
    doc->Toolbar1_ButtonClick(4);
    QCOMPARE(doc->Status->text(), QString("Design"));
    // The page must have finished loading in design view before the dialog reads it.
    QTRY_VERIFY_WITH_TIMEOUT(doc->Design->isReady(), kWait);

    QPointer<frmMeta> dlg = new frmMeta(f.main.get());
    QCOMPARE(rows(dlg->List1), (QStringList{"<meta name=\"description\" content=\"A page about tiles\">",
                                            "<meta name=\"keywords\" content=\"tiles, floors\">"}));
    dlg->List1->setCurrentRow(1);
    type(dlg->Text1, "stone");
    dlg->Command1->click();
    QTRY_VERIFY(!dlg);
    // The source text is read with design view still up. The changed tag holds the new content,
    // the other is untouched, and the old keywords are gone, so the tag was replaced and not added
    // to.
    QVERIFY(doc->rtfText->Text().contains("<meta name=\"keywords\" content=\"stone\">"));
    QVERIFY(doc->rtfText->Text().contains("<meta name=\"description\" content=\"A page about tiles\">"));
    QVERIFY(!doc->rtfText->Text().contains("tiles, floors"));
    QVERIFY(doc->isModified());
    QCOMPARE(doc->Status->text(), QString("Design"));

    // Leaving design view keeps the write.
    QTRY_VERIFY_WITH_TIMEOUT(doc->Design->isReady(), kWait);
    doc->Toolbar1_ButtonClick(2);
    QCOMPARE(doc->Status->text(), QString("HTML"));
    QVERIFY(doc->rtfText->Text().contains("content=\"stone\""));
}

void TestFrmMeta::help()
{
    // Sets up its own environment and main window in place of the fixture, as no document is
    // needed. The window is declared last and so destroyed first, while the other two still exist.
    TestEnv env(true);
    ScriptedPrompts prompts;
    frmMain main;
    fMainForm = &main;
    QPointer<frmMeta> dlg = new frmMeta(&main);
    dlg->Command5->click();
    HelpWindow *w = main.hHelp()->HHWndHandle();
    QVERIFY(w && w->isVisible());
    QCOMPARE(main.hHelp()->HHKeyword(), QString("META"));
    QVERIFY(w->currentUrl().path().endsWith("/tags/meta.html"));
    dlg->close();
    // The global must not go on pointing at a window that ends with this function.
    fMainForm = nullptr;
}

void TestFrmMeta::editTagOpensIt()
{
    DocumentFixture f;
    const QString page = "<head>" + kA + kB + "</head>";
    // Three characters into the second tag: 6 for the head tag, 27 for the first meta tag and 3
    // more make 36. Edit Tag chooses its dialog by the tag around the caret.
    frmDocument *doc = documentWith(f, page, int(page.indexOf(kB) + 3));
    bool opened = false;
    // Here the menu opens the dialog, so the checks run in a handler set up beforehand, and Cancel
    // ends it so that trigger() can return.
    whenModalOpens<frmMeta>([&](frmMeta *dlg) {
        opened = true;
        // The dialog starts from the whole page, whichever tag Edit Tag was on.
        QCOMPARE(rows(dlg->List1), (QStringList{kA, kB}));
        dlg->Command2->click();
    });
    QAction *a = f.main->menuItem("mnuEditTag");
    QVERIFY(a);
    a->setEnabled(true);
    a->trigger();
    QVERIFY(opened);
    QCOMPARE(doc->rtfText->Text(), page);
}

TARNEL_TEST_MAIN(TestFrmMeta)
#include "tst_frmmeta.moc"
