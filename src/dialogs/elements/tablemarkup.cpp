/*
 * Builds table markup as text in two independent ways. The wizard's table appends to one string,
 * with its attributes taken from the choices and each cell's content made by a separate function;
 * the picker's grid collects lines and joins them at the end. Both use the same CR LF break.
 */
#include "dialogs/elements/tablemarkup.h"

#include "document/tagreader.h"

#include <QStringList>

namespace {

const QString kBreak = QStringLiteral("\r\n");

QString attribute(const QString &name, const QString &value)
{
    return QLatin1Char(' ') + name + QLatin1Char('=') + QuotedAttributeValue(value);
}

// The lists show "(None)" for no choice, and that text must not reach the markup. The match is
// exact, so an empty value counts as chosen.
bool chosen(const QString &listValue)
{
    return listValue != QLatin1String("(None)");
}

} // namespace

QString WizardCellText(const TableChoices &c, qint64 row, qint64 column)
{
    switch (c.content) {
    case CellContent::Nothing: return QString();
    case CellContent::CommentNumber:
        return QStringLiteral("<! -- Cell %1,%2 -- !>").arg(row).arg(column);
    case CellContent::Number: return QStringLiteral("Cell %1,%2").arg(row).arg(column);
    case CellContent::NonBreakingSpace: return QStringLiteral("&nbsp;");
    case CellContent::Custom: return c.customText;
    }
    // Reached only when content holds a value outside the enumeration.
    return QString();
}

QString BuildWizardTable(const TableChoices &c, const std::function<void(qint64)> &progress)
{
    // Unlike the attributes below, border is written even when its value is empty.
    QString out = QStringLiteral("<table border=") + QuotedAttributeValue(c.border);
    if (chosen(c.align))
        out += attribute(QStringLiteral("align"), c.align);
    // The percent sign joins the value before quoting, so 50 with the box checked becomes 50%
    // inside the attribute. An empty height writes nothing, whatever the box says.
    if (!c.height.isEmpty())
        out += attribute(QStringLiteral("height"), c.height + (c.heightPercent ? QStringLiteral("%") : QString()));
    if (!c.width.isEmpty())
        out += attribute(QStringLiteral("width"), c.width + (c.widthPercent ? QStringLiteral("%") : QString()));
    if (!c.color.isEmpty())
        out += attribute(QStringLiteral("bgcolor"), c.color);
    if (!c.padding.isEmpty())
        out += attribute(QStringLiteral("cellpadding"), c.padding);
    if (!c.spacing.isEmpty())
        out += attribute(QStringLiteral("cellspacing"), c.spacing);
    out += QLatin1Char('>') + kBreak;

    // Every cell has the same start tag, so it is built once, outside the loops.
    const QString cellStart = QStringLiteral("  <td")
                              + (chosen(c.valign) ? attribute(QStringLiteral("valign"), c.valign) : QString())
                              + QLatin1Char('>');
    const QString rowStart = QStringLiteral(" <tr>") + kBreak;
    const QString rowEnd = QStringLiteral(" </tr>") + kBreak;
    const QString cellEnd = QStringLiteral("</td>") + kBreak;
    // A row count of zero or less skips the loop and leaves a table without rows.
    for (qint64 r = 1; r <= c.rows; ++r) {
        // Calling an empty std::function throws, so the default argument has to be tested for.
        if (progress)
            progress(r);
        out += rowStart;
        for (qint64 col = 1; col <= c.columns; ++col)
            out += cellStart + WizardCellText(c, r, col) + cellEnd;
        out += rowEnd;
    }
    // The text already ends in a line break here, so one more makes the empty line before the end
    // tag.
    return out + kBreak + QStringLiteral("</table>");
}

QString BuildPickerTable(int rows, int columns)
{
    QStringList lines{QStringLiteral("<TABLE>")};
    for (int r = 1; r <= rows; ++r) {
        lines << QStringLiteral(" <TR>");
        // Each cell adds three lines and each row two more, so a 2 by 2 table has 2 + 2 * (2 + 3 *
        // 2) = 18 lines.
        for (int c = 1; c <= columns; ++c)
            lines << QStringLiteral("  <TD>") << QStringLiteral("   <! -- Cell (%1,%2) -- !>").arg(c).arg(r)
                  << QStringLiteral("  </TD>");
        lines << QStringLiteral(" </TR>");
    }
    lines << QStringLiteral("</TABLE>");
    // Joining puts breaks only between lines, which leaves none after the last.
    return lines.join(kBreak);
}
