// The toolbox's tag list: the fifteen dialect lists, the filter that picks one
// and the double-click that inserts an item at the caret.
#include "app/taglistlayer.h"
#include "commands/dialecttaglists.h"
#include "document/tst_frmdocument_fixture.h"
#include "widgets/skinimagelist.h"

#include <QComboBox>
#include <QListWidget>
#include <QSet>
#include <QTest>

class TestTagList : public QObject
{
    Q_OBJECT
private slots:
    void lists_data();
    void lists();
    void laterVersionsRepeatTheEarlierOnes();
    void everyItemIsATagText();
    void fillProceduresAppend();
    void startFillsAllHtmlWithPictures();
    void filterText_data();
    void filterText();
    void pickingTheShownEntryRefills();
    void doubleClickInserts_data();
    void doubleClickInserts();
    void doubleClickWithoutADocument();
};

namespace {

QStringList rows(const QListWidget *list)
{
    QStringList out;
    for (int i = 0; i < list->count(); ++i)
        out << list->item(i)->text();
    return out;
}

// The main window's start-up step that fills the filter: the fifteen entry
// texts, each with its picture index, "All HTML" chosen.
void fillFilter(frmMain *main)
{
    const char *const names[] = {"All HTML", "HTML 2.0", "HTML 3.2", "HTML 4.0", "Netscape 1.0",
                                 "Netscape 1.1", "Netscape 2.0", "Netscape 3.0", "Netscape 4.0",
                                 "Internet Explorer 1.0", "Internet Explorer 2.0", "Internet Explorer 3.0",
                                 "Internet Explorer 4.0", "Cold Fusion", "Web TV"};
    const int pictures[] = {-1, 4, 4, 4, 2, 2, 2, 2, 2, 3, 3, 3, 3, 5, 6};
    main->Filter->clear();
    for (int i = 0; i < 15; ++i)
        main->Filter->addItem(QString::fromLatin1(names[i]), pictures[i]);
    main->Filter->setCurrentIndex(0);
}

} // namespace

void TestTagList::lists_data()
{
    QTest::addColumn<QString>("dialect");
    QTest::addColumn<int>("count");
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("last");
    QTest::addColumn<int>("picture");

    QTest::newRow("All HTML") << "All HTML" << 111 << "<!-- -->" << "<XML></XML>" << 0;
    QTest::newRow("HTML 2.0") << "HTML 2.0" << 48 << "<A></A>" << "<XMP></XMP>" << 4;
    QTest::newRow("HTML 3.2") << "HTML 3.2" << 68 << "<!DOCTYPE HTML PUBLIC>" << "<VAR></VAR>" << 4;
    QTest::newRow("HTML 4.0") << "HTML 4.0" << 89 << "<!DOCTYPE HTML PUBLIC>" << "<VAR></VAR>" << 4;
    QTest::newRow("Netscape 1.0") << "Netscape 1.0" << 55 << "<A></A>" << "<XMP></XMP>" << 2;
    QTest::newRow("Netscape 1.1") << "Netscape 1.1" << 63 << "<A></A>" << "<WBR></WBR>" << 2;
    QTest::newRow("Netscape 2.0") << "Netscape 2.0" << 70 << "<A></A>" << "<SUP></SUP>" << 2;
    QTest::newRow("Netscape 3.0") << "Netscape 3.0" << 75 << "<A></A>" << "<U></U>" << 2;
    QTest::newRow("Netscape 4.0") << "Netscape 4.0" << 81 << "<A></A>" << "<STYLE></STYLE>" << 2;
    QTest::newRow("IE 1.0") << "Internet Explorer 1.0" << 57 << "<A></A>" << "<FORM></FORM>" << 3;
    QTest::newRow("IE 2.0") << "Internet Explorer 2.0" << 64 << "<CAPTION></CAPTION>" << "<FORM></FORM>" << 3;
    QTest::newRow("IE 3.0") << "Internet Explorer 3.0" << 89 << "<CAPTION></CAPTION>" << "<TFOOT></TFOOT>" << 3;
    QTest::newRow("IE 4.0") << "Internet Explorer 4.0" << 97 << "<CAPTION></CAPTION>" << "<Q>" << 3;
    QTest::newRow("Cold Fusion") << "Cold Fusion" << 45 << "<!DOCTYPE HTML PUBLIC >" << "<CFUPDATE>" << 5;
    QTest::newRow("Web TV") << "Web TV" << 23 << "<A></A>" << "<TR></TR>" << 6;
}

void TestTagList::lists()
{
    QFETCH(QString, dialect);
    QFETCH(int, count);
    QFETCH(QString, first);
    QFETCH(QString, last);
    QFETCH(int, picture);

    const auto items = DialectTagItems(dialect);
    QVERIFY(items);
    QCOMPARE(items->size(), count);
    QCOMPARE(items->first(), first);
    QCOMPARE(items->last(), last);

    // The entry's procedure adds exactly those items, in that order.
    QListWidget list;
    QVERIFY(TagListLayer::SelectDialect(&list, dialect));
    QCOMPARE(rows(&list), *items);
    const auto entry = std::find_if(DialectEntries().begin(), DialectEntries().end(),
                                    [&](const DialectEntry &e) { return e.name == dialect; });
    QVERIFY(entry != DialectEntries().end());
    QCOMPARE(entry->picture, picture);

    // The two later Internet Explorer lists hold "<INPUT>" twice.
    const bool laterIE = dialect.endsWith("Explorer 3.0") || dialect.endsWith("Explorer 4.0");
    QCOMPARE(items->count("<INPUT>"), laterIE ? 2 : (items->contains("<INPUT>") ? 1 : 0));
    if (laterIE) {
        QCOMPARE(list.item(51)->text(), QString("<INPUT>"));
        QCOMPARE(list.item(73)->text(), QString("<INPUT>"));
    }
}

void TestTagList::laterVersionsRepeatTheEarlierOnes()
{
    auto items = [](const char *d) { return *DialectTagItems(QString::fromLatin1(d)); };
    // Each later version repeats the one before it whole, then adds its block.
    const char *const chain[][2] = {{"Netscape 1.0", "Netscape 1.1"}, {"Netscape 1.1", "Netscape 2.0"},
                                    {"Netscape 2.0", "Netscape 3.0"}, {"Netscape 3.0", "Netscape 4.0"},
                                    {"Internet Explorer 2.0", "Internet Explorer 3.0"},
                                    {"Internet Explorer 3.0", "Internet Explorer 4.0"}};
    for (const auto &pair : chain) {
        const QStringList earlier = items(pair[0]);
        QCOMPARE(items(pair[1]).mid(0, earlier.size()), earlier);
    }
    // Internet Explorer 2.0 puts its seven items before the 1.0 list.
    const QStringList ie20 = items("Internet Explorer 2.0");
    QCOMPARE(ie20.mid(7), items("Internet Explorer 1.0"));
    QCOMPARE(ie20.mid(0, 7), (QStringList{"<CAPTION></CAPTION>", "<MARQUEE></MARQUEE>", "<META>",
                                          "<TABLE></TABLE>", "<TD></TD>", "<TH></TH>", "<TR></TR>"}));
    // A tag's form belongs to the list.
    QVERIFY(items("Netscape 1.0").contains("<BR></BR>"));
    QVERIFY(items("HTML 2.0").contains("<BR>"));
    QVERIFY(items("All HTML").contains("<APPLET></APPLET>"));
    QVERIFY(items("Internet Explorer 3.0").contains("<APPLET>"));
}

void TestTagList::everyItemIsATagText()
{
    qsizetype total = 0;
    QSet<QString> distinct;
    for (const DialectEntry &entry : DialectEntries()) {
        const QStringList items = *DialectTagItems(entry.name);
        for (const QString &item : items) {
            ++total;
            distinct.insert(item);
            QVERIFY2(item.size() >= 3 && item.size() <= 31, qPrintable(item));
            QVERIFY2(item.startsWith('<') && item.endsWith('>') && !item.contains(','), qPrintable(item));
            if (!item.startsWith("<!")) {
                QVERIFY2(!item.contains(' '), qPrintable(item));
                QCOMPARE(item, item.toUpper());
                // A start tag alone, or directly followed by its own end tag.
                const qsizetype close = item.indexOf('>');
                const QString start = item.left(close + 1);
                QVERIFY2(close + 1 == item.size() || item.mid(close + 1) == "</" + start.mid(1), qPrintable(item));
            }
        }
    }
    QCOMPARE(DialectEntries().size(), 15);
    QCOMPARE(total, 1035);
    QCOMPARE(distinct.size(), 194);
}

void TestTagList::fillProceduresAppend()
{
    // The procedures never clear: twice shows every item twice.
    QListWidget list;
    FillTagListWebTV(&list);
    FillTagListWebTV(&list);
    QCOMPARE(list.count(), 46);
    QCOMPARE(list.item(23)->text(), QString("<A></A>"));
}

void TestTagList::startFillsAllHtmlWithPictures()
{
    DocumentFixture f;
    fillFilter(f.main.get());
    QCOMPARE(f.main->Filter->currentText(), QString("All HTML"));
    QCOMPARE(rows(f.main->List4), *DialectTagItems("All HTML"));
    QCOMPARE(f.main->List4->selectionMode(), QAbstractItemView::SingleSelection);
    QVERIFY(!f.main->List4->isSortingEnabled());

    // "All HTML" has no picture; the others show theirs from ImageList1.
    QVERIFY(f.main->Filter->itemIcon(0).isNull());
    const QStringList keys = f.main->ImageList1->keys();
    for (int row = 1; row < 15; ++row) {
        const int picture = f.main->Filter->itemData(row).toInt();
        const QIcon expected = f.main->ImageList1->image(keys.at(picture - 1));
        QCOMPARE(f.main->Filter->itemIcon(row).cacheKey(), expected.cacheKey());
    }
    QVERIFY(!f.main->Filter->itemIcon(13).isNull());
}

void TestTagList::filterText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("shown"); // the dialect the list shows afterwards

    QTest::newRow("exact") << "Web TV" << "Web TV";
    QTest::newRow("exact, long name") << "Internet Explorer 3.0" << "Internet Explorer 3.0";
    QTest::newRow("letter case") << "web tv" << "HTML 2.0";
    QTest::newRow("trailing blank") << "Web TV " << "HTML 2.0";
    QTest::newRow("leading blank") << " Cold Fusion" << "HTML 2.0";
    QTest::newRow("blank missing") << "HTML2.0" << "HTML 2.0";
    QTest::newRow("empty") << "" << "HTML 2.0";
}

void TestTagList::filterText()
{
    QFETCH(QString, text);
    QFETCH(QString, shown);
    DocumentFixture f;
    fillFilter(f.main.get());
    f.main->Filter->setCurrentIndex(1);
    QCOMPARE(rows(f.main->List4), *DialectTagItems("HTML 2.0"));
    f.main->List4->setCurrentRow(3);

    // The plain selection step and the filter itself (which takes only an
    // entry's exact text) agree.
    QListWidget list;
    list.addItem("kept");
    QCOMPARE(TagListLayer::SelectDialect(&list, text), shown != "HTML 2.0");
    f.main->Filter->setCurrentText(text);
    QCOMPARE(rows(f.main->List4), *DialectTagItems(shown));
    if (shown == "HTML 2.0") {
        QCOMPARE(rows(&list), QStringList{"kept"});
        QCOMPARE(f.main->List4->currentRow(), 3);
    }
}

void TestTagList::pickingTheShownEntryRefills()
{
    DocumentFixture f;
    fillFilter(f.main.get());
    f.main->Filter->setCurrentIndex(14);
    f.main->List4->addItem("stray");
    // A pick of the entry already shown (the combo's Click) clears and refills.
    for (int i = 0; i < 3; ++i) {
        emit f.main->Filter->activated(14);
        QCOMPARE(rows(f.main->List4), *DialectTagItems("Web TV"));
    }
}

void TestTagList::doubleClickInserts_data()
{
    QTest::addColumn<QString>("tagCase");
    QTest::addColumn<QString>("item");
    QTest::addColumn<QString>("text");

    QTest::newRow("pair, lower case") << "1" << "<B></B>" << "ab<b>cd</b>ef";
    QTest::newRow("pair, upper case") << "0" << "<B></B>" << "ab<B>cd</B>ef";
    QTest::newRow("start tag alone") << "1" << "<BR>" << "ab<br>ef";
    QTest::newRow("comment replaces the selection") << "2" << "<!-- -->" << "ab<!-- -->ef";
    QTest::newRow("doctype") << "1" << "<!DOCTYPE>" << "ab<!DOCTYPE>ef";
}

void TestTagList::doubleClickInserts()
{
    QFETCH(QString, tagCase);
    QFETCH(QString, item);
    QFETCH(QString, text);
    DocumentFixture f;
    SaveSetting("Editor", "TagCase", tagCase);
    fillFilter(f.main.get());
    frmDocument *doc = f.newDocument();
    doc->rtfText->setText("abcdef");
    doc->Modyfied->setText("0");
    doc->rtfText->setSelection(2, 2); // "cd"

    QListWidget *list = f.main->List4;
    f.main->show();
    const QList<QListWidgetItem *> found = list->findItems(item, Qt::MatchExactly);
    QVERIFY(!found.isEmpty());
    list->scrollToItem(found.first());
    const QPoint at = list->visualItemRect(found.first()).center();
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, at);

    QCOMPARE(doc->rtfText->Text(), text);
    QCOMPARE(doc->Modyfied->text(), QString("1"));
    // One undo takes the whole insertion back.
    doc->rtfText->Undo();
    QCOMPARE(doc->rtfText->Text(), QString("abcdef"));
}

void TestTagList::doubleClickWithoutADocument()
{
    DocumentFixture f;
    fillFilter(f.main.get());
    f.main->List4->setCurrentRow(0);
    auto *layer = f.main->findChild<TagListLayer *>("TagListLayer");
    QVERIFY(layer);
    layer->List4_DblClick();
    QCOMPARE(f.openCount(), 0);
}

TARNEL_TEST_MAIN(TestTagList)
#include "tst_taglist.moc"
