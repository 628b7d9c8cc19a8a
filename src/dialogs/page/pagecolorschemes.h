// The named page colour schemes: background, text and the three link colours, with the colours their previews paint.
#pragma once

#include <QString>
#include <array>
#include <vector>

// One table for every window that offers these schemes (the body dialog now,
// the new-page wizard later); each window lists the names in its own order.
class PageColorSchemes
{
public:
    // The five colours in the order the body tag's boxes take them:
    // background, text, link, visited link, active link.
    enum Slot { Background, Text, Link, VisitedLink, ActiveLink, SlotCount };

    struct Scheme
    {
        QString name;
        std::array<QString, SlotCount> colours;  // "#RRGGBB", as written into the boxes
        std::array<QString, SlotCount> preview;  // what the sample shows
    };

    // Every scheme, in the table's own order (Standard first).
    static const std::vector<Scheme> &table();
    // The scheme of exactly that name (case counts), or nullptr.
    static const Scheme *find(const QString &name);
};
