// Brings the edits made in a browser's rewrite of a page back into the page's own source, touching only what the edits touched.
#pragma once

#include <QString>

struct DesignMergeOptions
{
    // Tags the user added take lower-case (true) or upper-case names.
    bool lowerTags = true;
};

// source: the text the browser loaded; before: the browser's HTML of it
// before any edit; after: its HTML now. Every stretch where after differs
// from before is found in source through the alignment of source with
// before and replaced there by after's text; the rest of source (entities,
// quoting, letter case, indentation, whatever the browser would rewrite)
// stays as written. A stretch whose ends cannot be placed in source grows to
// the smallest element around it that can; with none, the result is after.
QString MergeDesignEdits(const QString &source, const QString &before, const QString &after,
                         const DesignMergeOptions &options = {});
