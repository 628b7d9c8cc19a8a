// The character references of HTML text: the named ones a browser knows in every page, and numeric ones.
#pragma once

#include <QString>
#include <QStringView>

namespace HtmlEntities {

// Reads the character reference at text[pos] ("&amp;", "&#39;", "&#xBB;", and
// the old names written without ";" such as "&copy") as a browser reads one
// in text: the characters it stands for, with pos moved past it. Nothing is
// read, and pos stays, when no reference starts there.
QString Read(QStringView text, qsizetype &pos);

// Every character reference of a text read.
QString DecodeAll(QStringView text);

} // namespace HtmlEntities
