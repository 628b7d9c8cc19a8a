#include "dialogs/elements/frmtable.h"

#include "dialogs/elements/tablemarkup.h"
#include "document/insertroutines.h"
#include "platform/units.h"
#include "shell/mainwindow.h"

#include <QLabel>
#include <QMouseEvent>
#include <QPainter>

namespace {

// Geometry in twips: cells 235 square on a pitch of 255, 10 in from the edge.
constexpr int kPitch = 255;
constexpr int kCell = 235;
constexpr int kInset = 10;
constexpr int kStartRows = 4;
constexpr int kStartColumns = 3;

int px(double twips) { return Units::twipsToPixels(twips); }

int rowOf(int index) { return index / 10; }
int columnOf(int index) { return index % 10; }

} // namespace

frmTable::frmTable(MainWindow *main)
    // No owner: the picker floats on its own beside the toolbar.
    : QWidget(nullptr, Qt::Tool | Qt::FramelessWindowHint)
    , m_main(main)
{
    setObjectName(QStringLiteral("frmTable"));
    setAttribute(Qt::WA_DeleteOnClose);
    setMouseTracking(true);

    Label2 = new QLabel(QString::number(kStartRows), this);
    Label2->setObjectName(QStringLiteral("Label2"));
    Label2->hide();
    Label1 = new QLabel(QString::number(kStartColumns), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->hide();

    // Without an owner nothing else would delete it with the program.
    if (main)
        connect(main->widget(), &QObject::destroyed, this, [this] { delete this; });

    Form_Load();
}

int frmTable::rows() const { return Label2->text().toInt(); }

int frmTable::columns() const { return Label1->text().toInt(); }

QRect frmTable::cellRect(int row, int column)
{
    return QRect(px((column - 1) * kPitch + kInset), px((row - 1) * kPitch + kInset), px(kCell), px(kCell));
}

int frmTable::cellAt(const QPoint &pos) const
{
    const int row = qBound(1, pos.y() / qMax(1, px(kPitch)) + 1, MaxCells);
    const int column = qBound(1, pos.x() / qMax(1, px(kPitch)) + 1, MaxCells);
    for (int r = qMax(1, row - 1); r <= qMin(rows(), row + 1); ++r)
        for (int c = qMax(1, column - 1); c <= qMin(columns(), column + 1); ++c)
            if (cellRect(r, c).contains(pos))
                return r * 10 + c;
    return 0;
}

void frmTable::Form_Load()
{
    // The window fits the grid; it never shrinks, because the counts only grow.
    setFixedSize(px(kPitch * columns() + 15), px(kPitch * rows() + 15));
    update();
}

void frmTable::Picture1_MouseMove(int index)
{
    const int r = rowOf(index);
    const int c = columnOf(index);
    if (r < 1 || c < 1 || r > rows() || c > columns())
        return;
    m_highRows = r;
    m_highColumns = c;
    update();
    bool grew = false;
    if (r == rows() && rows() < MaxCells) {
        Label2->setText(QString::number(rows() + 1));
        grew = true;
    }
    if (c == columns() && columns() < MaxCells) {
        Label1->setText(QString::number(columns() + 1));
        grew = true;
    }
    if (grew)
        Form_Load();
}

void frmTable::Picture1_MouseDown(int index, Qt::MouseButton button)
{
    if (button == Qt::RightButton) {
        close();
        return;
    }
    const int r = rowOf(index);
    const int c = columnOf(index);
    if (r < 1 || c < 1 || r > rows() || c > columns())
        return;
    // The selection is not added after the table: the insert routine already
    // puts a replaced selection back right after the first tag.
    if (m_main)
        InsertAtCaret(m_main->ActiveForm(), BuildPickerTable(r, c));
    close();
}

void frmTable::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.fillRect(rect(), palette().color(QPalette::Window));
    p.setPen(palette().color(QPalette::Dark));
    p.drawRect(rect().adjusted(0, 0, -1, -1));
    const QColor highlight = palette().color(QPalette::Highlight);
    const QColor base = palette().color(QPalette::Base);
    for (int r = 1; r <= rows(); ++r)
        for (int c = 1; c <= columns(); ++c)
            p.fillRect(cellRect(r, c), r <= m_highRows && c <= m_highColumns ? highlight : base);
}

void frmTable::mouseMoveEvent(QMouseEvent *event)
{
    if (const int index = cellAt(event->position().toPoint()))
        Picture1_MouseMove(index);
}

void frmTable::mousePressEvent(QMouseEvent *event)
{
    if (const int index = cellAt(event->position().toPoint()))
        Picture1_MouseDown(index, event->button());
}

void frmTable::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Takes the focus from the main window, so a click back there (which
    // activates it) closes the picker.
    activateWindow();
}
