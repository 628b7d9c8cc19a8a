/*
 * Shows the layer as a child widget at the workspace's top left corner, so its width and height
 * are also the positions of its right and bottom edges. A drag signal from an anchor reaches one
 * of three handlers, which turns the pointer's place into a size in twips and hands it to
 * PlaceAnchors, where sizes are limited and applied. The size is kept only in Layer's geometry, in
 * whole pixels.
 */
#include "dialogs/elements/layersizer.h"

#include "dialogs/elements/layeranchor.h"
#include "platform/units.h"

#include <QPalette>
#include <climits>

namespace {

// The smallest side a layer may have.
constexpr int kMinimumSide = 120;
constexpr int kAnchorSide = 100;
// The box stops growing here: far larger than any screen, and a size in
// twips still fits an int after every sum made with it, and a widget
// still takes it in pixels.
constexpr int kMaximumSide = 15 * 1000000;

int px(double twips)
{
    return Units::twipsToPixels(twips);
}

int twips(int pixels)
{
    return pixels * 15;
}

// The colour is copied into the Window role because that is the one an automatically filled
// background is painted with.
void fill(QWidget *w, QPalette::ColorRole role)
{
    QPalette pal = w->palette();
    pal.setColor(QPalette::Window, w->palette().color(role));
    w->setPalette(pal);
    w->setAutoFillBackground(true);
}

} // namespace

LayerSizer::LayerSizer(QWidget *parent)
    : QWidget(parent)
{
    Picture1 = new QWidget(this);
    Picture1->setObjectName(QStringLiteral("Picture1"));
    fill(Picture1, QPalette::Dark);
    Picture1->setGeometry(0, 0, px(8055), px(5055));
    Layer = new QWidget(Picture1);
    Layer->setObjectName(QStringLiteral("Layer"));
    fill(Layer, QPalette::Button);

    Label3 = new LayerAnchor(Qt::SizeHorCursor, Picture1);
    Label3->setObjectName(QStringLiteral("Label3"));
    Label5 = new LayerAnchor(Qt::SizeFDiagCursor, Picture1);
    Label5->setObjectName(QStringLiteral("Label5"));
    Label6 = new LayerAnchor(Qt::SizeVerCursor, Picture1);
    Label6->setObjectName(QStringLiteral("Label6"));
    for (LayerAnchor *a : {Label3, Label5, Label6})
        a->resize(px(kAnchorSide), px(kAnchorSide));

    connect(Label3, &LayerAnchor::dragged, this, &LayerSizer::dragRight);
    connect(Label5, &LayerAnchor::dragged, this, &LayerSizer::dragCorner);
    connect(Label6, &LayerAnchor::dragged, this, &LayerSizer::dragBottom);

    setFixedSize(Picture1->size());
    // PlaceAnchors takes references and may change the values, so it needs variables here.
    int height = 4000;
    int width = 6000;
    PlaceAnchors(height, width);
}

void LayerSizer::PlaceAnchors(int &height, int &width)
{
    // While this is set the drag handlers return at once, so placing the anchors cannot start
    // another resize.
    m_busy = true;
    height = qBound(kMinimumSide, height, kMaximumSide);
    width = qBound(kMinimumSide, width, kMaximumSide);
    Layer->setGeometry(0, 0, px(width), px(height));
    // The anchors sit on the box as the screen shows it.
    const int h = Layer->height();
    const int w = Layer->width();
    Label3->move(w, h / 2 - Label3->height() / 2);
    Label5->move(w, h);
    Label6->move(w / 2 - Label6->width() / 2, h);
    m_busy = false;
}

int LayerSizer::layerHeight() const
{
    return twips(Layer->height());
}

int LayerSizer::layerWidth() const
{
    return twips(Layer->width());
}

void LayerSizer::dragRight(QPoint within)
{
    if (m_busy)
        return;
    int height = layerHeight();
    // The anchor moves with the box, so its x plus the pointer's place within it is the pointer's
    // x on the workspace: 400 + 20 pixels gives 6300 twips. Bounding the pointer at 1000000 pixels
    // either way keeps the products and their sum within an int. A drag past the left edge gives a
    // negative width, which PlaceAnchors raises to 120.
    int width = twips(Label3->x()) + twips(qBound(-kMaximumSide / 15, within.x(), kMaximumSide / 15));
    PlaceAnchors(height, width);
}

void LayerSizer::dragCorner(QPoint within)
{
    if (m_busy)
        return;
    int height = twips(Label5->y()) + twips(qBound(-kMaximumSide / 15, within.y(), kMaximumSide / 15));
    int width = twips(Label5->x()) + twips(qBound(-kMaximumSide / 15, within.x(), kMaximumSide / 15));
    PlaceAnchors(height, width);
}

void LayerSizer::dragBottom(QPoint within)
{
    if (m_busy)
        return;
    int height = twips(Label6->y()) + twips(qBound(-kMaximumSide / 15, within.y(), kMaximumSide / 15));
    // Read back from the box, so a drag of the bottom edge leaves the width as it is.
    int width = layerWidth();
    PlaceAnchors(height, width);
}
