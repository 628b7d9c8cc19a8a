// Markup of the two table builders: the wizard's full table and the toolbar picker's plain grid.
#pragma once

#include <QString>
#include <functional>

// What each cell of a wizard table holds.
enum class CellContent { Nothing, CommentNumber, Number, NonBreakingSpace, Custom };

struct TableChoices
{
    qint64 columns = 2;
    qint64 rows = 2;
    QString border = QStringLiteral("0"); // Text7
    QString align = QStringLiteral("Left"); // TAlign, "(None)" for none
    QString valign = QStringLiteral("Top"); // VAlign, "(None)" for none
    QString height;          // Text6
    bool heightPercent = false; // Check1
    QString width;           // Text5
    bool widthPercent = false;  // Check2
    QString color;           // Color's text
    QString spacing;         // Text3
    QString padding;         // Text4
    CellContent content = CellContent::Nothing;
    QString customText = QStringLiteral("My cell"); // Text8
};

// The wizard's table: the start tag with border always first, one line per
// row tag and per cell, an empty line before "</table>" and no line break
// after it. Values go out exactly as the controls hold them. progress, when
// given, hears each row number (1-based) before that row is written.
QString BuildWizardTable(const TableChoices &c, const std::function<void(qint64)> &progress = {});

// The text one cell of a wizard table holds (row and column 1-based).
QString WizardCellText(const TableChoices &c, qint64 row, qint64 column);

// The picker's table of rows by columns, upper-case tags, one commented cell
// after another, no line break after "</TABLE>". The comment names the column
// first, then the row.
QString BuildPickerTable(int rows, int columns);
