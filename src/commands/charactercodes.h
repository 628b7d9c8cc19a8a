// Text turned into numeric character references, one per character.
#pragma once

#include <QString>

// "&#N;" for every character of the text, N its Unicode code point in decimal.
// A pair of surrogates is one character, so nothing outside the Basic
// Multilingual Plane is split or lost; a lone surrogate keeps its own value.
// Line breaks are written as CR LF first, the way the editor counts them, so a
// break typed in a box gives "&#13;&#10;" whatever the box stores.
QString TextToCharacterCodes(const QString &text);
