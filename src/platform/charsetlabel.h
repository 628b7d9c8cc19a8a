// What a page says of its character set: the charset it names for itself, and which labels stand for UTF-8 and for Windows-1252.
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QList>

namespace CharsetLabel {

// How far into a page its own declaration is looked for, as browsers do.
constexpr qsizetype DeclarationReach = 1024;

// Where a page names a charset: the label's bytes are body[at, at + length).
struct LabelPlace
{
    qsizetype at = 0;
    qsizetype length = 0;
};

// The charset a page names for itself in its first 1024 bytes, as a browser
// looks for it: a meta tag's charset (<meta charset> or the Content-Type of
// <meta http-equiv>) or an XML declaration's encoding; empty when none.
QByteArray DeclaredCharset(QByteArrayView body);

// Every place in the first 1024 bytes of a page that names a charset, in
// order: the XML declaration's encoding, then each meta tag's (the first
// charset a tag holds). The first of them is the one DeclaredCharset reads.
QList<LabelPlace> DeclarationPlaces(QByteArrayView body);

// Whether a character can be part of a charset's name in a declaration.
bool IsLabelCharacter(char c);

// Whether a label (lower case, blanks trimmed) names UTF-8.
bool IsUtf8Label(const QByteArray &label);
// Whether a label (lower case, blanks trimmed) is read as Windows-1252, as
// browsers read ISO-8859-1 and US-ASCII too.
bool IsWindows1252Label(const QByteArray &label);

} // namespace CharsetLabel
