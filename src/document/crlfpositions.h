// Editor positions in which a line break counts as two characters (CR LF), and their translation to a text document's own positions.
#pragma once

#include <QString>

class QTextDocument;

namespace CrLfPositions {

// The document position of a CR LF position; a position between the two
// characters of a line break (or past the end) goes to the start of the next
// line (or the end of the text).
qsizetype toDocument(const QTextDocument *doc, qsizetype crlfPosition);
qsizetype fromDocument(const QTextDocument *doc, qsizetype documentPosition);
// Length of the whole text with CR LF line breaks.
qsizetype length(const QTextDocument *doc);
// A document's text (or selected text) with its paragraph separators as CR LF.
QString toCrLf(QString documentText);

} // namespace CrLfPositions
