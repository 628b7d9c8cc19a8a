/*
 * Records what stands at a file name when it is picked, and later decides against the disk as it
 * is then whether and where a write may go. at() walks to the folder, holds it and looks at the
 * name; followName() traces a link found there to its end. planning() compares that record with a
 * fresh look and returns a Save, which writeWhole() and makeFolder() carry out. Lookups go through
 * the held folders rather than the path text, except when a missing folder makes planning() walk
 * the way again.
 */
#include "platform/chosenname.h"

#include "platform/prompts.h"
#include "platform/settingsstore.h"

#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// strerror answers in the locale's encoding, hence fromLocal8Bit. Pass errno straight on, before
// another call can overwrite it.
QString systemWords(int err)
{
    return QString::fromLocal8Bit(std::strerror(err));
}

// name in the folder at (absolute, no link in it).
QString joined(const QString &at, const QString &name)
{
    // The root already ends in a slash: '/' and 'a' give '/a', not '//a', while '/srv' and 'a'
    // give '/srv/a'.
    return (at == QLatin1String("/") ? QString() : at) + QLatin1Char('/') + name;
}

// Device and inode tell one file from another: writing into a file in place keeps them, while
// renaming a new file over it puts another inode at the name, which planning() takes for a
// different file.
FileIdentity identityOf(const struct stat &st)
{
    return FileIdentity{quint64(st.st_dev), quint64(st.st_ino)};
}

} // namespace

// The flag picks the wording of the question in askedThrough().
QList<ChosenName::MetLink> ChosenName::onTheWay(const QList<DoubtedLink> &met)
{
    QList<MetLink> links;
    for (const DoubtedLink &link : met)
        links.append(MetLink{link, true});
    return links;
}

// Stops at the first thing that settles the name: a way that cannot be walked, then folders not
// there yet, then the look at the name itself. In the first case no folder is held, and target()
// falls back on the path.
ChosenName ChosenName::at(const QString &path, const WrittenThing &thing)
{
    ChosenName name;
    name.m_thing = thing;
    const QFileInfo info(path);
    name.m_path = info.absoluteFilePath();
    name.m_name = info.fileName();
    // Links are followed at once, but those in w.met are kept so that planning() can ask about
    // them before a write; taking a name puts no question.
    FolderWalk w(FolderWalk::Links::Follow);
    w.walk(info.absolutePath());
    name.m_links = onTheWay(w.met);
    if (!w.error.isEmpty()) {
        name.m_unreachable = w.error;
        name.m_given.kind = DiskLook::Kind::Unreachable;
        name.m_given.error = w.error;
        return name;
    }
    // If only '/srv' exists of '/srv/a/b/c.txt', the folder held is '/srv' and the missing parts
    // are 'a' and 'b'.
    name.m_missing = w.missing;
    name.m_folder = w.hold();
    if (!name.m_missing.isEmpty()) {
        name.m_given.kind = DiskLook::Kind::Missing;
        return name;
    }
    name.m_given = DiskLook::in(name.m_folder, name.m_name);
    if (name.m_given.kind == DiskLook::Kind::Link)
        name.followName();
    return name;
}

// m_links is not copied, which is why the new name's plan does not repeat the questions about the
// way.
ChosenName ChosenName::beside(const QString &name, const WrittenThing &thing) const
{
    ChosenName other;
    other.m_thing = thing;
    other.m_path = joined(QFileInfo(m_path).absolutePath(), name);
    other.m_name = name;
    other.m_folder = m_folder;
    other.m_missing = m_missing;
    other.m_unreachable = m_unreachable;
    // This copy stands only when the folder cannot be looked in, a state both names share;
    // otherwise the look below replaces it.
    other.m_given = m_given;
    if (m_unreachable.isEmpty() && m_missing.isEmpty()) {
        other.m_given = DiskLook::in(m_folder, name);
        if (other.m_given.kind == DiskLook::Kind::Link)
            other.followName();
    }
    return other;
}

// Goes from link to link, carrying the folder and last name reached, until a free name or
// something other than a link ends the chain. Read m_endError before m_endFolder and m_endName:
// the early returns leave those two unset, and a failed open sets them along with the error.
void ChosenName::followName()
{
    HeldFolder folder = m_folder;
    QString name = m_name;
    int links = 0;
    for (;;) {
        // O_PATH with O_NOFOLLOW opens the link itself, so the identity and the text read through
        // fd belong to one link even if the name is replaced in between.
        const int fd = ::openat(folder.fd(), QFile::encodeName(name).constData(), O_PATH | O_NOFOLLOW | O_CLOEXEC);
        struct stat st {};
        if (fd >= 0 && ::fstat(fd, &st) != 0)
            st.st_mode = 0;
        if (fd < 0 || !S_ISLNK(st.st_mode)) {
            // The end: nothing yet, a file, or what plan refuses.
            if (fd >= 0)
                ::close(fd);
            else if (errno != ENOENT)
                m_endError = systemWords(errno);
            break;
        }
        const QString says = QFile::decodeName(LinkSays(fd));
        ::close(fd);
        // The first link is the name's own and gets its own question in planning(); later ones are
        // kept only when DoubtedLink::of reports something.
        if (!m_link) {
            m_link = identityOf(st);
            m_linkSays = says;
            m_linkDoubted = DoubtedLink::of(folder.fd(), folder.path(), name, says, st.st_uid);
        } else if (const auto doubted = DoubtedLink::of(folder.fd(), folder.path(), name, says, st.st_uid))
            m_chainLinks.append(MetLink{*doubted, false});
        // The folder walk below starts from this count and hands its own back, so links among
        // folders and links in the chain use up the same limit.
        m_chainLength = ++links;
        if (links > FolderWalk::MostLinks || says.isEmpty()) {
            m_endError = systemWords(says.isEmpty() ? ENOENT : ELOOP);
            return;
        }
        // 'sub/b.txt' splits into the folder 'sub' and the name 'b.txt'. '/b.txt' has its slash at
        // 0, where left() would be empty, so '/' is walked instead. 'b.txt' has none (-1): all of
        // it is the name, and the folder stays.
        const qsizetype slash = says.lastIndexOf(QLatin1Char('/'));
        const QString last = says.mid(slash + 1);
        if (last.isEmpty() || last == QLatin1String(".") || last == QLatin1String("..")) {
            m_endError = QStringLiteral("it leads to a folder");
            return;
        }
        // A relative link is read from the folder it stands in, so the walk starts there.
        FolderWalk w(FolderWalk::Links::Follow, folder, links);
        if (slash >= 0)
            w.walk(slash == 0 ? QStringLiteral("/") : says.left(slash));
        m_chainLength = links = w.links;
        m_chainLinks += onTheWay(w.met);
        if (!w.error.isEmpty()) {
            m_endError = w.error;
            return;
        }
        if (!w.missing.isEmpty()) {
            m_endError = QStringLiteral("the folder it leads into does not exist");
            return;
        }
        folder = w.hold();
        name = last;
    }
    m_endFolder = folder;
    m_endName = name;
}

// With '/srv' held, 'a' and 'b' missing and the name 'c', this gives '/srv/a/b/c'.
QString ChosenName::target() const
{
    if (!m_folder.isSet())
        return m_path;
    QString at = m_folder.path();
    for (const QString &part : m_missing)
        at = joined(at, part);
    return joined(at, m_name);
}

// The refusal is empty after a No, so *error must be passed on as it is. save.expected() ties the
// write to the file, or the absence of one, that the plan was based on.
bool ChosenName::writeWhole(QByteArrayView bytes, QString *error) const
{
    const Save save = plan(true);
    if (save.step != Save::Step::Write) {
        if (error)
            *error = save.refusal;
        return false;
    }
    return AtomicFile::writeWhole(save.target, save.expected(), bytes, error);
}

// The plan is the one made for files, so it may come back with an existing file the person agreed
// to overwrite; mkdirat then fails with EEXIST and the file stays.
bool ChosenName::makeFolder(bool withParents, QString *error) const
{
    auto failed = [error](const QString &why) {
        if (error)
            *error = why;
        return false;
    };
    const Save save = plan(true);
    if (save.step != Save::Step::Write)
        return failed(save.refusal);
    // Made one by one in the folder judged, each reached again without
    // following a link before the next goes in it.
    const QStringList parts = save.target.mid(save.folder.path().size()).split(QLatin1Char('/'), Qt::SkipEmptyParts);
    // The folder '/srv' and the target '/srv/a/b' leave 'a' and 'b'. Nothing left means the target
    // is the held folder itself.
    if (parts.isEmpty())
        return failed(systemWords(EEXIST));
    if (parts.size() > 1 && !withParents)
        return failed(QStringLiteral("The folder '%1' does not exist.").arg(QFileInfo(save.target).absolutePath()));
    FolderWalk w(FolderWalk::Links::Refuse, save.folder);
    if (!w.error.isEmpty())
        return failed(w.error);
    for (qsizetype i = 0; i < parts.size(); ++i) {
        const QByteArray name = QFile::encodeName(parts.at(i));
        const bool last = i == parts.size() - 1;
        // EEXIST passes for a folder on the way, which may have been made meanwhile, but not for
        // the last one, which has to be new.
        if (parts.at(i) == QLatin1String("..")
            || (::mkdirat(w.fd(), name.constData(), 0777) != 0 && (last || errno != EEXIST)))
            return failed(systemWords(parts.at(i) == QLatin1String("..") ? EINVAL : errno));
        // EEXIST may also have come from a file or a link, so only stepping into the entry shows
        // that it is a folder.
        w.walk(parts.at(i));
        if (w.ended())
            return failed(w.error.isEmpty() ? systemWords(ENOENT) : w.error);
    }
    return true;
}

// Stops at the first No; an empty list counts as agreed. The default button is the second, so a
// stray Enter means No.
bool ChosenName::askedThrough(const QList<MetLink> &links, const QString &folder) const
{
    for (const MetLink &link : links) {
        const QString where = link.folder ? QStringLiteral("The folder '%1' on the way to '%2' is a link to '%3'")
                                          : QStringLiteral("'%1', on the way to '%2', is a link to '%3'");
        const QString puts = m_thing.page ? QStringLiteral("Saving there puts the file in '%1'.").arg(folder)
                                          : QStringLiteral("Saving there puts %1 in '%2'.").arg(m_thing.what, folder);
        // arg with several strings fills the markers in one pass, so a path that itself contains
        // '%2' is left intact.
        if (MsgBox(where.arg(link.link, m_path, link.leadsTo) + link.why() + QLatin1Char(' ') + puts
                       + QStringLiteral("\n\nDo you want to save through the link?"),
                   MsgButtons::YesNo, MsgIcon::Exclamation, AppTitle(), MsgDefault::Second)
            != MsgResult::Yes)
            return false;
    }
    return true;
}

// Reports what followName() recorded. Only the folder's identity is read now, and it keeps its
// default value if fstat fails.
std::optional<ChosenName::NameLink> ChosenName::nameLink() const
{
    if (!m_link)
        return std::nullopt;
    NameLink link;
    link.link = *m_link;
    struct stat st {};
    if (::fstat(m_folder.fd(), &st) == 0)
        link.folder = identityOf(st);
    link.says = m_linkSays;
    link.doubted = m_linkDoubted;
    link.othersOnTheWay = !m_links.isEmpty() || !m_chainLinks.isEmpty();
    link.straight = m_chainLength == 1;
    if (m_endError.isEmpty())
        link.endFolder = m_endFolder;
    return link;
}

ChosenName::Save ChosenName::plan(bool asks) const
{
    return planning(asks, false);
}

ChosenName::Save ChosenName::planKnownLink() const
{
    return planning(true, true);
}

// Judges the way first, then what stands at the name now, then the end of its link. With asks
// false no box is shown: a point that needs an answer returns the step as it began, Left.
ChosenName::Save ChosenName::planning(bool asks, bool linkKnown) const
{
    // A folder on the way that was not there when the name was given may be
    // there now: the way is walked again, and what stands at the name judged
    // against what stood there then (nothing).
    if (!m_missing.isEmpty() && m_unreachable.isEmpty()) {
        ChosenName now = at(m_path, m_thing);
        if (now.m_missing.isEmpty() && now.m_unreachable.isEmpty()) {
            // Without this, whatever arrived since would pass for the person's pick. With it, a
            // file is asked about and a link refused, while now.m_links still brings up links on
            // the new way. No folder is missing in now, so this branch is not entered again.
            now.m_given = m_given;
            now.m_link.reset();
            now.m_chainLinks.clear();
            return now.planning(asks, false);
        }
    }
    Save out;
    out.thing = m_thing;
    auto write = [&](const HeldFolder &folder, const QString &target, std::optional<FileIdentity> file) {
        out.step = Save::Step::Write;
        out.folder = folder;
        out.target = target;
        out.file = file;
        return out;
    };
    auto refuse = [&](const QString &why) {
        out.step = asks ? Save::Step::Refused : Save::Step::Left;
        out.refusal = why;
        return out;
    };
    auto declined = [&] {
        out.step = Save::Step::Declined;
        return out;
    };
    if (!m_unreachable.isEmpty())
        return refuse(m_unreachable);
    // Another user's link on the way, there when the name was given: the
    // person says whether the file goes where it leads before anything does.
    if (!m_links.isEmpty()) {
        if (!asks)
            return out;
        if (!askedThrough(m_links, QFileInfo(target()).absolutePath()))
            return declined();
    }
    DiskLook now;
    // While a folder on the way is missing there is nowhere to look.
    if (m_missing.isEmpty())
        now = DiskLook::in(m_folder, m_name);
    switch (now.kind) {
    case DiskLook::Kind::Missing:
        // Still free: a new file, made only while it stays so.
        return write(m_folder, target(), std::nullopt);
    case DiskLook::Kind::File:
        // If inode 12 was given and 12 is there, it is written unasked; if 15 is there instead, or
        // nothing was given, the person is asked.
        if (m_given.kind == DiskLook::Kind::File && now.now.file == m_given.now.file)
            return write(m_folder, target(), now.now.file);
        // Someone else's file came to the name: theirs is not lost unasked.
        if (!asks)
            return out;
        if (MsgBox(QStringLiteral("Another program has put a file at '%1' since %2 was given that name.\n\n"
                                  "Do you want to overwrite it?")
                       .arg(m_path, m_thing.what),
                   MsgButtons::YesNo, MsgIcon::Exclamation, AppTitle(), MsgDefault::Second)
            != MsgResult::Yes)
            return declined();
        // Expects the file just asked about, not the one given, so the Yes covers that file alone.
        return write(m_folder, target(), now.now.file);
    case DiskLook::Kind::Other:
        return refuse(QStringLiteral("'%1' is not a file: something else (a folder, a device) stands at that name. "
                                     "Nothing was written; %2.")
                          .arg(m_path, m_thing.otherName));
    case DiskLook::Kind::Unreachable:
        return refuse(now.error);
    case DiskLook::Kind::Link:
        break;
    }
    // A link that came since the name was given is never gone through: the
    // one there must be the very link that was there then.
    struct stat st {};
    // m_link is unset when the name was no link at first, and after the renewed walk above, so a
    // link found in those cases is refused.
    const bool same = m_link
        && ::fstatat(m_folder.fd(), QFile::encodeName(m_name).constData(), &st, AT_SYMLINK_NOFOLLOW) == 0
        && S_ISLNK(st.st_mode) && identityOf(st) == *m_link;
    if (!same)
        return refuse(LinkRefusal(m_path, now.leadsTo, m_path, true, m_thing));
    // The name was a link when it was given: the person says whether the
    // file goes where it leads, told where that is, before anything goes there.
    if (!asks)
        return out;
    // The end is looked at afresh: a link that has come to stand there since is neither File nor
    // Missing, and is refused.
    const DiskLook there = m_endError.isEmpty() ? DiskLook::in(m_endFolder, m_endName) : DiskLook();
    if (!m_endError.isEmpty() || (there.kind != DiskLook::Kind::File && there.kind != DiskLook::Kind::Missing)) {
        QString why = m_endError;
        if (why.isEmpty())
            why = there.kind == DiskLook::Kind::Unreachable ? there.error
                                                             : QStringLiteral("no file can be written where it leads");
        return refuse(QStringLiteral("'%1' is a link to '%2', and %3. Nothing was written; %4.")
                          .arg(m_path, now.leadsTo, why, m_thing.otherName));
    }
    const QString end = joined(m_endFolder.path(), m_endName);
    const bool exists = there.kind == DiskLook::Kind::File;
    const QString question = exists
        ? QStringLiteral("'%1' is a link to '%2'. Saving %4 there writes over the file '%3'.\n\n"
                         "Do you want to save through the link?")
        : QStringLiteral("'%1' is a link to '%2', where there is no file yet. Saving %4 there makes a new "
                         "file '%3'.\n\nDo you want to save through the link?");
    // linkKnown skips this box alone; the checks before it and the questions about m_chainLinks
    // still run.
    if (!linkKnown
        && MsgBox(question.arg(m_path, now.leadsTo, end, m_thing.what), MsgButtons::YesNo, MsgIcon::Exclamation,
                  AppTitle(), MsgDefault::Second)
            != MsgResult::Yes)
        return declined();
    // Another user's link further on its chain is asked about as one on the
    // way to a folder is.
    if (!askedThrough(m_chainLinks, m_endFolder.path()))
        return declined();
    // The target is the chain's end and not the name, so the write is aimed at the file and not at
    // the link.
    return write(m_endFolder, end, exists ? std::optional<FileIdentity>(there.now.file) : std::nullopt);
}
