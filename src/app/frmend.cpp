/*
 * Keeps two process-wide callbacks and runs one as the closing window is constructed, the other at
 * its timer's tick; the constructor sets no interval, so frmMain::MDIForm_Unload starts the timer
 * after saving its settings.
 */
#include "app/frmend.h"

#include "platform/intervaltimer.h"

#include <QApplication>
#include <QFrame>
#include <QLabel>
#include <QScreen>
#include <QVBoxLayout>

namespace {

std::function<void()> &ending()
{
    static std::function<void()> e;
    return e;
}

std::function<void()> &beginning()
{
    static std::function<void()> b;
    return b;
}

} // namespace

// Replaces both callbacks, so leaving out the second clears an earlier beginning.
void frmEnd::setEnding(std::function<void()> e, std::function<void()> b)
{
    ending() = std::move(e);
    beginning() = std::move(b);
}

frmEnd::frmEnd(QWidget *parent)
    : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint)
    , Label1(new QLabel(QStringLiteral("Closing Tarnel"), this))
    , Timer1(new IntervalTimer(this, QStringLiteral("Timer1")))
{
    setObjectName("frmEnd");
    // frmMain::closeEvent waits in a loop for this window's destroyed signal, so a close has to
    // delete it.
    setAttribute(Qt::WA_DeleteOnClose);
    Label1->setObjectName("Label1");
    auto *frame = new QFrame(this);
    frame->setFrameShape(QFrame::Box);
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(frame);
    auto *layout = new QVBoxLayout(frame);
    layout->addWidget(Label1, 0, Qt::AlignCenter);
    resize(240, 80);
    if (QScreen *s = QApplication::primaryScreen())
        move(s->availableGeometry().center() - rect().center());
    connect(Timer1, &QTimer::timeout, this, &frmEnd::Timer1_Timer);
    // Runs before the caller can show the window or save settings.
    if (beginning())
        beginning()();
}

void frmEnd::Timer1_Timer()
{
    // Comes first because an ending that ends the process never returns here.
    Timer1->setInterval(0);
    // End at once: the remaining windows go with the program, without
    // asking anything more of them.
    if (ending())
        ending()();
    else
        QCoreApplication::exit(0);
}
