#include "web/frmhistory.h"

#include "platform/units.h"
#include "shell/mainwindow.h"
#include "web/releasehistory.h"

#include <QPlainTextEdit>
#include <QResizeEvent>

frmHistory::frmHistory(MainWindow *main)
    : QDialog(MainWindow::owner(main))
{
    setObjectName(QStringLiteral("frmHistory"));
    setWindowTitle(QStringLiteral("Tarnel History"));
    setAttribute(Qt::WA_DeleteOnClose);

    Text1 = new QPlainTextEdit(this);
    Text1->setObjectName(QStringLiteral("Text1"));
    Text1->setReadOnly(true);
    Text1->setLineWrapMode(QPlainTextEdit::NoWrap);
    Text1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Text1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Text1->setPlainText(ReleaseHistoryText());
    // Placed by hand rather than by a layout: a layout would hold the window
    // at the text box's minimum size, and the box is to follow the window
    // down to any size.
    Text1->setMinimumSize(0, 0);
    resize(Units::twipsToPixels(7770), Units::twipsToPixels(5985));
    Text1->setGeometry(rect());
}

void frmHistory::resizeEvent(QResizeEvent *event)
{
    QDialog::resizeEvent(event);
    Text1->setGeometry(rect());
}
