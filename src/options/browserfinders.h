// The known browsers: the program files the browse button recognises and the four that a search looks for.
#pragma once

#include <QString>
#include <QStringList>

// The name a slot takes for a chosen program file, by the end of its path
// ("...\IEXPLORE.EXE", "/usr/bin/opera", "myopera.exe"); empty when the file
// is none of the known browsers.
QString KnownBrowserName(const QString &path);

// One browser the dialog can search a volume for.
struct BrowserFinder
{
    QString file;     // "iexplore.exe"
    QString name;     // the slot's name when found
    QString prompt;   // the question of the volume prompt
    QString notFound; // the message when the volume holds none
};

enum class KnownBrowser { InternetExplorer, Opera, Mosaic, Netscape6 };

const BrowserFinder &FinderFor(KnownBrowser browser);

// The file names a search accepts: the program file, and the same name without
// ".exe" as programs are named where they carry no ending.
QStringList FinderFileNames(const BrowserFinder &finder);

// Search all looks for these in this order, each with its status text.
struct SearchAllStep
{
    KnownBrowser browser;
    QString status;
};
const QList<SearchAllStep> &SearchAllSteps();

// The status text shown while a browser is searched for: that of its step in
// Search all.
QString SearchStatus(KnownBrowser browser);

// The slot (0 to 3) that step n (0 to 3) of Search all fills, given the slots'
// path boxes as they are at that moment: the first empty one among the slots
// before n, else slot n.
int SearchAllSlot(int step, const QStringList &paths);
