// Check links: finds every href of a page and sorts it by kind, looking local files up on disk.
#pragma once

#include <QString>

// One row of the result list.
struct LinkRow
{
    // The numbers are the pictures of the status column.
    enum Kind { Broken = 1, Found = 2, Url = 3, Inside = 4, Ftp = 5, Mail = 6 };
    Kind kind = Broken;
    QString shown; // the address, or the resolved path of a local file

    QString status() const;
};

// True when a file or folder of that name exists. "*" and "?" in the last
// part match as in a folder listing's name filter; names compare with
// letter case; a name ending in "/" (or empty) finds nothing.
bool FileExists(const QString &sFile);

// The row for one href value; folder is the page's folder (with "/").
LinkRow ClassifyLink(const QString &value, const QString &folder);

// Walks a page's text href by href, so the caller can list each row as it
// comes and stop at any time.
class LinkScan
{
public:
    LinkScan(const QString &text, const QString &folder);

    // The next row; false when the text holds no further complete href value.
    bool next(LinkRow &row);

private:
    QString m_text;
    QString m_folder;
    qsizetype m_pos = 0;
    bool m_done = false;
};
