#include "commands/macrolinks.h"

#include <QHash>

#include <sys/stat.h>
#include <unistd.h>

namespace {

// A link the person said Yes to, as it was then.
struct Answered
{
    FileIdentity folder;  // the folder it stood in, as reached
    FileIdentity link;    // the link itself
    QString says;
};

// The links said Yes to while the program runs, by the name in its folder
// as reached (ChosenName::target).
QHash<QString, Answered> &answered()
{
    static QHash<QString, Answered> links;
    return links;
}

// A folder of the person's own, as it was reached: theirs, and nobody else
// may put a name in it.
bool ownFolder(const HeldFolder &folder)
{
    struct stat st {};
    return folder.isSet() && ::fstat(folder.fd(), &st) == 0 && S_ISDIR(st.st_mode) && st.st_uid == ::geteuid()
        && (st.st_mode & (S_IWGRP | S_IWOTH)) == 0;
}

} // namespace

ChosenName::Save MacroLinks::plan(const ChosenName &name)
{
    const std::optional<ChosenName::NameLink> link = name.nameLink();
    if (!link)
        return name.plan(true);
    const QString at = name.target();
    const auto it = answered().constFind(at);
    const bool saidYes = it != answered().cend() && it->folder == link->folder && it->link == link->link
        && it->says == link->says;
    const bool theirs = !link->doubted && !link->othersOnTheWay && link->straight && ownFolder(link->endFolder);
    if (saidYes || theirs)
        return name.planKnownLink();
    const ChosenName::Save save = name.plan(true);
    if (save.step == ChosenName::Save::Step::Write)
        answered().insert(at, {link->folder, link->link, link->says});
    else
        answered().remove(at);
    return save;
}
