// Live preview of the table wizard: a grey box ruled into the chosen columns and rows.
#pragma once

#include <QWidget>

// White lines mark the left edge of every column and the top edge of every
// row. At most MaxLines lines are drawn each way, so a table of thousands of
// columns still paints at once; the table itself keeps every column.
class TablePreview : public QWidget
{
    Q_OBJECT
public:
    static constexpr qint64 MaxLines = 501;

    explicit TablePreview(QWidget *parent = nullptr);

    void setColumns(qint64 columns);
    void setRows(qint64 rows);
    qint64 columns() const { return m_columns; }
    qint64 rows() const { return m_rows; }
    // Lines drawn in each direction.
    qint64 columnLines() const;
    qint64 rowLines() const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    qint64 m_columns = 0;
    qint64 m_rows = 0;
};
