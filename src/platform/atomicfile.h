// The one writer of files: a new file takes the old one's place whole or not at all, only the file meant is written, and a failure says why.
#pragma once

#include "platform/diskstamp.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <functional>
#include <optional>

struct stat;

// What a write expects to stand at the name it writes. Every write says which:
// there is no default, so no caller follows a link by leaving it out.
class Expected
{
public:
    // The file that was read or last written (its identity): that one and no
    // other, the path taken as it stands, no link followed on the way.
    static Expected file(FileIdentity file);
    // The file that was read, with the size and time it was read with: a
    // write by another program into it since is refused as a replacement is.
    static Expected asRead(const DiskStamp &stamp);
    // Nothing at all at the name, not even a dangling link: a new file.
    static Expected newFile();
    // What a name the person chose held when it was looked at: that file,
    // or nothing (a new file). See ChosenName.
    static Expected found(std::optional<FileIdentity> file);
    // A file of the program's own folder (its settings, lists, scratch
    // files, the copies it shows): the only write that follows a link, to
    // the file it names.
    static Expected ownFolder();

    // The same, in folder as it was held when judged (see ChosenName): the
    // path's folder is not reached again, so nothing put at its path since
    // (a link, another folder) is written in. A path whose folder is not
    // the one held (a folder on the way was missing) is written nowhere.
    Expected inFolder(const HeldFolder &folder) const;
    // The same, telling a refusal of what was to be written (see WrittenThing).
    Expected naming(const WrittenThing &thing) const;

    bool followsLinks() const { return m_followsLinks; }
    std::optional<FileIdentity> file() const { return m_file; }
    std::optional<DiskStamp> stamp() const { return m_stamp; }
    const HeldFolder &folder() const { return m_folder; }
    const WrittenThing &thing() const { return m_thing; }

private:
    Expected() = default;
    bool m_followsLinks = false;
    std::optional<FileIdentity> m_file;
    std::optional<DiskStamp> m_stamp;
    HeldFolder m_folder;
    WrittenThing m_thing = WrittenThing::thePage();
};

// Writes a file beside the old one and puts it in the old one's place only
// once every byte is on disk. Writes go straight to the system, unbuffered,
// and each one and the closing flush are checked: a full disk or a size limit
// is seen at the write that meets it, so a cut file never replaces a whole
// one. Whatever has not been committed is dropped when the writer goes, and
// the old file stays as it was.
//
// The new file is written under a short hidden name of its own in the same
// folder (".tarnel-", a mark of the file's name, a random part), so a target
// whose name uses all the bytes the system allows saves like any other, and
// one left behind by a save that was killed is known as that file's: the
// next save of the file removes it. It carries the old file's owner, group,
// permission bits and extended attributes (access lists among them); a link
// is followed and its target written, the link kept.
//
// Where a new file cannot carry them (the old one belongs to someone else, or
// to a group the writer cannot give), where the folder takes no new file
// while the old one may be written, and where the file has more than one name
// (every name should see the new text), the old file is written over in
// place instead: a copy of its contents is kept first in the program folder's
// Temp/Backup, with a record of the write beside it (both on disk before a
// byte of the file changes), and put back when the new contents cannot all be
// written and flushed. The copy and the record go once the new contents are
// on disk; should the program end half way, the record tells the next start
// (see InterruptedSaves); should the new contents fail and the old ones not
// go back, both stay and error() names the copy.
//
// The writer is told what to expect (Expected) when it is made. Expecting a
// file, it writes that file and no other: the path is taken as it stands, no
// link is followed anywhere on the way (or its folder is the one held when
// the name was judged, not reached again), and the file is checked on the
// very descriptor that writes it (or, replaced, once more right before the
// new file takes its name). Expecting none, it makes a new file, which takes the
// name only while nothing at all (not even a dangling link) stands there.
// Only a file of the program's own folder is written through a link.
//
// Every file the program writes goes through here: a page, a preset, a copied
// picture, a download piece by piece.
class AtomicFile
{
public:
    AtomicFile(const QString &path, const Expected &expected);
    ~AtomicFile();
    AtomicFile(const AtomicFile &) = delete;
    AtomicFile &operator=(const AtomicFile &) = delete;

    // Starts the new file. False (nothing changed) with the cause in error().
    bool open();
    // Appends bytes; false once any of them could not be written, and every
    // later call then fails too. Written in place, the old contents go back
    // at that moment, and error() says so when they cannot.
    bool write(QByteArrayView bytes);
    // Flushes and puts the new file in place of the old one, keeping the old
    // one's owner, permissions and attributes. False when anything before
    // failed or the flush or the rename fails; the old file is then as it was.
    bool commit();
    // Drops the new file; the old one stays. Written in place, the old
    // contents go back: false when they cannot (error() says where their
    // copy is).
    bool cancel();

    QString path() const { return m_path; }
    // Why the last step failed, in the system's words ("No space left on
    // device", "Permission denied"); empty while nothing failed.
    QString error() const { return m_error; }

    // Why an expecting writer wrote nothing: a link where it met one, or a
    // thing at the name that is not the file expected (another file, none, no
    // file at all). None when it did not refuse.
    enum class Refusal { None, Link, Changed };
    Refusal refusal() const { return m_refusal; }

    // After a commit: the file now at the path (links followed), as the
    // writer left it. Not set before.
    DiskStamp written() const { return m_stamp; }

    // The whole of bytes as the file at path, all or nothing, where path
    // holds what is expected. False with the cause in *error.
    static bool writeWhole(const QString &path, const Expected &expected, QByteArrayView bytes,
                           QString *error = nullptr);

    // A new link at path leading to target. A link holds no contents a full
    // disk could cut short: it is made whole or not at all, and never over a
    // name that is taken. False with the cause in *error.
    static bool makeLink(const QString &target, const QString &path, QString *error = nullptr);

    // Moments a test may act in, as another program could: as the write
    // starts, before its folder is reached; right after the file at the name
    // was looked at, before it is opened or a new file made; right before the
    // new file takes the name; and, written in place, while the record of the
    // write is made, before it takes its name.
    enum class Moment { Opening, Checked, Renaming, Recording };
    static void setTestHook(std::function<void(Moment)> hook);

private:
    // How the new contents reach the file.
    enum class Road { None, Replace, InPlace };
    enum class Start { Started, Failed, Refused };

    // Records the system's words for errno, or fallback when it has none.
    void fail(int err, const QString &fallback);
    // Whether the writer was told to make a new file (Expected::newFile).
    bool newFileExpected() const;
    // Records that the name no longer holds what was expected.
    void refuseChanged();
    // Whether a file's size and time are those it was read with (always,
    // when no reading was named).
    bool asRead(const struct stat &st) const;
    // Whether the name holds what was found there at open (expecting: what
    // was expected), no link followed.
    bool stillThere() const;
    // A new file beside the old one (old: null when there is none) that
    // carries what the old one has. Refused, with nothing left behind, when
    // the folder takes no new file or the new one cannot carry it all.
    Start startReplacement(const struct stat *old);
    // Opens the old file for writing over it, its contents copied aside first.
    bool startInPlace();
    // Written in place: the copied contents back in the file; false (the
    // copy kept, error() naming it) when they cannot all go back.
    bool putBack();
    // Closes and removes the copy of the old contents and the record of the write.
    void dropBackup();
    // The new file in the name's place; false (the name left as it is)
    // when the name no longer holds what it held at open.
    bool replaceName();
    // Removes what killed saves of this file left in its folder.
    void removeLeftovers(unsigned fileOwner) const;
    // Drops the new file, the folder kept.
    void dropTemp();
    void closeFolder();

    QString m_path;
    QByteArray m_target;  // the file that is replaced, links followed
    QByteArray m_name;    // its name in its folder
    int m_folder = -1;    // its folder, as reached when opened
    bool m_expecting = false;
    HeldFolder m_held;    // the folder judged, when the writer was given one
    WrittenThing m_thing; // what is written, as refusals name it
    std::optional<FileIdentity> m_expected;
    std::optional<FileIdentity> m_found;  // what stood at the name at open
    std::optional<DiskStamp> m_asRead;    // Expected::asRead: the size and time it must still have
    QByteArray m_temp;    // name of the new file until it takes the target's place
    int m_fd = -1;
    Road m_road = Road::None;
    // Written in place: the copy of the old contents, their length, and how
    // much of the new ones went in; the record of the write.
    QByteArray m_backup;
    int m_backupFd = -1;
    QByteArray m_record;
    int m_recordFd = -1;
    qint64 m_oldSize = 0;
    qint64 m_written = 0;
    bool m_touched = false;
    QString m_error;
    bool m_failed = false;
    Refusal m_refusal = Refusal::None;
    DiskStamp m_stamp;
};
