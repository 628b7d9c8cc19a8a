// The site wizard's plain work: the list of chosen pages, the page text, the new-folder path and writing the site's files.
#pragma once

#include <QString>
#include <QStringList>
#include <functional>

// The chosen page names in site order with the selected entry (-1: none).
struct ChosenPages
{
    QStringList names;
    int selected = -1;

    // Puts the text just above the selected entry (the first when none is
    // selected); the text is taken as it stands, empty or repeated.
    void add(const QString &text);
    // Removes the selected entry and selects the one above it (none after
    // the first); nothing happens without a selection.
    void remove();
    void moveUp();
    void moveDown();
};

// The names offered for adding, in the order shown.
QStringList SiteCandidateNames();
// The pages chosen when the wizard opens.
QStringList SiteDefaultPages();

// The page written for one name: a link to the style sheet and to every
// chosen page, the page itself included; lines end with CR LF. Names go in
// exactly as they stand.
QString BuildSitePage(const QString &name, const QStringList &pages);

// The folder New Folder makes: folder and name joined by one "/".
QString NewFolderPath(const QString &folder, const QString &name);

// What the folder box names, as the folder page is left.
enum class SiteFolder { Empty, Missing, NotAFolder, Ready };
SiteFolder CheckSiteFolder(const QString &folder);

// Where a page of the site goes: folder & "/" & name & ".html".
QString SitePagePath(const QString &folder, const QString &name);

struct SiteWriteSteps
{
    // A line for the status list, newest first (the caller puts it on top).
    std::function<void(const QString &)> status;
    // Lets the person's events run between the steps.
    std::function<void()> pump;
};

// Writes the empty style sheet (when asked) and every page, in list order,
// each file whole through the atomic writer as a name the person chose
// (see ChosenName): a new file or over the one at its name; a link there, or
// another user's link on the way, is asked about first. Stops at the first
// failure or No with its description in *error; files written before it stay.
bool WriteSite(const QString &folder, const QStringList &pages, bool styleSheet, const SiteWriteSteps &steps,
               QString *error);
