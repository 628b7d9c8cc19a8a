// The one writer of files: a new file takes the old one's place whole or not at all, and a failure says why.
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

struct stat;

// Writes a file beside the old one and puts it in the old one's place only
// once every byte is on disk. Writes go straight to the system, unbuffered,
// and each one and the closing flush are checked: a full disk or a size limit
// is seen at the write that meets it, so a cut file never replaces a whole
// one. Whatever has not been committed is dropped when the writer goes, and
// the old file stays as it was.
//
// The new file is written under a short hidden name of its own in the same
// folder, so a target whose name uses all the bytes the system allows saves
// like any other. It carries the old file's owner, group, permission bits and
// extended attributes (access lists among them); a link is followed and its
// target written, the link kept.
//
// Where a new file cannot carry them (the old one belongs to someone else, or
// to a group the writer cannot give), where the folder takes no new file
// while the old one may be written, and where the file has more than one name
// (every name should see the new text), the old file is written over in
// place instead: a copy of its contents is kept first in the program folder's
// Temp/Backup (on disk before a byte of the file changes), and put back when
// the new contents cannot all be written and flushed. The copy goes once the
// new contents are on disk; should they fail and the old ones not go back,
// the copy stays and error() names it.
//
// Every file the program writes goes through here: a page, a preset, a copied
// picture, a download piece by piece.
class AtomicFile
{
public:
    explicit AtomicFile(const QString &path);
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

    // The whole of bytes as the file at path, all or nothing. False with the
    // cause in *error.
    static bool writeWhole(const QString &path, QByteArrayView bytes, QString *error = nullptr);

private:
    // How the new contents reach the file.
    enum class Road { None, Replace, InPlace };
    enum class Start { Started, Failed, Refused };

    // Records the system's words for errno, or fallback when it has none.
    void fail(int err, const QString &fallback);
    // A new file beside the old one (old: null when there is none) that
    // carries what the old one has. Refused, with nothing left behind, when
    // the folder takes no new file or the new one cannot carry it all.
    Start startReplacement(const QByteArray &folder, const struct stat *old);
    // Opens the old file for writing over it, its contents copied aside first.
    bool startInPlace();
    // Written in place: the copied contents back in the file; false (the
    // copy kept, error() naming it) when they cannot all go back.
    bool putBack();
    // Closes and removes the copy of the old contents.
    void dropBackup();

    QString m_path;
    QByteArray m_target; // the file that is replaced, links followed
    QByteArray m_temp;   // the new file until it takes the target's place
    int m_fd = -1;
    Road m_road = Road::None;
    // Written in place: the copy of the old contents, their length, and how
    // much of the new ones went in.
    QByteArray m_backup;
    int m_backupFd = -1;
    qint64 m_oldSize = 0;
    qint64 m_written = 0;
    bool m_touched = false;
    QString m_error;
    bool m_failed = false;
};
