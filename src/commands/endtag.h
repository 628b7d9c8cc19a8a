// End Tag: the end tag that closes the last open element before the caret.
#pragma once

#include <QString>

// The end tag to insert for a caret at offset caret (characters before it)
// in text, or an empty text when nothing is left open. The scan runs back
// from the second character before the caret and pairs each start tag only
// with the single end tag met last, not with a stack of them; a "<" whose tag
// never closes with a ">" is no tag and is passed over. Tags of the skip list
// (line breaks, rules, images, comments and declarations ...) are never
// closed; the list is compared in lower case only.
QString EndTagFor(const QString &text, qsizetype caret);
