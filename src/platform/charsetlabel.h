// What a page says of its character set: the charset it names for itself, and which labels stand for UTF-8 and for Windows-1252.
#pragma once

#include <QByteArray>
#include <QByteArrayView>

namespace CharsetLabel {

// The charset a page names for itself in its first 1024 bytes, as a browser
// looks for it: a meta tag's charset (<meta charset> or the Content-Type of
// <meta http-equiv>) or an XML declaration's encoding; empty when none.
QByteArray DeclaredCharset(QByteArrayView body);

// Whether a label (lower case, blanks trimmed) names UTF-8.
bool IsUtf8Label(const QByteArray &label);
// Whether a label (lower case, blanks trimmed) is read as Windows-1252, as
// browsers read ISO-8859-1 and US-ASCII too.
bool IsWindows1252Label(const QByteArray &label);

} // namespace CharsetLabel
