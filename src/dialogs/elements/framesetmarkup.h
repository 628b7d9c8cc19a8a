// The frameset dialog's plain work: the frameset text, the default no-frames text and the splitter's drag arithmetic.
#pragma once

#include <QString>

// The text the no-frames box starts with, every line ended by CR LF.
QString DefaultNoFramesText();

// One frame's boxes.
struct FrameChoices
{
    explicit FrameChoices(const QString &frameName = QString())
        : name(frameName)
    {
    }

    QString name;
    QString src;
    QString scrolling = QStringLiteral("Auto");
    QString marginWidth;
    QString marginHeight;
    bool noResize = false;
};

struct FramesetChoices
{
    // Frames side by side (cols) rather than one above the other (rows).
    bool vertical = false;
    QString size1 = QStringLiteral("50");
    QString size2 = QStringLiteral("50");
    FrameChoices frame1 = FrameChoices(QStringLiteral("Page1"));
    FrameChoices frame2 = FrameChoices(QStringLiteral("Page2"));
    QString noFrames = DefaultNoFramesText();
    // Only the two frame lines, without the frameset and no-frames text.
    bool framesOnly = false;
};

// The frameset start line, the two frame lines, the end line and the
// no-frames element, every value as typed but for a double quote, written
// as &quot;. Lines end in CR LF.
QString BuildFrameset(const FramesetChoices &c);

// Where the splitter goes for a pointer move and what the size boxes then say.
struct SplitterMove
{
    bool moved = false;     // false: the move is ignored
    int position = 0;       // the splitter's new left (vertical) or top (horizontal)
    QString size1;
    QString size2;
};

// A drag of the splitter by delta (the pointer's position relative to the
// splitter) along a preview extent long. A vertical split moves only while
// the splitter stays within 2 % and 98 % of the width; a horizontal split has
// no bound, and its percentages are held within 0 and 100. In pixel mode the
// sizes are parts of screenPixels and add up to it.
SplitterMove DragSplitter(bool vertical, int position, int delta, int extent, bool percent, int screenPixels);
