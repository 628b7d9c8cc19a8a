// Markup of the horizontal rule dialog: one hr start tag from the dialog's choices.
#pragma once

#include <QString>

struct HrChoices
{
    QString width;        // Text1, as typed
    bool percent = false; // "&%" chosen rather than "&Pixels"
    QString size;         // Combo1
    QString color;        // Text2
    bool noShade = false; // Check1
    QString align;        // Combo2, as shown
};

// "<hr " and the parts that are set, in the order width, size, color,
// Noshade, align, then ">". Values go out as typed, a double quote as &quot;.
QString BuildHrTag(const HrChoices &c);
