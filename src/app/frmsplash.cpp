/*
 * Builds a frameless splash window with a fixed title above two labels, one for the version and
 * one for the loading progress. The constructor fills the version label from VersionText, which is
 * static and needs no window. The progress text is kept in its label alone, so setProgress and
 * progress write and read the same place.
 */
#include "app/frmsplash.h"

#include <QApplication>
#include <QFrame>
#include <QLabel>
#include <QScreen>
#include <QVBoxLayout>

frmSplash::frmSplash(QWidget *parent)
    : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint)
    , Label2(new QLabel(QStringLiteral("Loading program..."), this))
    , lblVersion(new QLabel(QStringLiteral("Version"), this))
{
    setObjectName("frmSplash");
    Label2->setObjectName("Label2");
    lblVersion->setObjectName("lblVersion");

    auto *frame = new QFrame(this);
    frame->setFrameShape(QFrame::Box);
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(frame);

    auto *title = new QLabel(QStringLiteral("Tarnel"), frame);
    QFont f = title->font();
    f.setPointSize(f.pointSize() * 3);
    f.setBold(true);
    title->setFont(f);
    auto *sub = new QLabel(QStringLiteral("HTML editor"), frame);

    auto *layout = new QVBoxLayout(frame);
    layout->setContentsMargins(24, 24, 24, 16);
    layout->addWidget(title);
    layout->addWidget(sub);
    layout->addStretch();
    layout->addWidget(lblVersion);
    layout->addWidget(Label2);

    setAutoFillBackground(true);
    resize(420, 220);
    // Needs the size set just above. On a free area of 1920 x 1040 at the origin the centres are
    // (959, 519) and (209, 109), so the window goes to (750, 410).
    if (QScreen *s = QApplication::primaryScreen())
        move(s->availableGeometry().center() - rect().center());

    // The splash load handler.
    lblVersion->setText(VersionText());
}

QString frmSplash::VersionText()
{
    return QStringLiteral("Version %1.%2  built %3")
        .arg(TARNEL_VERSION_MAJOR)
        .arg(TARNEL_VERSION_MINOR)
        .arg(TARNEL_VERSION_BUILD);
}

// The label repaints when events are next processed, not during this call.
void frmSplash::setProgress(const QString &text)
{
    Label2->setText(text);
}

QString frmSplash::progress() const
{
    return Label2->text();
}
