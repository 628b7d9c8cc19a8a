// Brush, pen and font handles of the drawing surface: small owned objects
// around QBrush, QPen and QFont, so that who deletes what stays explicit.
#pragma once

#include <QBrush>
#include <QFont>
#include <QPen>

// Brush styles, hatch kinds and pen styles as the surface's callers pass them.
enum : int {
    BS_SOLID = 0, BS_NULL = 1, BS_HATCHED = 2,
    HS_HORIZONTAL = 0, HS_VERTICAL = 1, HS_FDIAGONAL = 2, HS_BDIAGONAL = 3, HS_CROSS = 4, HS_DIAGCROSS = 5,
    PS_SOLID = 0, PS_DASH = 1, PS_DOT = 2, PS_DASHDOT = 3, PS_DASHDOTDOT = 4, PS_NULL = 5, PS_INSIDEFRAME = 6,
};

struct GdiBrush
{
    virtual ~GdiBrush() = default;
    QBrush brush;
    // A two-colour 8 x 8 pattern (set bits take the background colour, clear
    // bits the text colour), resolved when it is drawn with.
    bool pattern = false;
    quint8 rows[8] = {};
};

struct GdiPen
{
    virtual ~GdiPen() = default;
    QPen pen;
};

struct GdiFont
{
    virtual ~GdiFont() = default;
    QFont font;
    int charset = 0;
};

using HBRUSH = GdiBrush *;
using HPEN = GdiPen *;
using HFONT = GdiFont *;
