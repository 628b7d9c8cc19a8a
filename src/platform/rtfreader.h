// A small reader of rich text: fills a text document with what a plain rich-text box can show.
#pragma once

#include <QString>

class QTextDocument;

// Replaces the document's content with the text of the RTF: bold, italic,
// underline, colour, size, paragraphs, centred and right alignment, \'hh and
// \uN escapes. Table cells become paragraphs; pictures, font and style tables,
// document information and every "{\*" or other non-text destination are
// skipped, and control words it does not know show nothing.
void ReadRtfInto(const QString &rtf, QTextDocument *document);
