// The compress passes on small texts: which options shorten what, and the percentage shown.
#include "support/needs.h"
#include "support/pagewords.h"
#include "support/testenv.h"
#include "tools/compressmarkup.h"
#include "tools/compresspasses.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

// Lets the options travel as a test column, which stores its values by meta type. The macro has to
// stand at global scope, after the full definition of the type.
Q_DECLARE_METATYPE(CompressOptions)

class TestCompressPasses : public QObject
{
    Q_OBJECT
private slots:
    void run_data();
    void run();
    void percent_data();
    void percent();
    void linkedStyleSheets();
    void piecesGiveThePageBack_data();
    void piecesGiveThePageBack();
    void realPagesShowTheSameWords();
};

namespace {

// Sets the five switches and leaves the reader for linked files at its default. All parameters are
// bool, so two swapped arguments still compile: the order is line breaks, blanks, simpler names,
// unnecessary tags, unused tags.
CompressOptions only(bool lineBreaks, bool spaces, bool simplify, bool unnecessary, bool unused)
{
    CompressOptions o;
    o.removeLineBreaks = lineBreaks;
    o.removeExtraSpaces = spaces;
    o.simplifyTags = simplify;
    o.removeUnnecessaryTags = unnecessary;
    o.removeUnusedTags = unused;
    return o;
}

} // namespace

void TestCompressPasses::run_data()
{
    QTest::addColumn<CompressOptions>("options");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");

    const CompressOptions none = only(false, false, false, false, false);
    const CompressOptions spaces = only(false, true, false, false, false);
    // Options as constructed, without any change: the rows that use them show line breaks, blanks
    // and tag names being shortened in one run.
    const CompressOptions all;
    // With all switches off a tab still becomes a blank, while double blanks, line breaks, long
    // tag names and the stray end tag stay.
    QTest::newRow("all off: tabs only") << none << "<P>\ta  b\r\n<em>x</em></img>"
                                        << "<P> a  b\r\n<em>x</em></img>";
    QTest::newRow("16 blanks become one") << spaces << "a" + QString(16, ' ') + "b" << "a b";
    QTest::newRow("17 blanks become one too") << spaces << "a" + QString(17, ' ') + "b" << "a b";
    // A blank may be all that parts two words: it stays, next to tags too.
    QTest::newRow("blank paragraph keeps its blank") << spaces << "<p> </p>" << "<p> </p>";
    // The paragraph holds nothing but a blank, and that is enough to keep it from being removed as
    // unused.
    QTest::newRow("blank paragraph stays with unused tags") << only(false, true, false, false, true)
                                                            << "x<p> </p>y" << "x<p> </p>y";
    QTest::newRow("blanks around inline tags") << all << "professional <b>software</b> developer"
                                               << "professional <b>software</b> developer";
    // With both switches on, a break and the blanks after it shrink to one blank, never to
    // nothing, or the words around the tag would run together.
    QTest::newRow("line breaks around inline tags")
        << all << "professional\r\n    <strong>software</strong>\r\n    developer"
        << "professional <b>software</b> developer";
    // A "<" followed by a blank opens no tag, so what follows is plain text and the two blanks
    // behind the ">" are joined like any others.
    QTest::newRow("less-than in text") << all << "<p>a < b and c >  d</p>" << "<p>a < b and c > d</p>";
    QTest::newRow("STRONG in capitals") << only(false, false, true, false, false) << "<STRONG>x</STRONG>"
                                        << "<b>x</b>";
    // Taking out the inner pair leaves the outer one empty, but that one is not removed in turn.
    QTest::newRow("empty i inside b stays an empty b") << all << "<b><i></i></b>" << "<b></b>";
    QTest::newRow("two lines joined by one blank") << only(true, false, false, false, false) << "one\r\ntwo"
                                                   << "one two";
    // A "\r\n" counts as one break, so the two breaks after "a" give two blanks. They stay two
    // because joining blanks is switched off here.
    QTest::newRow("line breaks only: each break one blank") << only(true, false, false, false, false)
                                                            << "a\r\n\r\nb\nc" << "a  b c";
    // A run that contains a line break shrinks to the break instead of a blank, so the page keeps
    // its lines when line breaks are not to be removed.
    QTest::newRow("spaces only: a run with a break keeps the break") << spaces << "a \r\n   b  c"
                                                                     << "a\r\nb c";
    // The whole name has to match, or "embed" would be taken for "em". An element with attributes
    // keeps its long name, and its end tag must then keep it too so that the pair still fits.
    QTest::newRow("embed keeps its name") << only(false, false, true, false, false)
                                          << "<EM>a</EM><embed src=\"x\"><em\r\nclass=y>b</em>"
                                          << "<i>a</i><embed src=\"x\"><em\r\nclass=y>b</em>";
    QTest::newRow("an element with attributes keeps its name") << all << "<strong class=\"program\">x</strong>"
                                                               << "<strong class=\"program\">x</strong>";
    // The rule matches "em" elements only by that name, so renaming them would lose the font. No
    // rule names "strong", which is still shortened.
    QTest::newRow("a style rule naming the tag keeps it")
        << all << "<style>dt em { font-family: monospace }</style><em>x</em><strong>y</strong>"
        << "<style>dt em { font-family: monospace }</style><em>x</em><b>y</b>";
    // End tags of img and base go, whatever their case or blanks. "</br>" has to stay, because
    // browsers read it as another line break and removing it would change the page.
    QTest::newRow("end tags of empty elements") << only(false, false, false, true, false)
                                                << "<img src=a></img><br></br></BASE >" << "<img src=a><br></br>";
    // In XML an element opened without a closing slash needs its end tag, so the declaration at
    // the start switches this removal off.
    QTest::newRow("an XML page keeps its end tags")
        << only(false, false, false, true, false) << "<?xml version=\"1.0\"?><img src=\"a\"></img>"
        << "<?xml version=\"1.0\"?><img src=\"a\"></img>";
    // Blanks around the equals sign and before ">" go, those inside quotes stay. The unquoted
    // "a.png" keeps one blank before the slash, which would otherwise become part of the value;
    // "<br />" has no such value and loses its blank.
    QTest::newRow("blanks inside tags")
        << all << "<a\r\n   href = \"x  y\"\r\n   title='t'  >go</a ><img src=a.png  /><br />"
        << "<a href=\"x  y\" title='t'>go</a><img src=a.png /><br/>";
    // Between the tags of the head white space shows nothing and goes entirely. In the title and
    // in the body it counts as text, so one blank remains for each run.
    QTest::newRow("head between its tags")
        << all
        << "<!DOCTYPE html>\r\n<html>\r\n<head>\r\n  <meta charset=\"utf-8\" />\r\n  <title>  A\r\n  title </title>\r\n"
           "</head>\r\n<body>\r\n  <p>a</p>\r\n</body>\r\n</html>\r\n"
        << "<!DOCTYPE html><html><head><meta charset=\"utf-8\"/><title> A title </title></head><body> <p>a</p> "
           "</body> </html> ";
    // Inside pre even the tab stays and "em" is not renamed, while the line breaks outside the
    // element are still joined.
    QTest::newRow("pre as written") << all << "<p> a </p>\r\n<pre>  x\r\n\t  <em>y</em>\r\n</pre>\r\n"
                                    << "<p> a </p> <pre>  x\r\n\t  <em>y</em>\r\n</pre> ";
    QTest::newRow("textarea and style as written")
        << all << "<textarea>\r\n a  b\r\n\r\n</textarea><style>\r\np  { color: red }\r\n\r\n</style>"
        << "<textarea>\r\n a  b\r\n\r\n</textarea><style>\r\np  { color: red }\r\n\r\n</style>";
    // The break after "// one" has to stay, or the next statement would become part of the
    // comment. The line of three blanks counts as blank and goes, as does the break right after
    // the start tag.
    QTest::newRow("script loses only blank lines")
        << all << "<script>\r\nvar a = 1; // one\r\n\r\n   \r\nvar b = 2;\r\n</script>"
        << "<script>var a = 1; // one\r\nvar b = 2;\r\n</script>";
    // The blank line is part of the string value here, so the script is left entirely alone, down
    // to its first line break.
    QTest::newRow("template string keeps its blank lines")
        << all << "<script>\r\nvar a = `x\r\n\r\ny`;\r\n</script>" << "<script>\r\nvar a = `x\r\n\r\ny`;\r\n</script>";
    // The type says that this is not JavaScript, so the blank line may mean something and stays.
    QTest::newRow("script of another kind as written")
        << all << "<script type=\"text/template\">\r\n<p>\r\n\r\n</p></script>"
        << "<script type=\"text/template\">\r\n<p>\r\n\r\n</p></script>";
    QTest::newRow("comments as written")
        << all << "<p>x</p><!--[if lt IE 9]>\r\n  <script src=\"a.js\"></script>\r\n<![endif]-->\r\n<!--#include file=\"a.inc\"  -->"
        << "<p>x</p><!--[if lt IE 9]>\r\n  <script src=\"a.js\"></script>\r\n<![endif]--> <!--#include file=\"a.inc\"  -->";
    // Line breaks end the notes in both kinds of server code, so joining lines would turn code
    // into comment. The ">" of the "<%= u %>" inside the tag does not end that tag, and the blanks
    // before the real end are still removed.
    QTest::newRow("server code as written")
        << all << "<p>\r\n<?php // note\r\necho  1; ?>\r\n<% ' note\r\nx  = 1 %>\r\n<a href=\"<%= u %>\"  >l</a></p>"
        << "<p> <?php // note\r\necho  1; ?> <% ' note\r\nx  = 1 %> <a href=\"<%= u %>\">l</a></p>";
    // The break inside the value ends a script comment and stays; the one between the two
    // attributes becomes a blank.
    QTest::newRow("attribute values as written")
        << all << "<a onclick=\"f(); // x\r\ng()\"\r\n  href=\"a\">l</a>" << "<a onclick=\"f(); // x\r\ng()\" href=\"a\">l</a>";
    // The setting passes on to the inner element, whose double blank stays. Its end tag does not
    // end the protected part either: the break after it is kept, and blanks are joined again only
    // after the outer end tag.
    QTest::newRow("style keeping white space")
        << all << "<div style=\"white-space: pre\">a  \r\n b<div>c  d</div>\r\n</div>  x"
        << "<div style=\"white-space: pre\">a  \r\n b<div>c  d</div>\r\n</div> x";
    // The rule is found inside the media block, and "code" is matched as one of two classes. The
    // span with class "out" is protected although no "x" element encloses it: when in doubt, white
    // space is kept. The span without a class is shortened.
    QTest::newRow("class keeping white space from the page's style sheet")
        << all << "<style>@media screen { .code, x > span.out { white-space: pre-wrap } }</style>"
                  "<div class=\"a code\">a  \r\n b</div>  <span class=out>1\r\n2</span>  <span>3  4</span>"
        << "<style>@media screen { .code, x > span.out { white-space: pre-wrap } }</style>"
           "<div class=\"a code\">a  \r\n b</div> <span class=out>1\r\n2</span> <span>3 4</span>";
    // Inside a title the tags are plain characters, so the empty pair is no unused element and
    // stays; blanks are joined as in other text.
    QTest::newRow("title text holds no tags") << all << "<title><b></b>  x</title>" << "<title><b></b> x</title>";
    QTest::newRow("empty text") << all << QString() << QString();
}

void TestCompressPasses::run()
{
    QFETCH(CompressOptions, options);
    QFETCH(QString, text);
    QFETCH(QString, expected);
    CompressRun run(text, options);
    run.runAll();
    QVERIFY(run.finished());
    QCOMPARE(run.text(), expected);
}

void TestCompressPasses::percent_data()
{
    QTest::addColumn<qsizetype>("now");
    QTest::addColumn<qsizetype>("start");
    QTest::addColumn<int>("expected");
    QTest::newRow("nothing shortened") << qsizetype(40) << qsizetype(40) << 100;
    // Halves are rounded to the even neighbour: 1 of 8 is 12.5 and gives 12, and 3 of 8 is 37.5
    // and gives 38.
    QTest::newRow("12.5 shows 12") << qsizetype(1) << qsizetype(8) << 12;
    QTest::newRow("37.5 shows 38") << qsizetype(3) << qsizetype(8) << 38;
    // A percentage of nothing does not exist, so an empty start gives -1 instead of a division by
    // zero.
    QTest::newRow("empty start") << qsizetype(0) << qsizetype(0) << -1;
}

void TestCompressPasses::percent()
{
    QFETCH(qsizetype, now);
    QFETCH(qsizetype, start);
    QFETCH(int, expected);
    QCOMPARE(CompressPercent(now, start), expected);
}

void TestCompressPasses::linkedStyleSheets()
{
    TestEnv env;
    env.writeFile("site/keep.css", "div.listing { white-space: pre }");
    env.writeFile("site/names.css", "blockquote strong { color: red }");
    // The first sheet protects the double blank in the div. The second names "strong", which
    // therefore stays while "em" becomes "i"; its query part has to be dropped to find the file.
    const QString page = "<link rel=\"stylesheet\" href=\"keep.css\"><link rel=stylesheet href=\"names.css?v=2\">"
                         "<div class=listing>a  b</div> <strong>x</strong>  <em>y</em>";
    CompressOptions options;
    // The reader is bound to the folder of the page, since the references in the page are relative
    // to it.
    options.readLinked = LinkedFilesIn(env.scratch() + "/site");
    CompressRun run(page, options);
    run.runAll();
    QCOMPARE(run.text(), QString("<link rel=\"stylesheet\" href=\"keep.css\"><link rel=stylesheet href=\"names.css?v=2\">"
                                 "<div class=listing>a  b</div> <strong>x</strong> <i>y</i>"));
    // A sheet that cannot be read may name any tag: none is renamed.
    CompressRun unread("<link rel=stylesheet href=\"https://example.org/a.css\"><em>y</em>", options);
    unread.runAll();
    QVERIFY(unread.text().endsWith("<em>y</em>"));
    // A reference that begins with a slash is not looked up in the folder, although a file of that
    // name lies there.
    QVERIFY(!LinkedFilesIn(env.scratch() + "/site")("/keep.css"));
    QVERIFY(!LinkedFilesIn(QString())("keep.css"));
}

// Pages that end in the middle of something or hold brackets that are no tags. The splitter must
// neither lose nor add a character on them.
void TestCompressPasses::piecesGiveThePageBack_data()
{
    QTest::addColumn<QString>("page");
    QTest::newRow("unclosed tag") << "a <p class=\"x";
    QTest::newRow("unclosed comment") << "a <!-- b";
    // The "</scrip" in the string is not the end tag, so the script runs on to the end of the
    // page.
    QTest::newRow("unclosed script") << "<script>var a = '</scrip';";
    QTest::newRow("stray brackets") << "< a <> </ b> <3 </>";
    // Both pieces of server code contain a ">" that must not end the tag around them, one in an
    // unquoted and one in a quoted value.
    QTest::newRow("server code in a tag") << "<a href=<%= x %> title=\"<? echo '>'; ?>\">";
    QTest::newRow("unclosed server code") << "<p><?php echo 1;";
    // Two starts and one end leave the outer element open, so its content reaches to the end of
    // the text.
    QTest::newRow("keeping element never closed") << "<pre><pre>a</pre>  b";
    QTest::newRow("plaintext") << "<plaintext><b>  x";
}

void TestCompressPasses::piecesGiveThePageBack()
{
    QFETCH(QString, page);
    // Splitting and joining without a pass in between must give back exactly the same text.
    QCOMPARE(JoinMarkup(SplitMarkup(page)), page);
    CompressRun run(page, CompressOptions());
    run.runAll();
    // For broken pages no exact result is asked, just that the run comes to an end and the page
    // does not grow.
    QVERIFY(run.text().size() <= page.size());
}

namespace {

// The content of every element of a kind, as written.
QStringList Contents(const QString &page, const QString &name)
{
    // The name must be followed by white space or ">", so a longer name with the same beginning
    // does not match. The content is taken up to the nearest end tag, across line breaks, and lies
    // in group 2, since group 1 holds the attributes. The name goes into the pattern unescaped.
    const QRegularExpression re("<" + name + "(\\s[^>]*)?>(.*?)</" + name + ">",
                                QRegularExpression::DotMatchesEverythingOption
                                    | QRegularExpression::CaseInsensitiveOption);
    QStringList out;
    for (auto it = re.globalMatch(page); it.hasNext();)
        out << it.next().captured(2);
    return out;
}

QString WithoutBlankLines(QString script)
{
    // Matches at each line start, so lines holding just blanks or tabs go together with their
    // break: "a\r\n\r\nb" becomes "a\r\nb". The pair "\r\n" is tried first so that it is taken as
    // one break.
    static const QRegularExpression blank("(?m)^[ \\t]*(\r\n|\n|\r)");
    return script.remove(blank);
}

} // namespace

void TestCompressPasses::realPagesShowTheSameWords()
{
    SKIP_WITHOUT_PACKAGE(PageWords::HavePython(), "python3");
    SKIP_WITHOUT_PACKAGE(Needs::pythonDocs(), "python3-doc");
    const QStringList pages = PageWords::DocPages(17, 30, 150000);
    // Guards against a test that passes because hardly any pages were found.
    QVERIFY(pages.size() >= 25);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    // Every page compressed, then all read at once by the independent reader.
    QStringList befores, afters;
    for (const QString &path : pages) {
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QString before = QString::fromUtf8(file.readAll());
        CompressOptions options;
        // Linked style sheets are looked up beside the page itself, so the folder differs from
        // page to page.
        options.readLinked = LinkedFilesIn(QFileInfo(path).absolutePath());
        CompressRun run(before, options);
        run.runAll();
        const QString after = run.text();
        // Strictly shorter: a run that changed nothing would otherwise pass the comparisons below
        // with ease.
        QVERIFY2(after.size() < before.size(), qPrintable(path));

        QCOMPARE(Contents(after, "pre"), Contents(before, "pre"));
        QCOMPARE(Contents(after, "textarea"), Contents(before, "textarea"));
        QCOMPARE(Contents(after, "style"), Contents(before, "style"));
        const QStringList scriptsBefore = Contents(before, "script");
        const QStringList scriptsAfter = Contents(after, "script");
        // The counts must agree first, because the loop uses one index for both lists.
        QCOMPARE(scriptsAfter.size(), scriptsBefore.size());
        for (qsizetype k = 0; k < scriptsBefore.size(); ++k) {
            // Scripts are either untouched or without their blank lines; no third form is allowed.
            QVERIFY(scriptsAfter[k] == scriptsBefore[k]
                    || scriptsAfter[k] == WithoutBlankLines(scriptsBefore[k]));
        }

        // The number is taken before the copy is added to the list, so the first page becomes
        // 0.html and no name comes twice.
        const QString copy = dir.filePath(QString::number(afters.size()) + ".html");
        // Closed when the loop body ends, so the copies are fully on disk before the reader opens
        // them.
        QFile out(copy);
        QVERIFY(out.open(QIODevice::WriteOnly));
        out.write(after.toUtf8());
        befores << path;
        afters << copy;
    }
    // Originals first, then the copies in the same order, so page k has its copy at k plus the
    // number of pages: with 30 pages, 3 belongs to 33.
    const std::optional<QList<QStringList>> shown = PageWords::HtmlShownWords(befores + afters);
    QVERIFY(shown);
    for (qsizetype k = 0; k < befores.size(); ++k) {
        const QStringList &before = shown->at(k);
        const QStringList &after = shown->at(k + befores.size());
        // Two empty word lists would be equal as well, so each page has to show a fair number of
        // words.
        QVERIFY2(before.size() > 20, qPrintable(befores[k]));
        QString context;
        // Finds the first lost word with its surroundings, which makes a readable message. The
        // comparison of the whole lists below also catches words that were added.
        const QString missing = PageWords::FirstMissingInOrder(before, after, &context);
        QVERIFY2(missing.isEmpty(), qPrintable(befores[k] + ": " + missing + " -- " + context));
        QVERIFY2(before == after, qPrintable(befores[k]));
    }
}

TARNEL_GUILESS_TEST_MAIN(TestCompressPasses)
#include "tst_compresspasses.moc"
