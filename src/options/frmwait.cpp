/*
 * Builds a fixed-width dialog with a message above a progress bar running from 0 to 60, which
 * other code can move through the public Pr.
 */
#include "options/frmwait.h"

#include <QLabel>
#include <QProgressBar>
#include <QVBoxLayout>

frmWait::frmWait(QWidget *owner)
    : QDialog(owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    setObjectName("frmWait");
    setWindowTitle(QStringLiteral("Please wait"));
    // Closing destroys the object, so a plain pointer kept to it dangles afterwards.
    setAttribute(Qt::WA_DeleteOnClose);
    Label1 = new QLabel(QStringLiteral("Reading settings. Please wait..."), this);
    Label1->setObjectName("Label1");
    Pr = new QProgressBar(this);
    Pr->setObjectName("Pr");
    Pr->setRange(0, 60);
    Pr->setValue(0);
    Pr->setTextVisible(false);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(Label1);
    layout->addWidget(Pr);
    setFixedWidth(300);
}
