// Bookmark markers in a page's source: writing one, listing their names and finding one by name.
#pragma once

#include <QString>
#include <QStringList>

namespace Bookmarks {

// The marker's opening part; the name and "'--!>" follow it directly. Pages
// already hold markers written this way, so the form never changes.
inline constexpr QLatin1StringView Opening{"<!-- Tarnel Bookmark: '"};
inline constexpr QLatin1StringView Closing{"'--!>"};

// A name the Insert Bookmark command accepts has at most this many characters.
inline constexpr int MaxNameLength = 50;
// The scan looks this far after the opening part for the name's closing apostrophe.
inline constexpr int ScanWindow = 60;

struct ScanResult
{
    // The name of every marker, in text order, duplicates included.
    QStringList names;
    // True when the scan stopped because it ran past the end of the text
    // rather than because no further marker was found.
    bool ranPastEnd = false;
};

// Lists the markers of a text. A marker whose closing apostrophe is not among
// the ScanWindow characters after its opening part gives no entry.
ScanResult Scan(const QString &text);

// Position of the first marker whose name is exactly name (the closing
// apostrophe included, so "table" never lands on "table start"), -1 when none.
qsizetype Find(const QString &text, const QString &name);

} // namespace Bookmarks

// The whole marker for a name.
QString BookmarkComment(const QString &name);
