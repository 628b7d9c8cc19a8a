// Markup of the sound dialog: a background sound tag or an embedded player tag.
#pragma once

#include <QString>

struct SoundChoices
{
    bool background = false; // the "BGSound" tab is current; otherwise "Embed"
    // Background sound
    QString bgSource;        // Combo1
    QString bgLoop;          // Combo2
    int balance = 0;         // HScroll1, -10000..10000
    int volume = 0;          // HScroll2, -10000..0
    QString delay;           // Text1
    // Embedded player
    QString embedSource;     // Combo4
    bool loop = false;       // Check1
    bool autoplay = false;   // Check2
    QString width;           // Text3
    QString height;          // Text4
    bool hidden = false;     // Check3
};

// One start tag, no end tag. A hidden player has no size, so width and
// height are left out while it is hidden.
QString BuildSoundTag(const SoundChoices &c);
