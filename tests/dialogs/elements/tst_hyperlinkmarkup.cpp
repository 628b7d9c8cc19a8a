// The hyperlink dialog's plain work: anchors of a page, the address of a selected link, the rewritten start tag, the address box shortcuts, and the addresses of picked files and shortcut files.
#include "dialogs/elements/hyperlinkmarkup.h"
#include "document/linkaddress.h"
#include "support/needs.h"
#include "support/pythonreadstag.h"

#include <QTest>

// Pins down the exact strings the hyperlink dialog's helpers give back. Qt Test runs a slot ending
// in _data before its partner, then runs the partner once for each row, where QFETCH picks the
// columns up by name and type. Nearly all the expected values are literals, so a changed blank,
// quote or capital fails a row. The typedQuoteReadsBack pair works the other way round: its rows
// hold what the builders really wrote, and an outside HTML reader judges it.
class TestHyperlinkMarkup : public QObject
{
    Q_OBJECT
private slots:
    void typedQuoteReadsBack_data();
    void typedQuoteReadsBack();
    void markup();
    void findAnchors_data();
    void findAnchors();
    void scanLinkTag_data();
    void scanLinkTag();
    void relinkedStartTag_data();
    void relinkedStartTag();
    void wwwShortcut_data();
    void wwwShortcut();
    void ctrlEnterShortcut();
    void relativeAddress_data();
    void relativeAddress();
    void shortcutAddress_data();
    void shortcutAddress();
};

void TestHyperlinkMarkup::markup()
{
    // The address comes first and the visible text second.
    QCOMPARE(HyperlinkMarkup("a.html", "Home"), QString("<a href=\"a.html\">Home</a>"));
    // Nothing is escaped or trimmed.
    QCOMPARE(HyperlinkMarkup(" x?a=1&b=2", ""), QString("<a href=\" x?a=1&b=2\"></a>"));
}

void TestHyperlinkMarkup::findAnchors_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("anchors");

    QTest::newRow("link name") << "<a name=\"top\"></a>" << QStringList{"top"};
    QTest::newRow("capitals keep their case") << "<A NAME=\"Top\"></A>" << QStringList{"Top"};
    // The quoted "keywords" comes first in the text but is left out, so the tag around a name
    // decides whether it counts.
    QTest::newRow("meta name is no anchor") << "<meta name=\"keywords\" content=\"x\"><a name=\"end\">"
                                            << QStringList{"end"};
    QTest::newRow("form field is no anchor") << "<input name=\"q\">" << QStringList();
    QTest::newRow("name after href") << "<a href=\"x\" name=\"y\">" << QStringList{"y"};
    // The match does not need the whole attribute name: "filename" ends in "name", so its value is
    // listed. A stricter matcher would break this row.
    QTest::newRow("attribute ending in name") << "<a filename=\"f.txt\">" << QStringList{"f.txt"};
    // Here name starts 34 characters after the "<", so a search for the tag that looked back just
    // 20 would miss it. The row also shows that a named img counts as an anchor, unlike meta and
    // input.
    QTest::newRow("tag further back than 20") << "<img src=\"pictures/x.gif\" alt=\"a\" name=\"pic\">"
                                              << QStringList{"pic"};
    // With no tag in sight a quoted word after "name" is accepted, even without an equals sign.
    QTest::newRow("text without a tag") << "name \"plain\"" << QStringList{"plain"};
    QTest::newRow("no closing quote") << "<a name=\"open" << QStringList();
    QTest::newRow("unquoted name") << "<a name=top>" << QStringList();
    QTest::newRow("empty") << "" << QStringList();
    // The order is that of the text, so "b" stays ahead of "a" and the list must not be sorted.
    QTest::newRow("two in document order") << "<a name=\"b\">x</a>\r\n<a name=\"a\">" << QStringList{"b", "a"};
}

void TestHyperlinkMarkup::findAnchors()
{
    QFETCH(QString, text);
    QFETCH(QStringList, anchors);
    QCOMPARE(FindAnchors(text), anchors);
}

void TestHyperlinkMarkup::scanLinkTag_data()
{
    QTest::addColumn<QString>("tag");
    QTest::addColumn<bool>("found");
    QTest::addColumn<QString>("address");
    QTest::addColumn<bool>("isMail");
    QTest::addColumn<QString>("mail");

    // HREF is found in capitals, yet the value comes back as written. A scan that lower-cased the
    // whole tag first would spoil "Pages/Index.HTML".
    QTest::newRow("value keeps its case") << "<A HREF=\"Pages/Index.HTML\" TARGET=\"_top\">" << true
                                          << "Pages/Index.HTML" << false << "";
    // The address keeps the full value, prefix included, while mail holds what follows the seven
    // characters of "MAILTO:". The prefix is recognised in any case.
    QTest::newRow("mail in capitals") << "<a href=\"MAILTO:Bob@Example.com\">" << true
                                      << "MAILTO:Bob@Example.com" << true << "Bob@Example.com";
    // The word href inside the title's value must not be taken for the attribute.
    QTest::newRow("href after another attribute") << "<a title=\"href\" href=\"x.html\">" << true << "x.html"
                                                  << false << "";
    // The scan reads a double-quoted value alone, so this row and the next report nothing found
    // and leave the address empty. RelinkedStartTag is wider and replaces such values too.
    QTest::newRow("unquoted") << "<a href=x.html>" << false << "" << false << "";
    QTest::newRow("single quotes") << "<a href='x.html'>" << false << "" << false << "";
    QTest::newRow("no tag") << "" << false << "" << false << "";
}

void TestHyperlinkMarkup::scanLinkTag()
{
    QFETCH(QString, tag);
    QFETCH(bool, found);
    QFETCH(QString, address);
    QFETCH(bool, isMail);
    QFETCH(QString, mail);
    const LinkPrefill fill = ScanLinkTag(tag);
    QCOMPARE(fill.found, found);
    QCOMPARE(fill.address, address);
    QCOMPARE(fill.isMail, isMail);
    QCOMPARE(fill.mail, mail);
}

void TestHyperlinkMarkup::relinkedStartTag_data()
{
    QTest::addColumn<QString>("tag");
    QTest::addColumn<QString>("relinked");

    // Nothing but the address changes: the capitals of HREF, the other attributes and the missing
    // quotes of class=nav stay as they were.
    QTest::newRow("capitals and other attributes")
        << "<A HREF=\"Old.html\" TARGET=\"_top\" class=nav>" << "<A HREF=\"new.html\" TARGET=\"_top\" class=nav>";
    // Whatever quoting the old value had, the new one gets double quotes.
    QTest::newRow("unquoted value") << "<a href=old.html id=x>" << "<a href=\"new.html\" id=x>";
    QTest::newRow("single-quoted value") << "<a href='old.html'>" << "<a href=\"new.html\">";
    QTest::newRow("line break inside") << "<a\r\nHref=\"old\"\r\ntitle=\"t\">" << "<a\r\nHref=\"new.html\"\r\ntitle=\"t\">";
    // A missing href is added after the existing attributes, just before the closing bracket.
    QTest::newRow("no href yet") << "<a target=\"_blank\">" << "<a target=\"_blank\" href=\"new.html\">";
    QTest::newRow("no start tag") << "" << "<a href=\"new.html\">";
    // The input has to be one start tag and nothing else. With text behind it, a fresh anchor is
    // returned and neither the old tag nor the text survives.
    QTest::newRow("more than a tag") << "<a href=\"x\">text" << "<a href=\"new.html\">";
}

void TestHyperlinkMarkup::relinkedStartTag()
{
    QFETCH(QString, tag);
    QFETCH(QString, relinked);
    QCOMPARE(RelinkedStartTag(tag, "new.html"), relinked);
}

void TestHyperlinkMarkup::wwwShortcut_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("caret");
    QTest::addColumn<QString>("result");
    QTest::addColumn<int>("resultCaret");

    QTest::newRow("fourth character typed") << "www." << 4 << "http://www." << 11;
    QTest::newRow("caret inside") << "www.example" << 2 << "http://www.example" << 9;
    // An empty result marks a row where the shortcut must not act. The caret column has no meaning
    // there and is not compared.
    QTest::newRow("capitals") << "WWW." << 4 << "" << 0;
    QTest::newRow("not at the start") << "xwww." << 5 << "" << 0;
    QTest::newRow("already has a scheme") << "http://www." << 11 << "" << 0;
}

void TestHyperlinkMarkup::wwwShortcut()
{
    QFETCH(QString, text);
    QFETCH(int, caret);
    QFETCH(QString, result);
    QFETCH(int, resultCaret);
    AddressEdit edit{text, caret};
    // ApplyWwwShortcut changes the edit in place and returns whether it did, so the expected flag
    // follows from the result column being filled.
    QCOMPARE(ApplyWwwShortcut(edit), !result.isEmpty());
    if (result.isEmpty()) {
        QCOMPARE(edit.text, text);
        return;
    }
    QCOMPARE(edit.text, result);
    QCOMPARE(edit.caret, resultCaret);
}

void TestHyperlinkMarkup::ctrlEnterShortcut()
{
    const AddressEdit edit = CtrlEnterShortcut({"example", 3});
    QCOMPARE(edit.text, QString("http://www.example.com"));
    QCOMPARE(edit.caret, 14);
}

void TestHyperlinkMarkup::relativeAddress_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("base");
    QTest::addColumn<QString>("address");

    QTest::newRow("same folder") << "/w/site/a.html" << "/w/site" << "a.html";
    // A trailing separator on the base must make no difference, or the result would gain or lose a
    // folder level.
    QTest::newRow("base with separator") << "/w/site/a.html" << "/w/site/" << "a.html";
    QTest::newRow("subfolder") << "/w/site/img/logo.gif" << "/w/site" << "img/logo.gif";
    QTest::newRow("parent") << "/w/index.html" << "/w/site" << "../index.html";
    QTest::newRow("sibling folder") << "/w/other/b.htm" << "/w/site" << "../other/b.htm";
    // No relative path leads from one drive to another, so the file's full path comes back,
    // backslashes included.
    QTest::newRow("another drive") << "D:\\pages\\a.html" << "C:\\site" << "D:\\pages\\a.html";
}

void TestHyperlinkMarkup::relativeAddress()
{
    QFETCH(QString, file);
    QFETCH(QString, base);
    QFETCH(QString, address);
    QCOMPARE(RelativeAddress(file, base), address);
}

void TestHyperlinkMarkup::shortcutAddress_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("address");

    QTest::newRow("section first") << "[InternetShortcut]\r\nURL=http://example.com/\r\n" << "http://example.com/";
    // BASEURL ends in URL and stands earlier, so the key must match as a whole and within the
    // right section. The comma in "a,b" has to survive as part of the address.
    QTest::newRow("another section before it")
        << "[DEFAULT]\r\nBASEURL=http://base.example/\r\n[InternetShortcut]\r\nIDList=\r\nURL=http://real.example/a,b\r\n"
        << "http://real.example/a,b";
    // Section and key match in any case, and the blanks around the equals sign and at the line's
    // end are dropped.
    QTest::newRow("names in any case") << "[internetshortcut]\nurl = http://x.example/ \n" << "http://x.example/";
    QTest::newRow("URL of another section only") << "[Other]\r\nURL=http://no/\r\nsecond=http://yes/\r\n"
                                                 << "http://no/";
    QTest::newRow("no section: second entry") << "shortcut\r\nURL=http://old.example/\r\n" << "http://old.example/";
    // When the second entry has no equals sign, the whole line is the address.
    QTest::newRow("second entry without =") << "first\r\nhttp://plain/\r\n" << "http://plain/";
    // The fallback looks at the second entry, and there is none here, so even a line starting with
    // URL= gives nothing.
    QTest::newRow("one entry only") << "URL=http://x/\r\n" << "";
    // The empty URL sends the search to the second entry. That is the same "URL=" line, so the
    // result stays empty.
    QTest::newRow("empty URL falls back") << "[InternetShortcut]\r\nURL=\r\n" << "";
    QTest::newRow("empty file") << "" << "";
}

void TestHyperlinkMarkup::shortcutAddress()
{
    QFETCH(QString, text);
    QFETCH(QString, address);
    QCOMPARE(ShortcutFileAddress(text), address);
}


void TestHyperlinkMarkup::typedQuoteReadsBack_data()
{
    QTest::addColumn<QString>("written");
    QTest::addColumn<QStringList>("read");
    // The read column lists the tag's name and then its attributes as name=value with the quotes
    // decoded. The link text and the end tag are not part of it.
    QTest::newRow("new link") << HyperlinkMarkup("say \"hi\".html", "x") << QStringList{"a", "href=say \"hi\".html"};
    // The title is there to show that a quote in the new address cannot cut off the attributes
    // after it.
    QTest::newRow("relinked") << RelinkedStartTag("<a href=\"old.html\" title=\"t\">", "say \"hi\".html")
                              << QStringList{"a", "href=say \"hi\".html", "title=t"};
}

void TestHyperlinkMarkup::typedQuoteReadsBack()
{
    // Python's html.parser, a reader that owes nothing to this program, must
    // read the typed value back whole from the tag the builder wrote.
    SKIP_WITHOUT_PACKAGE(Needs::program("python3"), "python3");
    QFETCH(QString, written);
    QFETCH(QStringList, read);
    QCOMPARE(PythonReadsTag(written), read);
}

// This main sets up a QCoreApplication without a GUI, so the tests must not create widgets. The
// moc include below it is needed because a class with Q_OBJECT is defined in a .cpp file.
QTEST_GUILESS_MAIN(TestHyperlinkMarkup)
#include "tst_hyperlinkmarkup.moc"
