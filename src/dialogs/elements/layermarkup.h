// Markup of the layer wizard: one positioned div from the wizard's choices, and the twips-to-pixel sizes it writes.
#pragma once

#include <QString>
#include <QStringList>

struct LayerChoices
{
    QString id = QStringLiteral("Layer1"); // Text1
    QString title;                         // Text4
    QString align;                         // Combo2
    int heightTwips = 4005;                // the layer box as the sizing page holds it
    int widthTwips = 6000;
    bool visible = true;                   // Check1
    QString position;                      // Combo1
    QString top;                           // Text2
    QString left;                          // Text3
    QString background;                    // Color
    QString borderWidth;                   // Combo3
    QString borderStyle;                   // Combo4
    QString borderColor;                   // Color2
    QString content;                       // the content editor's whole text
};

// A size in twips as the page writes it: 18 twips to the CSS pixel, rounded
// half to even.
long long LayerCssPixels(long long twips);

// Twips held in whole screen pixels of 15 twips: what a box asked to be
// `twips` long really measures (4000 gives 4005).
long long WholePixelTwips(long long twips);

// The border style items, "Double" spelt as CSS knows it.
const QStringList &LayerBorderStyles();

// <div id="..." [title] [align] style="height:..;width:..;visibility:..; ...">content</div>
// Values go out as the controls hold them; no unit is added.
QString BuildLayerTag(const LayerChoices &c);
