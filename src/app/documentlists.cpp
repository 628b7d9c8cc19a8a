/*
 * Lists the open windows in one pass, storing with each row the index its window had before any
 * were skipped.
 */
#include "app/documentlists.h"

namespace {

bool isSeparator(QChar c)
{
    return c == QLatin1Char('/') || c == QLatin1Char('\\');
}

// Position of the last separator before the final character, or -1.
int lastSeparatorBeforeEnd(const QString &text)
{
    // Starting one before the end ignores a trailing separator: "a/b/" gives "b/". Texts shorter
    // than two characters give -1.
    for (int i = int(text.size()) - 2; i >= 0; --i)
        if (isSeparator(text.at(i)))
            return i;
    return -1;
}

} // namespace

QString DocumentFileName(const QString &caption)
{
    const int p = lastSeparatorBeforeEnd(caption);
    return p < 0 ? caption : caption.mid(p + 1);
}

DocumentLists BuildDocumentLists(const QStringList &windowCaptions, int activeWindow,
                                 const QString &mainCaption)
{
    DocumentLists lists;
    for (int i = 0; i < windowCaptions.size(); ++i) {
        const QString &caption = windowCaptions[i];
        if (caption.isEmpty() || caption == mainCaption)
            continue;
        // Row and window numbers part once a window is skipped: without window 0, active window 2
        // is row 1.
        lists.rows.append({DocumentFileName(caption), i});
        if (i == activeWindow)
            lists.selected = int(lists.rows.size()) - 1;
    }
    return lists;
}
