// Long-line benchmark: a page of one line, made from real pages by joining their lines, beside the same bytes in ordinary lines.
#pragma once

#include <QStringList>

// Opens, types into, edits, searches, undoes and saves pages of 4 MB and
// 20 MB made from pages (their lines joined into one, and the same bytes as
// they were), printing each figure of the line beside the ordinary page's.
void benchLongLines(const QStringList &pages);
