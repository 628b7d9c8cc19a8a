// The keywords wizard's plain logic: a page's text down to candidate words, and where the keywords meta tag goes.
#pragma once

#include <QString>
#include <QStringList>

#include <functional>

// Called now and then during the analysis so the window can repaint; returning
// false stops the analysis at once.
using KeepGoing = std::function<bool()>;

// Strips the text of scripts, tags, brace blocks, line breaks, stop words,
// digits and punctuation, and gives the distinct candidate words, lower case,
// in code-point order. Empty when stopped or when the text holds no words.
QStringList KeywordCandidates(const QString &text, const KeepGoing &keepGoing = {});

// The candidates' analysis up to the sorted work list (every word occurrence).
QStringList KeywordWorkList(const QString &text, const KeepGoing &keepGoing = {});

// The candidates picked from a sorted work list.
QStringList CandidatesFromWorkList(const QStringList &sorted);

// Where the tag goes in a document's text (positions as in the editor).
struct KeywordsTagPlace
{
    enum Kind { ReplaceTag, AfterHead, AtCaret } kind = AtCaret;
    qsizetype start = 0;  // ReplaceTag: the old tag; AfterHead: right after the head start tag
    qsizetype length = 0; // ReplaceTag: the old tag's length
};
KeywordsTagPlace FindKeywordsTagPlace(const QString &text);

// <meta name="keywords" content="a,b"> with the words joined by commas.
QString BuildKeywordsTag(const QStringList &words);
