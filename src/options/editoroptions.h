// Gives the editor settings the Options dialog chose to one open editor at once.
#pragma once

struct OptionSettings;
class CodeHighlight;

// Word wrap, case correction, the five colours, the stored font and the
// colouring language, with the caret kept where it was. Word wrap and the font
// are read back from the store (the dialog has just written them), so a font
// nobody picked in the list is still the stored one; a colouring choice of 0
// leaves the editor's language as it is. Any other choice colours the whole
// text afresh, also when the language stays the same.
void ApplyEditorOptions(CodeHighlight *editor, const OptionSettings &chosen);
