// Help on the tag at the caret: the tag around a caret, and the help keyword a selected text stands for.
#pragma once

#include <QString>

// Finds the tag around a caret (0-based, in text's own positions): looking at
// most 201 characters back for "<" (a ">" first means the caret is outside
// any tag) and then at most 201 characters on for ">". On success start and
// length cover the tag, "<" and ">" included.
bool TagAroundCaret(const QString &text, qsizetype caret, qsizetype &start, qsizetype &length);

// The help keyword for the selected text: a tag's name in lower case ("<IMG
// SRC=x>" gives "img", "</Body>" gives "body", a document type declaration
// "doctype"); any other text loses its first and last characters (or, when it
// holds a blank, is cut at the blank and loses its first). Empty when nothing
// is left, which the caller reports as "Keyword not found!".
QString HelpKeywordFromSelection(const QString &selText);

// Both steps at once: the selection after selecting the tag around the caret
// (the selection stays as it was when the caret is not inside a tag), turned
// into its keyword.
QString HelpKeywordAtCaret(const QString &text, qsizetype selStart, qsizetype selLength);
