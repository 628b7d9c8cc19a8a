#include "dialogs/elements/tablepreview.h"

#include <QPainter>

TablePreview::TablePreview(QWidget *parent)
    : QWidget(parent)
{
}

void TablePreview::setColumns(qint64 columns)
{
    m_columns = qMax<qint64>(0, columns);
    update();
}

void TablePreview::setRows(qint64 rows)
{
    m_rows = qMax<qint64>(0, rows);
    update();
}

qint64 TablePreview::columnLines() const
{
    return qMin(m_columns, MaxLines);
}

qint64 TablePreview::rowLines() const
{
    return qMin(m_rows, MaxLines);
}

void TablePreview::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.fillRect(rect(), QColor(0x80, 0x80, 0x80));
    p.setPen(Qt::white);
    // Line i stands where it would in a table of that many equal columns
    // (rows), even when fewer lines than columns are drawn.
    for (qint64 i = 0; i < columnLines(); ++i) {
        const int x = int(double(width()) / double(m_columns) * double(i));
        p.drawLine(x, 0, x, height());
    }
    for (qint64 i = 0; i < rowLines(); ++i) {
        const int y = int(double(height()) / double(m_rows) * double(i));
        p.drawLine(0, y, width(), y);
    }
}
