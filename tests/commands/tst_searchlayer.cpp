/*
 * Drives the search controls of a real main window and checks what they do to the editor's
 * selection, the text, the modified flag and the hit list. Most tests build a fixture with a
 * document, text and selection, then click a button or trigger a menu action. A message that an
 * action will raise must be queued in the prompts before that action, and is checked off
 * afterwards. Positions count a line break as two characters.
 */
#include "commands/tst_search_fixture.h"
#include "platform/intervaltimer.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

// Each test builds its own fixture, so window and document state does not carry over from one row
// to the next. The clipboard is outside the fixture and has to be set by the test that uses it.
class TestSearchLayer : public QObject
{
    Q_OBJECT
private slots:
    void find_data();
    void find();
    void secondFindStartsAfterTheSelection();
    void searchNext_data();
    void searchNext();
    void searchNextWithEmptyBoxOpensTheLayer();
    void liveSearch_data();
    void liveSearch();
    void replaceAllKeepsCaretAndUndoesInOneStep();
    void replaceSkipsTheSelectedHit();
    void withoutDocument();
    void buttonsFollowTheSearchBox();
    void clipboardKeys_data();
    void clipboardKeys();
    void layerAsDesigned();
};

using Layer = SearchFixture;

// The column items expects every hit in the document, wherever the caret is, while found is the
// one hit that gets selected.
void TestSearchLayer::find_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<qsizetype>("caret");
    QTest::addColumn<bool>("fromTop");
    QTest::addColumn<QString>("what");
    QTest::addColumn<qsizetype>("found"); // -1: the not-found message
    QTest::addColumn<QStringList>("items");
    QTest::newRow("passes the hit at the caret") << "aXa" << qsizetype(0) << false << "a" << qsizetype(2)
                                                 << QStringList{"Char: 0", "Char: 2"};
    // Same text and caret as the row before: from the top the hit at 0 counts, without that option
    // it is passed over.
    QTest::newRow("start at the top") << "aXa" << qsizetype(0) << true << "a" << qsizetype(0)
                                      << QStringList{"Char: 0", "Char: 2"};
    QTest::newRow("case ignored") << "xx ab" << qsizetype(0) << false << "AB" << qsizetype(3)
                                  << QStringList{"Char: 3"};
    QTest::newRow("crlf") << "a\r\nXa" << qsizetype(0) << false << "a" << qsizetype(4)
                          << QStringList{"Char: 0", "Char: 4"};
    // The break is written as a single \n but still takes two positions, so the last a is at 4 and
    // not at 3.
    QTest::newRow("lf counts as crlf") << "a\nXa" << qsizetype(0) << false << "a" << qsizetype(4)
                                       << QStringList{"Char: 0", "Char: 4"};
    // Hits before the caret are listed but not selected, so a full list and the not-found message
    // can occur together.
    QTest::newRow("no wrap from the end") << "aXa" << qsizetype(3) << false << "a" << qsizetype(-1)
                                          << QStringList{"Char: 0", "Char: 2"};
    QTest::newRow("not in the document") << "aXa" << qsizetype(1) << false << "zz" << qsizetype(-1)
                                         << QStringList{};
}

void TestSearchLayer::find()
{
    QFETCH(QString, text);
    QFETCH(qsizetype, caret);
    QFETCH(bool, fromTop);
    QFETCH(QString, what);
    QFETCH(qsizetype, found);
    QFETCH(QStringList, items);
    Layer l(text, caret, 0, what);
    // Hits of an earlier Find! go.
    l.f.main->Text1->setText("X");
    // From 0, this first search finds an x after the caret in the text of every row, so it raises
    // no message. Its hit must vanish from the list: in "aXa" a leftover would show as "Char: 1".
    l.ed()->setSelStart(0);
    l.layer->Command1_Click();
    // The first search moved the selection, so the caret goes back to the row's position. Changing
    // the box afterwards leaves it there because the live search is off.
    l.ed()->setSelection(caret, 0);
    l.f.main->Text1->setText(what);
    l.f.main->Check2->setChecked(fromTop);
    // Queued before the click because the message is raised and answered during it.
    if (found < 0)
        l.f.prompts.expectMessage(MsgResult::Ok, "Can't find \"" + what + "\"");
    QTest::mouseClick(l.f.main->Command1, Qt::LeftButton);
    QVERIFY(l.f.prompts.allAnswered());
    if (found < 0) {
        QCOMPARE(l.f.prompts.messages().last(), "Can't find \"" + what + "\"");
        // A failed search must leave the caret where it was, with nothing selected.
        QCOMPARE(l.ed()->SelStart(), caret);
        QCOMPARE(l.ed()->SelLength(), qsizetype(0));
    } else {
        QCOMPARE(l.ed()->SelStart(), found);
        QCOMPARE(l.ed()->SelLength(), qsizetype(what.size()));
    }
    QCOMPARE(l.items(), items);
    // Searching alone must not mark the document as modified.
    QCOMPARE(l.doc->Modyfied->text(), QString("0"));
}

// With "Start at the top" on, repeated clicks must still advance. The first click selects the a at
// 0; the second starts at 1 and so reaches the a at 2.
void TestSearchLayer::secondFindStartsAfterTheSelection()
{
    Layer l("aXa", 0, 0, "a");
    l.f.main->Check2->setChecked(true);
    l.layer->Command1_Click();
    QCOMPARE(l.ed()->SelStart(), qsizetype(0));
    // One character selected now: the start is its length, 1.
    l.layer->Command1_Click();
    QCOMPARE(l.ed()->SelStart(), qsizetype(2));
    QCOMPARE(l.items(), QStringList({"Char: 0", "Char: 2"}));
}

// Unlike Find!, this search accepts a hit right at the caret and otherwise starts at the end of
// the selection: start 1 with length 2 continues at 3.
void TestSearchLayer::searchNext_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<qsizetype>("start");
    QTest::addColumn<qsizetype>("length");
    QTest::addColumn<QString>("what");
    QTest::addColumn<qsizetype>("found"); // -1: the not-found message
    QTest::newRow("hit right at the caret") << "xabab" << qsizetype(1) << qsizetype(0) << "ab" << qsizetype(1);
    QTest::newRow("past the selected hit") << "xabab" << qsizetype(1) << qsizetype(2) << "ab" << qsizetype(3);
    QTest::newRow("case ignored") << "x\r\nab" << qsizetype(0) << qsizetype(0) << "AB" << qsizetype(3);
    // The selected "ab" differs in case from the search text, yet it is passed over just like an
    // exact hit.
    QTest::newRow("other case selected") << "xabAB" << qsizetype(1) << qsizetype(2) << "AB" << qsizetype(3);
    QTest::newRow("no wrap") << "abx" << qsizetype(0) << qsizetype(2) << "ab" << qsizetype(-1);
    QTest::newRow("not in the document") << "abx" << qsizetype(1) << qsizetype(0) << "zz" << qsizetype(-1);
}

void TestSearchLayer::searchNext()
{
    QFETCH(QString, text);
    QFETCH(qsizetype, start);
    QFETCH(qsizetype, length);
    QFETCH(QString, what);
    QFETCH(qsizetype, found);
    Layer l(text, start, length, what);
    // This message puts the text in single quotes, the one from Find! in double quotes.
    if (found < 0)
        l.f.prompts.expectMessage(MsgResult::Ok, "Can't find '" + what + "'");
    // Going through the menu action also tests its shortcut and its connection to the search.
    QAction *next = l.f.main->menuItem("mnuSearchNext");
    QCOMPARE(next->shortcut(), QKeySequence(Qt::Key_F3));
    next->trigger();
    QVERIFY(l.f.prompts.allAnswered());
    if (found < 0) {
        QCOMPARE(l.f.prompts.messages(), QStringList{"Can't find '" + what + "'"});
        return;
    }
    QCOMPARE(l.ed()->SelStart(), found);
    QCOMPARE(l.ed()->SelLength(), qsizetype(what.size()));
}

void TestSearchLayer::searchNextWithEmptyBoxOpensTheLayer()
{
    // Selects "two", which must end up in the empty search box.
    Layer l("one two", 4, 3, "");
    l.f.main->show();
    // Another layer in front and a hidden toolbox give the call both things to undo. The window
    // itself is shown first because isVisible() is false for children of a hidden window.
    l.f.main->bringLayerToFront("Taglist", "Tag List");
    l.f.main->Toolbox->hide();
    l.f.main->mnuSearchNext_Click();
    QVERIFY(l.f.main->Toolbox->isVisible());
    QVERIFY(l.f.main->layers["Search"]->isVisible());
    QVERIFY(!l.f.main->layers["Taglist"]->isVisible());
    QCOMPARE(l.f.main->Label1->text(), QString("Search"));
    QCOMPARE(l.f.main->Text1->text(), QString("two"));
    QCOMPARE(l.f.main->Shape1->palette().color(QPalette::Window),
             l.f.main->Shape1->palette().color(QPalette::Highlight));
    QCOMPARE(l.f.main->Blink->Interval(), 700);
    QVERIFY(l.f.prompts.asked().isEmpty());
    // Ctrl+F does the same; with nothing selected the box keeps its text.
    l.ed()->setSelStart(0);
    QAction *search = l.f.main->menuItem("mnuEditmnuEditSearch");
    QCOMPARE(search->shortcut(), QKeySequence("Ctrl+F"));
    search->trigger();
    QCOMPARE(l.f.main->Text1->text(), QString("two"));
}

void TestSearchLayer::liveSearch_data()
{
    QTest::addColumn<bool>("live");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<qsizetype>("start");
    QTest::addColumn<qsizetype>("length");
    // "ab" selected in "ab AB ab": the live search starts at the selection's length, 2.
    QTest::newRow("same case goes back to the first") << true << "AB" << qsizetype(0) << qsizetype(2);
    // Starting at 2, the first hit ignoring case is "AB" at 3. Typing "ab" differs from it in case
    // and the selection stays at 3; typing "AB" matches it letter for letter and the selection
    // ends on the first hit, at 0.
    QTest::newRow("other case stays") << true << "ab" << qsizetype(3) << qsizetype(2);
    QTest::newRow("not found keeps the selection") << true << "zz" << qsizetype(0) << qsizetype(2);
    QTest::newRow("emptied keeps the selection") << true << "" << qsizetype(0) << qsizetype(2);
    QTest::newRow("off") << false << "AB" << qsizetype(0) << qsizetype(2);
}

void TestSearchLayer::liveSearch()
{
    QFETCH(bool, live);
    QFETCH(QString, typed);
    QFETCH(qsizetype, start);
    QFETCH(qsizetype, length);
    // The box starts with "q", which differs from every typed value, because QLineEdit reports a
    // change only when its text really changes.
    Layer l("ab AB ab", 0, 2, "q", live);
    l.f.main->Text1->setText(typed);
    QCOMPARE(l.ed()->SelStart(), start);
    QCOMPARE(l.ed()->SelLength(), length);
    QCOMPARE(l.ed()->Text(), QString("ab AB ab"));
}

// Replacing all rewrites hits on both sides of the caret, so the test checks that the caret stays
// at 1 and that a single undo brings back the whole text rather than one hit.
void TestSearchLayer::replaceAllKeepsCaretAndUndoesInOneStep()
{
    Layer l("Aaa\r\nxa", 1, 0, "a");
    l.f.main->Text2->setText("b");
    l.f.main->Check1->setChecked(true);
    QTest::mouseClick(l.f.main->Command2, Qt::LeftButton);
    QCOMPARE(l.ed()->Text(), QString("bbb\r\nxb"));
    QCOMPARE(l.ed()->SelStart(), qsizetype(1));
    QCOMPARE(l.doc->Modyfied->text(), QString("1"));
    QVERIFY(l.f.prompts.asked().isEmpty());
    l.ed()->Undo();
    QCOMPARE(l.ed()->Text(), QString("Aaa\r\nxa"));

    // Nothing to replace: no message and no change.
    l.doc->Modyfied->setText("0");
    // The flag was reset just before, so a "1" afterwards could only come from this replacement.
    l.f.main->Text1->setText("zz");
    l.layer->Command2_Click();
    QCOMPARE(l.ed()->Text(), QString("Aaa\r\nxa"));
    QCOMPARE(l.doc->Modyfied->text(), QString("0"));
    QVERIFY(l.f.prompts.asked().isEmpty());
}

// A selected hit is not replaced itself; the search goes on after it. With the first a selected
// the one at 2 changes, and the caret lands at 3, behind the inserted b.
void TestSearchLayer::replaceSkipsTheSelectedHit()
{
    Layer l("a a a", 0, 1, "A");
    l.f.main->Text2->setText("b");
    l.layer->Command2_Click();
    QCOMPARE(l.ed()->Text(), QString("a b a"));
    QCOMPARE(l.ed()->SelStart(), qsizetype(3));
    QCOMPARE(l.doc->Modyfied->text(), QString("1"));

    // The last hit selected: nothing follows, so nothing changes.
    l.doc->Modyfied->setText("0");
    // The last a, at 4, is selected, so no hit follows although the text still contains two.
    l.ed()->setSelection(4, 1);
    l.f.prompts.expectMessage(MsgResult::Ok, "Can't find \"A\"");
    l.layer->Command2_Click();
    QVERIFY(l.f.prompts.allAnswered());
    QCOMPARE(l.ed()->Text(), QString("a b a"));
    QCOMPARE(l.ed()->SelStart(), qsizetype(4));
    QCOMPARE(l.ed()->SelLength(), qsizetype(1));
    QCOMPARE(l.doc->Modyfied->text(), QString("0"));
}

// With no document open, both searches report that nothing was found and both kinds of replace
// stay silent, which makes two messages in all.
void TestSearchLayer::withoutDocument()
{
    DocumentFixture f;
    auto *layer = f.main->findChild<SearchLayer *>("SearchLayer");
    QVERIFY(layer);
    f.main->Text1->setText("a");
    f.main->Text2->setText("b");
    f.prompts.expectMessage(MsgResult::Ok, "Can't find \"a\"");
    layer->Command1_Click();
    f.prompts.expectMessage(MsgResult::Ok, "Can't find 'a'");
    f.main->mnuSearchNext_Click();
    f.main->Check1->setChecked(true);
    layer->Command2_Click();
    f.main->Check1->setChecked(false);
    layer->Command2_Click();
    QVERIFY(f.prompts.allAnswered());
    QCOMPARE(f.prompts.asked().size(), 2);
    auto *results = qobject_cast<frmSearchResults *>(f.main->loadedWindow("frmSearchResults"));
    // The results window is loaded by now, but it must stay hidden and hold no items.
    QVERIFY(results);
    QVERIFY(!results->isVisible());
    QCOMPARE(results->List1->count(), 0);
}

// Both buttons depend on the search box alone: a replacement text does not enable them, and
// clearing it does not disable them.
void TestSearchLayer::buttonsFollowTheSearchBox()
{
    DocumentFixture f;
    QLineEdit *text1 = f.main->Text1;
    QVERIFY(!f.main->Command1->isEnabled());
    QVERIFY(!f.main->Command2->isEnabled());
    f.main->Text2->setText("x");
    QVERIFY(!f.main->Command2->isEnabled());
    QTest::keyClicks(text1, "d");
    QVERIFY(f.main->Command1->isEnabled());
    QVERIFY(f.main->Command2->isEnabled());
    f.main->Text2->clear(); // an empty replacement is allowed
    QVERIFY(f.main->Command2->isEnabled());
    text1->clear();
    QVERIFY(!f.main->Command1->isEnabled());
    QVERIFY(!f.main->Command2->isEnabled());
    f.main->Text2->setText("y");
    QVERIFY(!f.main->Command2->isEnabled());
}

void TestSearchLayer::clipboardKeys_data()
{
    QTest::addColumn<QString>("box");
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("text");     // the box's text after the key
    // Every row starts from the same state, so cut leaves "abef", and paste puts "XY" in place of
    // "cd" and leaves the clipboard unchanged.
    QTest::addColumn<QString>("clipboard"); // the clipboard after the key
    // The box holds "abcdef" with "cd" selected; the clipboard holds "XY".
    for (const char *box : {"Text1", "Text2"}) {
        const QString b = QString::fromLatin1(box);
        QTest::newRow(qPrintable(b + " copy")) << b << int(Qt::Key_C) << "abcdef" << "cd";
        QTest::newRow(qPrintable(b + " cut")) << b << int(Qt::Key_X) << "abef" << "cd";
        QTest::newRow(qPrintable(b + " paste")) << b << int(Qt::Key_V) << "abXYef" << "XY";
    }
}

void TestSearchLayer::clipboardKeys()
{
    QFETCH(QString, box);
    QFETCH(int, key);
    QFETCH(QString, text);
    QFETCH(QString, clipboard);
    DocumentFixture f;
    f.main->Check3->setChecked(false);
    f.main->show();
    auto *edit = f.main->findChild<QLineEdit *>(box);
    QVERIFY(edit);
    edit->setText("abcdef");
    edit->setSelection(2, 2);
    // Set anew for each row, since the copy and cut rows leave "cd" on the clipboard.
    QApplication::clipboard()->setText("XY");
    QTest::keyClick(edit, Qt::Key(key), Qt::ControlModifier);
    QCOMPARE(edit->text(), text);
    QCOMPARE(QApplication::clipboard()->text(), clipboard);
}

void TestSearchLayer::layerAsDesigned()
{
    DocumentFixture f;
    QWidget *search = f.main->layers["Search"];
    struct Control { const char *name; const char *caption; const char *tip; };
    // The strings are UTF-8, with "»" written as its two bytes, which is why they are decoded with
    // fromUtf8 when compared.
    const Control controls[] = {
        {"Label6", "Search Document", ""}, {"Label7", "Search for", ""}, {"Label9", "Replace", ""},
        {"Label8", "Replace with", ""}, {"Label10", "Options", ""},
        {"Command1", "Find!", "Click to search"}, {"Command4", "\xc2\xbb", "Search Results"},
        {"Command2", "Replace", ""}, {"Check1", "Replace all", ""},
        {"Check2", "Start at the top", "Start the search at the top of the document"},
        {"Check3", "Live Search", "Search the document as you type"}};
    for (const Control &c : controls) {
        QWidget *w = search->findChild<QWidget *>(c.name);
        QVERIFY2(w, c.name);
        // Stays empty for a widget that is neither a label nor a button, so a control of the wrong
        // type fails the caption check.
        QString caption;
        if (auto *l = qobject_cast<QLabel *>(w))
            caption = l->text();
        else if (auto *b = qobject_cast<QAbstractButton *>(w))
            caption = b->text();
        QCOMPARE(caption, QString::fromUtf8(c.caption));
        QCOMPARE(w->toolTip(), QString::fromUtf8(c.tip));
    }
    QCOMPARE(f.main->Text1->toolTip(), QString("Enter the text you want to search for"));
    QVERIFY(!f.main->Check1->isChecked());
    QVERIFY(!f.main->Check2->isChecked());
    // The boxes widen with the toolbox and "»" keeps to the search box's right edge.
    f.main->setToolboxWidth(3000);
    // Called directly so that the new toolbox width is laid out before the positions are read.
    f.main->MDIForm_Resize();
    QCOMPARE(f.main->Text2->width(), f.main->Text1->width());
    // One pixel of difference between the two right edges is accepted.
    QVERIFY(qAbs(f.main->Command4->geometry().right() - f.main->Text1->geometry().right()) <= 1);
    QVERIFY(f.main->Command1->y() > f.main->Text1->geometry().bottom());
    QVERIFY(f.main->Check3->y() > f.main->Check2->geometry().bottom());
}

TARNEL_TEST_MAIN(TestSearchLayer)
#include "tst_searchlayer.moc"
