/*
 * Shows page colours on a panel of four sample lines, with the widgets' palettes as the store for
 * the colours. make builds the panel and must run before the others; set writes one palette role
 * of the widget a slot stands for, and colour reads that same role back.
 */
#include "widgets/pagecolourpreview.h"

#include "platform/units.h"

#include <QLabel>
#include <QVBoxLayout>
#include <QWidget>

namespace {

// The page's background; the other slots are the lines' text colours.
constexpr int kBackground = 0;

// The panel must already own a layout, since the line joins it through panel->layout().
QLabel *sampleLine(const QString &text, const char *name, bool underlined, QWidget *panel)
{
    auto *label = new QLabel(text, panel);
    label->setObjectName(QLatin1String(name));
    QFont serif(QStringLiteral("Times New Roman"));
    serif.setStyleHint(QFont::Serif);
    serif.setUnderline(underlined);
    label->setFont(serif);
    panel->layout()->addWidget(label);
    return label;
}

} // namespace

PageColourPreview PageColourPreview::make(QWidget *parent)
{
    PageColourPreview p;
    p.panel = new QWidget(parent);
    p.panel->setObjectName(QStringLiteral("Picture4"));
    // Without this a plain child widget does not paint its own Window colour, and setting slot 0
    // would not show.
    p.panel->setAutoFillBackground(true);
    p.panel->setFixedWidth(Units::twipsToPixels(1800));
    auto *lines = new QVBoxLayout(p.panel);
    p.text = sampleLine(QStringLiteral("Text"), "Label10", false, p.panel);
    p.link = sampleLine(QStringLiteral("Link"), "Label11", true, p.panel);
    p.visited = sampleLine(QStringLiteral("Visited Link"), "Label12", true, p.panel);
    p.active = sampleLine(QStringLiteral("Active Link"), "Label13", true, p.panel);
    lines->addStretch();
    return p;
}

void PageColourPreview::set(int slot, const QColor &colour) const
{
    // value gives nullptr outside the list: slot 3 reads index 2, the visited line, while slot 5
    // reads index 4 and is ignored.
    QWidget *target = slot == kBackground
                          ? panel
                          : QList<QWidget *>{text, link, visited, active}.value(slot - 1);
    if (!target)
        return;
    QPalette p = target->palette();
    p.setColor(slot == kBackground ? QPalette::Window : QPalette::WindowText, colour);
    target->setPalette(p);
}

QColor PageColourPreview::colour(int slot) const
{
    if (slot == kBackground)
        return panel->palette().color(QPalette::Window);
    // An unknown slot yields an invalid QColor.
    const QWidget *sample = QList<QWidget *>{text, link, visited, active}.value(slot - 1);
    return sample ? sample->palette().color(QPalette::WindowText) : QColor();
}
