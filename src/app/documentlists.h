// The names the document bar and the Active Documents list show for the open document windows.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// The text after the last "/" (or "\") of a window caption, searched back from
// its second-to-last character; the whole caption when there is none. For a
// document with a path that is its file name; for an untitled one
// "Document", its number and ".html".
QString DocumentFileName(const QString &caption);

// One row of the document bar and the Active Documents list.
struct DocumentListRow
{
    QString name;   // tab caption and List9 text
    int window = 0; // the window's index among the open document windows (List6)
};

struct DocumentLists
{
    QList<DocumentListRow> rows;
    int selected = -1; // the active document's row, -1 when none
};

// The rows for the open document windows, given their captions in the
// document area's order: windows whose caption is empty or equals the main
// window's caption are left out. The active window is known by its index, not
// its caption, so two documents with the same file name keep their own rows.
DocumentLists BuildDocumentLists(const QStringList &windowCaptions, int activeWindow,
                                 const QString &mainCaption);
