// Build-time tool: makes the icon files of a skin from pictures of an installed icon theme.
//
//   tarnel_skinicons <theme folder> <skin list> <output folder>
//
// Each line of the skin list names an icon file and the theme picture it is
// made from, optionally with a second picture laid over one corner
// ("picture@corner" or "picture@corner:size"). Every
// icon is made as a 16 x 16 .ico by Qt's own image writer and written through
// the program's atomic writer, so a full disk never leaves half an icon.
#include "platform/atomicfile.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QImageWriter>
#include <QPainter>
#include <QTextStream>

#include <cstdio>

namespace {

constexpr int kSize = 16;
constexpr int kOverlay = 10; // default overlay size

QImage loadPicture(const QString &theme, const QString &relative)
{
    QImage image(QDir(theme).filePath(relative));
    if (image.isNull())
        return image;
    image = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    if (image.size() != QSize(kSize, kSize))
        image = image.scaled(kSize, kSize, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    return image;
}

QPoint cornerOrigin(const QString &corner, int size)
{
    const int far = kSize - size;
    if (corner == QLatin1String("tl"))
        return {0, 0};
    if (corner == QLatin1String("tr"))
        return {far, 0};
    if (corner == QLatin1String("bl"))
        return {0, far};
    return {far, far};
}

bool fail(const QString &text)
{
    std::fprintf(stderr, "tarnel_skinicons: %s\n", qPrintable(text));
    return false;
}

bool makeIcon(const QString &theme, const QString &outDir, const QStringList &fields)
{
    const QString target = QDir(outDir).filePath(fields[0]);
    QImage icon(kSize, kSize, QImage::Format_ARGB32_Premultiplied);
    icon.fill(Qt::transparent);
    const QImage base = loadPicture(theme, fields[1]);
    if (base.isNull())
        return fail(QStringLiteral("cannot read %1").arg(fields[1]));
    QPainter painter(&icon);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(QPoint((kSize - base.width()) / 2, (kSize - base.height()) / 2), base);
    if (fields.size() > 2) {
        const QStringList parts = fields[2].split('@');
        const QStringList place = parts.value(1).split(':');
        const int size = qBound(4, place.size() > 1 ? place[1].toInt() : kOverlay, kSize);
        const QImage overlay = loadPicture(theme, parts[0]);
        if (overlay.isNull())
            return fail(QStringLiteral("cannot read %1").arg(parts[0]));
        painter.drawImage(QRect(cornerOrigin(place[0], size), QSize(size, size)), overlay);
    }
    painter.end();

    QByteArray bytes;
    QBuffer buffer(&bytes);
    // The image writer opens the buffer itself.
    QImageWriter writer(&buffer, "ico");
    if (!writer.write(icon.convertToFormat(QImage::Format_ARGB32)))
        return fail(QStringLiteral("cannot write %1: %2").arg(target, writer.errorString()));
    QString error;
    if (!AtomicFile::writeWhole(target, Expected::ownFolder(), bytes, &error))
        return fail(QStringLiteral("cannot write %1: %2").arg(target, error));
    return true;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 4) {
        fail(QStringLiteral("usage: tarnel_skinicons <theme folder> <skin list> <output folder>"));
        return 2;
    }
    const QString theme = args[1];
    QFile list(args[2]);
    if (!list.open(QIODevice::ReadOnly | QIODevice::Text)) {
        fail(QStringLiteral("cannot read %1").arg(args[2]));
        return 1;
    }
    if (!QImageWriter::supportedImageFormats().contains("ico")) {
        fail(QStringLiteral("this Qt has no .ico writer"));
        return 1;
    }
    QDir().mkpath(args[3]);

    bool ok = true;
    QTextStream in(&list);
    while (!in.atEnd()) {
        const QString line = in.readLine().trimmed();
        if (line.isEmpty() || line.startsWith('#'))
            continue;
        const QStringList fields = line.split(' ', Qt::SkipEmptyParts);
        if (fields.size() < 2) {
            ok = fail(QStringLiteral("bad line: %1").arg(line));
            continue;
        }
        ok = makeIcon(theme, args[3], fields) && ok;
    }
    return ok ? 0 : 1;
}
