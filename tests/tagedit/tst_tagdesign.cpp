// What the Tag Designer builds, and the addresses it reads from Internet shortcut files.
#include "platform/fontfamilies.h"
#include "support/testenv.h"
#include "tagedit/internetshortcut.h"
#include "tagedit/tagattributetable.h"
#include "tagedit/tagdesign.h"

#include <QTest>

// The tests call the designer's functions directly, without a window, and most take their cases
// from a data function. Tag building gets its attribute text ready-made there; attributeTexts
// checks how such text is put together.
class TestTagDesign : public QObject
{
    Q_OBJECT
private slots:
    void buildsTheTag_data();
    void buildsTheTag();
    void attributeTexts();
    void valueOptions_data();
    void valueOptions();
    void colourBoxCharacters();
    void tags();
    void shortcutAddress_data();
    void shortcutAddress();
    void shortcutFile();
};

// The attribute text normally ends in the blank that AttributeWithValue and AttributeWithoutValue
// append. The built tag lacks that last blank, so the > follows directly.
void TestTagDesign::buildsTheTag_data()
{
    QTest::addColumn<QString>("tag");
    QTest::addColumn<QString>("attributes");
    QTest::addColumn<QString>("built");

    QTest::newRow("table, two attributes") << "TABLE" << "border=\"1\" width=\"100%\" "
                                           << "<TABLE border=\"1\" width=\"100%\"></TABLE>";
    QTest::newRow("hr noshade") << "HR" << "noshade " << "<HR noshade>";
    // With no attribute text there is no blank after the name, and an empty element gets no
    // closing tag.
    QTest::newRow("br") << "BR" << "" << "<BR>";
    QTest::newRow("li") << "LI" << "" << "<LI>";
    QTest::newRow("link") << "LINK" << "rel=\"x\" " << "<LINK rel=\"x\">";
    QTest::newRow("frame") << "FRAME" << "" << "<FRAME>";
    QTest::newRow("p") << "P" << "" << "<P></P>";
    QTest::newRow("td") << "TD" << "" << "<TD></TD>";
    QTest::newRow("option") << "OPTION" << "" << "<OPTION></OPTION>";
    QTest::newRow("comment") << "COMMENT" << "" << "<COMMENT></COMMENT>";
    // An empty name is not refused; it is treated like an element that needs a closing tag.
    QTest::newRow("empty name") << "" << "" << "<></>";
    // Only a trailing blank is dropped: text typed without one keeps its last character, and of
    // two blanks one remains, as the next row shows.
    QTest::newRow("typed text without a blank") << "A" << "href=\"x\"" << "<A href=\"x\"></A>";
    QTest::newRow("two blanks keep one") << "B" << "x  " << "<B x ></B>";
    // The name is written in the case given, and empty elements are recognised in lower case too.
    QTest::newRow("lower-case empty element") << "img" << "" << "<img>";
}

void TestTagDesign::buildsTheTag()
{
    QFETCH(QString, tag);
    QFETCH(QString, attributes);
    QFETCH(QString, built);
    QCOMPARE(BuildDesignedTag(tag, attributes), built);
}

void TestTagDesign::attributeTexts()
{
    QCOMPARE(AttributeWithValue("border", "1"), QString("border=\"1\" "));
    // Values go in as typed, blanks, "&" and entities included; only a double
    // quote, which would end the value, goes in as "&quot;".
    QCOMPARE(AttributeWithValue("alt", " say \"hi\""), QString("alt=\" say &quot;hi&quot;\" "));
    QCOMPARE(AttributeWithValue("alt", "A \"red\" apple"), QString("alt=\"A &quot;red&quot; apple\" "));
    QCOMPARE(AttributeWithValue("title", "a & b &amp; <c>"), QString("title=\"a & b &amp; <c>\" "));
    // An empty value still gives ="" and so differs from an attribute without a value.
    QCOMPARE(AttributeWithValue("alt", ""), QString("alt=\"\" "));
    QCOMPARE(AttributeWithoutValue("noshade"), QString("noshade "));
    const QStringList empty = {"br", "meta", "hr", "bgsound", "li", "param", "frame", "wbr", "spacer",
                               "link", "keygen", "isindex", "input", "img", "col", "basefont", "base", "area"};
    // The loop after this one proves that the 18 listed names are empty elements; this count
    // catches a further designer tag being taken for one, which would make it 19.
    int count = 0;
    for (const QString &tag : TagDesignerTags())
        count += IsEmptyElement(tag) ? 1 : 0;
    QCOMPARE(count, empty.size());
    for (const QString &tag : empty)
        QVERIFY2(IsEmptyElement(tag.toUpper()) && IsEmptyElement(tag), qPrintable(tag));
}

void TestTagDesign::valueOptions_data()
{
    QTest::addColumn<QString>("attribute");
    QTest::addColumn<int>("panel");
    QTest::addColumn<QStringList>("items"); // the items put into the list, in order

    // The panel travels through the table as an int, so the enum needs no metatype declaration for
    // QFETCH, and a failed comparison prints numbers.
    const int Default = int(ValuePanel::Default), Color = int(ValuePanel::Color), Drop = int(ValuePanel::Drop),
              NoOption = int(ValuePanel::NoOption), Hyper = int(ValuePanel::Hyper);
    for (const char *c : {"bordercolordark", "bordercolorlight", "bordercolor", "vlink", "link", "text", "bgcolor"})
        QTest::newRow(c) << c << Color << QStringList{};
    QTest::newRow("src") << "src" << Hyper << QStringList{};
    QTest::newRow("href") << "href" << Hyper << QStringList{};
    QTest::newRow("noshade") << "noshade" << NoOption << QStringList{};
    QTest::newRow("language") << "language" << Drop << QStringList{"JavaScript", "JScript", "VBScript"};
    QTest::newRow("align") << "align" << Drop << QStringList{"Center", "Left", "Right"};
    QTest::newRow("valign") << "valign" << Drop << QStringList{"Baseline", "Bottom", "Middle", "Top"};
    QTest::newRow("target") << "target" << Drop << QStringList{"_self", "_top", "_blank", "_parent"};
    QTest::newRow("color is free text") << "color" << Default << QStringList{};
    QTest::newRow("nowrap is free text") << "nowrap" << Default << QStringList{};
    // Names are matched exactly: "bgcolor" gets the colour panel, but "BGCOLOR" and "href " with
    // its blank fall back to the default one.
    QTest::newRow("case counts") << "BGCOLOR" << Default << QStringList{};
    QTest::newRow("blank counts") << "href " << Default << QStringList{};
}

void TestTagDesign::valueOptions()
{
    QFETCH(QString, attribute);
    QFETCH(int, panel);
    QFETCH(QStringList, items);
    const ValueOptions options = TagDesignerValueOptions(attribute);
    QCOMPARE(int(options.panel), panel);
    // In these rows the flag is set exactly when there are items. The face attribute is left to
    // the tags test, since its items depend on the fonts installed on the machine.
    QCOMPARE(options.fillsList, !items.isEmpty());
    QCOMPARE(options.items, items);
}

void TestTagDesign::colourBoxCharacters()
{
    // Backspace is on the accepted side along with the hexadecimal digits and #, so a filter using
    // this function lets the user delete.
    for (QChar c : QStringLiteral("0123456789abcdefABCDEF#\b"))
        QVERIFY2(ColourBoxAccepts(c), qPrintable(QString(c)));
    // The last character, U+0660, is an Arabic-Indic zero. QChar::isDigit is true for it, so a
    // check built on that alone would fail here.
    for (QChar c : QStringLiteral("gGzZ -+x\u00e9\u0660"))
        QVERIFY2(!ColourBoxAccepts(c), qPrintable(QString(c)));
}

void TestTagDesign::tags()
{
    const QStringList tags = TagDesignerTags();
    QCOMPARE(tags.size(), 111);
    QCOMPARE(tags.first(), QString("A"));
    QCOMPARE(tags.last(), QString("XML"));
    // The sixteen tags the attribute table has no row for.
    QStringList withoutRow;
    for (const QString &tag : tags)
        if (!TagAttributeNames(tag))
            withoutRow << tag;
    // The names are collected in the designer's order, so this comparison fixes their order as
    // well as which tags lack a row. The other 95 of the 111 have one.
    QCOMPARE(withoutRow, (QStringList{"LAYER", "LINK", "NEXTID", "NOBR", "NOEMBED", "NOFRAMES", "NOLAYER",
                                      "NOSCRIPT", "PLAINTEXT", "PRE", "Q", "RT", "SERVER", "SOUND", "TT", "XML"}));
    // The installed families as a page names them: no maker in brackets.
    QVERIFY(TagDesignerValueOptions("face").items == FontFamilies::installed());
}

void TestTagDesign::shortcutAddress_data()
{
    QTest::addColumn<QString>("text");
    // An optional cannot be written as plainly in a table, so an empty string stands for no
    // address and the test checks has_value separately.
    QTest::addColumn<QString>("address"); // empty: none

    QTest::newRow("plain shortcut") << "[InternetShortcut]\r\nURL=http://www.example.org/page.html\r\n"
                                    << "http://www.example.org/page.html";
    // BASEURL ends in URL but must not match, since the key is compared whole. The address keeps
    // its own = and comma, so only the first = splits the line.
    QTest::newRow("section after another")
        << "[DEFAULT]\r\nBASEURL=http://base.example/\r\n[InternetShortcut]\r\nIconIndex=0\r\nURL=https://e.example/a?b=c,d\r\n"
        << "https://e.example/a?b=c,d";
    QTest::newRow("names in any case, blanks trimmed") << "[internetshortcut]\nurl = ftp://files.example/ \n"
                                                       << "ftp://files.example/";
    // With no InternetShortcut section, the address comes from what follows the = in the second
    // line, whatever the first line holds. The next row shows the same for a file without
    // sections.
    QTest::newRow("key in another section only") << "[Other]\nURL=http://no.example/\n" << "http://no.example/";
    QTest::newRow("no section: second field") << "header\nURL=http://second.example/\n" << "http://second.example/";
    // The second line has no =, so this fallback finds nothing either.
    QTest::newRow("no section, short second field") << "header\nURL\n" << "";
    QTest::newRow("empty address") << "[InternetShortcut]\r\nURL=\r\n" << "";
    // The fallback does not look at the first line, even if it has the form of a URL entry.
    QTest::newRow("one line only") << "URL=http://x.example/" << "";
    QTest::newRow("empty file") << "" << "";
    QTest::newRow("address without a scheme") << "[InternetShortcut]\nURL=mailto:me@example.org\n"
                                              << "mailto:me@example.org";
}

void TestTagDesign::shortcutAddress()
{
    QFETCH(QString, text);
    QFETCH(QString, address);
    const std::optional<QString> found = InternetShortcutAddress(text);
    QCOMPARE(found.value_or(QString()), address);
    // The comparison above cannot tell an empty address from none, as value_or turns both into an
    // empty string. This one demands that "URL=" with nothing behind it gives no value at all.
    QCOMPARE(found.has_value(), !address.isEmpty());
}

void TestTagDesign::shortcutFile()
{
    TestEnv env;
    const QString path = env.writeFile("site/link.url", "[InternetShortcut]\r\nURL=http://www.example.org/\r\n");
    // Using value_or instead of dereferencing lets a failed read show up as a mismatch with an
    // empty string.
    QCOMPARE(ReadInternetShortcut(path).value_or(QString()), QString("http://www.example.org/"));
    // A file that does not exist gives an empty optional, the same result as a file without an
    // address.
    QVERIFY(!ReadInternetShortcut(env.scratch() + "/missing.url"));
}

TARNEL_TEST_MAIN(TestTagDesign)
#include "tst_tagdesign.moc"
