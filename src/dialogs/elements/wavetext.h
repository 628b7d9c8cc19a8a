// Wave text: every character opens a big or a small element, so the text rises and falls in size.
#pragma once

#include <QString>

// The wave markup for text, starting from the font size sizeText ("1" to "7").
// The wave turns where the start size and the running count say: from size
// 3 it runs 4, 3, 2, 3, 4, ...; from 4 or more it only ever rises.
QString BuildWaveText(const QString &text, const QString &sizeText);
