// The plain rules behind the editor's completion: end tags, line starts, the tag and attribute at the caret, shortcut texts.
#pragma once

#include <QString>
#include <optional>

// Positions are editor positions: characters before the caret, counted from 0,
// in the editor's text whose line breaks are CR LF.
namespace CompletionRules {

// Start tags that take no end tag. c is the start tag from its "<" up to, not
// including, its ">". Some names match whatever their case, the rest only in
// lower case and by their beginning ("<frame" also covers "<frameset").
bool isEmptyElement(const QString &c);

// The start tag that the ">" at index gt closes: the text from its "<" up to,
// not including, that ">". Looks back at most 100 characters; empty when a ">"
// comes first, the start of the text is reached or no "<" lies within reach.
QString startTagBefore(const QString &text, qsizetype gt);

// True when c is an end tag ("</b" or "<\b").
bool isEndTag(const QString &c);

// The end tag for start tag c. Without attributes the name keeps its case (a
// blank that ends c stays inside: "<td " gives "</td >"). With attributes the
// name is taken up to the first blank, upper-cased when upperCaseWithAttributes.
QString endTagFor(const QString &c, bool upperCaseWithAttributes);

// Start of the caret's line and the number of blanks that begin it before the
// caret. Looks back to the real line start however long the line is; tabs are
// not blanks.
struct LineStart
{
    qsizetype start = 0;
    qsizetype blanks = 0;
};
LineStart lineStart(const QString &text, qsizetype caret);

// The label of the start tag around the caret ("<TABLE>") for the attribute
// popup, or empty when the caret is not after the name of a start tag: the
// character right before the caret is skipped (it is the blank just typed),
// and the tag around the caret before it is the one FindTagAtCaret finds (a
// ">" inside a quoted value belongs to the tag). The name runs to the first
// blank of the tag.
QString tagLabelAtCaret(const QString &text, qsizetype caret);

// The attribute whose value was just opened: the name before the "=" that
// stands before the caret (skipping the character right before it), lower
// case and trimmed. nullopt when no "=" lies within 100 characters or a ">",
// "<" or double quote comes first.
std::optional<QString> attributeNameAtCaret(const QString &text, qsizetype caret);

// Whether a blank typed while the tag list is open closes it and stays a
// blank, accepting nothing: when it comes right after the "<" that opened the
// list, with nothing typed since and the list's first entry (selected as it
// opened) still the selected one. "a < b" in a script or "$n < 10" in PHP
// is no tag; a typed prefix, a picked entry, Enter and a click still accept.
bool blankLeavesTagList(const QString &text, qsizetype caret, const QString &typed, int selected);

// The form an accepted tag name takes: upper case when what was typed is not
// empty and is all upper case, lower case otherwise.
QString tagNameInTypedCase(const QString &name, const QString &typed);

// Tab over a selection that spans lines: each selected line gains four
// blanks at its start (back: loses up to four). A line where the selection
// merely ends at its first column is not selected. The result replaces the
// text from `start` for `length` characters (the selected lines, without the
// break of the last one); the new selection covers those lines. nullopt when
// the selection holds no line break.
struct LineIndent
{
    qsizetype start = 0;
    qsizetype length = 0;
    QString text;
    qsizetype selStart = 0;
    qsizetype selLength = 0;
};
std::optional<LineIndent> indentLines(const QString &text, qsizetype selStart, qsizetype selLength, bool back);

// What a Ctrl or Shift shortcut of the editor does.
struct Shortcut
{
    enum Kind { None, InsertSource, ReplaceSelection, Paste } kind = None;
    QString text;
};
// keyCode and shift as the key-down event gives them (shift: 1 Shift, 2 Ctrl, 4 Alt).
Shortcut shortcutFor(int keyCode, int shift);

} // namespace CompletionRules
