// Markup of the start tag and comment dialogs: the element names offered, a start tag with or without its end tag, a comment.
#pragma once

#include <QString>
#include <QStringList>

// The 111 element names the start tag dialog offers, upper case, sorted.
const QStringList &InsertTagNames();

// "<N>", or "<N></N>" when the end tag goes too. The name goes out as given.
QString BuildStartTag(const QString &name, bool withEndTag);

// "<!-- ", the text exactly as given, " -->".
QString BuildComment(const QString &text);
