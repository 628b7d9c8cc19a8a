// Numbers the layer, marquee and sound dialogs read from typed text, rounded the way their spin boxes and sliders expect.
#pragma once

#include <QString>
#include <optional>

// The nearest whole number; a value exactly halfway goes to the even neighbour
// (222.5 gives 222, 223.5 gives 224).
long long RoundHalfEven(double value);

// Text typed into a box paired with a slider: a decimal number (blanks around
// it allowed), rounded half to even, kept only when it lies within low..high.
std::optional<int> ReadTypedNumber(const QString &text, int low, int high);
