// A picture file a person named: read through the one reader, then decoded from memory.
#pragma once

#include "platform/textfile.h"

#include <QImage>
#include <QSize>
#include <QString>

#include <optional>

// Qt's picture reader opens a path by itself, waits on a pipe put at it and
// reads a file of any size whole; these read the bytes through
// TextFile::readPlain first, so only a plain file within a picture's bound is
// ever read, and decode them from memory. The kind of picture is told by its
// bytes, not by the name's ending. A name taken from a folder's listing is
// read with LinkAtName::Refuse.
class PlainPicture
{
public:
    // The picture's size in pixels; empty when the file cannot be read, is
    // no plain file or beyond the bound, or its bytes are no picture (*error
    // says which of the first two, *refused set for the second, as
    // TextFile::readPlain).
    static std::optional<QSize> size(const QString &path, QString *error = nullptr, bool *refused = nullptr,
                                     LinkAtName link = LinkAtName::Follow);
    // The picture itself, turned as it says it is to be shown when
    // autoTransform; a null image when it cannot be had.
    static QImage read(const QString &path, bool autoTransform = false, QString *error = nullptr,
                       bool *refused = nullptr, LinkAtName link = LinkAtName::Follow);
};
