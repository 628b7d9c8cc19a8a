/*
 * Recognises browsers by the end of a program path and supplies the texts, file names and order
 * for searching volumes for them. Two separate tables serve this: Netscape and AOL are only
 * recognised, while Mosaic is only searched for. The search order is a list of its own, from which
 * the status texts are also taken.
 */
#include "options/browserfinders.h"

#include <QList>

namespace {

struct Ending
{
    const char *ending;
    const char *name;
};

// Endings must be in lower case, because they are compared with a lowered path.
const Ending kEndings[] = {
    {"iexplore.exe", "Internet Explorer"},
    {"opera.exe", "Opera"},
    {"netscape.exe", "Netscape"},
    {"netscp6.exe", "Netscape 6"},
    {"aol.exe", "AOL"},
};

QString withoutExe(const QString &file)
{
    // The test is case-sensitive; "opera.exe" becomes "opera", and a name without the ending comes
    // back unchanged.
    return file.endsWith(QLatin1String(".exe")) ? file.left(file.size() - 4) : file;
}

} // namespace

QString KnownBrowserName(const QString &path)
{
    const QString lower = path.toLower();
    QString name;
    for (const Ending &e : kEndings) {
        const QString ending = QLatin1String(e.ending);
        // Only the end is compared, so "/usr/bin/opera" matches through the short form. No ending
        // here is the end of another, so at most one entry matches and the table's order does not
        // matter.
        if (lower.endsWith(ending) || lower.endsWith(withoutExe(ending)))
            name = QLatin1String(e.name);
    }
    return name;
}

const BrowserFinder &FinderFor(KnownBrowser browser)
{
    // Indexed by the enum's value, so the entries must stay in the order of KnownBrowser: Internet
    // Explorer, Opera, Mosaic, Netscape 6.
    static const BrowserFinder finders[] = {
        {"iexplore.exe", "Internet Explorer",
         "Tarnel need to know which drive Internet Explorer lies on in order to find the path. Please select it "
         "from the dropdown list below.  If you don't have Internet Explorer, simply press 'Cancel'.",
         "Can't find path to Internet Explorer"},
        {"opera.exe", "Opera",
         "Tarnel need to know which drive Opera lies on in order to find the path. Please select it from the "
         "dropdown list below. If you don't have Opera, simply press 'Cancel'.",
         "Can't find path to Opera"},
        {"mosaic.exe", "Mosaic",
         "Tarnel need to know which drive Mosaic lies on in order to find the path. Please select it from the "
         "dropdown list below. If you don't have Mosaic, simply press 'Cancel'.",
         "Can't find path to Mosaic"},
        {"netscp6.exe", "Netscape 6",
         "Tarnel need to know which drive Netscape 6 lies on in order to find the path. Please select it from the "
         "dropdown list below. (Remember that it only search for Netscape 6, not earlier versions). If you don't "
         "have Netscape 6, simply press 'Cancel'.",
         "Can't find path to Netscape"},
    };
    return finders[int(browser)];
}

QStringList FinderFileNames(const BrowserFinder &finder)
{
    return {finder.file, withoutExe(finder.file)};
}

const QList<SearchAllStep> &SearchAllSteps()
{
    static const QList<SearchAllStep> steps = {
        {KnownBrowser::InternetExplorer, "Searching for Internet Explorer..."},
        {KnownBrowser::Netscape6, "Searching for Netscape..."},
        {KnownBrowser::Opera, "Searching for Opera..."},
        {KnownBrowser::Mosaic, "Searching for other browsers..."},
    };
    return steps;
}

QString SearchStatus(KnownBrowser browser)
{
    for (const SearchAllStep &s : SearchAllSteps())
        if (s.browser == browser)
            return s.status;
    return QString();
}

int SearchAllSlot(int step, const QStringList &paths)
{
    // Slots from step onwards are not looked at, even if filled. At step 2 with paths {"a", "",
    // "b"} slot 1 is returned; with {"a", "b", ""} it is 2. A list shorter than step ends the loop
    // early and also gives step.
    for (int slot = 0; slot < step && slot < paths.size(); ++slot)
        if (paths.at(slot).isEmpty())
            return slot;
    return step;
}
