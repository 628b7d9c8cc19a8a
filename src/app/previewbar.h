// The preview bar's screen-resolution box: its choices and how a choice is read.
#pragma once

#include <QStringList>
#include <optional>

// What a resolution text asks of the active document window.
struct ResolutionRequest
{
    bool fitScreen = false;     // "Fit Screen": maximise the window
    bool normal = false;        // a size was asked for: leave the maximised state
    std::optional<int> width;   // pixels, when the part before the "x" is a number
    std::optional<int> height;  // pixels, when both parts are numbers
};

// The items of the resolution box; the first is also its text at start.
QStringList ResolutionChoices();

// Reads "Fit Screen" or width, "x" (either case), height. A text without an
// "x" asks for nothing. The parts are read in order and reading stops at the
// first that is not a number, so "800xabc" gives a width but no height and
// "abcx600" leaves the maximised state and nothing more.
ResolutionRequest ParseResolution(const QString &text);
