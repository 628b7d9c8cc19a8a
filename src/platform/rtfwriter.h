// A small writer of rich text in the dialect of the platform's rich-text box.
#pragma once

#include <QString>

class QTextDocument;

// The document as RTF: CR LF lines, a font table with the document's font, a
// colour table with an empty colour 0, "\viewkind4\uc1\pard" before the text,
// one "\par" per paragraph, bold, italic, underline, colours, point sizes and
// centred or right alignment. Characters outside ASCII are written as \'hh
// escapes of Windows-1252, or as \uN with a "?" for the others.
QString WriteRtf(const QTextDocument *document);
