/*
 * Keeps the ordered page names of a new site and writes the site to disk as one HTML page per
 * name, plus an empty style sheet on request. The list edits move the selected index along with
 * the names, with -1 meaning no selection. WriteSite needs an existing folder; it builds each
 * page's text from the whole list and passes it to writeFile, stopping at the first failure.
 */
#include "web/sitewizard.h"

#include "document/tagreader.h"
#include "platform/atomicfile.h"
#include "platform/chosenname.h"

#include <QFileInfo>

void ChosenPages::add(const QString &text)
{
    if (names.isEmpty()) {
        names << text;
        selected = -1;
        return;
    }
    // Without a valid selection the text goes in at the front: adding B to a list of A with
    // selected -1 gives B, A, and the selection ends on A at index 1.
    if (selected < 0 || selected >= names.size())
        selected = 0;
    names.insert(selected, text);
    // The selection stays on the entry it was on, now one further down.
    ++selected;
}

void ChosenPages::remove()
{
    if (selected < 0 || selected >= names.size())
        return;
    names.removeAt(selected);
    // The entry above becomes selected; removing entry 0 leaves -1, so another remove does nothing
    // until an entry is selected again.
    selected = selected - 1;
}

void ChosenPages::moveUp()
{
    if (selected <= 0 || selected >= names.size())
        return;
    names.move(selected, selected - 1);
    --selected;
}

void ChosenPages::moveDown()
{
    // On an empty list size() - 1 is -1, but the first test has already returned for a negative
    // selection.
    if (selected < 0 || selected >= names.size() - 1)
        return;
    names.move(selected, selected + 1);
    ++selected;
}

QStringList SiteCandidateNames()
{
    return {"Books", "Chat", "Christmas", "Company", "Contact", "Download", "Forum", "Games", "Guestbook", "Help",
            "Hobbies", "Home", "HTML", "Index", "Join", "Language", "Links", "Main", "Order", "Pictures",
            "Products", "Sale", "Search", "Summer", "Sun", "Support", "Tarnel", "Winter"};
}

QStringList SiteDefaultPages()
{
    return {"Index", "Products", "Contact", "Support", "Company"};
}

QString BuildSitePage(const QString &name, const QStringList &pages)
{
    const QString end = QStringLiteral("\r\n");
    QString page;
    page += QStringLiteral("<html>") + end;
    page += QStringLiteral("<head>") + end;
    page += QStringLiteral(" <! -- Header -- !>") + end;
    page += QStringLiteral(" <link rel=\"stylesheet\" href=\"Style.css\" type=\"text/css\">") + end;
    page += QStringLiteral(" <title>") + name + QStringLiteral("</title>") + end;
    page += QStringLiteral("</head>") + end;
    page += end;
    page += QStringLiteral("<body>") + end;
    page += QStringLiteral("<! -- Here goes the text -- !>") + end;
    page += QStringLiteral("<h1>") + name + QStringLiteral("</h1><br>") + end;
    // WriteSite passes the full list, so a page also links to itself. The links are bare file
    // names and work only while the pages share one folder.
    for (const QString &p : pages)
        page += QStringLiteral("<a href=") + QuotedAttributeValue(p + QStringLiteral(".html")) + QLatin1Char('>') + p + QStringLiteral("</a></br>") + end;
    page += QStringLiteral("</body>") + end;
    page += QStringLiteral("</html>") + end;
    return page;
}

QString NewFolderPath(const QString &folder, const QString &name)
{
    // Avoids a doubled slash at the root: "/" and "new" give "/new", while "/srv" gives
    // "/srv/new".
    return folder.endsWith(u'/') ? folder + name : folder + u'/' + name;
}

SiteFolder CheckSiteFolder(const QString &folder)
{
    if (folder.isEmpty())
        return SiteFolder::Empty;
    // QFileInfo follows links, so a link to a folder is Ready and a dangling link counts as
    // Missing.
    const QFileInfo info(folder);
    if (info.isDir())
        return SiteFolder::Ready;
    return info.exists() ? SiteFolder::NotAFolder : SiteFolder::Missing;
}

QString SitePagePath(const QString &folder, const QString &name)
{
    return folder + u'/' + name + QStringLiteral(".html");
}

namespace {

// What the site's files are to the person.
WrittenThing siteFile(const QString &what)
{
    return WrittenThing::by(what, QStringLiteral("the Site wizard"), QStringLiteral("choose another folder"));
}

// Writes the site's file at chosen, a name the person chose (see
// ChosenName): a new file where none is, or the file that stands there; a
// link at the name, or another user's link on the way, is asked about first.
bool writeFile(const QString &path, const ChosenName &chosen, const QByteArray &bytes, QString *error)
{
    // The plan decides where the bytes go; path serves only the error message.
    const ChosenName::Save save = chosen.plan(true);
    QString reason;
    if (save.step == ChosenName::Save::Step::Write) {
        if (AtomicFile::writeWhole(save.target, save.expected(), bytes, &reason))
            return true;
    } else if (save.step == ChosenName::Save::Step::Declined) {
        // "Nor after it" holds because WriteSite returns as soon as one file fails.
        reason = QStringLiteral("nothing was written there, nor after it.");
    } else {
        reason = save.refusal;
    }
    if (error)
        *error = QStringLiteral("Can't write '%1': %2").arg(path, reason);
    return false;
}

} // namespace

// Nothing is rolled back on failure: files written before the failing one stay in the folder. An
// empty page list succeeds.
bool WriteSite(const QString &folder, const QStringList &pages, bool styleSheet, const SiteWriteSteps &steps,
               QString *error)
{
    const auto pump = [&steps] {
        if (steps.pump)
            steps.pump();
    };
    if (folder.isEmpty()) {
        // An empty box would put the site in the root of the file system.
        if (error)
            *error = QStringLiteral("No folder is given: type or choose the folder of the new site.");
        return false;
    }
    if (!QFileInfo(folder).isDir()) {
        if (error)
            *error = QStringLiteral("Path not found: '%1'").arg(folder);
        return false;
    }
    // The folder judged once, with the first file: whatever was asked about
    // the way there is asked once, and every file lands in that very folder.
    const QString base = folder.endsWith(u'/') ? folder.chopped(1) : folder;
    std::optional<ChosenName> first;
    auto named = [&](const QString &name, const WrittenThing &thing) {
        if (!first) {
            first = ChosenName::at(base + u'/' + name, thing);
            return *first;
        }
        return first->beside(name, thing);
    };
    // When requested, the style sheet is the first file, so its name is the one that settles the
    // folder for the pages.
    if (styleSheet
        && !writeFile(folder + QStringLiteral("/Style.css"),
                      named(QStringLiteral("Style.css"), siteFile(QStringLiteral("the site's style sheet"))),
                      QByteArray(), error))
        return false;
    // The status counts from zero: three pages show (0/2), (1/2) and (2/2).
    const int last = int(pages.size()) - 1;
    for (int i = 0; i < pages.size(); ++i) {
        const QString path = SitePagePath(folder, pages.at(i));
        if (steps.status) {
            steps.status(QStringLiteral("(%1/%2)").arg(i).arg(last));
            // Pumping between the two status calls lets the counter be handled before the page's
            // path follows it.
            pump();
            steps.status(QStringLiteral("Building '%1'").arg(path));
        }
        pump();
        if (!writeFile(path, named(pages.at(i) + QStringLiteral(".html"), siteFile(QStringLiteral("the site's page"))),
                       BuildSitePage(pages.at(i), pages).toUtf8(), error))
            return false;
        pump();
    }
    return true;
}
