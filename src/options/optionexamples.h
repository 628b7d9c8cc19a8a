// The live examples of the Options dialog: the tag-case sample and the typed closing-tag demonstration.
#pragma once

#include <QString>

// The sample tag for a tag-case check box value: lower case only when checked.
QString TagCaseExample(int checkValue);

// One step of the demonstration that types "<HTML>" and then shows where the
// closing tag goes. text is what the typing label reads now ("_" is the caret).
struct ClosingTagStep
{
    QString text;          // what the typing label reads next
    bool showBelow = false; // the closing tag appears on the line below
};
// Version 2 puts the closing tag below the typed line; version 1 on the same
// line after the caret. A finished or empty text stays as it is.
ClosingTagStep NextClosingTagStep(const QString &text, bool version2);
