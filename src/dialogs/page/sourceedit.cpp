/*
 * Carries out a list of replacements in order, on a copied string or in the editor.
 */
#include "dialogs/page/sourceedit.h"

#include "document/codehighlight.h"

QString ApplySourceEdits(QString text, const QList<SourceEdit> &edits)
{
    // With abcd, replacing 1 character at 0 by xy gives xybcd, so b is now at 2.
    for (const SourceEdit &e : edits)
        text.replace(e.start, e.length, e.text);
    return text;
}

void ApplySourceEdits(CodeHighlight *editor, const QList<SourceEdit> &edits)
{
    // Leaves before AddUndo, so an empty list adds no undo step.
    if (!editor || edits.isEmpty())
        return;
    editor->AddUndo();
    for (const SourceEdit &e : edits) {
        editor->setSelection(e.start, e.length);
        editor->setSelText(e.text);
    }
}
