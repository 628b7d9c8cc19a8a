// The character-set chooser: its names, picking one, and OK storing it for the editor.
#include "document/tst_frmdocument_fixture.h"
#include "support/childproperty.h"
#include "web/frmencoding.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QTest>

// Drives the encoding chooser through its own list, edit box and OK label, and reads the result
// back from the stored settings and from an open editor. A pick goes from the list to the edit
// box, and from there OK writes it to the "Encoding" setting and passes it to the active document,
// if there is one. Each test builds a fresh DocumentFixture before opening the window, and those
// that look at the setting expect it to be absent until OK. Closing is followed through a
// QPointer, which turns null once the window object is destroyed.
class TestFrmEncoding : public QObject
{
    Q_OBJECT
private slots:
    void namesInOrder();
    void loadShowsStoredName_data();
    void loadShowsStoredName();
    void clickCopiesName();
    void okStoresAndTellsEditor_data();
    void okStoresAndTellsEditor();
    void okWithoutDocumentStillStores();
    void activatingMainWindowUnloadsIt();

private:
    // A null result means that the main window gave no window of that name or one of another
    // class, so callers check it or fail on first use.
    static frmEncoding *open(DocumentFixture &f)
    {
        return qobject_cast<frmEncoding *>(f.main->window("frmEncoding"));
    }
};

void TestFrmEncoding::namesInOrder()
{
    DocumentFixture f;
    frmEncoding *dlg = open(f);
    QVERIFY(dlg);
    QVERIFY(dlg->windowFlags() & Qt::FramelessWindowHint);
    // Compared by position, with "windows-1256" standing at both rows 14 and 15. Other tests pick
    // by row number, such as 9 for "utf-8", so a change of order here affects them too.
    const QStringList expected = {"big5", "gb2312", "iso-8859-1", "iso-8859-2", "iso-8859-9",
                                  "koi8-r", "koi8-ru", "ks_c_5601-1987", "shift_jis", "utf-8",
                                  "windows-1250", "windows-1251", "windows-1253", "windows-1255",
                                  "windows-1256", "windows-1256", "windows-1257", "windows-1258",
                                  "windows-874"};
    auto *list = dlg->findChild<QListWidget *>("List1");
    QVERIFY(list);
    QStringList shown;
    for (int i = 0; i < list->count(); ++i)
        shown.append(list->item(i)->text());
    QCOMPARE(shown, expected);
    QCOMPARE(ChildProperty(dlg, "Label1"), QString("OK"));
}

void TestFrmEncoding::loadShowsStoredName_data()
{
    QTest::addColumn<QString>("stored"); // "<absent>": never stored
    QTest::addColumn<QString>("shown");
    QTest::newRow("absent") << "<absent>" << "windows-1250";
    QTest::newRow("stored") << "koi8-r" << "koi8-r";
    // An empty stored name is shown as empty; the "windows-1250" default applies just where
    // nothing was stored.
    QTest::newRow("stored empty") << "" << "";
}

void TestFrmEncoding::loadShowsStoredName()
{
    QFETCH(QString, stored);
    QFETCH(QString, shown);
    DocumentFixture f;
    if (stored != "<absent>")
        SaveSetting("Editor", "Encoding", stored);
    frmEncoding *dlg = open(f);
    QCOMPARE(ChildProperty(dlg, "Text1"), shown);
}

void TestFrmEncoding::clickCopiesName()
{
    DocumentFixture f;
    frmEncoding *dlg = open(f);
    dlg->show();
    auto *list = dlg->findChild<QListWidget *>("List1");
    auto *text = dlg->findChild<QLineEdit *>("Text1");
    QVERIFY(list && text);
    // Row 9 is "utf-8", 15 the second "windows-1256" and 0 "big5"; scrolling first brings each row
    // into the viewport, where a click can land on it.
    for (int row : {9, 15, 0}) {
        QListWidgetItem *item = list->item(row);
        QVERIFY(item);
        list->scrollToItem(item);
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(item).center());
        QCOMPARE(text->text(), item->text());
    }
    // Picking does not store: only OK does.
    QCOMPARE(GetSetting("Editor", "Encoding", "<absent>"), QString("<absent>"));
}

void TestFrmEncoding::okStoresAndTellsEditor_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("charSet"); // what the editor keeps afterwards
    // The editor starts at 0, so 0 here means unchanged: "shift_jis" is stored but is no number,
    // while "238" is stored and also becomes the editor's character set.
    QTest::newRow("a name leaves the editor as it was") << "shift_jis" << 0;
    QTest::newRow("a number reaches the editor") << "238" << 238;
    QTest::newRow("empty is stored too") << "" << 0;
}

void TestFrmEncoding::okStoresAndTellsEditor()
{
    QFETCH(QString, typed);
    QFETCH(int, charSet);
    DocumentFixture f;
    frmDocument *doc = f.newDocument();
    QVERIFY(doc);
    QCOMPARE(doc->rtfText->charSet(), 0);
    QPointer<frmEncoding> dlg = open(f);
    dlg->show();
    QVERIFY(QTest::qWaitForWindowExposed(dlg));
    auto *text = dlg->findChild<QLineEdit *>("Text1");
    QVERIFY(text);
    text->clear();
    QTest::keyClicks(text, typed);
    auto *ok = dlg->findChild<QLabel *>("Label1");
    QVERIFY(ok);
    QTest::mouseClick(ok, Qt::LeftButton, {}, ok->rect().center());
    QCOMPARE(GetSetting("Editor", "Encoding", "<absent>"), typed);
    QCOMPARE(doc->rtfText->charSet(), charSet);
    // The window may be deleted later from the event loop, so this waits for it instead of
    // checking at once.
    QTRY_VERIFY(!dlg);
    QVERIFY(!f.main->loadedWindow("frmEncoding"));
}

void TestFrmEncoding::okWithoutDocumentStillStores()
{
    DocumentFixture f;
    QVERIFY(!f.main->ActiveForm());
    QPointer<frmEncoding> dlg = open(f);
    auto *list1 = dlg->findChild<QListWidget *>("List1");
    QVERIFY(list1);
    list1->setCurrentRow(9);
    // setCurrentRow only selects, so the click handler is called directly to copy the name before
    // OK reads it.
    dlg->List1_Click();
    dlg->Label1_Click();
    QCOMPARE(GetSetting("Editor", "Encoding", "<absent>"), QString("utf-8"));
    QTRY_VERIFY(!dlg);
}

void TestFrmEncoding::activatingMainWindowUnloadsIt()
{
    DocumentFixture f;
    QPointer<frmEncoding> dlg = open(f);
    QVERIFY(dlg);
    f.main->HideFloatingWindows();
    // The main window forgets the chooser at once, although the object itself may live until the
    // event loop runs.
    QVERIFY(!f.main->loadedWindow("frmEncoding"));
    QTRY_VERIFY(!dlg);
    QCOMPARE(GetSetting("Editor", "Encoding", "<absent>"), QString("<absent>"));
}

TARNEL_TEST_MAIN(TestFrmEncoding)
#include "tst_frmencoding.moc"
