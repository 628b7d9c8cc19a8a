// RTF to HTML: turns rich text into an HTML fragment with bold, italic, underline, font colour and size, line breaks and alignment.
#pragma once

#include <QString>

// Converts RTF text to an HTML fragment for insertion at the caret. Every call
// starts afresh: nothing of an earlier conversion (colour table, remembered
// colour or size, open tags) carries into the next. Control words it does not
// know, font and style tables, document information, pictures and "{\*" groups
// are dropped; "&", "<" and ">" in the text come out as entities.
QString RtfToHtml(const QString &rtf);
