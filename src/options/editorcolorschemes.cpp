/*
 * Holds the editor's preset colours in one fixed table and derives the sorted list of names from
 * it.
 */
#include "options/editorcolorschemes.h"

#include <QStringList>

const std::array<EditorColorScheme, 8> &EditorColorSchemes()
{
    // Values follow the struct's order: comment, tag, background, table, special. Blue is the high
    // byte, so 0x800000 is a dark blue.
    static const std::array<EditorColorScheme, 8> schemes{{
        {"Visual Basic", 0x800000, 0x008000, 0xFFFFFF, 0x000000, 0x000000},
        {"Hot Dog", 0x808080, 0xFF0000, 0xFFFFFF, 0xFF0000, 0x808000},
        {"HoTMetaL PRO", 0xA80000, 0x0000FF, 0xFFFFFF, 0x0000FF, 0x000000},
        {"GoLive", 0x800080, 0xA00000, 0xFFFFFF, 0xA00000, 0x008000},
        {"Visual Studio.net", 0x008000, 0x000080, 0xFFFFFF, 0x000080, 0x0000FF},
        {"FrontPage", 0x808080, 0xC00000, 0xFFFFFF, 0xC00000, 0x000000},
        {"Dreamweaver", 0x808080, 0x800000, 0xFFFFFF, 0x808000, 0x000000},
        {"Tarnel HTML", 0x008000, 0x800000, 0xFFFFFF, 0x008080, 0x404040},
    }};
    return schemes;
}

QStringList EditorColorSchemeNames()
{
    QStringList names;
    for (const EditorColorScheme &s : EditorColorSchemes())
        names << QLatin1String(s.name);
    // Positions here differ from the table's: "Dreamweaver" comes first but is entry 6 there, so
    // look schemes up by name.
    names.sort(Qt::CaseInsensitive);
    return names;
}
