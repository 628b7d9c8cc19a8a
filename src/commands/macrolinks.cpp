#include "commands/macrolinks.h"

#include "platform/diskstamp.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>

#include <sys/stat.h>
#include <unistd.h>

namespace {

struct Answered
{
    QString leadsTo;  // what the link said when the person said Yes
    QString end;      // where saving through it went
};

// The links said Yes to while the program runs, by the name in its folder
// as reached (ChosenName::target).
QHash<QString, Answered> &answered()
{
    static QHash<QString, Answered> links;
    return links;
}

bool lookAt(const QString &path, struct stat *st)
{
    return ::lstat(QFile::encodeName(path).constData(), st) == 0;
}

// A folder on the way to the name, as named, that is a link another user
// made (neither the person nor the administrator): ChosenName asks about it.
bool othersLinkOnTheWay(const QString &path)
{
    const uid_t me = ::geteuid();
    QString at;
    for (const QString &part : QFileInfo(path).absolutePath().split(QLatin1Char('/'), Qt::SkipEmptyParts)) {
        at += QLatin1Char('/') + part;
        struct stat st {};
        if (lookAt(at, &st) && S_ISLNK(st.st_mode) && st.st_uid != me && st.st_uid != 0)
            return true;
    }
    return false;
}

// A folder of the person's own: theirs, and nobody else may put a name in it.
bool ownFolder(const QString &folder)
{
    struct stat st {};
    return lookAt(folder, &st) && S_ISDIR(st.st_mode) && st.st_uid == ::geteuid()
        && (st.st_mode & (S_IWGRP | S_IWOTH)) == 0;
}

// A save to end (a name in a folder reached with no link on the way): the
// file there now, or a new one; none when something else stands there.
std::optional<ChosenName::Save> saveAt(const QString &end)
{
    const DiskLook look = DiskLook::at(end);
    if (look.kind != DiskLook::Kind::File && look.kind != DiskLook::Kind::Missing)
        return std::nullopt;
    ChosenName::Save save;
    save.step = ChosenName::Save::Step::Write;
    save.target = end;
    if (look.kind == DiskLook::Kind::File)
        save.file = look.now.file;
    return save;
}

bool linkAtTheName(const ChosenName &name)
{
    return name.given().kind == DiskLook::Kind::Link && name.given().link == name.target();
}

} // namespace

std::optional<ChosenName::Save> MacroLinks::known(const ChosenName &name)
{
    if (!linkAtTheName(name) || othersLinkOnTheWay(name.path()))
        return std::nullopt;
    const QString &leadsTo = name.given().leadsTo;
    if (const auto it = answered().constFind(name.target()); it != answered().cend() && it->leadsTo == leadsTo)
        return saveAt(it->end);

    // The person's own link...
    struct stat st {};
    if (!lookAt(name.target(), &st) || !S_ISLNK(st.st_mode) || st.st_uid != ::geteuid())
        return std::nullopt;
    // ...straight to a name in a folder of their own. What it said when the
    // name was looked at decides, whatever stands at the name since.
    const QString to = leadsTo.startsWith(QLatin1Char('/'))
        ? leadsTo
        : QFileInfo(name.target()).absolutePath() + QLatin1Char('/') + leadsTo;
    const QString fileName = QFileInfo(to).fileName();
    if (fileName.isEmpty() || fileName == QLatin1String(".") || fileName == QLatin1String(".."))
        return std::nullopt;
    const QString folder = QFileInfo(QFileInfo(to).absolutePath()).canonicalFilePath();
    if (folder.isEmpty() || !ownFolder(folder))
        return std::nullopt;
    return saveAt((folder == QLatin1String("/") ? QString() : folder) + QLatin1Char('/') + fileName);
}

void MacroLinks::remember(const ChosenName &name, const ChosenName::Save &save)
{
    if (save.step == ChosenName::Save::Step::Write && linkAtTheName(name))
        answered().insert(name.target(), {name.given().leadsTo, save.target});
}
