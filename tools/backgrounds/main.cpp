// Build-time tool: makes the background gallery from X11 tile bitmaps.
//
//   tarnel_backgrounds <bitmap folder> <list> <output folder>
//
// Each line of the list names a picture file, the bitmap it is made from and
// two colours; the bitmap's set bits take the first colour, the others the
// second. Small tiles are repeated to at least 64 pixels a side, so the
// gallery's thumbnails show the pattern rather than a few large blocks. Every
// picture is written as a BMP through Qt's own image writer.
#include "platform/atomicfile.h"

#include <QBuffer>
#include <QGuiApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QImageWriter>
#include <QPainter>
#include <QRegularExpression>
#include <QTextStream>

#include <cstdio>

namespace {

constexpr int kLeast = 64;

bool fail(const QString &text)
{
    std::fprintf(stderr, "tarnel_backgrounds: %s\n", qPrintable(text));
    return false;
}

bool makePicture(const QString &bitmaps, const QString &outDir, const QString &target,
                 const QString &bitmap, const QColor &pattern, const QColor &ground)
{
    const QImage tile(QDir(bitmaps).filePath(bitmap), "XBM");
    if (tile.isNull())
        return fail(QStringLiteral("cannot read %1").arg(bitmap));
    // XBM reads as a two-colour image whose set bits are black.
    QImage coloured(tile.size(), QImage::Format_RGB32);
    for (int y = 0; y < tile.height(); ++y) {
        for (int x = 0; x < tile.width(); ++x)
            coloured.setPixelColor(x, y, qGray(tile.pixel(x, y)) < 128 ? pattern : ground);
    }
    const int across = (kLeast + tile.width() - 1) / tile.width();
    const int down = (kLeast + tile.height() - 1) / tile.height();
    QImage picture(tile.width() * across, tile.height() * down, QImage::Format_RGB32);
    {
        QPainter p(&picture);
        p.drawTiledPixmap(picture.rect(), QPixmap::fromImage(coloured));
    }
    QByteArray bytes;
    QBuffer buffer(&bytes);
    // The image writer opens the buffer itself.
    QImageWriter writer(&buffer, "bmp");
    if (!writer.write(picture))
        return fail(QStringLiteral("cannot write %1: %2").arg(target, writer.errorString()));
    QString error;
    if (!AtomicFile::writeWhole(QDir(outDir).filePath(target), Expected::ownFolder(), bytes, &error))
        return fail(QStringLiteral("cannot write %1: %2").arg(target, error));
    return true;
}

} // namespace

int main(int argc, char *argv[])
{
    // QPixmap needs a GUI application; the offscreen platform needs no display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 4) {
        std::fprintf(stderr, "usage: tarnel_backgrounds <bitmap folder> <list> <output folder>\n");
        return 2;
    }
    QFile list(args[2]);
    if (!list.open(QIODevice::ReadOnly | QIODevice::Text)) {
        fail(QStringLiteral("cannot read %1").arg(args[2]));
        return 1;
    }
    if (!QDir().mkpath(args[3])) {
        fail(QStringLiteral("cannot make %1").arg(args[3]));
        return 1;
    }
    // "<file name with blanks>.bmp <bitmap> #rrggbb #rrggbb"
    static const QRegularExpression line(QStringLiteral("^(.+\\.bmp)\\s+(\\S+)\\s+(#[0-9A-Fa-f]{6})\\s+(#[0-9A-Fa-f]{6})\\s*$"));
    bool ok = true;
    QTextStream in(&list);
    while (!in.atEnd()) {
        const QString text = in.readLine().trimmed();
        if (text.isEmpty() || text.startsWith(QLatin1Char('#')))
            continue;
        const QRegularExpressionMatch m = line.match(text);
        if (!m.hasMatch()) {
            ok = fail(QStringLiteral("bad line: %1").arg(text));
            continue;
        }
        ok = makePicture(args[1], args[3], m.captured(1), m.captured(2), QColor(m.captured(3)),
                         QColor(m.captured(4)))
             && ok;
    }
    return ok ? 0 : 1;
}
