/*
 * Records each document change, then passes it to the plain-text layout.
 */
#include "document/codeeditlayout.h"

void CodeEditLayout::documentChanged(int from, int removed, int added)
{
    m_changes.note(from, removed, added);
    QPlainTextDocumentLayout::documentChanged(from, removed, added);
}
