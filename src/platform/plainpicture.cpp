/*
 * Both calls hand withReader a function that works on a QImageReader over bytes already in memory;
 * when the file cannot be read it is skipped and the result is empty.
 */
#include "platform/plainpicture.h"

#include "platform/textfile.h"

#include <QBuffer>
#include <QImageReader>

namespace {

template <typename Use>
auto withReader(const QString &path, QString *error, bool *refused, LinkAtName link, Use use)
    -> decltype(use(std::declval<QImageReader &>()))
{
    std::optional<FileBytes> read = TextFile::readPlain(path, ReadBound::Picture, error, refused, link);
    if (!read)
        return {};
    // The buffer works on read's own bytes, so read must outlive the reader, and use must not keep
    // the reader.
    QBuffer buffer(&read->bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    reader.setDecideFormatFromContent(true);
    return use(reader);
}

} // namespace

std::optional<QSize> PlainPicture::size(const QString &path, QString *error, bool *refused, LinkAtName link)
{
    return withReader(path, error, refused, link, [](QImageReader &reader) -> std::optional<QSize> {
        const QSize size = reader.size();
        // 0 by 5 is valid to QSize yet empty, so it too gives nullopt.
        if (!size.isValid() || size.isEmpty())
            return std::nullopt;
        return size;
    });
}

QImage PlainPicture::read(const QString &path, bool autoTransform, QString *error, bool *refused, LinkAtName link)
{
    return withReader(path, error, refused, link, [autoTransform](QImageReader &reader) {
        reader.setAutoTransform(autoTransform);
        return reader.read();
    });
}
