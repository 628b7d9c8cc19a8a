// The sample a page-colour window paints its five colours on.
#pragma once

#include <QColor>

class QLabel;
class QWidget;

// A panel "Picture4" whose background shows the page's background, with one
// line each ("Label10" to "Label13") for text, link, visited link and active
// link. A slot is one of the five in the order a body tag takes them:
// 0 the background, then 1 text, 2 link, 3 visited link and 4 active link
// (the slots of PageColorSchemes).
struct PageColourPreview
{
    QWidget *panel = nullptr;
    QLabel *text = nullptr;
    QLabel *link = nullptr;
    QLabel *visited = nullptr;
    QLabel *active = nullptr;

    static PageColourPreview make(QWidget *parent);
    void set(int slot, const QColor &colour) const;
    QColor colour(int slot) const;
};
