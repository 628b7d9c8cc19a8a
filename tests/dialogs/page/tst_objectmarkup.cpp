// The applet tag, both movie templates, the class file split and the movie history written back to the address file.
#include "dialogs/page/objectmarkup.h"
#include "support/needs.h"
#include "support/pythonreadstag.h"

#include <QTest>

// Compares the built applet and movie tags with complete expected texts, and checks how a class
// file address and the movie history are taken apart. AppletChoices is declared as a metatype so
// that the applet table can carry whole structs from applet_data to applet. Both movie templates
// come from BuildMovieMarkup, which picks one by the shockwave flag in MovieChoices. The history
// test feeds the two lists from SplitMovieHistory into MovieHistoryToWrite, the same way round
// trip the history takes.
Q_DECLARE_METATYPE(AppletChoices)

class TestObjectMarkup : public QObject
{
    Q_OBJECT
private slots:
    void typedQuoteReadsBack_data();
    void typedQuoteReadsBack();
    void applet_data();
    void applet();
    void splitClassFile_data();
    void splitClassFile();
    void flash_data();
    void flash();
    void shockwave();
    void history();
};

void TestObjectMarkup::applet_data()
{
    QTest::addColumn<AppletChoices>("c");
    QTest::addColumn<QString>("tag");
    // With all fields empty no attribute is written, but the pair of tags still is.
    QTest::newRow("nothing") << AppletChoices{} << "<applet></applet>";
    QTest::newRow("base and alt empty") << AppletChoices{"Clock", "Clock.class", "", "", "100", "200"}
                                        << "<applet name=\"Clock\" code=\"Clock.class\" height=\"100\" width=\"200\"></applet>";
    // The struct takes alt as its fourth value, before height and width, while the tag writes it
    // last.
    QTest::newRow("all, in attribute order") << AppletChoices{"N", "C", "B/", "A", "H", "W"}
        << "<applet name=\"N\" code=\"C\" codebase=\"B/\" height=\"H\" width=\"W\" alt=\"A\"></applet>";
    // Leaving out an attribute depends on the field being empty. Blanks are a value and are kept
    // without trimming.
    QTest::newRow("blanks kept") << AppletChoices{" ", "", "", "  ", "", ""}
                                 << "<applet name=\" \" alt=\"  \"></applet>";
}

void TestObjectMarkup::applet()
{
    QFETCH(AppletChoices, c);
    QFETCH(QString, tag);
    QCOMPARE(BuildAppletTag(c), tag);
}

void TestObjectMarkup::splitClassFile_data()
{
    QTest::addColumn<QString>("address");
    QTest::addColumn<QString>("code");
    QTest::addColumn<bool>("hasBase");
    QTest::addColumn<QString>("base");
    QTest::newRow("subfolder") << "classes/Clock.class" << "Clock.class" << true << "classes/";
    // Without a folder part hasBase is false, which lets a caller tell "no folder" from a folder
    // and leave its old base alone.
    QTest::newRow("same folder") << "Clock.class" << "Clock.class" << false << "";
    QTest::newRow("absolute") << "file:///home/ann/app/Clock.class" << "Clock.class" << true << "file:///home/ann/app/";
    // Both kinds of slash separate. The cut is behind the last one, here the backslash, and the
    // base keeps it.
    QTest::newRow("backslash last") << "a/b\\Clock.class" << "Clock.class" << true << "a/b\\";
    QTest::newRow("up a level") << "../lib/Clock.class" << "Clock.class" << true << "../lib/";
}

void TestObjectMarkup::splitClassFile()
{
    QFETCH(QString, address);
    QFETCH(QString, code);
    QFETCH(bool, hasBase);
    QFETCH(QString, base);
    const ClassFileParts parts = SplitClassFile(address);
    QCOMPARE(parts.code, code);
    QCOMPARE(parts.hasBase, hasBase);
    QCOMPARE(parts.base, base);
}

void TestObjectMarkup::flash_data()
{
    // The last two columns hold the parts of the template that vary. embedEnd begins with the
    // quote that closes the height value before it.
    QTest::addColumn<bool>("loop");
    QTest::addColumn<bool>("autoplay");
    QTest::addColumn<QString>("params");
    QTest::addColumn<QString>("embedEnd");
    // Just the choices that are switched off are written: Loop gives a param and an attribute,
    // while Autoplay, being on, leaves no trace.
    QTest::newRow("start state") << false << true << "<param name=\"LOOP\" value=\"false\">\r\n"
                                 << "\" loop=\"False\">";
    QTest::newRow("loop and autoplay") << true << true << "" << "\">";
    QTest::newRow("neither") << false << false
                             << "<param name=\"LOOP\" value=\"false\">\r\n<param name=\"PLAY\" value=\"false\">\r\n"
                             << "\" loop=\"False\" play=\"False\">";
    QTest::newRow("loop only") << true << false << "<param name=\"PLAY\" value=\"false\">\r\n"
                               << "\" play=\"False\">";
}

void TestObjectMarkup::flash()
{
    QFETCH(bool, loop);
    QFETCH(bool, autoplay);
    QFETCH(QString, params);
    QFETCH(QString, embedEnd);
    MovieChoices c;
    c.file = "movies/intro.swf";
    c.width = "550";
    // Not a number, to show that sizes go into the tag as typed.
    c.height = "abc";
    c.quality = "Auto Low";
    c.loop = loop;
    c.autoplay = autoplay;
    // Made into QStrings first, so that + can join them with the literals below.
    const QString download = MovieHosts::Download;
    const QString plugin = MovieHosts::Plugin;
    const QString expected =
        "<object classid=\"clsid:D27CDB6E-AE6D-11cf-96B8-444553540000\" codebase=\"http://" + download
        + "/pub/shockwave/cabs/flash/swflash.cab#version=5,0,0,0\" width=\"550\" height=\"abc\">\r\n"
          "   <param name=\"movie\" value=\"movies/intro.swf\">\r\n"
          "   <param name=\"quality\" value=\"Auto Low\">\r\n"
        + params
        + "   <embed src=\"movies/intro.swf\" quality=\"Auto Low\" pluginspage=\"http://" + plugin
        + "/shockwave/download/index.cgi?P1_Prod_Version=ShockwaveFlash\" type=\"application/x-shockwave-flash\" "
          "width=\"550\" height=\"abc"
        + embedEnd + "\r\n   </embed>\r\n</object>\r\n";
    QCOMPARE(BuildMovieMarkup(c), expected);
}

void TestObjectMarkup::shockwave()
{
    MovieChoices c;
    c.shockwave = true;
    c.file = "a b.dcr";
    c.width = "1";
    c.height = "2";
    c.version = "8";
    // Quality, Loop and Autoplay play no part.
    c.quality = "Low";
    c.loop = false;
    c.autoplay = false;
    // In this template the object and param lines follow one another without line breaks; the
    // first break comes after the embed tag. The version "8" becomes 8,0,0,0.
    const QString expected =
        "<object classid=\"clsid:166B1BCA-3F9C-11CF-8075-444553540000\" codebase=\"http://"
        + QString(MovieHosts::Download)
        + "/pub/shockwave/cabs/director/sw.cab#version=8,0,0,0\" width=\"1\" height=\"2\">"
          "   <param name=\"src\" value=\"a b.dcr\">"
          "   <embed src=\"a b.dcr\" quality=\"high\" pluginspage=\"http://"
        + QString(MovieHosts::Plugin)
        + "/shockwave/download/\" type=\"application/x-shockwave-flash\" width=\"1\" height=\"2\">\r\n"
          "   </embed>\r\n</object>\r\n";
    QCOMPARE(BuildMovieMarkup(c), expected);
    // Changes all three unused choices at once; the markup has to stay the same to the letter.
    MovieChoices other = c;
    other.quality = "High";
    other.loop = other.autoplay = true;
    QCOMPARE(BuildMovieMarkup(other), expected);
}

void TestObjectMarkup::history()
{
    // Entries as the address file reader gives them (repeats side by side already dropped).
    const MovieHistory h = SplitMovieHistory({"page.html", "intro.swf", "OUTRO.SWF", "mailto:a@b", "Mid.Swf", "swf.html", "swf"});
    // An entry is a movie when it ends in "swf" in any case. The bare "swf" therefore counts and
    // "swf.html" does not. Both lists keep the order of the input.
    QCOMPARE(h.movies, (QStringList{"intro.swf", "OUTRO.SWF", "Mid.Swf", "swf"}));
    QCOMPARE(h.others, (QStringList{"page.html", "mailto:a@b", "swf.html"}));
    // Movies, the one just used (also when listed already), then the rest.
    QCOMPARE(MovieHistoryToWrite(h.movies, "intro.swf", h.others),
             (QStringList{"intro.swf", "OUTRO.SWF", "Mid.Swf", "swf", "intro.swf", "page.html", "mailto:a@b", "swf.html"}));
    // An empty name still takes its place between the movies and the rest.
    QCOMPARE(MovieHistoryToWrite({}, "", {"x"}), (QStringList{"", "x"}));
}


void TestObjectMarkup::typedQuoteReadsBack_data()
{
    QTest::addColumn<QString>("written");
    QTest::addColumn<QStringList>("read");
    AppletChoices c;
    c.code = "A.class";
    c.alt = "A \"red\" applet";
    // The fields left empty are missing from the parser's list, and the quotes in alt must not end
    // the value early.
    QTest::newRow("applet alt") << BuildAppletTag(c) << QStringList{"applet", "code=A.class", "alt=A \"red\" applet"};
}

void TestObjectMarkup::typedQuoteReadsBack()
{
    // Python's html.parser, a reader that owes nothing to this program, must
    // read the typed value back whole from the tag the builder wrote.
    SKIP_WITHOUT_PACKAGE(Needs::program("python3"), "python3");
    QFETCH(QString, written);
    QFETCH(QStringList, read);
    QCOMPARE(PythonReadsTag(written), read);
}

// A core application without a display is enough, since no widget is used.
QTEST_GUILESS_MAIN(TestObjectMarkup)
#include "tst_objectmarkup.moc"
