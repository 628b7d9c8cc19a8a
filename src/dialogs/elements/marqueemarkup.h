// Markup of the marquee dialog and the movement of its preview text.
#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>

// Where the text comes from, as the dialog's four options name it.
enum class MarqueeDirection { FromLeft, FromRight, Down, Up };

struct MarqueeChoices
{
    MarqueeDirection direction = MarqueeDirection::FromLeft;
    QString align = QStringLiteral("(None)");    // Combo1
    QString behavior = QStringLiteral("(None)"); // Combo3
    QString bgcolor;                             // Color
    QString loop;                                // Combo2
    QString width;                               // Text2
    QString height;                              // Text3
    QString hspace;                              // Text5
    QString vspace;                              // Text4
    QString text = QStringLiteral("Marquee");    // Text1
};

// One line: <marquee direction="..." [attributes]>text</marquee>. Text from
// the left scrolls to the right, so "From left" writes direction="Right".
QString BuildMarqueeTag(const MarqueeChoices &c);

// One tick of the preview, every length in twips. label: the text's place
// inside the preview box; preview: the box's place in the dialog. Returns
// the text's new top-left corner.
QPoint MarqueeStep(MarqueeDirection direction, const QRect &label, const QRect &preview);

// The top that centres the text vertically in the preview.
int MarqueeCentredTop(int labelHeight, int previewHeight);
