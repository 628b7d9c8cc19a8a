// What a page says of its character set: the charset it names for itself, found as a browser finds it before it parses the page, and which labels stand for UTF-8 and for Windows-1252.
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

// The charset a page names for itself in its first 1024 bytes, as a
// browser's pre-scan finds it: an XML declaration's encoding at the very
// start, else the first meta tag that declares one (its charset attribute,
// or the charset in its content when its http-equiv is Content-Type), tags
// read one by one with their attributes and comments passed over. Only a
// label that names an encoding counts (IsEncodingLabel); a tag the 1024th
// byte cuts declares nothing. Empty when it names none.
QByteArray DeclaredCharset(QByteArrayView body);

// Every declaration that pre-scan would find in the first 1024 bytes were
// it not to stop at the first, in order: the XML declaration's encoding,
// then each declaring meta tag's. The first of them is the one
// DeclaredCharset reads.
QList<LabelPlace> DeclarationPlaces(QByteArrayView body);

// Whether a character can be part of a charset's name in a declaration.
bool IsLabelCharacter(char c);

// Whether a label (lower case, blanks trimmed) names UTF-8.
bool IsUtf8Label(const QByteArray &label);
// Whether a label (lower case, blanks trimmed) is read as Windows-1252, as
// browsers read ISO-8859-1 and US-ASCII too.
bool IsWindows1252Label(const QByteArray &label);
// Whether a converter of that name is known, both ways.
bool IsKnownCharset(QByteArrayView charset);
// Whether a label (lower case, blanks trimmed) names an encoding at all:
// UTF-8's, Windows-1252's, or one a converter knows, written in the
// characters of labels.
bool IsEncodingLabel(const QByteArray &label);

} // namespace CharsetLabel
