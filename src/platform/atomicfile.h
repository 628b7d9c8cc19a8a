// The one writer of files: a new file takes the old one's place whole or not at all, and a failure says why.
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

// Writes a file beside the old one and puts it in the old one's place only
// once every byte is on disk. Writes go straight to the system, unbuffered,
// and each one and the closing flush are checked: a full disk or a size limit
// is seen at the write that meets it, so a cut file never replaces a whole
// one. Whatever has not been committed is dropped when the writer goes, and
// the old file stays as it was.
//
// The new file is written under a short hidden name of its own in the same
// folder, so a target whose name uses all the bytes the system allows saves
// like any other. It takes the old file's permission bits (and, where the
// system lets it, its owner and group); a link is followed and its target
// written, the link kept.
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
    // later call then fails too.
    bool write(QByteArrayView bytes);
    // Flushes and puts the new file in place of the old one, keeping the old
    // one's permissions. False when anything before failed or the flush or
    // the rename fails; the old file is then as it was.
    bool commit();
    // Drops the new file; the old one stays.
    void cancel();

    QString path() const { return m_path; }
    // Why the last step failed, in the system's words ("No space left on
    // device", "Permission denied"); empty while nothing failed.
    QString error() const { return m_error; }

    // The whole of bytes as the file at path, all or nothing. False with the
    // cause in *error.
    static bool writeWhole(const QString &path, QByteArrayView bytes, QString *error = nullptr);

private:
    // Records the system's words for errno, or fallback when it has none.
    void fail(int err, const QString &fallback);

    QString m_path;
    QByteArray m_target; // the file that is replaced, links followed
    QByteArray m_temp;   // the new file until it takes the target's place
    int m_fd = -1;
    QString m_error;
    bool m_failed = false;
};
