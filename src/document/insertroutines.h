// The one road by which markup reaches a document: insert at the caret (source or design view) and select the tag around the caret.
#pragma once

#include <QString>

class CodeHighlight;
class frmDocument;

// Inserts the text into the active document in whatever view it shows and
// marks the document modified. With no document open nothing happens. The
// insertion stays with the document that was active when it started.
void InsertAtCaret(const QString &text);
void InsertAtCaret(frmDocument *doc, const QString &text);

// Inserts the text at the caret of the active document's source editor:
// one undo snapshot first, tag and attribute names in the case the TagCase
// setting asks for, and a selection wrapped by the first tag of the text.
// The caret ends after the first tag, or after the whole text when it holds
// no ">" (a selection then stays in front of the text).
// Does not mark the document modified by itself (the editor's change does).
void InsertSourceText(const QString &text);
void InsertSourceText(CodeHighlight *editor, const QString &text);

// Pastes the text as HTML over the selection of the active document's design view.
void InsertDesignHTML(const QString &text);
void InsertDesignHTML(frmDocument *doc, const QString &text);

// Selects, in the active document's source editor, the tag around the caret,
// "<" and ">" included, as FindTagAtCaret finds it (a ">" inside a quoted
// value is part of the tag); leaves the selection as it is when the caret is
// not inside a tag.
void SelectTagAtCaret();
void SelectTagAtCaret(CodeHighlight *editor);

namespace InsertText {

// Editor/TagCase: 1 (the default, and any text that is no number) lower case, other numbers upper case.
bool TagCaseLower();

// Converts the tag names and attribute names of every start and end tag to
// lower (or upper) case. Attribute values, text between tags, comments,
// declarations ("<!...>"), processing instructions ("<?...>") and server
// blocks ("<%...%>") keep their case as typed: a value such as
// src="Photo.JPG" must reach a case-sensitive server unchanged. A "<" that
// starts no tag (no tag name after it, or a tag that never closes) is text,
// and so is the content of script and style elements; every real tag of the
// text is converted.
QString ConvertTagCase(const QString &text, bool lower);

// Line breaks written as CR LF, the way the editor counts positions.
QString ToCrLf(const QString &text);

} // namespace InsertText
