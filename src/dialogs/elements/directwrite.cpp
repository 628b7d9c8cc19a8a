/*
 * Converts the line breaks first, then replaces the selection from within EditSource(), which
 * hands over the source editor.
 */
#include "dialogs/elements/directwrite.h"

#include "document/codehighlight.h"
#include "document/frmdocument.h"
#include "document/insertroutines.h"

void WriteOverSelection(frmDocument *doc, const QString &text)
{
    if (!doc)
        return;
    const QString crlf = InsertText::ToCrLf(text);
    doc->EditSource([&crlf](CodeHighlight *editor) { editor->setSelText(crlf); });
}
