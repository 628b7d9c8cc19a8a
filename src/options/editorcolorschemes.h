// The ready-made colour schemes of the editor: five colours for each of eight named schemes.
#pragma once

#include <QString>
#include <array>

// Colour values with red in the low byte (0xBBGGRR), as the colour boxes take them.
struct EditorColorScheme
{
    const char *name;
    quint32 comment;    // Colors/Comment
    quint32 tag;        // Colors/Tag
    quint32 background; // Colors/Background
    quint32 table;      // Colors/Table
    quint32 special;    // Colors/Special
};

// In the order the chooser's text is tested against them.
const std::array<EditorColorScheme, 8> &EditorColorSchemes();

// The names in the order the chooser lists them: alphabetical, letter case ignored.
QStringList EditorColorSchemeNames();
