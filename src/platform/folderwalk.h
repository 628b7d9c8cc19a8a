// The one walk to a folder, a name at a time with no link followed blindly, and the one reader of what a link says.
#pragma once

#include "platform/diskstamp.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

#include <sys/types.h>

// What the link name in the folder at (a descriptor, or AT_FDCWD for a path)
// says, as it was made; with no name, what the link at itself says (opened
// with O_PATH | O_NOFOLLOW). Empty when it is no link or cannot be read.
QByteArray LinkSays(int at, const QByteArray &name = QByteArray());

// A link that someone else than the person may have put where it stands:
// another user made it, or it stands under a folder that another user may
// change, where its own owner's word is no more than that user's.
struct DoubtedLink
{
    enum class By {
        Owner,        // another user made it: owner
        FolderOwner,  // folder is another user's: id
        FolderGroup,  // folder's group may change it (no sticky bit): id, a group
        Anyone        // any user may change folder (no sticky bit)
    };
    QString link;     // where it stands, in its folder as reached
    QString leadsTo;  // what it says
    unsigned owner = 0;
    By by = By::Owner;
    unsigned id = 0;
    QString folder;   // the folder someone else may change, the link's own or one above it

    // Who may have put the link where it stands, to end a sentence that
    // names the link: ", made by another user (bob).", " in '/srv/site', a
    // folder the members of the group 'www' may change: any of them may have
    // put it there."
    QString why() const;

    // The link name that stands in folder (held, reached as path), made by
    // owner and saying leadsTo, when someone else than the person may have
    // put it there; nullopt when no one else may have. The person's own links
    // and the administrator's are trusted only where no one else may rename
    // what stands on their way: under folders of the person's own or the
    // administrator's that nobody else may write (their group the person's
    // own private group, if any: no other account has it, as a member or as
    // its primary group), or only with the sticky bit. Every write that goes
    // through a link goes by this rule.
    static std::optional<DoubtedLink> of(int folder, const QString &path, const QString &name,
                                         const QString &leadsTo, uid_t owner);
};

// A walk to a folder, one name at a time, each opened as whatever stands
// there (a link not followed): what is looked at is what is gone through,
// whatever comes to the name next. The folder reached is held open.
class FolderWalk
{
public:
    enum class Links {
        // A link on the way ends the walk, named (link, leadsTo), and so
        // does "..": whole paths are handed to it.
        Refuse,
        // A link is followed, where it leads walked the same way from the
        // folder it stands in; those someone else may have put where they
        // stand are noted (met). ".." climbs to the folder above, as the
        // system climbs it.
        Follow
    };

    // As many links as the system itself follows on one way before it gives up.
    static constexpr int MostLinks = 40;

    // A walk from the root.
    explicit FolderWalk(Links links);
    // A walk from folder, links already followed on the way to it.
    FolderWalk(Links links, const HeldFolder &folder, int linksSoFar = 0);
    ~FolderWalk();
    FolderWalk(const FolderWalk &) = delete;
    FolderWalk &operator=(const FolderWalk &) = delete;

    // Walks path from the root (absolute) or from where the walk stands.
    void walk(const QString &path);

    // The descriptor of the folder reached, to the caller's keeping; the
    // walk holds nothing after.
    int take();
    // Ended: could go no further, or a folder on the way is not there.
    bool ended() const { return !error.isEmpty() || !missing.isEmpty(); }
    // The folder reached, held; the walk holds nothing after.
    HeldFolder hold();
    int fd() const { return m_fd; }
    QString at() const { return m_at; }

    QStringList missing;      // the names not there, from the first on
    QString error;            // why it could go no further, in the system's words
    int err = 0;              // and its errno
    QString link, leadsTo;    // Refuse: the link that ended it, and what it says
    int links = 0;            // links followed so far
    QList<DoubtedLink> met;   // Follow: the links followed that someone else may have put there

private:
    void fail(int errnum);
    void moveTo(int next, const QString &where);

    Links m_links;
    int m_fd = -1;
    QString m_at;  // the folder m_fd holds, absolute, no link in it
};

// The names the folder held at fd holds ("." and ".." left out), read
// through that descriptor (O_PATH will do): the folder as it was reached,
// whatever stands at its path now. nullopt, errno set, when it cannot be read.
std::optional<QList<QByteArray>> NamesInFolder(int folder);

// Opens the folder (an absolute path) as a descriptor for looking up and
// changing its names (O_PATH), from the root down with no link followed.
// -1 with errno set when it cannot; ELOOP when a link stands on the way,
// *link then naming it and *leadsTo what it says.
int OpenFolderWithoutLinks(const QByteArray &folder, QByteArray *link, QByteArray *leadsTo);
