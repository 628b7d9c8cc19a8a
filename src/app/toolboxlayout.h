// Geometry of the toolbox panel and its nine layers in twips, and the rules that lay them out.
#pragma once

#include <QHash>
#include <QList>
#include <QRectF>
#include <QString>

// Plain geometry, kept apart from the widgets so the layout rules can be
// followed exactly in twips (half twips included) and checked without a screen.
// Control names are the widgets' objectNames; members of a control array carry
// their index: "Button1(4)". Each rectangle is in its container's coordinates.
class ToolboxLayout
{
public:
    struct Line
    {
        QString layer; // the layer that holds it
        double x1 = 0, y = 0, x2 = 1680;
    };

    ToolboxLayout(); // the designed geometry

    QRectF &operator[](const QString &name) { return m_rects[name]; }
    QRectF rect(const QString &name) const { return m_rects.value(name); }
    bool has(const QString &name) const { return m_rects.contains(name); }
    QStringList names() const { return m_rects.keys(); }
    // The container of each control: "Toolbox", a layer, or "Cont".
    QString containerOf(const QString &name) const { return m_parent.value(name); }
    QList<Line> &lines() { return m_lines; }
    const QList<Line> &lines() const { return m_lines; }

    // The toolbox's own size (W and H of the layout).
    double width = 2430;
    double height = 7575;
    // The narrowest the toolbox may be, and the narrowest a control may be:
    // wide enough for the captions and dialect names they show (the main
    // window measures them in its font). Nothing is set by default.
    double minimumWidth = 0;
    void setMinimumControlWidth(const QString &name, double twips) { m_minimumWidths.insert(name, twips); }
    // Height of the document bar that holds the tab strip.
    double tabBarHeight = 0;
    double tabStripHeight = 5175;

    // One layout pass. Returns false (and changes nothing) when the main window
    // is minimized; mainWidth is the main window's outer width in twips.
    bool resize(double mainWidth, bool minimized);

    // A drag of the grip to x (twips, relative to the grip). Returns true when
    // the width changed and a layout pass should follow.
    bool gripDrag(double x, double mainWidth);

    static QStringList layerNames();

private:
    void add(const QString &parent, const QString &name, const QRectF &r);

    QHash<QString, QRectF> m_rects;
    QHash<QString, QString> m_parent;
    QList<Line> m_lines;
    QHash<QString, double> m_minimumWidths;
};
