// Help on the tag at the caret: the help keyword a selected text stands for.
#pragma once

#include <QString>

// The help keyword for the selected text: a tag's name in lower case ("<IMG
// SRC=x>" gives "img", "</Body>" gives "body", a document type declaration
// "doctype"); any other text loses its first and last characters (or, when it
// holds a blank, is cut at the blank and loses its first). Empty when nothing
// is left, which the caller reports as "Keyword not found!".
QString HelpKeywordFromSelection(const QString &selText);

// Both steps of help on the tag at the caret on a plain text: the selection
// after selecting the tag around the caret (it stays as it was when the caret
// is not inside a tag), turned into its keyword.
QString HelpKeywordAtCaret(const QString &text, qsizetype selStart, qsizetype selLength);
