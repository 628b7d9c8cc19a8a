#include "dialogs/elements/picturefile.h"

#include "platform/plainpicture.h"

#include <QDir>
#include <QFileInfo>

QString PictureFileOf(const QString &source, const QString &folder)
{
    if (source.startsWith(QLatin1String("file://"), Qt::CaseInsensitive))
        return source.mid(7);
    if (folder.isEmpty())
        return source;
    return QDir(folder).filePath(source);
}

std::optional<QSize> MeasurePicture(const QString &file, QString *notPlain)
{
    if (file.isEmpty())
        return std::nullopt;
    // Told by the content rather than the extension (a page renamed to .gif
    // is no picture), and never waiting on a pipe put at the name.
    QString error;
    bool refused = false;
    const std::optional<QSize> size = PlainPicture::size(file, &error, &refused);
    // A folder (the page's own, for an empty source) is as good as missing.
    if (notPlain)
        *notPlain = refused && !QFileInfo(file).isDir() ? error : QString();
    return size;
}

std::optional<int> SizeBoxPixels(const QString &text)
{
    bool ok = false;
    const double value = text.trimmed().toDouble(&ok);
    if (!ok || value < 0 || value > 1e6)
        return std::nullopt;
    return qRound(value);
}
