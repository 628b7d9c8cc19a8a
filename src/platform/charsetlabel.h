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

// The charset a page names for itself, as a browser finds it: in its first
// 1024 bytes, before it parses the page (the pre-scan), an XML declaration's
// encoding at the very start, else the first meta tag that declares one (its
// charset attribute, or the charset in its content when its http-equiv is
// Content-Type), tags read one by one with their attributes and comments
// passed over, a tag the 1024th byte cuts declaring nothing; when those name
// none, the first meta that declares one in the page's head, wherever it
// stands (InHeadDeclaration). Only a label that names an encoding counts
// (IsEncodingLabel). Empty when it names none.
QByteArray DeclaredCharset(QByteArrayView body);

// Every declaration the pre-scan would find in the first 1024 bytes were it
// not to stop at the first (with first, only that one), in order: the XML
// declaration's encoding, then each declaring meta tag's; when there is
// none, the head's (InHeadDeclaration). The first of them is the one
// DeclaredCharset reads.
QList<LabelPlace> DeclarationPlaces(QByteArrayView body, bool first = false);

// The first declaration a browser meets reading on through a page's head
// while the first 1024 bytes named none and the encoding is still its guess:
// a meta that declares one, before a tag that has no place in a head (past
// the first 1024 bytes), the text of a title, style sheet or script passed
// over. None (ranOut set) when body ends before the head does.
struct HeadDeclaration
{
    QList<LabelPlace> place;  // one, or none
    bool ranOut = false;
};
HeadDeclaration InHeadDeclaration(QByteArrayView body);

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
