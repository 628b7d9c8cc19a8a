/*
 * Builds the About window and animates it with two timers. Timer2 scrolls the credits by moving a
 * tall panel inside a small frame; Timer1 moves the picture and gets its interval when the picture
 * is clicked. Each tick hands the current state to a step function, stores what comes back and
 * places the widget from it. Positions are kept in twips and become pixels only when a widget is
 * placed.
 */
#include "app/frmabout.h"

#include "app/frmsysinfo.h"
#include "platform/intervaltimer.h"
#include "platform/settingsstore.h"
#include "platform/units.h"

#include <QFrame>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollBar>
#include <QStyle>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// Layout numbers are written in twips and go through px(); tw() takes real widget sizes back to
// twips for the step functions.
int px(double twips) { return Units::twipsToPixels(twips); }
double tw(int pixels) { return Units::pixelsToTwips(pixels); }

// Inner size of the window, in twips.
constexpr double kInnerWidth = 6600;
constexpr double kInnerHeight = 4500;

const char kWebAddress[] = "http://www.example.com/tarnel/";

} // namespace

// The directions the picture last moved in, shared by all About windows, so a newly opened one
// carries on the same way. Its position is not kept.
bool frmAbout::s_right = false;
bool frmAbout::s_down = false;

frmAbout::frmAbout(QWidget *parent)
    : QDialog(parent)
{
    setObjectName("frmAbout");
    setWindowTitle(QStringLiteral("About Tarnel"));
    // The window deletes itself when closed, so it must be made with new and not used afterwards.
    setAttribute(Qt::WA_DeleteOnClose);
    setFixedSize(px(kInnerWidth), px(kInnerHeight));
    setAutoFillBackground(true);
    {
        // Text and background are set together, so a dark desktop theme cannot put light text on
        // the white window.
        QPalette pal = palette();
        pal.setColor(QPalette::Window, Qt::white);
        pal.setColor(QPalette::WindowText, Qt::black);
        setPalette(pal);
    }

    auto label = [this](const QString &name, const QString &text, double l, double t, double w, double h) {
        auto *lbl = new QLabel(text, this);
        lbl->setObjectName(name);
        lbl->setGeometry(px(l), px(t), px(w), px(h));
        lbl->setWordWrap(true);
        lbl->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        return lbl;
    };

    lblTitle = label("lblTitle", QStringLiteral("The Tarnel Team: Tarnel 2"), 1200, 240, 5160, 480);
    QFont big = lblTitle->font();
    // Scaled from the label's own font, so the title follows the desktop's font size.
    big.setPointSizeF(big.pointSizeF() * 1.5);
    big.setBold(true);
    lblTitle->setFont(big);

    lblVersion = label("lblVersion", QStringLiteral("Version"), 1200, 780, 5160, 255);
    lblVersion->setText(QStringLiteral("Version %1.%2.%3").arg(TARNEL_VERSION_MAJOR).arg(TARNEL_VERSION_MINOR)
                            .arg(TARNEL_VERSION_BUILD));

    Label1 = label("Label1",
                   QStringLiteral("For more information and newer versions of Tarnel, visit our web site: ")
                       + QString::fromLatin1(kWebAddress),
                   1200, 1125, 5160, 480);

    lblDisclaimer = label("lblDisclaimer",
                          QStringLiteral("Warning: this program is provided as it is, without any warranty. "
                                         "The authors accept no liability for damage or loss of data caused by "
                                         "its use. Keep a copy of your work."),
                          1200, 2160, 5160, 720);

    Image1 = new QLabel(this);
    Image1->setObjectName("Image1");
    Image1->setPixmap(style()->standardIcon(QStyle::SP_DesktopIcon).pixmap(px(720), px(720)));
    Image1->setGeometry(px(240), px(240), px(720), px(720));
    Image1->setCursor(Qt::PointingHandCursor);
    // A QLabel has no clicked signal, so the click is caught in eventFilter.
    Image1->installEventFilter(this);

    Image2 = new QLabel(this);
    Image2->setObjectName("Image2");
    Image2->setPixmap(style()->standardIcon(QStyle::SP_FileDialogInfoView).pixmap(px(720), px(720)));
    Image2->setGeometry(px(240), px(1320), px(720), px(720));

    cmdOK = new QPushButton(QStringLiteral("OK"), this);
    cmdOK->setObjectName("cmdOK");
    cmdOK->setGeometry(px(5280), px(3480), px(1215), px(375));
    cmdOK->setDefault(true);
    cmdSysInfo = new QPushButton(QStringLiteral("&System Info..."), this);
    cmdSysInfo->setObjectName("cmdSysInfo");
    cmdSysInfo->setGeometry(px(5280), px(3930), px(1215), px(375));
    // With auto-default on, this button would become the default on getting the focus, and Enter
    // would open the system information instead of pressing OK.
    cmdSysInfo->setAutoDefault(false);
    // Both buttons as wide as the wider caption needs; the window grows to the
    // right to keep its margin beside them.
    const int buttonWidth = std::max({px(1215), cmdOK->sizeHint().width(), cmdSysInfo->sizeHint().width()});
    cmdOK->resize(buttonWidth, cmdOK->height());
    cmdSysInfo->resize(buttonWidth, cmdSysInfo->height());
    // The margin is 6600 - 5280 - 1215 = 105 twips. At the plain button width the sum is 5280 +
    // 1215 + 105 = 6600, the width already set, so the window widens only for a longer caption;
    // qMax keeps it from shrinking through rounding.
    setFixedSize(qMax(width(), cmdOK->x() + buttonWidth + px(kInnerWidth - 5280 - 1215)), height());

    buildCredits();

    // Never shown: the scroll bar holds the bounce speed and keeps it between 0 and 100. The
    // maximum must be set before the value, because Qt's default maximum of 99 would cut 100 down.
    HS = new QScrollBar(Qt::Horizontal, this);
    HS->setObjectName("HS");
    HS->setMaximum(100);
    HS->setValue(100);
    HS->hide();

    Timer1 = new IntervalTimer(this, "Timer1");
    Timer2 = new IntervalTimer(this, "Timer2");
    connect(Timer1, &QTimer::timeout, this, &frmAbout::Timer1_Timer);
    connect(Timer2, &QTimer::timeout, this, &frmAbout::Timer2_Timer);
    connect(cmdOK, &QPushButton::clicked, this, &QDialog::accept);
    connect(cmdSysInfo, &QPushButton::clicked, this, &frmAbout::StartSysInfo);

    // Read from the placed picture, so the first step starts exactly where it stands.
    m_bounce.left = tw(Image1->x());
    m_bounce.top = tw(Image1->y());
    m_bounce.width = tw(Image1->width());
    m_bounce.height = tw(Image1->height());
    m_bounce.right = s_right;
    m_bounce.down = s_down;

    // Gives the credits three seconds at rest before the first step; later ticks may change the
    // interval.
    Timer2->setInterval(3000);
}

void frmAbout::buildCredits()
{
    Picture1 = new QFrame(this);
    Picture1->setObjectName("Picture1");
    Picture1->setFrameShape(QFrame::StyledPanel);
    Picture1->setGeometry(px(120), px(3480), px(4935), px(825));

    // A child is clipped to its parent: the frame is 825 twips high and this panel at least 8235,
    // so about a tenth shows at a time.
    Picture2 = new QWidget(Picture1);
    Picture2->setObjectName("Picture2");
    Picture2->setGeometry(px(480), 0, px(4455), px(8235));

    auto *v = new QVBoxLayout(Picture2);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(0);
    auto line = [&](const QString &text, bool bold = false) {
        auto *l = new QLabel(text, Picture2);
        if (bold) {
            QFont f = l->font();
            f.setBold(true);
            l->setFont(f);
        }
        l->setWordWrap(true);
        v->addWidget(l);
        return l;
    };
    line(QStringLiteral("Tarnel 2"), true);
    line(QStringLiteral("Written by the Tarnel team"));
    line(QString());
    line(QStringLiteral("Beta testers (In alphabetic order):"), true);
    line(QStringLiteral("Everyone who sent a bug report"));
    line(QStringLiteral("The early users of version 1"));
    line(QStringLiteral("The forum regulars"));
    Label6 = line(QStringLiteral("The school classes that tried the beta"));
    Label6->setObjectName("Label6");
    line(QStringLiteral("The translators of the language files"));
    line(QString());
    line(QStringLiteral("Thanks to:"), true);
    line(QStringLiteral("All users who sent in tips and ideas"));
    line(QStringLiteral("The programmers' forum for answers and code"));
    line(QStringLiteral("The HTML Tidy project for the error checker"));
    line(QStringLiteral("The writers of the HTML 4 reference"));
    line(QStringLiteral("The author of the syntax highlighter"));
    line(QStringLiteral("The author of the undo and redo code"));
    line(QStringLiteral("The author of the colour picker"));
    line(QStringLiteral("The makers of the installer"));
    line(QStringLiteral("The writers and proofreaders of the help files"));
    line(QStringLiteral("The writer of the tips"));
    line(QString());
    line(QStringLiteral("See also the about document in our helpfile."));
    line(QString::fromLatin1(kWebAddress));
    // Takes up the spare height when the lines need less than the panel has, so they stay together
    // at the top.
    v->addStretch();
    // Tall enough for every line as wrapped at this width: the scroll runs
    // over all of them.
    Picture2->setFixedHeight(qMax(px(8235), v->totalHeightForWidth(Picture2->width())));
}

void frmAbout::StartSysInfo()
{
    // The window is our own, so unlike an outside program it is always there.
    auto *info = new frmSysInfo(this);
    // exec() runs an event loop of its own, so the timers of this window go on ticking while the
    // other one is open.
    info->exec();
}

void frmAbout::placeImage1()
{
    // m_bounce keeps the exact twips; reading the position back from the widget would add a
    // rounding error at each step.
    Image1->move(px(m_bounce.left), px(m_bounce.top));
}

void frmAbout::Timer1_Timer()
{
    // The step works on a local copy of the speed, which then goes back into HS and is held within
    // its range there.
    int speed = HS->value();
    // The window's present size is passed each time, so the picture's area includes any widening
    // done for the buttons.
    BounceStep(m_bounce, speed, HS->maximum(), tw(width()), tw(height()));
    HS->setValue(speed);
    // Saved on each tick, so the last direction is known whenever the window is closed.
    s_right = m_bounce.right;
    s_down = m_bounce.down;
    placeImage1();
}

void frmAbout::Timer2_Timer()
{
    int interval = Timer2->Interval();
    CreditsStep(interval, m_creditsTop, tw(Picture2->height()));
    // Set only when the step changed it, so an unchanged interval leaves the running timer alone.
    if (interval != Timer2->Interval())
        Timer2->setInterval(interval);
    // Only the top moves; the left edge stays where buildCredits put it.
    Picture2->move(Picture2->x(), px(m_creditsTop));
}

bool frmAbout::eventFilter(QObject *watched, QEvent *event)
{
    // Acts on the release of the left button only; other events, and those of other widgets, go on
    // to QDialog.
    if (watched == Image1 && event->type() == QEvent::MouseButtonRelease
        && static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton) {
        Timer1->setInterval(5);
        return true;
    }
    return QDialog::eventFilter(watched, event);
}
