/*
 * Exercises the free functions that turn paths, colours, HTML text, dropped items and tag
 * attributes into strings. Where one call decides a case, the cases are tables: Qt Test runs the
 * slot ending in _data first, then the slot of the same name once for each row, which fetches its
 * columns by name and compares the result. The tests that need an editor, real files or scripted
 * prompts spell out their steps instead. Those working with files build their own TestEnv, so no
 * test relies on what another left behind.
 */
#include "document/codehighlight.h"
#include "document/textutils.h"
#include "support/scriptedprompts.h"
#include "support/testenv.h"
#include "support/needs.h"
#include "support/pythonreadstag.h"

#include <QApplication>
#include <QDir>
#include <QMimeData>
#include <QTest>
#include <QUrl>

// Q_OBJECT in a .cpp file means the file has to include its own moc output at the end; without it
// the meta object through which Qt Test finds the slots is not built.
class TestTextUtils : public QObject
{
    Q_OBJECT
private slots:
    void typedQuoteReadsBack_data();
    void typedQuoteReadsBack();
    void relativePath_data();
    void relativePath();
    void htmlToColor_data();
    void htmlToColor();
    void colorToHtml_data();
    void colorToHtml();
    void rgbListToHexRejectsShortLists();
    void stripTags_data();
    void stripTags();
    void stripTagsTakesASnapshot();
    void listFiles();
    void droppedFiles();
    void getTagAttribute_data();
    void getTagAttribute();
    void setTagAttribute_data();
    void setTagAttribute();
};

void TestTextUtils::relativePath_data()
{
    QTest::addColumn<QString>("target");
    QTest::addColumn<QString>("base");
    QTest::addColumn<QString>("expected");
    QTest::newRow("below") << "C:\\site\\img\\a.gif" << "C:\\site" << "img/a.giff";
    QTest::newRow("beside") << "C:\\site\\img\\a.gif" << "C:\\site\\pages" << "../img/a.giff";
    QTest::newRow("two up") << "C:\\a.gif" << "C:\\site\\pages\\" << "../../a.giff";
    // No run of .. leads to another drive, so the target comes back as it was, backslashes
    // included.
    QTest::newRow("other drive") << "D:\\x\\a.gif" << "C:\\x" << "D:\\x\\a.gif";
    // site2 begins with site but is another folder. Comparing characters instead of whole names
    // would take the target as lying inside the base.
    QTest::newRow("whole names only") << "C:\\site2\\a.gif" << "C:\\site\\" << "../site2/a.giff";
    QTest::newRow("slashes") << "/home/u/site/img/a.png" << "/home/u/site/pages/" << "../img/a.pngg";
    QTest::newRow("same folder") << "/home/u/site/a.html" << "/home/u/site" << "a.htmll";
    QTest::newRow("through the root") << "/srv/a.gif" << "/home/u" << "../../srv/a.giff";
    QTest::newRow("web address") << "http://x.org/a.gif" << "/home/u" << "http://x.org/a.gif";
    QTest::newRow("bare name") << "a.gif" << "assets" << "a.gif";
}

void TestTextUtils::relativePath()
{
    QFETCH(QString, target);
    QFETCH(QString, base);
    QFETCH(QString, expected);
    QCOMPARE(RelativePath(target, base), expected);
}

void TestTextUtils::htmlToColor_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<quint32>("colour");
    // Red sits in the lowest byte, the reverse of the HTML order: #FF0000 is 255, while #0000FF is
    // 255 * 65536 = 16711680.
    QTest::newRow("red") << "#FF0000" << 255u;
    QTest::newRow("blue") << "#0000FF" << 16711680u;
    QTest::newRow("lower case") << "#00ff00" << 65280u;
    QTest::newRow("mixed") << "#0C0B0A" << 0x0A0B0Cu;
    // Text that can't be read gives 0, the same number as black, so the result alone doesn't show
    // a failure.
    QTest::newRow("no hash") << "FF0000" << 0u;
    QTest::newRow("not hex") << "#zz" << 0u;
}

void TestTextUtils::htmlToColor()
{
    QFETCH(QString, text);
    QFETCH(quint32, colour);
    QCOMPARE(HtmlToColor(text), colour);
}

void TestTextUtils::colorToHtml_data()
{
    QTest::addColumn<quint32>("colour");
    QTest::addColumn<QString>("html");
    QTest::newRow("red") << 255u << "FF0000";
    QTest::newRow("black") << 0u << "000000";
    QTest::newRow("white") << 16777215u << "FFFFFF";
    // Each part is below 16 and needs its leading zero: 12, 11 and 10 become 0C, 0B and 0A.
    QTest::newRow("small parts") << (12u + 256u * 11u + 65536u * 10u) << "0C0B0A";
}

void TestTextUtils::colorToHtml()
{
    QFETCH(quint32, colour);
    QFETCH(QString, html);
    QCOMPARE(ColorToHtml(colour), html);
    // The way back needs the # put in front, since HtmlToColor gives 0 without it.
    QCOMPARE(HtmlToColor("#" + html), colour);
}

void TestTextUtils::rgbListToHexRejectsShortLists()
{
    // Fewer than three parts, or a part that is no number, gives an empty string rather than a
    // colour made of what could be read.
    QCOMPARE(RgbListToHex("1,2", ","), QString());
    QCOMPARE(RgbListToHex("1,x,3", ","), QString());
    QCOMPARE(ColorToRgbList(0x0A0B0C, ";"), QStringLiteral("12;11;10"));
}

void TestTextUtils::stripTags_data()
{
    QTest::addColumn<QString>("html");
    QTest::addColumn<QString>("plain");
    // Each tag turns into one space and the text's own blanks stay: the blank after a and the
    // space for the opening b tag make two.
    QTest::newRow("tags") << "<p>a <b>b</b></p>" << " a  b  ";
    QTest::newRow("lone > stays") << "a > b<i>c" << "a > b c";
    // No > follows the second <, so it opens no tag and the rest of the text survives.
    QTest::newRow("open < stays") << "<b>x</b> 1 < 2 and more" << " x  1 < 2 and more";
    QTest::newRow("entities") << "a&NBSP;b&nbsp;c&Aring;" << "a b c\u00E5";
}

void TestTextUtils::stripTags()
{
    QFETCH(QString, html);
    QFETCH(QString, plain);
    QCOMPARE(StripTagsText(html), plain);
}

void TestTextUtils::stripTagsTakesASnapshot()
{
    CodeHighlight ed;
    ed.setText(QStringLiteral("<p>x</p>"));
    // The text with its tags has to be in the history before they are stripped, as the single Undo
    // below must return to it.
    ed.AddUndo();  // as after loading
    StripTags(&ed);
    QCOMPARE(ed.Text(), QStringLiteral(" x "));
    ed.Undo();
    QCOMPARE(ed.Text(), QStringLiteral("<p>x</p>"));
    StripTags(nullptr);  // no document: nothing happens
}

void TestTextUtils::listFiles()
{
    TestEnv env;
    env.writeFile("presets/beta.cfg", "b");
    env.writeFile("presets/Alpha.cfg", "a");
    env.writeFile("presets/.hidden", "h");
    env.writeFile("presets/gamma.txt", "g");
    QDir().mkpath(env.scratch() + "/presets/folder");
    const QString dir = env.scratch() + "/presets/";
    // Dot files are listed and the folder is not. The order is by name, although beta.cfg was
    // written first.
    QCOMPARE(ListFiles(dir), QStringList({".hidden", "Alpha.cfg", "beta.cfg", "gamma.txt"}));
    QCOMPARE(ListFiles(dir + "*.CFG"), QStringList({"Alpha.cfg", "beta.cfg"}));
    QCOMPARE(ListFiles(QString(dir).replace('/', '\\')).size(), 4);
    // No match gives a list holding one empty string, not an empty list, and so does a missing
    // folder. A size of 1 therefore doesn't prove that a file was found.
    QCOMPARE(ListFiles(dir + "*.none"), QStringList({QString()}));
    QCOMPARE(ListFiles(env.scratch() + "/missing/"), QStringList({QString()}));
}

void TestTextUtils::droppedFiles()
{
    TestEnv env;
    ScriptedPrompts prompts;
    Prompts::install(&prompts);
    const QString file = env.writeFile("a.html", "x");
    const QString hidden = env.writeFile(".h.html", "x");
    const QString link = env.writeFile("b.lnk", "x");
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(file), QUrl::fromLocalFile(env.scratch()),
                  QUrl::fromLocalFile(hidden), QUrl::fromLocalFile(link),
                  QUrl::fromLocalFile(env.scratch() + "/gone.html")});
    // The file and the folder remain, the folder marked by a closing slash, each entry ended by CR
    // LF. The dot file, the .lnk file and the path that doesn't exist are left out.
    QCOMPARE(DroppedFiles(&data), file + "\r\n" + env.scratch() + "/\r\n");

    QMimeData text;
    text.setText("just text");
    // The answer has to be queued before the call that asks. Data with text but no URLs leads to
    // this message and an empty result.
    prompts.expectMessage(MsgResult::Ok, "Can't get the files of one or more of the dropped items!");
    QCOMPARE(DroppedFiles(&text), QString());
    QVERIFY(prompts.allAnswered());
    // prompts lives on this function's stack, so it is uninstalled before it goes out of scope.
    Prompts::install(nullptr);
}

void TestTextUtils::getTagAttribute_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("tag");
    QTest::addColumn<QString>("value");
    QTest::newRow("quoted") << "src" << "<img src=\"a b.gif\" alt=x>" << "a b.gif";
    QTest::newRow("upper name") << "src" << "<IMG SRC='a.gif'>" << "a.gif";
    QTest::newRow("unquoted") << "width" << "<td width=40 align=left>" << "40";
    QTest::newRow("unquoted last") << "width" << "<td width=40>" << "40";
    // A backslash escapes nothing in HTML: the value ends at the next double quote and keeps the
    // backslash as its last character.
    QTest::newRow("escaped quote") << "title" << "<a title=\"say \\\"hi\">" << "say \\";
    // An attribute that isn't found gives the whole tag back, not an empty string, so a caller has
    // to compare the result with the tag to notice.
    QTest::newRow("missing") << "href" << "<a name=x>" << "<a name=x>";
    QTest::newRow("tag over several lines") << "src" << "<img\r\n  src=\"a.gif\"\talt=x>" << "a.gif";
    QTest::newRow("unquoted before a line break") << "width" << "<td width=40\r\nalign=left>" << "40";
    QTest::newRow("inside another name") << "src" << "<img datasrc=a src=b>" << "b";
    QTest::newRow("blank before =") << "href" << "<a href =x>" << "<a href =x>";
    // Only the kind of quote that opened a value closes it; the other kind is part of the value.
    // In an unquoted value both are ordinary characters, as the last row shows.
    QTest::newRow("apostrophe ends a double-quoted value") << "title" << "<a title=\"the Smiths'\">"
                                                            << "the Smiths'";
    QTest::newRow("quote ends an apostrophe value") << "alt" << "<img alt='say \"'>" << "say \"";
    QTest::newRow("quote ends an unquoted value") << "width" << "<td width=40\" x>" << "40\"";
}

void TestTextUtils::getTagAttribute()
{
    QFETCH(QString, name);
    QFETCH(QString, tag);
    QFETCH(QString, value);
    QCOMPARE(GetTagAttribute(name, tag), value);
}

void TestTextUtils::setTagAttribute_data()
{
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("tag");
    QTest::addColumn<QString>("expected");
    QTest::newRow("added") << "5" << "border" << "<table width=\"1\">"
                           << "<table width=\"1\" border=\"5\">";
    QTest::newRow("quoted replaced") << "b.gif" << "src" << "<img src=\"a.gif\" alt=\"x\">"
                                     << "<img src=\"b.gif\" alt=\"x\">";
    // The new value is written in double quotes even where the old one had none; the other
    // attributes keep their form.
    QTest::newRow("unquoted replaced") << "right" << "align" << "<td align=left width=4>"
                                       << "<td align=\"right\" width=4>";
    QTest::newRow("number value") << "9" << "width" << "<td width=40 x=1>" << "<td width=\"9\" x=1>";
    QTest::newRow("unquoted last") << "9" << "width" << "<td width=40>" << "<td width=\"9\">";
    // Neither the end of fontsize nor the word inside title's value counts as the name, so size is
    // added as a new attribute.
    QTest::newRow("whole name only") << "2" << "size" << "<font fontsize=3 title=\"size\">"
                                     << "<font fontsize=3 title=\"size\" size=\"2\">";
    // The name is found in either case but written as the caller gave it.
    QTest::newRow("other case") << "2" << "size" << "<font SIZE=1>" << "<font size=\"2\">";
    QTest::newRow("no value") << "on" << "checked" << "<input checked>"
                              << "<input checked=\"on\">";
    QTest::newRow("self closing") << "x" << "alt" << "<img src=a />" << "<img src=a alt=\"x\" />";
    // Without its closing quote the value has no end, and the tag comes back unchanged.
    QTest::newRow("unclosed quote") << "x" << "alt" << "<img alt=\"a>" << "<img alt=\"a>";
    // As in HTML parsing, an = where a name is due begins a name, and the quote after it belongs
    // to that name. Taken as an opening quote it would hide href.
    QTest::newRow("stray = is a name, opening no value")
        << "b.html" << "href" << "<a =\" href=\"x\">" << "<a =\" href=\"b.html\">";
    // U+00A0 is not HTML whitespace, so title's unquoted value runs up to the > and href is added
    // as new.
    QTest::newRow("no-break space is no blank")
        << "b.html" << "href" << QStringLiteral("<a title=x\u00a0href=y>")
        << QStringLiteral("<a title=x\u00a0href=y href=\"b.html\">");
}

void TestTextUtils::setTagAttribute()
{
    QFETCH(QString, value);
    QFETCH(QString, name);
    QFETCH(QString, tag);
    QFETCH(QString, expected);
    QCOMPARE(SetTagAttribute(value, name, tag), expected);
}


void TestTextUtils::typedQuoteReadsBack_data()
{
    QTest::addColumn<QString>("written");
    QTest::addColumn<QStringList>("read");
    // The tag is built while the table is filled. The expected list is the tag's name followed by
    // name=value entries in the order of the tag, with the inner double quotes intact.
    QTest::newRow("set attribute") << SetTagAttribute("say \"hi\".gif", "background", "<body text=\"x\">")
                                   << QStringList{"body", "text=x", "background=say \"hi\".gif"};
}

void TestTextUtils::typedQuoteReadsBack()
{
    // Python's html.parser, a reader that owes nothing to this program, must
    // read the typed value back whole from the tag the builder wrote.
    SKIP_WITHOUT_PACKAGE(Needs::program("python3"), "python3");
    QFETCH(QString, written);
    QFETCH(QStringList, read);
    QCOMPARE(PythonReadsTag(written), read);
}

TARNEL_TEST_MAIN(TestTextUtils)
#include "tst_textutils.moc"
