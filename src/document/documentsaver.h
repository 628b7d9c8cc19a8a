// How a page is written to its file: the encoding its bytes take, what the person is asked on the way, and what is told after.
#pragma once

#include "platform/diskstamp.h"
#include "platform/textfile.h"

#include <QString>
#include <QStringView>

#include <functional>
#include <optional>

class AtomicFile;

// The deciding half of a save. The editor hands over the text as the file
// holds it and the format it was read (or last written) in; the saver chooses
// the bytes (a page in the code page it names at the save, see
// TextFile::saveFormat), asks the person what only the person may decide
// (another encoding, overwriting another program's change), writes
// atomically and says what to tell after.
// A document owns one; an editor used without a document saves through a
// saver of its own, which decides the same way.
class DocumentSaver
{
public:
    // The file a write goes to, whatever path it names in what it tells:
    // target, the file the document read or last wrote (or the one a name
    // the person chose leads to, see ChosenName), and only while that name
    // still holds file (nullopt: nothing, a new file) reached with no link
    // on the way; else nothing is written and the person is told why. A
    // write given none writes nothing: a path alone never says which file
    // is meant. folder: target's folder as it was held when looked at (a
    // name judged, or the file's place looked at before the save), written
    // in without reaching it again; thing: what the person is told is
    // written.
    struct OwnFile
    {
        QString target;
        std::optional<FileIdentity> file;
        HeldFolder folder;
        WrittenThing thing = WrittenThing::thePage();
    };

    struct Written
    {
        bool saved = false;
        TextFormat format;  // the format the file now has (UTF-8 when the person chose it)
        QString notice;     // to tell after a save that went through, or empty
        // What the save changed in the text on its way to the file: a page
        // the person chose to save as UTF-8 names UTF-8 there. The editor
        // makes the same changes in the text shown, which then is the text
        // the file holds. Positions as in the text handed over.
        QList<TextChange> changes;
    };

    // Encodes text in the format it is saved in (TextFile::saveFormat of
    // format, the format it was read or last written in) and writes it to
    // own (path names it to the person). In a markup file, characters the encoding has no place for become
    // character references (the notice says so); where a reference would not
    // read back the person is asked whether to save as UTF-8 instead (No:
    // nothing written), and Yes makes the page's declaration name UTF-8 with
    // the bytes. A failed write is told with its cause and keeps the old file.
    Written Write(const QString &path, const std::optional<OwnFile> &own, QString text,
                  const TextFormat &format) const;

    // The text handed over piece by piece, in order: pieces(sink) gives each
    // piece to sink and stops, returning false, once sink returns false.
    // No piece ends between the halves of a surrogate pair.
    using Sink = std::function<bool(QStringView)>;
    using Pieces = std::function<bool(const Sink &)>;
    // The same save from pieces; head is the text's start (its first 1024
    // characters, or all of it), where a page names its code page, so the
    // format is known before a piece is asked for. A Unicode file is encoded
    // and written as the pieces come, so a large page is never held whole a
    // second time; other encodings look at the whole text first (whether a
    // reference would read back depends on where it stands) and take it whole.
    Written Write(const QString &path, const std::optional<OwnFile> &own, QStringView head, const Pieces &pieces,
                  const TextFormat &format) const;

    // Asks whether a file another program changed since it was read or
    // saved may be overwritten; true for Yes.
    static bool MayOverwriteChanged(const QString &path);

    // The file the last write that went through left, as it left it.
    DiskStamp lastWritten() const { return m_lastWritten; }

private:
    // Opens own's target, expecting its file, lets fill write the bytes,
    // commits; a failure (or no own file) is told, naming path.
    bool writeFile(const QString &path, const std::optional<OwnFile> &own,
                   const std::function<bool(AtomicFile &)> &fill) const;

    mutable DiskStamp m_lastWritten;
};
