// How a page is written to its file: the encoding its bytes take, what the person is asked on the way, and what is told after.
#pragma once

#include "platform/textfile.h"

#include <QString>
#include <QStringView>

#include <functional>

// The deciding half of a save. The editor hands over the text as the file
// holds it and the format it was read in; the saver chooses the bytes, asks
// the person what only the person may decide (another encoding, overwriting
// another program's change), writes atomically and says what to tell after.
// A document owns one; an editor used without a document saves through a
// saver of its own, which decides the same way.
class DocumentSaver
{
public:
    struct Written
    {
        bool saved = false;
        TextFormat format;  // the format the file now has (UTF-8 when the person chose it)
        QString notice;     // to tell after a save that went through, or empty
    };

    // Encodes text in format and writes it to path. In a markup file,
    // characters the encoding has no place for become character references
    // (the notice says so); where a reference would not read back the person
    // is asked whether to save as UTF-8 instead (No: nothing written). A
    // failed write is told with its cause and keeps the old file.
    Written Write(const QString &path, QString text, const TextFormat &format) const;

    // The text handed over piece by piece, in order: pieces(sink) gives each
    // piece to sink and stops, returning false, once sink returns false.
    // No piece ends between the halves of a surrogate pair.
    using Sink = std::function<bool(QStringView)>;
    using Pieces = std::function<bool(const Sink &)>;
    // The same save from pieces. A Unicode file is encoded and written as the
    // pieces come, so a large page is never held whole a second time; other
    // encodings look at the whole text first (whether a reference would read
    // back depends on where it stands) and take it whole.
    Written Write(const QString &path, const Pieces &pieces, const TextFormat &format) const;

    // Asks whether a file another program changed since it was read or
    // saved may be overwritten; true for Yes.
    static bool MayOverwriteChanged(const QString &path);
};
