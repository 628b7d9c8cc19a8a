// The keywords wizard's stop-word table: common words dropped from the working text and a few word variants mapped to one form.
#pragma once

#include <QString>

struct StopWordRow
{
    const char16_t *find;
    const char16_t *replacement;
};

// The table in the order it is applied; rows may repeat on purpose.
const StopWordRow *StopWordRows();
int StopWordRowCount();

// Applies every row once, in table order: each row replaces all matches of its
// find text without regard to case, left to right and without overlap, and
// never searches what it has just put in.
void RemoveStopWords(QString &text);
