// Sizing page of the layer wizard: the layer box on a workspace with three anchors that drag its right edge, bottom edge and corner.
#pragma once

#include <QWidget>

class LayerAnchor;

class LayerSizer : public QWidget
{
    Q_OBJECT
public:
    explicit LayerSizer(QWidget *parent = nullptr);

    // Sizes the box (twips; below 120 raised to 120, the caller's values
    // too) and puts the anchors on its edges.
    void PlaceAnchors(int &height, int &width);

    // The box as the screen holds it: whole pixels of 15 twips.
    int layerHeight() const;
    int layerWidth() const;
    bool busy() const { return m_busy; }

    QWidget *Picture1;
    QWidget *Layer;
    LayerAnchor *Label3; // right edge
    LayerAnchor *Label5; // corner
    LayerAnchor *Label6; // bottom edge

private:
    void dragRight(QPoint within);
    void dragCorner(QPoint within);
    void dragBottom(QPoint within);

    bool m_busy = false;
};
