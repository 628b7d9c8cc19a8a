// Reading and rebuilding the body, html and script start tags, the colour schemes, the proposed title and picked-file addresses.
#include "dialogs/page/pagecolorschemes.h"
#include "dialogs/page/pagetags.h"
#include "support/needs.h"
#include "support/pythonreadstag.h"

#include <QTest>

// Checks the plain functions behind the dialogs, with no window open. The tag tests read a start
// tag into a field struct, compare the fields and the carried attributes, then rebuild from that
// same struct, so a row fixes both directions at once. A rebuilt tag need not equal its source:
// names, quotes and order are made uniform. The scheme, title and address tests compare results
// with fixed tables. typedQuoteReadsBack goes the other way, from built tag to an outside reader.
class TestPageTags : public QObject
{
    Q_OBJECT
private slots:
    void typedQuoteReadsBack_data();
    void typedQuoteReadsBack();
    void body_data();
    void body();
    void schemes_data();
    void schemes();
    void schemeNames();
    void html_data();
    void html();
    void languageCodes();
    void script_data();
    void script();
    void autoTitle_data();
    void autoTitle();
    void pickedFile_data();
    void pickedFile();
};

namespace {

// "name=value" per pair, bare ones as the name alone, joined by "|".
QString pairs(const QList<AttributePair> &list)
{
    // A pair with an empty value gives "name=", so it stays distinct from a bare name. Values are
    // not quoted, which means that "bgcolor=white link=#0000FF" without a "|" is one entry and not
    // two.
    QStringList out;
    for (const AttributePair &p : list)
        out << (p.bare ? p.name : p.name + "=" + p.value);
    return out.join("|");
}

} // namespace

void TestPageTags::body_data()
{
    QTest::addColumn<QString>("tag");
    QTest::addColumn<QString>("colours");    // the five boxes joined by "|"
    QTest::addColumn<QString>("background");
    // Attributes without a box of their own, in the order met, as pairs() prints them.
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("rebuilt");

    QTest::newRow("quoted")
        << "<body bgcolor=\"#FFFFFF\" text=\"#000000\" onload=\"init()\">" << "#FFFFFF|#000000|||" << ""
        << "onload=init()" << "<body bgcolor=\"#FFFFFF\" text=\"#000000\" onload=\"init()\">";
    QTest::newRow("upper-case names")
        << "<BODY BGCOLOR=\"#ff0000\" BACKGROUND=\"img/Back.GIF\">" << "#ff0000||||" << "img/Back.GIF" << ""
        << "<body bgcolor=\"#ff0000\" background=\"img/Back.GIF\">";
    // The source has the six known attributes in reverse. They are always written as bgcolor,
    // text, link, vlink, alink, background, so the boxes read g|t|l|v|a.
    QTest::newRow("shown ones in their own order")
        << "<body alink=\"a\" background=\"b.gif\" vlink=\"v\" link=\"l\" text=\"t\" bgcolor=\"g\">" << "g|t|l|v|a"
        << "b.gif" << ""
        << "<body bgcolor=\"g\" text=\"t\" link=\"l\" vlink=\"v\" alink=\"a\" background=\"b.gif\">";
    // An unquoted attribute in front of a quoted one is read together with it as a single carried
    // entry. Neither colour box is filled, and the run is written back as it stood.
    QTest::newRow("glued to the next quoted one")
        << "<body bgcolor=white link=\"#0000FF\">" << "||||" << "" << "bgcolor=white link=#0000FF"
        << "<body bgcolor=white link=\"#0000FF\">";
    QTest::newRow("bare one after the last quoted")
        << "<body onload=\"init()\" nowrap>" << "||||" << "" << "onload=init()|nowrap"
        << "<body onload=\"init()\" nowrap>";
    // After the last quoted value the words are read one by one. So text=red does fill its box,
    // gains quotes, and moves ahead of the carried onload.
    QTest::newRow("unquoted shown one after the last quoted")
        << "<body onload=\"x\" text=red>" << "|red|||" << "" << "onload=x" << "<body text=\"red\" onload=\"x\">";
    // With no quotes in the tag, each word is an attribute: nowrap stays bare, and class=main gets
    // quotes.
    QTest::newRow("no quoted value at all")
        << "<body nowrap class=main>" << "||||" << "" << "nowrap|class=main" << "<body nowrap class=\"main\">";
    // A box can hold one value, so the second text wins, while carried attributes are kept with
    // their repeats.
    QTest::newRow("repeated: shown keep the last, stored all")
        << "<body text=\"1\" class=\"a\" text=\"2\" class=\"b\">" << "|2|||" << "" << "class=a|class=b"
        << "<body text=\"2\" class=\"a\" class=\"b\">";
    QTest::newRow("over line breaks")
        << "<body\r\n  bgcolor=\"#FFFFFF\"\r\n  data-x=\"1\">" << "#FFFFFF||||" << "" << "data-x=1"
        << "<body bgcolor=\"#FFFFFF\" data-x=\"1\">";
    // A > inside quotes does not end the tag.
    QTest::newRow("value holding >") << "<body onload=\"if(a>b)go()\">" << "||||" << ""
                                     << "onload=if(a>b)go()" << "<body onload=\"if(a>b)go()\">";
    QTest::newRow("empty") << "<body>" << "||||" << "" << "" << "<body>";
}

void TestPageTags::body()
{
    QFETCH(QString, tag);
    QFETCH(QString, colours);
    QFETCH(QString, background);
    QFETCH(QString, stored);
    QFETCH(QString, rebuilt);
    const BodyFields f = ReadBodyTag(tag);
    // Five boxes always give four bars, so "|red|||" means that just the text box is filled.
    QCOMPARE(QStringList(f.colours.begin(), f.colours.end()).join("|"), colours);
    // given marks the boxes that the tag filled. In the "quoted" row it is true for 0 and 1 and
    // false for 2 to 4.
    for (int i = 0; i < 5; ++i)
        QCOMPARE(f.given[i], !f.colours[i].isEmpty());
    QCOMPARE(f.background, background);
    QCOMPARE(pairs(f.carried), stored);
    QCOMPARE(BuildBodyTag(f), rebuilt);
}

void TestPageTags::schemes_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("colours");
    // Left empty where the preview paints the same colours as the boxes.
    QTest::addColumn<QString>("preview");
    // The two rows differ in vlink alone: the box gets #FF00FF, the preview #C000C0.
    QTest::newRow("Standard") << "Standard" << "#FFFFFF #000000 #0000FF #FF00FF #FF0000"
                              << "#FFFFFF #000000 #0000FF #C000C0 #FF0000";
    // Here it is the background that differs: #408080 in the box, #4B9898 in the preview.
    QTest::newRow("Windows") << "Windows" << "#408080 #000000 #0000FF #0000FF #0000FF"
                             << "#4B9898 #000000 #0000FF #0000FF #0000FF";
    QTest::newRow("Rusty") << "Rusty" << "#B1381F #FF8000 #FBB688 #FBB688 #FBB688" << "";
    QTest::newRow("Tarnel") << "Tarnel" << "#067697 #000000 #000000 #000000 #000000" << "";
    QTest::newRow("Wheat") << "Wheat" << "#004000 #808000 #9C9C4E #A6A600 #AEAE00" << "";
    QTest::newRow("Storm") << "Storm" << "#000000 #B122C6 #0000FF #800040 #800040" << "";
    QTest::newRow("Forest") << "Forest" << "#004000 #008000 #009F00 #586B14 #7D8550" << "";
    QTest::newRow("Slate") << "Slate" << "#464E59 #9DB9C8 #558097 #558097 #558097" << "";
    QTest::newRow("80's") << "80's" << "#FF0080 #800040 #FFFF00 #0000FF #400080" << "";
}

void TestPageTags::schemes()
{
    QFETCH(QString, name);
    QFETCH(QString, colours);
    QFETCH(QString, preview);
    const PageColorSchemes::Scheme *s = PageColorSchemes::find(name);
    // find() gives null for an unknown name, so this check comes before the pointer is used.
    QVERIFY(s);
    QCOMPARE(QStringList(s->colours.begin(), s->colours.end()).join(" "), colours);
    // Only two schemes paint a preview unlike their boxes.
    QCOMPARE(QStringList(s->preview.begin(), s->preview.end()).join(" "), preview.isEmpty() ? colours : preview);

    // A scheme picked on an empty body tag.
    BodyFields f = ReadBodyTag("<body>");
    // Just the colours are set, and given stays false from the empty tag. The builder must
    // therefore go by the colours alone, or a picked scheme would never be written.
    for (int i = 0; i < 5; ++i)
        f.colours[i] = s->colours[i];
    const QStringList c = colours.split(' ');
    // The scheme's order is the attribute order, so Rusty starts with bgcolor="#B1381F" and
    // text="#FF8000".
    QCOMPARE(BuildBodyTag(f), QString("<body bgcolor=\"%1\" text=\"%2\" link=\"%3\" vlink=\"%4\" alink=\"%5\">")
                                  .arg(c[0], c[1], c[2], c[3], c[4]));
}

// Fixes the names together with their order in the table; a new scheme has to be added here at its
// place.
void TestPageTags::schemeNames()
{
    QStringList names;
    for (const PageColorSchemes::Scheme &s : PageColorSchemes::table())
        names << s.name;
    QCOMPARE(names, QStringList({"Standard", "Windows", "Rusty", "Tarnel", "Wheat", "Storm", "Forest", "Slate",
                                 "80's"}));
    // Colours set one by one are no scheme; names match exactly.
    QVERIFY(!PageColorSchemes::find("Costum"));
    QVERIFY(!PageColorSchemes::find("standard"));
}

void TestPageTags::html_data()
{
    QTest::addColumn<QString>("tag");
    QTest::addColumn<QString>("fields"); // dir|lang|title|version|xmlns
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("rebuilt");
    // The fields are written as dir, lang, title, version, xmlns, whatever order the source had.
    QTest::newRow("dir always first") << "<html lang=\"en-us\" dir=\"ltr\">" << "ltr|en-us|||" << ""
                                      << "<html dir=\"ltr\" lang=\"en-us\">";
    // xml:lang must not land in the lang field, which stays empty here; it is carried under its
    // full name.
    QTest::newRow("xml:lang carried") << "<html xmlns=\"http://www.w3.org/1999/xhtml\" xml:lang=\"en\">"
                                      << "||||http://www.w3.org/1999/xhtml" << "xml:lang=en"
                                      << "<html xmlns=\"http://www.w3.org/1999/xhtml\" xml:lang=\"en\">";
    // Names become lower case, but values such as De-CH and RTL keep the case they were typed in.
    QTest::newRow("every field, as typed")
        << "<HTML XMLNS=\"x.xsd\" VERSION=\"-//W3C//DTD HTML 4.01//EN\" TITLE=\"My Page\" LANG=\"De-CH\" DIR=\"RTL\">"
        << "RTL|De-CH|My Page|-//W3C//DTD HTML 4.01//EN|x.xsd" << ""
        << "<html dir=\"RTL\" lang=\"De-CH\" title=\"My Page\" version=\"-//W3C//DTD HTML 4.01//EN\" xmlns=\"x.xsd\">";
    // Carried attributes follow the fields but keep their own order. The unquoted manifest comes
    // after the last quoted value, so it is read by itself and written with quotes.
    QTest::newRow("carried in the order met")
        << "<html id=\"top\" lang=\"en\" class=\"no-js\" manifest=x.appcache>" << "|en|||" << "id=top|class=no-js|manifest=x.appcache"
        << "<html lang=\"en\" id=\"top\" class=\"no-js\" manifest=\"x.appcache\">";
    QTest::newRow("empty") << "<html>" << "||||" << "" << "<html>";
}

void TestPageTags::html()
{
    QFETCH(QString, tag);
    QFETCH(QString, fields);
    QFETCH(QString, stored);
    QFETCH(QString, rebuilt);
    const HtmlFields f = ReadHtmlTag(tag);
    QCOMPARE(QStringList({f.dir, f.lang, f.title, f.version, f.xmlns}).join("|"), fields);
    QCOMPARE(pairs(f.carried), stored);
    QCOMPARE(BuildHtmlTag(f), rebuilt);
}

void TestPageTags::languageCodes()
{
    const QStringList codes = HtmlLanguageCodes();
    // A code added to the list has to raise this count as well.
    QCOMPARE(codes.size(), 116);
    QCOMPARE(codes.first(), QString("af"));
    QCOMPARE(codes.last(), QString("zu"));
    QStringList sorted = codes;
    sorted.sort();
    // sort() compares by character code, so the list must already stand in that order.
    QCOMPARE(codes, sorted);
}

void TestPageTags::script_data()
{
    QTest::addColumn<QString>("tag");
    QTest::addColumn<QString>("fields"); // src|type|language
    QTest::addColumn<bool>("defer");
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("rebuilt");
    // src comes first, then type and language, then defer as a bare word, with carried attributes
    // behind them.
    QTest::newRow("language, src, defer")
        << "<script language=\"JavaScript\" src=\"menu.js\" defer>" << "menu.js||JavaScript" << true << ""
        << "<script src=\"menu.js\" language=\"JavaScript\" defer>";
    QTest::newRow("defer alone") << "<script defer>" << "||" << true << "" << "<script defer>";
    QTest::newRow("defer in a value") << "<script src=\"deferred.js\">" << "deferred.js||" << true << ""
                                      << "<script src=\"deferred.js\" defer>";
    QTest::newRow("defer glued to src") << "<script defer src=\"menu.js\">" << "||" << true
                                        << "defer src=menu.js" << "<script defer defer src=\"menu.js\">";
    // The reader takes names in any case and the rebuilt names are lower case; the values
    // text/JScript and VBScript stay as typed.
    QTest::newRow("upper-case name, no case change")
        << "<SCRIPT TYPE=\"text/JScript\" Language=\"VBScript\">" << "|text/JScript|VBScript" << false << ""
        << "<script type=\"text/JScript\" language=\"VBScript\">";
    QTest::newRow("carried after defer")
        << "<script src=\"a.js\" charset=\"utf-8\" async>" << "a.js||" << false << "charset=utf-8|async"
        << "<script src=\"a.js\" charset=\"utf-8\" async>";
    // The bare async in front of a quoted attribute is kept with it as one entry. src, quoted
    // itself, is still read into its field and moves to the front.
    QTest::newRow("glued run kept whole")
        << "<script async data-main=\"app\" src=\"r.js\">" << "r.js||" << false << "async data-main=app"
        << "<script src=\"r.js\" async data-main=\"app\">";
    QTest::newRow("nothing") << "<script>" << "||" << false << "" << "<script>";
}

void TestPageTags::script()
{
    QFETCH(QString, tag);
    QFETCH(QString, fields);
    QFETCH(bool, defer);
    QFETCH(QString, stored);
    QFETCH(QString, rebuilt);
    const ScriptFields f = ReadScriptTag(tag);
    QCOMPARE(QStringList({f.src, f.type, f.language}).join("|"), fields);
    QCOMPARE(f.defer, defer);
    QCOMPARE(pairs(f.carried), stored);
    QCOMPARE(BuildScriptTag(f), rebuilt);

    // Cleared fields and box write a bare tag with the kept attributes only.
    ScriptFields cleared;
    cleared.carried = f.carried;
    QString bare = "<script";
    // The expected text is made with the same helper that writes carried attributes, so it fits
    // all rows. For the row with charset and async it is <script charset="utf-8" async>, with no
    // empty src, type or language and no defer.
    AppendAttributePairs(bare, f.carried);
    QCOMPARE(BuildScriptTag(cleared), bare + ">");
}

// The title is the file name up to its first dot, with a capital first letter and the rest in
// lower case; "index" in any case gives "Home".
void TestPageTags::autoTitle_data()
{
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("title");
    QTest::newRow("index") << "/site/index.html" << "Home";
    QTest::newRow("INDEX.HTM") << "/site/INDEX.HTM" << "Home";
    // Cut at the first dot, not at the extension: about.us.html gives "About".
    QTest::newRow("about.us") << "/site/about.us.html" << "About";
    QTest::newRow("CONTACT") << "/site/CONTACT.htm" << "Contact";
    // The name has to be exactly "index" to become "Home"; index2 is treated like any other.
    QTest::newRow("index2") << "/site/index2.html" << "Index2";
    QTest::newRow("readme") << "/site/readme" << "Readme";
    QTest::newRow("untitled") << "/tmp/tarnel/temp/Document3.html" << "Document3";
    // Cutting at a leading dot would leave nothing, so such a name is kept whole, in lower case.
    QTest::newRow(".htaccess") << "/site/.htaccess" << ".htaccess";
    QTest::newRow(".HTACCESS") << "/site/.HTACCESS" << ".htaccess";
    // Dots in folder names do not count: the cut is made within the last part of the path.
    QTest::newRow("dot in a folder") << "/my.site/notes" << "Notes";
}

void TestPageTags::autoTitle()
{
    QFETCH(QString, caption);
    QFETCH(QString, title);
    QCOMPARE(AutoTitle(caption), title);
}

// Addresses are written relative to the base folder, going up with ".." where needed.
void TestPageTags::pickedFile_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("base");
    QTest::addColumn<QString>("address");
    QTest::newRow("subfolder") << "/site/images/back.gif" << "/site" << "images/back.gif";
    QTest::newRow("own folder") << "/site/menu.js" << "/site" << "menu.js";
    // A slash at the end of the base must not change the result.
    QTest::newRow("base with /") << "/site/xml/schema.xsd" << "/site/" << "xml/schema.xsd";
    QTest::newRow("folder above") << "/site/css/a.css" << "/site/pages" << "../css/a.css";
    // No relative path leads from /site to another root, so the full path is kept.
    QTest::newRow("other root") << "C:/pictures/a.gif" << "/site" << "C:/pictures/a.gif";
}

void TestPageTags::pickedFile()
{
    QFETCH(QString, file);
    QFETCH(QString, base);
    QFETCH(QString, address);
    QCOMPARE(PickedFileAddress(file, base), address);
}


void TestPageTags::typedQuoteReadsBack_data()
{
    // Built while the table is made, so a row holds the builder's real output and not a copy typed
    // by hand.
    QTest::addColumn<QString>("written");
    // The tag name first, then one name=value entry per attribute, with the values as the reader
    // decodes them.
    QTest::addColumn<QStringList>("read");
    HtmlFields h;
    // The title contains the same double quotes that the builder puts around values; written raw,
    // the first one would end the value after "A ".
    h.title = "A \"red\" page";
    QTest::newRow("html title") << BuildHtmlTag(h) << QStringList{"html", "title=A \"red\" page"};
    // A carried value holding both quotes cannot keep single quotes.
    ScriptFields s = ReadScriptTag("<script src=\"a.js\">");
    // The value has an apostrophe and double quotes, so neither kind of quote can enclose it
    // unless one of them is escaped.
    s.carried = {{"data-x", "it's \"x\"", false, false}};
    QTest::newRow("carried both quotes") << BuildScriptTag(s) << QStringList{"script", "src=a.js", "data-x=it's \"x\""};
}

void TestPageTags::typedQuoteReadsBack()
{
    // Python's html.parser, a reader that owes nothing to this program, must
    // read the typed value back whole from the tag the builder wrote.
    SKIP_WITHOUT_PACKAGE(Needs::program("python3"), "python3");
    QFETCH(QString, written);
    QFETCH(QStringList, read);
    // Compares decoded values, so the builder is free in how it escapes a quote as long as the
    // value comes back whole.
    QCOMPARE(PythonReadsTag(written), read);
}

// Runs on a core application without a GUI, which suffices because nothing here creates a widget.
QTEST_GUILESS_MAIN(TestPageTags)
#include "tst_pagetags.moc"
