// Table picker: the drop-down grid under the toolbar's Table button; a click inserts a plain table of that size.
#pragma once

#include "shell/mainwindow.h"

#include <QPointer>
#include <QWidget>

class QLabel;

// A frameless tool window of square cells. Pointing at a cell highlights the
// block from the top-left cell to it; pointing at the last row or column adds
// one more, up to nine each way, and the grid never shrinks while it is open.
// A click with any button but the right inserts the table and closes; the
// right button only closes. Every showing is a new window of 4 rows and 3
// columns, since the main window unloads it whenever it is activated.
//
// Cells are numbered as row and column digits: row 2, column 3 is 23.
class frmTable : public QWidget
{
    Q_OBJECT
public:
    static constexpr int MaxCells = 9;

    explicit frmTable(MainWindow *main);

    int rows() const;
    int columns() const;
    // The block that is highlighted (0 by 0 until the pointer first moves).
    int highlightedRows() const { return m_highRows; }
    int highlightedColumns() const { return m_highColumns; }

    // The cell's place in the window, and the cell index at a point (0 when
    // the point is on no cell of the grid).
    static QRect cellRect(int row, int column);
    int cellAt(const QPoint &pos) const;

    void Form_Load();
    void Picture1_MouseMove(int index);
    void Picture1_MouseDown(int index, Qt::MouseButton button);

    QLabel *Label2; // rows shown (hidden)
    QLabel *Label1; // columns shown (hidden)

protected:
    void paintEvent(QPaintEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    MainWindowPointer m_main;
    int m_highRows = 0;
    int m_highColumns = 0;
};
