// Writes a text over the selection of a document's source editor, the road of the dialogs that rewrite the source themselves.
#pragma once

#include <QString>

class frmDocument;

// Replaces the source editor's selection (or inserts at the caret) with the
// text, exactly as given: no tag case, no wrapping of the selection. In design
// view the design's edits come into the source first and the design view is
// loaded again afterwards, so the write survives leaving design view. The
// editor's change marks the document modified. Nothing happens without a
// document. Line breaks are written as CR LF.
void WriteOverSelection(frmDocument *doc, const QString &text);
