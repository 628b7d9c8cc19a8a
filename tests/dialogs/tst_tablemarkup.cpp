// The two table builders and the colour names, against the texts they must give.
#include "dialogs/elements/htmlcolorcombo.h"
#include "dialogs/elements/tablemarkup.h"
#include "support/testenv.h"
#include "support/needs.h"
#include "support/pythonreadstag.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>

// Compares the output of the two table builders, character for character, with the markup expected
// for given choices, and checks the sixteen colour names with the combo box that offers them.
// BuildWizardTable works from a TableChoices, BuildPickerTable from a row and a column count.
// TableChoices is declared as a metatype because the data rows carry whole sets of choices in
// QVariant columns. One test has a separate HTML parser read a built tag, so that quoting is not
// judged by this program's own code.
Q_DECLARE_METATYPE(TableChoices)

class TestTableMarkup : public QObject
{
    Q_OBJECT
private slots:
    void typedQuoteReadsBack_data();
    void typedQuoteReadsBack();
    void wizardExample();
    void openingTag_data();
    void openingTag();
    void cells_data();
    void cells();
    void everyRowAndColumn();
    void pickerTable_data();
    void pickerTable();
    void colourNames();
    void colourCombo();
};

namespace {

// Puts CRLF between the lines and none after the last. An empty entry becomes a blank line, which
// the wizard's table has before its closing tag.
QString lines(const QStringList &l) { return l.join("\r\n"); }

} // namespace

void TestTableMarkup::wizardExample()
{
    // The content is the one choice set here, so this also pins the defaults: two rows, two
    // columns, border 0, align Left and valign Top.
    TableChoices c;
    c.content = CellContent::CommentNumber;
    QCOMPARE(BuildWizardTable(c), lines({
        "<table border=\"0\" align=\"Left\">",
        " <tr>",
        "  <td valign=\"Top\"><! -- Cell 1,1 -- !></td>",
        "  <td valign=\"Top\"><! -- Cell 1,2 -- !></td>",
        " </tr>",
        " <tr>",
        "  <td valign=\"Top\"><! -- Cell 2,1 -- !></td>",
        "  <td valign=\"Top\"><! -- Cell 2,2 -- !></td>",
        " </tr>",
        "",
        "</table>",
    }));
}

void TestTableMarkup::openingTag_data()
{
    QTest::addColumn<TableChoices>("choices");
    QTest::addColumn<QString>("tag");

    // The fields are filled in another order than the tag shows: padding is written before spacing
    // although it is set last.
    TableChoices all;
    all.border = "3";
    all.align = "Center";
    all.height = "50";
    all.heightPercent = true;
    all.width = "100";
    all.widthPercent = true;
    all.color = "Red";
    all.spacing = "2";
    all.padding = "4";
    QTest::newRow("every attribute, in order")
        << all
        << "<table border=\"3\" align=\"Center\" height=\"50%\" width=\"100%\" bgcolor=\"Red\" cellpadding=\"4\" cellspacing=\"2\">";

    // "(None)" drops the align attribute altogether, whereas an empty border is still written as
    // an empty value.
    TableChoices none;
    none.align = "(None)";
    none.border.clear();
    QTest::newRow("no align, border always written") << none << "<table border=\"\">";

    TableChoices pixels;
    pixels.width = "640";
    pixels.height = "480";
    QTest::newRow("pixels add no unit") << pixels << "<table border=\"0\" align=\"Left\" height=\"480\" width=\"640\">";

    // The percent sign needs a number to follow; with an empty box the whole attribute is left
    // out.
    TableChoices emptyWidth;
    emptyWidth.widthPercent = true;
    emptyWidth.heightPercent = true;
    QTest::newRow("percent without a number") << emptyWidth << "<table border=\"0\" align=\"Left\">";

    TableChoices paddingOnly;
    paddingOnly.padding = "5";
    QTest::newRow("padding without spacing") << paddingOnly << "<table border=\"0\" align=\"Left\" cellpadding=\"5\">";

    TableChoices spacingOnly;
    spacingOnly.spacing = "7";
    QTest::newRow("spacing without padding") << spacingOnly << "<table border=\"0\" align=\"Left\" cellspacing=\"7\">";

    // The leading blank stays as typed, but the quote has to become &quot; or it would end the
    // attribute early.
    TableChoices asTyped;
    asTyped.border = " x\"";
    asTyped.color = "#00ff00";
    QTest::newRow("values as typed") << asTyped << "<table border=\" x&quot;\" align=\"Left\" bgcolor=\"#00ff00\">";
}

void TestTableMarkup::openingTag()
{
    QFETCH(TableChoices, choices);
    QFETCH(QString, tag);
    // The text up to the first CRLF is the opening tag; the rest of the table is covered by the
    // tests for cells.
    QCOMPARE(BuildWizardTable(choices).section("\r\n", 0, 0), tag);
}

void TestTableMarkup::cells_data()
{
    QTest::addColumn<TableChoices>("choices");
    QTest::addColumn<QString>("lastCell"); // row 2, column 2

    // One object is changed step by step. Each row stores a copy, so later changes do not reach
    // earlier rows, but they do add up: the "no valign" row still has custom content with an empty
    // text.
    TableChoices c;
    QTest::newRow("nothing") << c << "  <td valign=\"Top\"></td>";
    c.content = CellContent::Number;
    QTest::newRow("cell number, row first") << c << "  <td valign=\"Top\">Cell 2,2</td>";
    c.content = CellContent::NonBreakingSpace;
    QTest::newRow("space") << c << "  <td valign=\"Top\">&nbsp;</td>";
    c.content = CellContent::Custom;
    QTest::newRow("custom default") << c << "  <td valign=\"Top\">My cell</td>";
    // Custom text is meant to hold markup, so it goes in as it stands, unlike the attribute
    // values.
    c.customText = "<b>R&D</b> \"x\"";
    QTest::newRow("custom unescaped") << c << "  <td valign=\"Top\"><b>R&D</b> \"x\"</td>";
    c.customText.clear();
    QTest::newRow("custom empty") << c << "  <td valign=\"Top\"></td>";
    c.valign = "(None)";
    QTest::newRow("no valign") << c << "  <td></td>";
    c.valign = "Baseline";
    c.content = CellContent::CommentNumber;
    QTest::newRow("other valign") << c << "  <td valign=\"Baseline\"><! -- Cell 2,2 -- !></td>";
}

void TestTableMarkup::cells()
{
    QFETCH(TableChoices, choices);
    QFETCH(QString, lastCell);
    const QStringList out = BuildWizardTable(choices).split("\r\n");
    // One opening tag, four lines for each of two rows, a blank line and the closing tag: 1 + 8 +
    // 1 + 1 = 11. The second row starts at index 5, so its second cell is at 7 and the blank line
    // at 9.
    QCOMPARE(out.size(), 11);
    QCOMPARE(out.at(7), lastCell);
    QCOMPARE(out.at(9), QString());
    QCOMPARE(out.last(), QString("</table>"));
}

void TestTableMarkup::everyRowAndColumn()
{
    // Far past what the preview draws: the table keeps every cell.
    TableChoices c;
    c.columns = 600;
    c.rows = 3;
    c.content = CellContent::Number;
    QList<qint64> heard;
    // The callback hears the number of each row, counted from 1, so a caller can show progress
    // while a large table is built.
    const QString out = BuildWizardTable(c, [&heard](qint64 row) { heard << row; });
    // The search text has no closing bracket because a valign attribute follows: 3 rows of 600
    // cells give 1800.
    QCOMPARE(out.count("<td"), 1800);
    QCOMPARE(out.count(" <tr>"), 3);
    QVERIFY(out.contains(">Cell 3,600</td>\r\n </tr>\r\n\r\n</table>"));
    QVERIFY(out.endsWith("</table>"));
    QCOMPARE(heard, (QList<qint64>{1, 2, 3}));
}

void TestTableMarkup::pickerTable_data()
{
    QTest::addColumn<int>("rows");
    QTest::addColumn<int>("columns");
    QTest::addColumn<QString>("text");

    QTest::newRow("row 1, column 2") << 1 << 2 << lines({
        "<TABLE>", " <TR>",
        "  <TD>", "   <! -- Cell (1,1) -- !>", "  </TD>",
        "  <TD>", "   <! -- Cell (2,1) -- !>", "  </TD>",
        " </TR>", "</TABLE>"});
    // The column comes first in the comment.
    QTest::newRow("row 3, column 1") << 3 << 1 << lines({
        "<TABLE>",
        " <TR>", "  <TD>", "   <! -- Cell (1,1) -- !>", "  </TD>", " </TR>",
        " <TR>", "  <TD>", "   <! -- Cell (1,2) -- !>", "  </TD>", " </TR>",
        " <TR>", "  <TD>", "   <! -- Cell (1,3) -- !>", "  </TD>", " </TR>",
        "</TABLE>"});
}

void TestTableMarkup::pickerTable()
{
    QFETCH(int, rows);
    QFETCH(int, columns);
    QFETCH(QString, text);
    // The arguments are rows, then columns, the reverse of the order in the cell comments. The
    // second data row, three by one, would show a mix-up.
    QCOMPARE(BuildPickerTable(rows, columns), text);
}

void TestTableMarkup::colourNames()
{
    const QStringList expected{"Aqua", "Black", "Blue", "Fuchsia", "Gray", "Green", "Lime", "Maroon",
                               "Navy", "Olive", "Purple", "Red", "Silver", "Teal", "White", "Yellow"};
    QCOMPARE(HtmlColorNames(), expected);
    QCOMPARE(HtmlColorValue("Green"), QColor(0x00, 0x80, 0x00));
    // The lookup ignores case.
    QCOMPARE(HtmlColorValue("fuchsia"), QColor(0xFF, 0x00, 0xFF));
    QCOMPARE(HtmlColorValue("Silver"), QColor(0xC0, 0xC0, 0xC0));
    // A name outside the sixteen gives an invalid colour rather than a substitute, even though
    // browsers know this one.
    QVERIFY(!HtmlColorValue("Orange").isValid());
}

void TestTableMarkup::colourCombo()
{
    HtmlColorCombo combo;
    QCOMPARE(combo.count(), 16);
    // Although the list is filled, nothing is chosen at first, so an untouched combo gives an
    // empty colour.
    QCOMPARE(combo.currentText(), QString());
    for (int i = 0; i < combo.count(); ++i) {
        QCOMPARE(combo.itemText(i), HtmlColorNames().at(i));
        // The swatch shows the colour the name stands for.
        const QImage swatch = combo.itemIcon(i).pixmap(combo.iconSize()).toImage();
        // The packed RGB values are compared, because QColor's own equality also takes the
        // colour's internal format into account.
        QCOMPARE(swatch.pixelColor(swatch.rect().center()).rgb(), HtmlColorValue(combo.itemText(i)).rgb());
    }
    combo.setCurrentIndex(5);
    QCOMPARE(combo.currentText(), QString("Green"));
    // Typed text is the value, and adds no item.
    combo.lineEdit()->setText("lightblue");
    QCOMPARE(combo.currentText(), QString("lightblue"));
    QCOMPARE(combo.count(), 16);
}


void TestTableMarkup::typedQuoteReadsBack_data()
{
    QTest::addColumn<QString>("written");
    QTest::addColumn<QStringList>("read");
    TableChoices c;
    // A quote in the middle of the value would cut the width to 5 if it were written raw.
    c.width = "5\"0";
    const QString table = BuildWizardTable(c);
    // Cuts at the first ">", which ends the opening tag because none of the values here contains
    // one.
    QTest::newRow("table width") << table.left(table.indexOf(">") + 1)
                                 << QStringList{"table", "border=0", "align=Left", "width=5\"0"};
}

void TestTableMarkup::typedQuoteReadsBack()
{
    // Python's html.parser, a reader that owes nothing to this program, must
    // read the typed value back whole from the tag the builder wrote.
    SKIP_WITHOUT_PACKAGE(Needs::program("python3"), "python3");
    QFETCH(QString, written);
    QFETCH(QStringList, read);
    // The reader's list starts with the tag name and goes on with name=value pairs in the order
    // written.
    QCOMPARE(PythonReadsTag(written), read);
}

TARNEL_TEST_MAIN(TestTableMarkup)
#include "tst_tablemarkup.moc"
