// The tag names the tag popup offers, preset once in every document window.
#pragma once

#include <QStringList>

class CompletionTagNames
{
public:
    // The 113 lower-case names, in their sorted order.
    static const QStringList &names();
};
