#include "platform/units.h"

#include <QApplication>
#include <QPalette>

namespace Units {

QColor colorFromValue(quint32 value)
{
    if (value & 0x80000000u) {
        // The system colours, by the index the stored values carry, follow the
        // application palette so that a theme change reaches every painter.
        const QPalette pal = QApplication::palette();
        switch (value & 0xFFu) {
        case 0: return pal.color(QPalette::Button);                          // scroll bar
        case 1: return pal.color(QPalette::Dark);                            // desktop
        case 2: return pal.color(QPalette::Highlight);                       // active caption
        case 3: return pal.color(QPalette::Mid);                             // inactive caption
        case 4: return pal.color(QPalette::Window);                          // menu
        case 5: return pal.color(QPalette::Base);                            // window background
        case 6: return pal.color(QPalette::Shadow);                          // window frame
        case 7: return pal.color(QPalette::WindowText);                      // menu text
        case 8: return pal.color(QPalette::Text);                            // window text
        case 9: return pal.color(QPalette::HighlightedText);                 // caption text
        case 10: return pal.color(QPalette::Window);                         // active border
        case 11: return pal.color(QPalette::Window);                         // inactive border
        case 12: return pal.color(QPalette::Mid);                            // workspace
        case 13: return pal.color(QPalette::Highlight);
        case 14: return pal.color(QPalette::HighlightedText);
        case 15: return pal.color(QPalette::Button);                         // button face
        case 16: return pal.color(QPalette::Dark);                           // button shadow
        case 17: return pal.color(QPalette::Disabled, QPalette::Text);       // grey text
        case 18: return pal.color(QPalette::ButtonText);
        case 19: return pal.color(QPalette::Disabled, QPalette::WindowText); // inactive caption text
        case 20: return pal.color(QPalette::Light);                          // button highlight
        case 21: return pal.color(QPalette::Shadow);                         // 3-D dark shadow
        case 22: return pal.color(QPalette::Midlight);                       // 3-D light
        case 23: return pal.color(QPalette::ToolTipText);
        case 24: return pal.color(QPalette::ToolTipBase);
        case 26: return pal.color(QPalette::Link);                           // hot-tracked item
        case 27: return pal.color(QPalette::Highlight);                      // caption gradient
        case 28: return pal.color(QPalette::Mid);                            // inactive caption gradient
        case 29: return pal.color(QPalette::Highlight);                      // menu highlight
        case 30: return pal.color(QPalette::Window);                         // menu bar
        default: return pal.color(QPalette::Window);
        }
    }
    return QColor(int(value & 0xFF), int((value >> 8) & 0xFF), int((value >> 16) & 0xFF));
}

bool isColorValue(quint32 value)
{
    const quint32 kind = value >> 24;
    if (kind == 0)
        return true;
    return kind == 0x80 && (value & 0xFFFFFFu) <= LastSystemColorIndex && (value & 0xFFu) != 25;
}

quint32 valueFromColor(const QColor &c)
{
    return quint32(c.red()) | (quint32(c.green()) << 8) | (quint32(c.blue()) << 16);
}

} // namespace Units
