// The sample a page-colour window paints its five colours on.
#pragma once

#include <QColor>

class QLabel;
class QWidget;

// A panel "Picture4" whose background shows the page's background, with one
// line each ("Label10" to "Label13") for text, link, visited link and active
// link; slots are those of PageColorSchemes.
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
