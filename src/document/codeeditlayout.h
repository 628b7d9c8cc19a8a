// The source editor's layout: the plain-text layout, which also notes where its document changed, whoever changed it.
#pragma once

#include "document/changedspans.h"

#include <QPlainTextDocumentLayout>

// A document tells its layout of every change of its text and formats, with
// no signal on the way (so even a change made while the document's signals
// are blocked), because the layout must lay the changed lines out again. The
// editor keeps its own copy of the text in step with the document's signals;
// what this layout notes is where it looks, before a save, that the two
// still agree.
class CodeEditLayout : public QPlainTextDocumentLayout
{
public:
    explicit CodeEditLayout(QTextDocument *document) : QPlainTextDocumentLayout(document) {}

    // The document positions changed since the editor last looked.
    ChangedSpans &changes() { return m_changes; }

protected:
    void documentChanged(int from, int removed, int added) override;

private:
    ChangedSpans m_changes;
};
