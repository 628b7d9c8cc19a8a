// The toolbox's insert layers on a real main window: special characters,
// files of the document's folder, and the clipboard history with its file.
#include "app/characterslayer.h"
#include "app/clipboardlayer.h"
#include "commands/specialcharacters.h"
#include "document/designview.h"
#include "document/tst_frmdocument_fixture.h"
#include "support/filesizelimit.h"

#include <QAction>
#include <QClipboard>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QTest>
#include <QTimer>

class TestToolboxInsert : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void specialCharactersSorted();
    void specialCharacterInserts_data();
    void specialCharacterInserts();
    void projectFilesFollowTheFolder();
    void projectFileInserts_data();
    void projectFileInserts();
    void nothingWithoutADocument();
    void monitorAddsNewTexts();
    void clickCopiesWithoutAddingAgain();
    void doubleClickInsertsInSourceView();
    void removeItem();
    void clearList_data();
    void clearList();
    void saveAndLoadKeepEveryEntry();
    void loadAnOldFile();
    void cancelledDialogsChangeNothing();
    void unwritableAndUnreadableFilesAreTold();
    void fullDiskKeepsTheSavedClipboard();
    void saveLoadButtonPopsUpItsMenu();
    void designView();
};

namespace {

QClipboard *board() { return QGuiApplication::clipboard(); }

// The layer with its monitor stopped: the tests call the tick themselves, so
// a second passing while events run cannot add an entry behind their back.
ClipboardLayer *clipboardLayer(DocumentFixture &f)
{
    auto *layer = f.main->findChild<ClipboardLayer *>("ClipboardLayer");
    if (layer)
        layer->Timer1->stop();
    return layer;
}

CharactersLayer *charactersLayer(DocumentFixture &f)
{
    return f.main->findChild<CharactersLayer *>("CharactersLayer");
}

void doubleClickRow(QListWidget *list, int row)
{
    QListWidgetItem *item = list->item(row);
    QVERIFY(item);
    list->scrollToItem(item);
    const QPoint at = list->visualItemRect(item).center();
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, at);
}

void clickRow(QListWidget *list, int row)
{
    QListWidgetItem *item = list->item(row);
    QVERIFY(item);
    list->scrollToItem(item);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(item).center());
}

// A document showing "xHomey" with Home selected, the layer in front.
frmDocument *sourceDocument(DocumentFixture &f, const QString &layer)
{
    frmDocument *doc = f.newDocument();
    doc->rtfText->setText("xHomey");
    doc->rtfText->setSelection(1, 4);
    doc->Modyfied->setText("0");
    f.main->show();
    f.main->bringLayerToFront(layer, layer);
    return doc;
}

// The monitor's tick after a copy.
void copy(ClipboardLayer *layer, const QString &text)
{
    board()->setText(text);
    layer->Timer1_Timer();
}

} // namespace

void TestToolboxInsert::init()
{
    board()->clear();
}

void TestToolboxInsert::specialCharactersSorted()
{
    DocumentFixture f;
    QListWidget *list = f.main->List7;
    QStringList shown;
    for (int i = 0; i < list->count(); ++i)
        shown << list->item(i)->text();
    QCOMPARE(shown.size(), 91);
    for (int i = 1; i < shown.size(); ++i)
        QVERIFY2(QString::compare(shown[i - 1], shown[i], Qt::CaseInsensitive) <= 0, qPrintable(shown[i]));
    QStringList given = SpecialCharacters::items();
    QStringList sorted = shown;
    given.sort();
    sorted.sort();
    QCOMPARE(sorted, given);
    // The no-break space shows an ordinary blank and sorts first.
    QCOMPARE(shown.first(), QString("  - &nbsp;"));
}

void TestToolboxInsert::specialCharacterInserts_data()
{
    QTest::addColumn<QString>("tagCase");
    QTest::addColumn<QString>("item");
    QTest::addColumn<QString>("text");

    QTest::newRow("copyright, lower") << "1" << "© - &copy;" << "x&copy;y";
    QTest::newRow("copyright, upper") << "0" << "© - &copy;" << "x&copy;y";
    QTest::newRow("no-break space") << "0" << "  - &nbsp;" << "x&nbsp;y";
    QTest::newRow("capital letter keeps its case") << "1" << "Æ - &AElig;" << "x&AElig;y";
}

void TestToolboxInsert::specialCharacterInserts()
{
    QFETCH(QString, tagCase);
    QFETCH(QString, item);
    QFETCH(QString, text);
    DocumentFixture f;
    SaveSetting("Editor", "TagCase", tagCase);
    frmDocument *doc = sourceDocument(f, "Chars");
    const QList<QListWidgetItem *> found = f.main->List7->findItems(item, Qt::MatchExactly);
    QCOMPARE(found.size(), 1);
    doubleClickRow(f.main->List7, f.main->List7->row(found.first()));
    QCOMPARE(doc->rtfText->Text(), text);
    QCOMPARE(doc->Modyfied->text(), QString("1"));
}

void TestToolboxInsert::projectFilesFollowTheFolder()
{
    DocumentFixture f;
    const QString folder = f.env.scratch() + "/site";
    QDir().mkpath(folder + "/images");
    for (const char *name : {"page.html", "Logo.GIF", ".hidden"})
        f.env.writeFile(QString("site/") + name, "x");
    QCOMPARE(f.main->listView1->toolTip(), QString("Doubbleclick to insert image/link"));

    // The document window writes the folder when it becomes active.
    f.env.writeFile("site/start.html", "<p>start</p>");
    f.newDocument();
    f.main->ActiveSetCaption(folder + "/start.html");
    QStringList names;
    auto shown = [&] {
        names.clear();
        for (int i = 0; i < f.main->listView1->count(); ++i)
            names << f.main->listView1->item(i)->text();
        return names;
    };
    QTRY_COMPARE(shown(), (QStringList{".hidden", "Logo.GIF", "page.html", "start.html"}));

    // A reload of the preview lists files added since.
    f.env.writeFile("site/new.css", "x");
    f.main->listView1->setProperty("refresh", f.main->listView1->property("refresh").toInt() + 1);
    QCOMPARE(shown(), (QStringList{".hidden", "Logo.GIF", "new.css", "page.html", "start.html"}));
}

void TestToolboxInsert::projectFileInserts_data()
{
    QTest::addColumn<QString>("tagCase");
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("text");

    QTest::newRow("picture, name keeps its case") << "1" << "Logo.GIF" << "x<img src = \"Logo.GIF\">y";
    QTest::newRow("picture, upper case tags") << "0" << "Logo.GIF" << "x<IMG SRC = \"Logo.GIF\">y";
    QTest::newRow("jpeg") << "1" << "photo.jpeg" << "x<img src = \"photo.jpeg\">y";
    QTest::newRow("page around the selection") << "1" << "page.html" << "x<a href = \"page.html\">Home</a>y";
    QTest::newRow("page, upper case tags") << "0" << "page.html" << "x<A HREF = \"page.html\">Home</A>y";
    QTest::newRow("tiff is no picture") << "1" << "a.tiff" << "x<a href = \"a.tiff\">Home</a>y";
    // A quote in the name would end the value early; an & stays as it is.
    QTest::newRow("quote in the name") << "1" << "say \"hi\" & go.html"
                                       << "x<a href = \"say &quot;hi&quot; & go.html\">Home</a>y";
}

void TestToolboxInsert::projectFileInserts()
{
    QFETCH(QString, tagCase);
    QFETCH(QString, file);
    QFETCH(QString, text);
    DocumentFixture f;
    SaveSetting("Editor", "TagCase", tagCase);
    for (const char *name : {"Logo.GIF", "photo.jpeg", "page.html", "a.tiff", "say \"hi\" & go.html"})
        f.env.writeFile(QString("site/") + name, "x");
    frmDocument *doc = sourceDocument(f, "Project");
    f.main->listView1->setProperty("path", f.env.scratch() + "/site");
    const QList<QListWidgetItem *> found = f.main->listView1->findItems(file, Qt::MatchExactly);
    QCOMPARE(found.size(), 1);
    doubleClickRow(f.main->listView1, f.main->listView1->row(found.first()));
    QCOMPARE(doc->rtfText->Text(), text);
    QCOMPARE(doc->Modyfied->text(), QString("1"));
}

void TestToolboxInsert::nothingWithoutADocument()
{
    DocumentFixture f;
    f.env.writeFile("site/page.html", "x");
    f.main->listView1->setProperty("path", f.env.scratch() + "/site");
    f.main->listView1->setCurrentRow(0);
    f.main->List7->setCurrentRow(0);
    charactersLayer(f)->listView1_DblClick();
    charactersLayer(f)->List7_DblClick();
    QCOMPARE(f.openCount(), 0);

    // A history entry still goes to the clipboard.
    ClipboardLayer *layer = clipboardLayer(f);
    layer->addEntry("kept", false);
    f.main->List8->setCurrentRow(0);
    layer->List8_DblClick();
    QCOMPARE(board()->text(), QString("kept"));
    QCOMPARE(layer->LastClipboardPick, QString("kept"));
}

void TestToolboxInsert::monitorAddsNewTexts()
{
    DocumentFixture f;
    auto *running = f.main->findChild<ClipboardLayer *>("ClipboardLayer");
    QVERIFY(running);
    QCOMPARE(running->Timer1->interval(), 1000);
    QVERIFY(running->Timer1->isActive());
    ClipboardLayer *layer = clipboardLayer(f);

    // An empty clipboard starts no history.
    layer->Timer1_Timer();
    QCOMPARE(f.main->List8->count(), 0);
    copy(layer, "abc");
    copy(layer, "abc");
    QCOMPARE(layer->entries(), QStringList{"abc"});
    copy(layer, "def");
    copy(layer, "abc");
    QCOMPARE(layer->entries(), (QStringList{"abc", "def", "abc"}));
    // Entries from the clipboard carry the document picture.
    QVERIFY(!f.main->List8->item(0)->icon().isNull());

    // A text of several lines is one entry, kept as it was copied.
    copy(layer, "one\r\ntwo");
    QCOMPARE(layer->entry(0), QString("one\r\ntwo"));
    QCOMPARE(f.main->List8->item(0)->text(), QString("one\ntwo"));
    QVERIFY(f.main->List8->visualItemRect(f.main->List8->item(0)).height()
            > f.main->List8->visualItemRect(f.main->List8->item(1)).height());
}

void TestToolboxInsert::clickCopiesWithoutAddingAgain()
{
    DocumentFixture f;
    f.main->show();
    f.main->bringLayerToFront("Board", "Clipboard");
    ClipboardLayer *layer = clipboardLayer(f);
    copy(layer, "abc");
    copy(layer, "def");
    clickRow(f.main->List8, 1);
    QCOMPARE(board()->text(), QString("abc"));
    QCOMPARE(layer->LastClipboardPick, QString("abc"));
    layer->Timer1_Timer();
    QCOMPARE(layer->entries(), (QStringList{"def", "abc"}));

    // "Copy Item" does the same for the selected entry.
    f.main->List8->setCurrentRow(0);
    QTest::mouseClick(f.main->Button1.value(3), Qt::LeftButton);
    QCOMPARE(board()->text(), QString("def"));
    QCOMPARE(layer->LastClipboardPick, QString("def"));
    layer->Timer1_Timer();
    QCOMPARE(layer->entries(), (QStringList{"def", "abc"}));
}

void TestToolboxInsert::doubleClickInsertsInSourceView()
{
    DocumentFixture f;
    SaveSetting("Editor", "TagCase", "1");
    frmDocument *doc = sourceDocument(f, "Board");
    ClipboardLayer *layer = clipboardLayer(f);
    copy(layer, "<B>bold</B>\nline");
    copy(layer, "other");
    doubleClickRow(f.main->List8, 1);
    // In place of the selection, no change of tag case and no wrapping.
    QCOMPARE(doc->rtfText->Text(), QString("x<B>bold</B>\r\nliney"));
    QCOMPARE(doc->Modyfied->text(), QString("1"));
    QCOMPARE(board()->text(), QString("<B>bold</B>\nline"));
    QCOMPARE(layer->LastClipboardPick, QString("<B>bold</B>\nline"));
    layer->Timer1_Timer();
    QCOMPARE(f.main->List8->count(), 2);
    doc->rtfText->Undo();
    QCOMPARE(doc->rtfText->Text(), QString("xHomey"));
}

void TestToolboxInsert::removeItem()
{
    DocumentFixture f;
    f.main->show();
    f.main->bringLayerToFront("Board", "Clipboard");
    ClipboardLayer *layer = clipboardLayer(f);
    QLabel *remove = f.main->Button1.value(1);
    copy(layer, "abc");
    copy(layer, "def");

    // Nothing selected: nothing removed.
    f.main->List8->clearSelection();
    QTest::mouseClick(remove, Qt::LeftButton);
    QCOMPARE(f.main->List8->count(), 2);

    // Entry 0 comes back while its text is still on the clipboard.
    f.main->List8->setCurrentRow(0);
    QTest::mouseClick(remove, Qt::LeftButton);
    QCOMPARE(layer->entries(), QStringList{"abc"});
    layer->Timer1_Timer();
    QCOMPARE(layer->entries(), (QStringList{"def", "abc"}));

    // ... unless it is the last pick.
    clickRow(f.main->List8, 0);
    QTest::mouseClick(remove, Qt::LeftButton);
    layer->Timer1_Timer();
    QCOMPARE(layer->entries(), QStringList{"abc"});

    // The only entry takes the clipboard with it and stays removed.
    layer->LastClipboardPick.clear();
    board()->setText("abc");
    f.main->List8->setCurrentRow(0);
    QTest::mouseClick(remove, Qt::LeftButton);
    QCOMPARE(board()->text(), QString());
    layer->Timer1_Timer();
    QCOMPARE(f.main->List8->count(), 0);
}

void TestToolboxInsert::clearList_data()
{
    QTest::addColumn<bool>("yes");
    QTest::newRow("Yes") << true;
    QTest::newRow("No") << false;
}

void TestToolboxInsert::clearList()
{
    QFETCH(bool, yes);
    DocumentFixture f;
    f.main->show();
    ClipboardLayer *layer = clipboardLayer(f);
    copy(layer, "abc");
    copy(layer, "def");
    f.prompts.expectMessage(yes ? MsgResult::Yes : MsgResult::No,
                            "Are you sure you want to completly clear the clipboard?");
    QTest::mouseClick(f.main->Button1.value(0), Qt::LeftButton);
    QVERIFY(f.prompts.allAnswered());
    QCOMPARE(f.main->List8->count(), yes ? 0 : 2);
    QCOMPARE(board()->text(), yes ? QString() : QString("def"));
}

void TestToolboxInsert::saveAndLoadKeepEveryEntry()
{
    DocumentFixture f;
    ClipboardLayer *layer = clipboardLayer(f);
    const QStringList entries{"one", "a, b", "say \"hi\"", "line 1\r\nline 2", "  blanks  ", "€ é"};
    for (const QString &e : entries)
        copy(layer, e);
    QStringList newestFirst = entries;
    std::reverse(newestFirst.begin(), newestFirst.end());
    QCOMPARE(layer->entries(), newestFirst);

    const QString path = f.env.scratch() + "/saved.clp";
    f.prompts.expectSaveFile(path);
    f.main->menuItem("SaveClipboard")->trigger();
    QCOMPARE(f.prompts.lastFileRequest.filter, QString("Clipboard Files (*.clp)"));
    QCOMPARE(DocumentFixture::read(path),
             QString("\"€ é\"\r\n\"  blanks  \"\r\n\"line 1\r\nline 2\"\r\n\"say \"\"hi\"\"\"\r\n\"a, b\"\r\n\"one\"\r\n")
                 .toUtf8());

    copy(layer, "later");
    f.prompts.expectOpenFile(path);
    f.main->menuItem("LoadClipboard")->trigger();
    QVERIFY(f.prompts.allAnswered());
    // Every entry whole, the file's last one on top; none carries the picture.
    QCOMPARE(layer->entries(), entries);
    for (int i = 0; i < f.main->List8->count(); ++i)
        QVERIFY(f.main->List8->item(i)->icon().isNull());
}

void TestToolboxInsert::loadAnOldFile()
{
    DocumentFixture f;
    ClipboardLayer *layer = clipboardLayer(f);
    // Written one entry per line, unquoted, in the Western code page.
    const QString path = f.env.writeFile("old.clp", "one\r\n  two, three \r\nFran\xe7" "ais\r\n");
    f.prompts.expectOpenFile(path);
    layer->LoadClipboard_Click();
    QCOMPARE(layer->entries(), (QStringList{"Français", "three", "two", "one"}));
}

void TestToolboxInsert::cancelledDialogsChangeNothing()
{
    DocumentFixture f;
    ClipboardLayer *layer = clipboardLayer(f);
    copy(layer, "abc");
    f.prompts.expectSaveFile(std::nullopt).expectOpenFile(std::nullopt);
    layer->SaveClipboard_Click();
    layer->LoadClipboard_Click();
    QVERIFY(f.prompts.allAnswered());
    QCOMPARE(layer->entries(), QStringList{"abc"});
    QCOMPARE(QDir(f.env.scratch()).entryList(QDir::Files), QStringList());
}

// A disk that fills up while the history is saved (a file size limit in a
// child process): the file saved before stays whole and the message names the
// file and the cause.
void TestToolboxInsert::fullDiskKeepsTheSavedClipboard()
{
    DocumentFixture f;
    ClipboardLayer *layer = clipboardLayer(f);
    copy(layer, QString(3000, QLatin1Char('c')));
    const QString path = f.env.writeFile("saved.clp", "an earlier history\r\n");
    QVERIFY(RunWithFileSizeLimit(100, [&] {
        ScriptedPrompts prompts;
        prompts.expectSaveFile(path).expectMessage(MsgResult::Ok);
        layer->SaveClipboard_Click();
        Prompts::install(&f.prompts);
        return prompts.allAnswered()
            && prompts.messages() == QStringList{"The clipboard could not be saved to " + path + ".\n" + FileTooLarge()};
    }));
    QCOMPARE(DocumentFixture::read(path), QByteArray("an earlier history\r\n"));
}

void TestToolboxInsert::unwritableAndUnreadableFilesAreTold()
{
    DocumentFixture f;
    ClipboardLayer *layer = clipboardLayer(f);
    copy(layer, "abc");
    // A folder in the way of the file: no write can succeed, whoever runs the test.
    const QString blocked = f.env.scratch() + "/blocked.clp";
    QDir().mkpath(blocked + "/inside");
    f.prompts.expectSaveFile(blocked).expectMessage(MsgResult::Ok, "blocked.clp");
    layer->SaveClipboard_Click();
    QVERIFY(f.prompts.allAnswered());
    QVERIFY(QFileInfo(blocked + "/inside").isDir());

    const QString missing = f.env.scratch() + "/missing.clp";
    f.prompts.expectOpenFile(missing).expectMessage(MsgResult::Ok, "missing.clp");
    layer->LoadClipboard_Click();
    QVERIFY(f.prompts.allAnswered());
    QCOMPARE(layer->entries(), QStringList{"abc"});
}

void TestToolboxInsert::saveLoadButtonPopsUpItsMenu()
{
    DocumentFixture f;
    f.main->show();
    f.main->bringLayerToFront("Board", "Clipboard");
    QMenu *menu = f.main->menu("loadsave");
    QVERIFY(menu);
    QLabel *button = f.main->Button1.value(2);
    QCOMPARE(button->text(), QString("Save/Load Clipboard"));
    QTest::mouseClick(button, Qt::LeftButton);
    QTRY_VERIFY(menu->isVisible());
    QStringList captions;
    for (QAction *a : menu->actions())
        captions << a->text();
    QCOMPARE(captions, (QStringList{"&Save Clipboard", "&Load Clipboard"}));
    QVERIFY(f.main->menuItem("SaveClipboard")->isEnabled());
    menu->hide();
}

void TestToolboxInsert::designView()
{
    DocumentFixture f;
    f.env.writeFile("site/page.html", "x");
    frmDocument *doc = f.newDocument();
    doc->rtfText->setText("<html><body><p>Hello</p></body></html>");
    f.main->show();
    f.main->mnuViewMode_Click("Design");
    QVERIFY(QTest::qWaitFor([doc] { return doc->Design->isReady(); }, 30000));
    auto pageHas = [doc](const QString &markup) {
        return doc->Design->DocumentHTML().contains(markup, Qt::CaseInsensitive);
    };

    // The link takes the hidden source editor's selection and goes over the design selection.
    const qsizetype hello = doc->rtfText->Text().indexOf("Hello");
    doc->rtfText->setSelection(hello, 5);
    doc->Design->ExecCommand(DesignView::SelectAll);
    f.main->listView1->setProperty("path", f.env.scratch() + "/site");
    f.main->listView1->setCurrentRow(0);
    doc->Modyfied->setText("0");
    charactersLayer(f)->listView1_DblClick();
    QTRY_VERIFY_WITH_TIMEOUT(pageHas("<a href=\"page.html\">Hello</a>"), 30000);
    QCOMPARE(doc->Modyfied->text(), QString("1"));

    // A history entry is pasted as HTML.
    ClipboardLayer *layer = clipboardLayer(f);
    copy(layer, "<b>pasted</b>");
    f.main->List8->setCurrentRow(0);
    doc->Design->ExecCommand(DesignView::SelectAll);
    layer->List8_DblClick();
    QTRY_VERIFY_WITH_TIMEOUT(pageHas("<b>pasted</b>"), 30000);
    QCOMPARE(layer->LastClipboardPick, QString("<b>pasted</b>"));
}

TARNEL_TEST_MAIN(TestToolboxInsert)
#include "tst_toolboxinsert.moc"
