// A picture file a person named: read through the one reader, then decoded from memory.
#pragma once

#include <QImage>
#include <QSize>
#include <QString>

#include <optional>

// Qt's picture reader opens a path by itself, and waits on a pipe put at
// it; these read the bytes through TextFile::readPlain first, so only a
// plain file is ever read, and decode them from memory. The kind of picture
// is told by its bytes, not by the name's ending.
class PlainPicture
{
public:
    // The picture's size in pixels; empty when the file cannot be read, is
    // no plain file, or its bytes are no picture (*error says which of the
    // first two, *refused set for the second, as TextFile::readPlain).
    static std::optional<QSize> size(const QString &path, QString *error = nullptr, bool *refused = nullptr);
    // The picture itself, turned as it says it is to be shown when
    // autoTransform; a null image when it cannot be had.
    static QImage read(const QString &path, bool autoTransform = false, QString *error = nullptr,
                       bool *refused = nullptr);
};
