// What a file looked like on disk when the program last read or wrote it, and which file it was: to see another program's change, and to write only that file again.
#pragma once

#include <QByteArray>
#include <QString>

#include <memory>

// A file as its system tells it apart from every other: device and inode.
// Names come and go; this stays with the file.
struct FileIdentity
{
    quint64 device = 0;
    quint64 inode = 0;

    bool isSet() const { return inode != 0; }
    bool operator==(const FileIdentity &) const = default;
};

// A file's size, modification time and identity under its absolute path,
// and the file that path led to. A file that is not there has size -1.
struct DiskStamp
{
    QString path;    // as named: a link stays a link here
    QString target;  // the file the path led to, every link resolved
    qint64 size = -1;
    qint64 modified = 0;  // nanoseconds since the epoch
    FileIdentity file;

    // The file at path as it is now (links followed).
    static DiskStamp of(const QString &path);
    // The very file fd holds, opened under path: what was read is what is
    // stamped, whatever has happened at the name since.
    static DiskStamp ofOpenFile(int fd, const QString &path);

    // Whether a stamp was taken at all.
    bool isSet() const { return !path.isEmpty(); }
    // Whether path names this stamp's file.
    bool isFor(const QString &other) const;
    // Whether the file has been changed, replaced or made since the stamp
    // was taken: another size, time or file. False for a stamp never taken,
    // or one for another file.
    bool changedOnDisk(const QString &other) const;
    // The same file as the stamp's, neither changed nor replaced.
    bool sameAs(const DiskStamp &other) const;
};

// A folder held open as it was reached when it was looked at: a descriptor
// for looking up and changing its names (O_PATH), shared by every copy and
// closed with the last. What is written relative to it lands in that very
// folder, whatever is put at its path afterwards (another folder, a link).
class HeldFolder
{
public:
    HeldFolder() = default;
    // Takes fd; path: where it was reached, absolute, with no link in it.
    HeldFolder(int fd, const QString &path);

    bool isSet() const { return m_hold != nullptr; }
    int fd() const;
    QString path() const;

private:
    struct Hold;
    std::shared_ptr<const Hold> m_hold;
};

// What a write puts at a name the person chose, as they are told of it: a
// question or a refusal names it ("the RTF copy"), and a refusal says how to
// give it another name in the dialog it was named in. The page keeps the
// texts a page's Save always had.
struct WrittenThing
{
    QString what;       // "the page", "the RTF copy"
    QString otherName;  // "use Save As to save the page under a name you choose"
    QString again;      // "save again to be asked about it"
    bool page = false;

    static WrittenThing thePage();
    // A file a command writes: what it is ("the RTF copy"), the command that
    // names it ("Save Copy As a RTF File"), and how another name is given
    // there.
    static WrittenThing by(const QString &what, const QString &command,
                           const QString &pick = QStringLiteral("pick another name"));
};

// A sentence's start: text with its first letter in capitals.
QString SentenceStart(const QString &text);

// What stands at a stamped file's place now, looked at the way a save
// writes there: from the root down, no link followed on the way.
struct DiskLook
{
    enum class Kind {
        File,        // a file (now: its stamp)
        Missing,     // nothing
        Link,        // a link at the name or at a folder above it
        Other,       // a folder, a device, a pipe...
        Unreachable  // a folder on the way cannot be read
    };
    Kind kind = Kind::Missing;
    DiskStamp now;
    QString link;     // Link: the name that is a link
    QString leadsTo;  // Link: what the link says
    QString error;    // Unreachable: the system's words
    // The folder looked in, held as it was reached (unset when it was not):
    // a write relative to it goes to the very place looked at.
    HeldFolder folder;

    // target: an absolute path with no link in it when it was stamped.
    static DiskLook at(const QString &target);
    // The name in folder, no link followed; named folder.path()/name.
    static DiskLook in(const HeldFolder &folder, const QString &name);

    // Why a save of page does not write here, in the person's words (Link
    // and Other); empty for the others.
    QString refusal(const QString &page) const;
};

// Why nothing is written where a link now stands on the way to page: the
// link and where it leads named. newName: nothing of the page was written
// there yet, the name only given to it (a new file was to be made). thing:
// what was to be written there, when it is not the page.
QString LinkRefusal(const QString &link, const QString &leadsTo, const QString &page, bool newName = false,
                    const WrittenThing &thing = WrittenThing::thePage());
