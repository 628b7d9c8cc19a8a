/*
 * Pins down the rules behind tag completion and the preview panel by calling them directly with
 * plain strings, caret offsets and key numbers, so no editor window is driven. Most checks come in
 * pairs: a slot ending in _data fills a table, and the slot of the same name fetches one row and
 * compares the result of a rule with it. The popup list and the settings are tested without
 * tables, because there the order of the calls matters. Many rows record narrow behaviour on
 * purpose, so a rule that is made more regular can fail here.
 */
#include "commands/specialcharacters.h"
#include "completion/completionrules.h"
#include "completion/completionsettings.h"
#include "completion/previewrules.h"
#include "document/keycodes.h"
#include "platform/settingsstore.h"
#include "support/testenv.h"
#include "widgets/popuplist.h"

#include <QApplication>
#include <QTest>

using namespace CompletionRules;

// Qt Test runs the private slots in the order of declaration and calls a test once for each row of
// its _data slot. The names and types in QFETCH must match those in addColumn, or the row fails at
// run time instead of at compile time.
class TestCompletionRules : public QObject
{
    Q_OBJECT
private slots:
    void emptyElements_data();
    void emptyElements();
    void startTagAndEndTag_data();
    void startTagAndEndTag();
    void lineStarts_data();
    void lineStarts();
    void tagLabel_data();
    void tagLabel();
    void attributeName_data();
    void attributeName();
    void typedCase_data();
    void typedCase();
    void blankAfterTheAngle_data();
    void blankAfterTheAngle();
    void shortcuts_data();
    void shortcuts();
    void popupOrderAndFind();
    void colours_data();
    void colours();
    void pictures();
    void pictureScale_data();
    void pictureScale();
    void numericReferences_data();
    void numericReferences();
    void entityStrip_data();
    void entityStrip();
    void settingsAreReadAtEveryUse();
};

// The tags are written without their ">", the same form in which startTagBefore returns them.
void TestCompletionRules::emptyElements_data()
{
    QTest::addColumn<QString>("tag");
    QTest::addColumn<bool>("empty");
    QTest::newRow("br") << "<br" << true;
    QTest::newRow("BR any case") << "<BR" << true;
    QTest::newRow("Meta") << "<Meta" << true;
    QTest::newRow("hr") << "<hr" << true;
    QTest::newRow("HR whole") << "<HR" << true;
    QTest::newRow("li") << "<li" << true;
    // A bare li counts as empty but one with an attribute does not, so li needs a match of the
    // whole text, whereas img and col are accepted with text after the name.
    QTest::newRow("li with attribute") << "<li type=\"a\"" << false;
    QTest::newRow("input") << "<input" << true;
    QTest::newRow("frameset by beginning") << "<frameset" << true;
    QTest::newRow("comment") << "<!-- note --" << true;
    QTest::newRow("img with src") << "<img src=\"a.gif\"" << true;
    QTest::newRow("IMG capitals") << "<IMG" << false;
    // col is the reverse of li: it counts only with something after the name. The bare form and
    // colgroup, which shares its first three letters, must both stay out.
    QTest::newRow("col with attribute") << "<col span=\"2\"" << true;
    QTest::newRow("col bare") << "<col" << false;
    QTest::newRow("colgroup") << "<colgroup" << false;
    QTest::newRow("basefont") << "<basefont" << true;
    QTest::newRow("b") << "<b" << false;
    QTest::newRow("table") << "<table border=\"1\"" << false;
}

void TestCompletionRules::emptyElements()
{
    QFETCH(QString, tag);
    QFETCH(bool, empty);
    QCOMPARE(isEmptyElement(tag), empty);
}

void TestCompletionRules::startTagAndEndTag_data()
{
    QTest::addColumn<QString>("text");   // ends with the ">" just typed
    QTest::addColumn<QString>("start");
    QTest::addColumn<QString>("kept");   // end tag as typing ">" makes it
    QTest::addColumn<QString>("upper");  // end tag after an accepted name
    QTest::newRow("b") << "x <b>" << "<b" << "</b>" << "</b>";
    // Among these rows the accepted name changes case only where an attribute follows it: <table
    // border="1" gives </TABLE>, but <b still gives </b>.
    QTest::newRow("table with border") << "<table border=\"1\">" << "<table border=\"1\"" << "</table>" << "</TABLE>";
    QTest::newRow("TABLE capitals") << "<TABLE border=1>" << "<TABLE border=1" << "</TABLE>" << "</TABLE>";
    // A trailing blank with no attribute behind it stays in the end tag, so "<td " gives "</td >"
    // in both columns.
    QTest::newRow("td and a blank") << "<td >" << "<td " << "</td >" << "</td >";
    // startTagBefore does return an end tag; it is left to isEndTag to sort it out. The two empty
    // columns are not compared for this row.
    QTest::newRow("end tag") << "</b>" << "</b" << "" << "";
    // Going back from the typed ">", the ">" of <p> comes before any "<", so no tag is open at
    // this point.
    QTest::newRow("after another tag") << "<p>text>" << "" << "" << "";
    QTest::newRow("start of text") << "b>" << "" << "" << "";
    // The search back is limited. Here "<" stands 103 characters before the typed ">" and is not
    // found; in the next row it stands 100 before and is.
    QTest::newRow("too far") << "<p " + QString(100, 'x') + ">" << "" << "" << "";
    QTest::newRow("just in reach") << "<p" + QString(98, 'x') + ">" << "<p" + QString(98, 'x')
                                   << "</p" + QString(98, 'x') + ">" << "</p" + QString(98, 'x') + ">";
}

void TestCompletionRules::startTagAndEndTag()
{
    QFETCH(QString, text);
    QFETCH(QString, start);
    QFETCH(QString, kept);
    QFETCH(QString, upper);
    // The offset is that of the final ">" itself, so the search covers the text in front of it and
    // the result has no ">".
    const QString c = startTagBefore(text, text.size() - 1);
    QCOMPARE(c, start);
    if (c.isEmpty() || isEndTag(c))
        return;
    QCOMPARE(endTagFor(c, false), kept);
    QCOMPARE(endTagFor(c, true), upper);
}

// Offsets count "\r" and "\n" separately: in "<p>\r\n    word" the break takes 3 and 4, so the
// line starts at 5.
void TestCompletionRules::lineStarts_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("caret");
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("blanks");
    QTest::newRow("indented, caret after word") << "<p>\r\n    word" << 13 << 5 << 4;
    // Only blanks before the caret count: from 5 to 7 there are 2, although the line is indented
    // by 4.
    QTest::newRow("inside the indentation") << "<p>\r\n    word" << 7 << 5 << 2;
    QTest::newRow("at the very end") << "a\r\n  b" << 6 << 3 << 2;
    QTest::newRow("tabs are no blanks") << "a\r\n\tb" << 5 << 3 << 0;
    QTest::newRow("first line") << "   abc" << 5 << 0 << 3;
    // Neither the length of a line nor a deep indentation may cut the search short; these two rows
    // go 502 and 301 characters back.
    QTest::newRow("long line") << "a\r\n  " + QString(500, 'x') << 505 << 3 << 2;
    QTest::newRow("deep indentation") << "a\r\n" + QString(300, ' ') + "x" << 304 << 3 << 300;
}

void TestCompletionRules::lineStarts()
{
    QFETCH(QString, text);
    QFETCH(int, caret);
    QFETCH(int, start);
    QFETCH(int, blanks);
    const LineStart ls = lineStart(text, caret);
    QCOMPARE(int(ls.start), start);
    QCOMPARE(int(ls.blanks), blanks);
}

// The label is the tag name in capitals without its attributes, and is empty when the caret is not
// in a start tag. In most rows the caret stands right behind a blank, as after typing it.
void TestCompletionRules::tagLabel_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("caret"); // -1: the end of the text
    QTest::addColumn<QString>("label");
    QTest::newRow("blank before >") << "<body >" << 6 << "<BODY>";
    QTest::newRow("mixed case") << "<BoDy >" << 6 << "<BODY>";
    // The tag needs some ">" after the caret, but not its own: here the one that ends <p> is
    // enough.
    QTest::newRow("unclosed, next tag closes") << "<body \r\n<p>" << 6 << "<BODY>";
    QTest::newRow("after an attribute") << "<a href=\"x\" >" << 12 << "<A>";
    QTest::newRow("end tag") << "</b >" << 4 << "";
    QTest::newRow("after a closed tag") << "<p>text " << -1 << "";
    QTest::newRow("no > within reach") << "<table " << -1 << "";
    QTest::newRow("blank first") << " " << -1 << "";
    QTest::newRow("empty name") << "< >" << 2 << "<>";
    // The name ends at a blank and not at a line break, so the break and the "x" become part of
    // the label.
    QTest::newRow("line break before blank") << "<td\r\nx >" << 7 << "<TD\r\nX>";
    // A ">" between quotes does not close the tag, whether the caret is behind the value or, as in
    // the next row, still inside it.
    QTest::newRow("> inside a value") << "<a title=\"a>b\" >" << 15 << "<A>";
    QTest::newRow("> inside a value, typing in it") << "<a title=\"a>b c\">" << 14 << "<A>";
}

void TestCompletionRules::tagLabel()
{
    QFETCH(QString, text);
    QFETCH(int, caret);
    QFETCH(QString, label);
    QCOMPARE(tagLabelAtCaret(text, caret < 0 ? text.size() : caret), label);
}

// The name is what stands between the last blank and the "=", in lower case. A tab or a line break
// does not end it and stays in the result.
void TestCompletionRules::attributeName_data()
{
    QTest::addColumn<QString>("text");     // caret at the end
    QTest::addColumn<bool>("found");
    QTest::addColumn<QString>("name");
    QTest::newRow("opening quote") << "<font color=\"" << true << "color";
    QTest::newRow("capitals") << "<font COLOR=\"" << true << "color";
    QTest::newRow("blank before =") << "<font color =\"" << true << "color";
    QTest::newRow("blank after =") << "<font color= \"" << true << "color";
    // One character between "=" and the quote is tolerated, as in the row above; with two, the "="
    // and what follows it stay in the name.
    QTest::newRow("two after =") << "<font color=x \"" << true << "color=x";
    QTest::newRow("quotes inserted, caret between") << "<font color=\"" << true << "color";
    // The quote before the caret follows "red" and not "=", so it closes a value and no name is
    // reported.
    QTest::newRow("closing quote") << "<font color=\"red\"" << false << "";
    // A ">" does not stop the search for the name, and as no blank precedes it, the name reaches
    // back to the start of the text.
    QTest::newRow("behind >") << "<p>=x\"" << true << "<p>";
    QTest::newRow("behind <") << "a=<\"" << false << "";
    QTest::newRow("line break before name") << "<font\r\ncolor=\"" << true << "<font\r\ncolor";
    QTest::newRow("line break after the blank") << "<font \r\ncolor=\"" << true << "\r\ncolor";
    QTest::newRow("tab before the name") << "<font \tcolor=\"" << true << "\tcolor";
    QTest::newRow("tab before =") << "<font color\t=\"" << true << "color\t";
    QTest::newRow("at the start of the text") << "color=\"" << true << "color";
    QTest::newRow("too far") << "<a href=" + QString(100, 'x') + "\"" << false << "";
    QTest::newRow("empty text") << "" << false << "";
}

void TestCompletionRules::attributeName()
{
    QFETCH(QString, text);
    QFETCH(bool, found);
    QFETCH(QString, name);
    const std::optional<QString> got = attributeNameAtCaret(text, text.size());
    QCOMPARE(got.has_value(), found);
    // Without a result there is nothing to dereference, so the name column is looked at only for
    // rows that expect one.
    if (found)
        QCOMPARE(*got, name);
}

// Capitals are used only if all typed letters are capitals: "TA" gives TABLE, "Ta" gives table. An
// empty string equals its own upper-case form, so it needs a row to keep the name in lower case.
void TestCompletionRules::typedCase_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("name");
    QTest::newRow("lower") << "ta" << "table";
    QTest::newRow("upper") << "TA" << "TABLE";
    QTest::newRow("mixed") << "Ta" << "table";
    QTest::newRow("nothing typed") << "" << "table";
}

void TestCompletionRules::typedCase()
{
    QFETCH(QString, typed);
    QFETCH(QString, name);
    QCOMPARE(tagNameInTypedCase("table", typed), name);
}

// A blank leaves the list only when three things hold: "<" is right before the caret, nothing has
// been typed since, and the selection is the first entry or none. The last four rows each break
// one of them.
void TestCompletionRules::blankAfterTheAngle_data()
{
    QTest::addColumn<QString>("text");  // the caret at "|"
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("selected");
    QTest::addColumn<bool>("leaves");
    QTest::newRow("script comparison") << "<script>if (a <|</script>" << "" << 0 << true;
    QTest::newRow("php comparison") << "<?php $n <|?>" << "" << 0 << true;
    QTest::newRow("text") << "<p><|</p>" << "" << 0 << true;
    QTest::newRow("start of the text") << "<|" << "" << 0 << true;
    QTest::newRow("nothing selected") << "<|" << "" << -1 << true;
    QTest::newRow("a typed prefix") << "<ta|" << "ta" << 0 << false;
    QTest::newRow("an entry picked") << "<|" << "" << 1 << false;
    QTest::newRow("caret not after <") << "<a |" << "" << 0 << false;
    // With the caret at 0 there is no character in front of it, so the rule must not look at index
    // -1.
    QTest::newRow("caret at the start") << "|<" << "" << 0 << false;
}

void TestCompletionRules::blankAfterTheAngle()
{
    QFETCH(QString, text);
    QFETCH(QString, typed);
    QFETCH(int, selected);
    QFETCH(bool, leaves);
    const qsizetype caret = text.indexOf(u'|');
    // The caret was taken while "|" was still in the text; removing the mark moves only what
    // follows it, so the offset stays right. The copy is needed because remove changes the string
    // in place.
    QCOMPARE(blankLeavesTagList(QString(text).remove(u'|'), caret, typed, selected), leaves);
}

// The shift column is a sum of bits: 1 for Shift, 2 for Ctrl and 4 for Alt, so Ctrl+Shift is 3 and
// Ctrl+Alt is 6.
void TestCompletionRules::shortcuts_data()
{
    using namespace KeyCodes;
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("shift");
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("text");
    QTest::newRow("ctrl+b") << int(KeyB) << 2 << int(Shortcut::InsertSource) << "<B></B>";
    QTest::newRow("ctrl+i") << int(KeyI) << 2 << int(Shortcut::InsertSource) << "<I></I>";
    QTest::newRow("ctrl+u") << int(KeyU) << 2 << int(Shortcut::InsertSource) << "<U></U>";
    QTest::newRow("ctrl+enter") << int(Enter) << 2 << int(Shortcut::InsertSource) << "<P>";
    QTest::newRow("ctrl+plus") << int(NumPadPlus) << 2 << int(Shortcut::InsertSource) << "<BIG></BIG>";
    QTest::newRow("ctrl+minus") << int(NumPadMinus) << 2 << int(Shortcut::InsertSource) << "<SMALL></SMALL>";
    QTest::newRow("ctrl+l") << int(KeyL) << 2 << int(Shortcut::InsertSource) << "<div align=\"left\"></div>";
    QTest::newRow("ctrl+e") << int(KeyE) << 2 << int(Shortcut::InsertSource) << "<div align=\"center\"></div>";
    QTest::newRow("ctrl+r") << int(KeyR) << 2 << int(Shortcut::InsertSource) << "<div align=\"right\"></div>";
    QTest::newRow("ctrl+space") << int(Space) << 2 << int(Shortcut::ReplaceSelection) << "&nbsp;";
    QTest::newRow("ctrl+v") << int(KeyV) << 2 << int(Shortcut::Paste) << "";
    // Ctrl must be the only modifier for this letter, as 3 yields nothing. Enter differs below:
    // with 3 the Shift form wins and gives <BR>, not <P>.
    QTest::newRow("ctrl+shift+b") << int(KeyB) << 3 << int(Shortcut::None) << "";
    QTest::newRow("shift+enter") << int(Enter) << 1 << int(Shortcut::InsertSource) << "<BR>";
    QTest::newRow("ctrl+shift+enter") << int(Enter) << 3 << int(Shortcut::InsertSource) << "<BR>";
    QTest::newRow("shift+space") << int(Space) << 1 << int(Shortcut::InsertSource) << "&nbsp;";
    QTest::newRow("tab") << int(Tab) << 0 << int(Shortcut::ReplaceSelection) << "    ";
    // Tab gives its four blanks with no modifier and with Ctrl+Alt together, but not with Shift or
    // Ctrl alone.
    QTest::newRow("ctrl+alt+tab") << int(Tab) << 6 << int(Shortcut::ReplaceSelection) << "    ";
    QTest::newRow("shift+tab") << int(Tab) << 1 << int(Shortcut::None) << "";
    QTest::newRow("ctrl+tab") << int(Tab) << 2 << int(Shortcut::None) << "";
    QTest::newRow("b alone") << int(KeyB) << 0 << int(Shortcut::None) << "";
}

void TestCompletionRules::shortcuts()
{
    QFETCH(int, key);
    QFETCH(int, shift);
    QFETCH(int, kind);
    QFETCH(QString, text);
    const Shortcut s = shortcutFor(key, shift);
    QCOMPARE(int(s.kind), kind);
    QCOMPARE(s.text, text);
}

void TestCompletionRules::popupOrderAndFind()
{
    PopupList list;
    list.addSorted(QStringList{"type=", "Zeta", "alpha", "type=", "Beta", "_top", "(color)"});
    // Sorting ignores case and keeps duplicates. "_top" before "alpha" shows which case is
    // compared: "_" (0x5F) comes before "a" (0x61) but after "Z" (0x5A), so folding to capitals
    // would move it to the end.
    QCOMPARE(list.texts(), QStringList({"(color)", "_top", "alpha", "Beta", "type=", "type=", "Zeta"}));
    // findString matches the beginning of an entry and returns the first hit: "ty" gives 4, not 5,
    // for the doubled "type=". An empty string fits the first entry, and -1 means no match.
    QCOMPARE(list.findString("B"), 3);
    QCOMPARE(list.findString("ty"), 4);
    QCOMPARE(list.findString("x"), -1);
    QCOMPARE(list.findString(""), 0);
    list.selectIndex(2);
    QCOMPARE(list.selectedText(), QString("alpha"));
    list.selectIndex(-1);
    QCOMPARE(list.selectedIndex(), -1);
}

// Only the form counts, a "#" and seven characters in total; the digits are not checked, so
// "#GGGGGG" passes. "FF00000" has the right length but no "#".
void TestCompletionRules::colours_data()
{
    QTest::addColumn<QString>("sel");
    QTest::addColumn<bool>("swatch");
    QTest::newRow("upper") << "#FF0000" << true;
    QTest::newRow("lower") << "#ff0000" << true;
    QTest::newRow("not hex") << "#GGGGGG" << true;
    QTest::newRow("short") << "#F00" << false;
    QTest::newRow("no hash") << "FF00000" << false;
    QTest::newRow("long") << "#FF00000" << false;
}

void TestCompletionRules::colours()
{
    QFETCH(QString, sel);
    QFETCH(bool, swatch);
    QCOMPARE(PreviewRules::isColourSelection(sel), swatch);
}

void TestCompletionRules::pictures()
{
    QVERIFY(PreviewRules::isPictureSelection("logo.GIF"));
    QVERIFY(PreviewRules::isPictureSelection("photo.jpg"));
    // The last three letters decide, in any case and without a dot. That is also why "logo.jpeg"
    // fails: it ends in "peg".
    QVERIFY(PreviewRules::isPictureSelection("shotbmp"));
    QVERIFY(!PreviewRules::isPictureSelection("logo.jpeg"));
    QVERIFY(!PreviewRules::isPictureSelection("logo.png"));
    // The line number goes in counted from 0 and is shown counted from 1, while the character
    // number is shown as given.
    QCOMPARE(PreviewRules::linePanelText(0), QString("Line: 1"));
    QCOMPARE(PreviewRules::characterPanelText(57), QString("Character: 57"));
}

// The longer side is limited to 1100 and the other follows in proportion: 3000 x 1500 becomes 1100
// x 1500 * 1100 / 3000 = 550. A picture within the limit is not enlarged.
void TestCompletionRules::pictureScale_data()
{
    QTest::addColumn<QSize>("natural");
    QTest::addColumn<QSize>("shown");
    QTest::newRow("wide") << QSize(3000, 1500) << QSize(1100, 550);
    QTest::newRow("tall") << QSize(600, 1500) << QSize(440, 1100);
    QTest::newRow("small") << QSize(900, 600) << QSize(900, 600);
    QTest::newRow("square") << QSize(1500, 1500) << QSize(1100, 1100);
}

void TestCompletionRules::pictureScale()
{
    QFETCH(QSize, natural);
    QFETCH(QSize, shown);
    QCOMPARE(PreviewRules::scaledPictureSize(natural), shown);
}

// The input is what stands between "&#" and ";". Numbers from 128 to 159 are read as Windows-1252,
// as browsers do, so 128 gives the euro sign U+20AC; 233 lies above that range and stays U+00E9.
void TestCompletionRules::numericReferences_data()
{
    QTest::addColumn<QString>("digits");
    QTest::addColumn<int>("codePoint"); // -1: invalid
    QTest::newRow("decimal") << "65" << 0x41;
    QTest::newRow("hex") << "x41" << 0x41;
    QTest::newRow("HEX") << "X20AC" << 0x20AC;
    QTest::newRow("euro via 1252") << "128" << 0x20AC;
    QTest::newRow("quote via 1252") << "147" << 0x201C;
    QTest::newRow("hex 1252") << "x9F" << 0x178;
    QTest::newRow("latin1") << "233" << 0xE9;
    QTest::newRow("beyond 255") << "8364" << 0x20AC;
    // This code point does not fit in one QChar, which is why the result is a char32_t.
    QTest::newRow("astral") << "128512" << 0x1F600;
    QTest::newRow("zero") << "0" << -1;
    QTest::newRow("surrogate") << "xD800" << -1;
    QTest::newRow("too big") << "x110000" << -1;
    QTest::newRow("empty") << "" << -1;
    QTest::newRow("letters") << "6a" << -1;
    QTest::newRow("bare x") << "x" << -1;
    // QString's own number conversion skips leading white space, so this row needs a check of the
    // digits themselves.
    QTest::newRow("blank") << " 65" << -1;
}

void TestCompletionRules::numericReferences()
{
    QFETCH(QString, digits);
    QFETCH(int, codePoint);
    const std::optional<char32_t> got = PreviewRules::decodeNumericReference(digits);
    // A valid code point is not negative, so -1 can stand for the missing result.
    QCOMPARE(got ? int(*got) : -1, codePoint);
}

// A numbered reference is decoded, while a named one is looked up in the list of special
// characters. The named form shows a blank behind the character, the numbered one does not.
void TestCompletionRules::entityStrip_data()
{
    QTest::addColumn<QString>("sel");
    QTest::addColumn<QString>("strip"); // empty: hidden
    QTest::newRow("numbered") << "&#65;" << "Numbered entitie = 'A'";
    QTest::newRow("numbered hex") << "&#x263A;" << QString::fromUtf8("Numbered entitie = '☺'");
    QTest::newRow("numbered 1252") << "&#150;" << QString::fromUtf8("Numbered entitie = '–'");
    QTest::newRow("invalid number") << "&#xyz;" << "";
    QTest::newRow("copy") << "&copy;" << QString::fromUtf8("Entitie = '© '");
    QTest::newRow("nbsp") << "&nbsp;" << "Entitie = '  '";
    // Names are compared with their case, and a name that is not in the list hides the strip even
    // if HTML knows it, as with &amp; below.
    QTest::newRow("case matters") << "&COPY;" << "";
    QTest::newRow("unknown") << "&amp;" << "";
    QTest::newRow("ampersand alone") << "&" << "";
    QTest::newRow("no ampersand") << "copy;" << "";
}

void TestCompletionRules::entityStrip()
{
    QFETCH(QString, sel);
    QFETCH(QString, strip);
    const std::optional<QString> got = PreviewRules::entityStripText(sel, SpecialCharacters::items());
    // A missing result turns into a null QString, which compares equal to the empty text of the
    // column.
    QCOMPARE(got.value_or(QString()), strip);
}

// The defaults have to be checked before the first SaveSetting. After it the same getters are
// called again with no reload in between, so a value cached at the first read would fail here.
void TestCompletionRules::settingsAreReadAtEveryUse()
{
    TestEnv env;
    QCOMPARE(CompletionSettings::tagDelay(), std::optional<int>(1));
    QCOMPARE(CompletionSettings::attributeDelay(), std::optional<int>(700));
    QCOMPARE(CompletionSettings::valueDelay(), std::optional<int>(500));
    QVERIFY(CompletionSettings::tagPopup() && CompletionSettings::attributePopup() && CompletionSettings::closeTag());
    QVERIFY(CompletionSettings::valuePopup());
    QVERIFY(!CompletionSettings::tagInsertGT());
    QVERIFY(!CompletionSettings::closeTagAtOnce());

    SaveSetting("Auto", "AttributeDuration", "250");
    // Text that is not a number gives no delay at all; it does not fall back to the default of
    // 500.
    SaveSetting("Settings", "Value", "x");
    SaveSetting("Auto", "TagInsertGT", "1");
    SaveSetting("Auto", "ClosetagVersion", "1");
    SaveSetting("Auto", "Tag", "0");
    QCOMPARE(CompletionSettings::attributeDelay(), std::optional<int>(250));
    QCOMPARE(CompletionSettings::valueDelay(), std::optional<int>());
    QVERIFY(CompletionSettings::tagInsertGT());
    QVERIFY(CompletionSettings::closeTagAtOnce());
    QVERIFY(!CompletionSettings::tagPopup());
}

// The class with Q_OBJECT is declared in a .cpp file, so the .moc file has to be included below
// it, or its meta-object code would not be linked.
TARNEL_TEST_MAIN(TestCompletionRules)
#include "tst_completionrules.moc"
