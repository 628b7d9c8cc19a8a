/*
 * Checks the steps that carry an edit made in the design view back into the page's own source.
 * MyersDiff compares two sequences, HtmlTokens gives equal keys to tokens that differ only in
 * spelling, and ProtectedSource swaps server code, scripts and style text for markers and puts
 * them back. MergeDesignEdits is then given the source and the engine's HTML before and after an
 * edit, and must change only what the edit touched. Each test function takes its rows from the
 * _data function of the same name, apart from restoreMarkers, which has one fixed case.
 */
#include "document/designmerge.h"
#include "document/htmltokens.h"
#include "document/myersdiff.h"
#include "document/protectedsource.h"
#include "support/testenv.h"

#include <QTest>

// QTest keeps column values in a QVariant, which needs the hunk list declared as a metatype before
// addColumn and QFETCH can use it.
Q_DECLARE_METATYPE(std::vector<DiffHunk>)

// The pieces under the design view's write-back, without a web engine: the
// difference, the tokens and their keys, the kept source, the merge.
class TestDesignMerge : public QObject
{
    Q_OBJECT
private slots:
    void diff_data();
    void diff();
    void diffIsAShortestEdit_data();
    void diffIsAShortestEdit();
    void tokenKeys_data();
    void tokenKeys();
    void protect_data();
    void protect();
    void restoreMarkers();
    void merge_data();
    void merge();
};

namespace {

// One int per character, so that the rows can write their sequences as short strings.
std::vector<int> seq(const char *s)
{
    std::vector<int> v;
    for (; *s; ++s)
        v.push_back(*s);
    return v;
}

// Applies the hunks to a, which must give b; the count of changed items.
qsizetype check(const std::vector<int> &a, const std::vector<int> &b, const std::vector<DiffHunk> &h)
{
    qsizetype ai = 0, bi = 0, changed = 0;
    for (const DiffHunk &x : h) {
        // Hunks must join without gap or overlap: each starts where the previous one ended, in a
        // and in b. Any breach gives -1, which no row expects as its count.
        if (x.a0 != ai || x.b0 != bi)
            return -1;
        if (x.equal) {
            // An equal hunk covers the same number of items on both sides; this is checked first
            // because the loop below uses one length to index both.
            if (x.a1 - x.a0 != x.b1 - x.b0)
                return -1;
            for (qsizetype k = 0; k < x.a1 - x.a0; ++k)
                if (a[size_t(x.a0 + k)] != b[size_t(x.b0 + k)])
                    return -1;
        } else {
            // A replaced item counts twice, as one deletion and one insertion: {2, 3, 2, 3, false}
            // adds 2.
            changed += (x.a1 - x.a0) + (x.b1 - x.b0);
        }
        ai = x.a1;
        bi = x.b1;
    }
    // The hunks must also reach the end of both sequences, or a tail left out would go unnoticed.
    return ai == qsizetype(a.size()) && bi == qsizetype(b.size()) ? changed : -1;
}

} // namespace

void TestDesignMerge::diff_data()
{
    QTest::addColumn<QString>("a");
    QTest::addColumn<QString>("b");
    QTest::addColumn<std::vector<DiffHunk>>("hunks");
    QTest::newRow("both empty") << "" << "" << std::vector<DiffHunk>{};
    // The fields are a0, a1, b0, b1 and equal, with the ends exclusive: here nothing of a is
    // replaced by items 0 and 1 of b.
    QTest::newRow("insert into empty") << "" << "ab" << std::vector<DiffHunk>{{0, 0, 0, 2, false}};
    QTest::newRow("delete all") << "ab" << "" << std::vector<DiffHunk>{{0, 2, 0, 0, false}};
    QTest::newRow("same") << "abc" << "abc" << std::vector<DiffHunk>{{0, 3, 0, 3, true}};
    QTest::newRow("insert in middle") << "abcd" << "abXcd"
        << std::vector<DiffHunk>{{0, 2, 0, 2, true}, {2, 2, 2, 3, false}, {2, 4, 3, 5, true}};
    // A deletion and an insertion at the same place form one unequal hunk, not two.
    QTest::newRow("replace one") << "abcd" << "abXd"
        << std::vector<DiffHunk>{{0, 2, 0, 2, true}, {2, 3, 2, 3, false}, {3, 4, 3, 4, true}};
    QTest::newRow("delete at end") << "abcd" << "ab"
        << std::vector<DiffHunk>{{0, 2, 0, 2, true}, {2, 4, 2, 2, false}};
    QTest::newRow("nothing shared") << "abc" << "xyz" << std::vector<DiffHunk>{{0, 3, 0, 3, false}};
}

void TestDesignMerge::diff()
{
    QFETCH(QString, a);
    QFETCH(QString, b);
    QFETCH(std::vector<DiffHunk>, hunks);
    const std::vector<int> va = seq(a.toLatin1().constData()), vb = seq(b.toLatin1().constData());
    const std::vector<DiffHunk> got = MyersDiff(va, vb);
    QCOMPARE(got.size(), hunks.size());
    for (size_t i = 0; i < got.size(); ++i)
        QVERIFY2(got[i] == hunks[i], qPrintable(QStringLiteral("hunk %1").arg(i)));
}

void TestDesignMerge::diffIsAShortestEdit_data()
{
    QTest::addColumn<QString>("a");
    QTest::addColumn<QString>("b");
    QTest::addColumn<int>("edits"); // deletions + insertions of a shortest edit
    // The count is both lengths less twice the longest common subsequence: 7 + 6 - 2 * 4 = 5. Only
    // the count is fixed here, since several different edits can be equally short.
    QTest::newRow("classic") << "ABCABBA" << "CBABAC" << 5;
    QTest::newRow("moved block") << "xxabcyy" << "xxyyabc" << 4;
    QTest::newRow("interleaved") << "a1b2c3d4" << "abcd" << 4;
    QTest::newRow("repeats") << "aaaaab" << "baaaaa" << 2;
    QTest::newRow("long odd delta") << "the quick brown fox" << "quick brown the fox!" << 9;
}

void TestDesignMerge::diffIsAShortestEdit()
{
    QFETCH(QString, a);
    QFETCH(QString, b);
    QFETCH(int, edits);
    const std::vector<int> va = seq(a.toLatin1().constData()), vb = seq(b.toLatin1().constData());
    QCOMPARE(check(va, vb, MyersDiff(va, vb)), qsizetype(edits));
    // Swapping the sides turns deletions into insertions and back, so the shortest edit keeps its
    // length.
    QCOMPARE(check(vb, va, MyersDiff(vb, va)), qsizetype(edits));
}

void TestDesignMerge::tokenKeys_data()
{
    QTest::addColumn<QString>("source");
    QTest::addColumn<QString>("engine");
    // Each row pairs a source spelling with the engine's spelling of the same token; only their
    // keys have to agree.
    QTest::newRow("tag case and quotes") << "<TD ALIGN=center Width='5'>" << "<td align=\"center\" width=\"5\">";
    QTest::newRow("bare attribute") << "<INPUT checked>" << "<input checked=\"\">";
    QTest::newRow("self closing") << "<BR />" << "<br>";
    QTest::newRow("value entities") << "<a title=\"a &amp; b\">" << "<a title=\"a &amp; b\">";
    QTest::newRow("named entity") << "&copy;" << "\u00A9";
    QTest::newRow("numeric entity") << "&#8217;" << "\u2019";
    QTest::newRow("hex entity") << "&#xA0;" << "&nbsp;";
    QTest::newRow("line ends") << "\r\n" << "\n";
    QTest::newRow("doctype") << "<!doctype HTML>" << "<!DOCTYPE html>";
}

void TestDesignMerge::tokenKeys()
{
    QFETCH(QString, source);
    QFETCH(QString, engine);
    // Key is meant for a single token, so the row's source must not fall apart into several.
    QCOMPARE(HtmlTokens::Tokenize(source).size(), size_t(1));
    QCOMPARE(HtmlTokens::Key(source), HtmlTokens::Key(engine));
}

void TestDesignMerge::protect_data()
{
    QTest::addColumn<QString>("source");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("pieces");
    // Between tags the marker is an HTML comment carrying the piece's number and a label with its
    // opening characters.
    QTest::newRow("php between tags") << "<p>a</p><?php echo $x; ?><p>b</p>"
        << "<p>a</p><!--tarnel-keep:0:<?php--><p>b</p>" << QStringList{"<?php echo $x; ?>"};
    QTest::newRow("asp with markup inside") << "<% if a > b %><b>x</b><%= y %>"
        << "<!--tarnel-keep:0:<%--><b>x</b><!--tarnel-keep:1:<%=-->" << QStringList{"<% if a > b %>", "<%= y %>"};
    QTest::newRow("in an attribute value") << "<a href=\"<?= $u ?>\">x</a>"
        << "<a href=\"\uE0000\uE001\">x</a>" << QStringList{"<?= $u ?>"};
    QTest::newRow("in place of an attribute") << "<input <?php if ($c) echo 'checked'; ?> name=a>"
        << "<input \uE0000\uE001 name=a>" << QStringList{"<?php if ($c) echo 'checked'; ?>"};
    // A script is replaced together with its tags, a style only between them. The end tag is found
    // in any case and with a blank before its >.
    QTest::newRow("script whole, style text") << "<SCRIPT>if (a<b) x();</Script ><STYLE>p{}</STYLE>"
        << "<!--tarnel-keep:0:script--><STYLE>\uE0001\uE001</STYLE>"
        << QStringList{"<SCRIPT>if (a<b) x();</Script >", "p{}"};
    QTest::newRow("empty style") << "<style media=print></style>" << "<style media=print></style>" << QStringList{};
    // A title holds text only, where a comment would show as characters, so it gets the same
    // marker as an attribute.
    QTest::newRow("in a title") << "<title><?= $t ?></title>" << "<title>\uE0000\uE001</title>" << QStringList{"<?= $t ?>"};
    QTest::newRow("xml declaration") << "<?xml version=\"1.0\"?>\n<html>"
        << "<!--tarnel-keep:0:<?xml-->\n<html>" << QStringList{"<?xml version=\"1.0\"?>"};
    QTest::newRow("unterminated block runs to the end") << "<p>a</p><?php echo '<p>b</p>';"
        << "<p>a</p><!--tarnel-keep:0:<?php-->" << QStringList{"<?php echo '<p>b</p>';"};
    // "</scrip" is not an end tag, so the piece takes everything up to the end of the source.
    QTest::newRow("unterminated script runs to the end") << "<p>a</p><script>var a = '</scrip';"
        << "<p>a</p><!--tarnel-keep:0:script-->" << QStringList{"<script>var a = '</scrip';"};
    QTest::newRow("comment stays") << "<!-- <?php x ?> -->" << "<!-- <?php x ?> -->" << QStringList{};
    QTest::newRow("plain page") << "<P CLASS=x>&copy; 2024</P>" << "<P CLASS=x>&copy; 2024</P>" << QStringList{};
}

void TestDesignMerge::protect()
{
    QFETCH(QString, source);
    QFETCH(QString, text);
    QFETCH(QStringList, pieces);
    const ProtectedSource p(source);
    QCOMPARE(p.text(), text);
    QCOMPARE(p.pieces(), pieces);
    // Whatever was taken out, restoring the untouched text must give the source back character for
    // character.
    QCOMPARE(p.restore(p.text()), source);
}

void TestDesignMerge::restoreMarkers()
{
    // Piece 0 stands between tags and piece 1 in place of an attribute, so both kinds of marker
    // are covered.
    const ProtectedSource p("<p>a<?php x(); ?>b</p><input <?= $c ?>>");
    // The design view's marker, and an attribute the engine gave a value.
    const QString engine = "<p>a<tarnel-keep data-n=\"0\" data-label=\"&lt;?php\" contenteditable=\"false\">"
                           "</tarnel-keep>b</p><input \uE0001\uE001=\"\">";
    // The ="" that the engine added to the attribute marker goes away with the marker.
    QCOMPARE(p.restore(engine), QString("<p>a<?php x(); ?>b</p><input <?= $c ?>>"));
    // normalize brings the design view's element back to the comment form but puts no piece back,
    // and it leaves the attribute marker as the engine wrote it.
    QCOMPARE(p.normalize(engine), QString("<p>a<!--tarnel-keep:0:<?php-->b</p><input \uE0001\uE001=\"\">"));
}

void TestDesignMerge::merge_data()
{
    QTest::addColumn<QString>("source");
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("after");
    QTest::addColumn<bool>("lower");
    QTest::addColumn<QString>("expected");

    const QString page = "<HTML>\r\n<BODY>\r\n   <P ALIGN=center>&copy; One two</P>\r\n"
                         "<TABLE BORDER=1><TR><TD>cell</TD></TR></TABLE>\r\n</BODY>\r\n</HTML>\r\n";
    // The same page as an engine writes it: head and tbody are added, the entity is decoded, names
    // are lower case, and the three line breaks after the table, the body and the html end tag all
    // end up before </body>.
    const QString engine = "<html><head></head><body>\n   <p align=\"center\">\u00A9 One two</p>\n"
                           "<table border=\"1\"><tbody><tr><td>cell</td></tr></tbody></table>\n\n\n</body></html>";
    QTest::newRow("no edit") << page << engine << engine << true << page;
    QTest::newRow("a word typed") << page << engine
        << QString(engine).replace("One two", "One new two") << true
        << QString(page).replace("One two", "One new two");
    QTest::newRow("a cell edited") << page << engine
        << QString(engine).replace("cell", "cells") << true
        << QString(page).replace("cell", "cells");
    // The edit leaves the indent and the line break behind in the engine's text, yet the source
    // loses the whole line, so no blank line remains.
    QTest::newRow("paragraph deleted") << page << engine
        << QString(engine).replace("<p align=\"center\">\u00A9 One two</p>", "") << true
        << QString(page).replace("   <P ALIGN=center>&copy; One two</P>\r\n", "");
    // The changed start tag is taken over in the engine's spelling, while its end tag stays </P>
    // as in the source.
    QTest::newRow("attribute changed keeps the other tags") << page << engine
        << QString(engine).replace("align=\"center\"", "align=\"right\"") << true
        << QString(page).replace("<P ALIGN=center>", "<p align=\"right\">");
    // With lowerTags off, a tag that is new to the source is written in upper case.
    QTest::newRow("new tags follow the upper-case rule") << page << engine
        << QString(engine).replace("One two", "One <b>two</b>") << false
        << QString(page).replace("One two", "One <B>two</B>");
    QTest::newRow("new lines take the source's line ends") << page << engine
        << QString(engine).replace("cell", "a\nb") << true
        << QString(page).replace("cell", "a\r\nb");

    // Implied end tags the engine adds: typing after the text they close.
    const QString loose = "<p>one\n<p>two\n</body>";
    const QString looseEngine = "<html><head></head><body><p>one\n</p><p>two\n</p></body></html>";
    // The </p> after "two" exists only in the engine's text; the typed words must reach the source
    // without bringing it along.
    QTest::newRow("unclosed paragraphs") << loose << looseEngine
        << QString(looseEngine).replace("two", "two more") << true
        << QString(loose).replace("two", "two more");
    QTest::newRow("unclosed paragraph deleted") << loose << looseEngine
        << QString(looseEngine).replace("<p>one\n</p>", "") << true
        << QString(loose).replace("<p>one\n", "");

    // Entities the engine decodes line up with their characters; text next to
    // them is edited without rewriting them.
    QTest::newRow("edit beside an entity") << "<p>x &zeta;y z</p>" << "<p>x \u03B6y z</p>"
        << "<p>x \u03B6yy z</p>" << true << "<p>x &zeta;yy z</p>";
    // What the engine wrote differently cannot be split: an edit inside it
    // takes the smallest element around it whole, and nothing else.
    QTest::newRow("edit inside a rewritten stretch") << "<DIV>x</DIV>\n<P>a &foo; b</P>"
        << "<div>x</div>\n<p>a &amp;foo; b</p>" << "<div>x</div>\n<p>a &amp;fob; b</p>" << true
        << "<DIV>x</DIV>\n<p>a &amp;fob; b</p>";
}

// The edit is what differs between before and after, not between source and after; otherwise the
// engine's own rewriting would count as an edit and spread through the source.
void TestDesignMerge::merge()
{
    QFETCH(QString, source);
    QFETCH(QString, before);
    QFETCH(QString, after);
    QFETCH(bool, lower);
    QFETCH(QString, expected);
    DesignMergeOptions options;
    options.lowerTags = lower;
    QCOMPARE(MergeDesignEdits(source, before, after, options), expected);
}

TARNEL_TEST_MAIN(TestDesignMerge)
#include "tst_designmerge.moc"
