#include "tools/frmchecklinks.h"

#include "document/codehighlight.h"
#include "document/frmdocument.h"
#include "platform/intervaltimer.h"
#include "platform/programfolder.h"
#include "shell/mainwindow.h"
#include "tools/linkscan.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLayout>
#include <QScreen>
#include <QListWidget>
#include <QPushButton>
#include <QStyle>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

const char *const kPictureNames[] = {"", "Broken", "Found", "Url", "Inside", "Ftp", "Mail"};

} // namespace

QString frmCheckLinks::pictureFolder()
{
    // Part of the program, not of the user's folder: read where it was shipped.
    return ProgramFolder::shippedDataPath() + QStringLiteral("/CheckLinks");
}

frmCheckLinks::frmCheckLinks(MainWindow *main)
    : InsertDialog(main, "frmCheckLinks", QStringLiteral("Check Links"))
{
    // The window deletes itself on close, and the scan's timer with it:
    // nothing runs after Close.

    LI = new QTreeWidget(this);
    LI->setObjectName("LI");
    LI->setRootIsDecorated(false);
    LI->setUniformRowHeights(true);
    LI->setColumnCount(0);
    LI->setHeaderHidden(true);
    LI->setIconSize(QSize(16, 16));

    Command1 = makeButton("Command1", QStringLiteral("&Close"));
    auto *fields = new QVBoxLayout;
    fields->addWidget(LI);
    layOut(fields, {Command1});
    fixClientSize(7000, 4500);

    for (int i = 1; i <= 6; ++i)
        m_pictures[i] = QIcon(pictureFolder() + QLatin1Char('/') + QLatin1String(kPictureNames[i])
                              + QStringLiteral(".ico"));

    connect(Command1, &QPushButton::clicked, this, &frmCheckLinks::Command1_Click);
    Timer1 = new IntervalTimer(this, QStringLiteral("Timer1"));
    connect(Timer1, &QTimer::timeout, this, &frmCheckLinks::Timer1_Timer);
    Timer1->setInterval(10);
}

frmCheckLinks::~frmCheckLinks() = default;

bool frmCheckLinks::FileExists(const QString &sFile) const
{
    return ::FileExists(sFile);
}

void frmCheckLinks::Timer1_Timer()
{
    if (!m_scan) {
        LI->setColumnCount(2);
        LI->setHeaderLabels({QStringLiteral("Status"), QStringLiteral("Filename")});
        LI->setHeaderHidden(false);
        // The address column is as wide as the list less the status column's
        // room, and grows with the longest address so every path can be read
        // whole, scrolled to when it is wider than the list.
        LI->header()->setStretchLastSection(false);
        LI->setColumnWidth(1, qMax(0, LI->viewport()->width() - px(1500)));
        QString text;
        QString folder;
        if (frmDocument *doc = activeDocument()) {
            text = doc->rtfText->Text();
            folder = m_main->projectFolder();
        }
        m_scan = std::make_unique<LinkScan>(text, folder);
        // One href per tick from here on: the list grows visibly and Close
        // stays usable.
        Timer1->setInterval(0);
        Timer1->start(0);
        return;
    }
    if (!scanOne())
        Timer1->stop();
}

bool frmCheckLinks::scanOne()
{
    LinkRow row;
    if (!m_scan->next(row))
        return false;
    auto *item = new QTreeWidgetItem(LI, {row.status(), row.shown});
    item->setIcon(0, m_pictures[row.kind]);
    if (row.kind == LinkRow::Broken) {
        QFont bold = item->font(0);
        bold.setBold(true);
        for (int c = 0; c < 2; ++c) {
            item->setFont(c, bold);
            item->setForeground(c, QColor(255, 0, 0));
        }
    }
    const int margin = 2 * (LI->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, LI) + 1);
    const int need = QFontMetrics(item->font(1)).horizontalAdvance(row.shown) + margin + 2;
    if (need > LI->columnWidth(1)) {
        LI->setColumnWidth(1, need);
        widenToColumns();
    }
    return true;
}

void frmCheckLinks::widenToColumns()
{
    // The window grows until both columns show without scrolling, as far as
    // the screen has room; past that the list scrolls to the longest path.
    const int scrollBar = LI->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, LI);
    const int extra = LI->columnWidth(0) + LI->columnWidth(1) + scrollBar - LI->viewport()->width();
    if (extra <= 0)
        return;
    const QScreen *screen = this->screen();
    const QRect room = screen ? screen->availableGeometry() : QRect();
    const QRect frame = frameGeometry();
    int width = this->width() + extra;
    if (room.isValid())
        width = qMin(width, room.width() - (frame.width() - this->width()));
    if (width <= this->width())
        return;
    const int grown = width - this->width();
    setFixedWidth(width);
    if (layout())
        layout()->activate();
    // It grows about its centre and stays on the screen.
    if (room.isValid()) {
        int left = frame.left() - grown / 2;
        left = qBound(room.left(), left, qMax(room.left(), room.right() + 1 - frame.width() - grown));
        move(left, frame.top());
    }
}

void frmCheckLinks::Command1_Click()
{
    close();
}
