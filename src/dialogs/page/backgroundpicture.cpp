/*
 * Lists the pictures of a folder, lays out their thumbnails, writes the preview pages and brings
 * the chosen picture into the document. The grid functions build on one another: canvasHeight asks
 * cell for the last row, and scrollRange works from a canvas height. BodyBackgroundEdit changes
 * nothing itself; it returns the start, length and replacement text for the caller to apply.
 */
#include "dialogs/page/backgroundpicture.h"

#include "document/tagreader.h"
#include "document/textutils.h"
#include "platform/chosenname.h"
#include "platform/textfile.h"

#include <QFileInfo>
#include <QUrl>

bool IsBackgroundPicture(const QString &name)
{
    static const QStringList kinds{QStringLiteral("jpg"), QStringLiteral("bmp"), QStringLiteral("gif"),
                                   QStringLiteral("wmf"), QStringLiteral("dib"), QStringLiteral("peg")};
    return name.size() >= 3 && kinds.contains(name.right(3).toLower());
}

QStringList BackgroundPictures(const QString &folder)
{
    QStringList pictures;
    if (folder.isEmpty())
        return pictures;
    const QString pattern = folder.endsWith(QLatin1Char('/')) ? folder : folder + QLatin1Char('/');
    for (const QString &name : ListFiles(pattern)) {
        if (!name.isEmpty() && IsBackgroundPicture(name))
            pictures << name;
    }
    return pictures;
}

QString BackgroundSaveFilter(const QString &name)
{
    // The label is put in upper case but the pattern keeps the name's own case: sea.JPG gives "JPG
    // format (*.JPG)".
    const QString kind = name.right(3);
    return kind.toUpper() + QStringLiteral(" format (*.") + kind + QLatin1Char(')');
}

namespace ThumbnailGrid {

QPoint cell(int i)
{
    // A new row starts where a cell would reach past the canvas width less 100.
    int perRow = 1;
    // perRow grows while a cell in column perRow still fits: column 5 ends at 120 + 955 * 5 + 855
    // = 5750, within 6275, and column 6 would end at 6705, so a row holds six. Thumbnail 7 then
    // lands in column 1 of row 1, at 1075, 1075.
    while (kMargin + (kCell + kGap) * perRow + kCell <= kCanvasWidth - kGap)
        ++perRow;
    return {kMargin + (kCell + kGap) * (i % perRow), kMargin + (kCell + kGap) * (i / perRow)};
}

int canvasHeight(int count, int designHeight)
{
    if (count <= 1)
        return designHeight;
    return cell(count - 1).y() + kCell;
}

Range scrollRange(int canvasHeight, int viewportHeight)
{
    if (canvasHeight <= viewportHeight)
        return {};
    // With a canvas of 3000 and a viewport of 2000 the range is -3000 to -1850. canvasTop turns
    // these into 0 and -1150, so at the bottom the canvas ends 150 above the viewport's foot.
    return {true, -canvasHeight, 150 - viewportHeight};
}

} // namespace ThumbnailGrid

QString BackgroundPreviewPage(const QString &picturePath)
{
    // Percent-encoding leaves an ampersand in a file name as it is, so the HTML escaping is still
    // needed after it.
    const QString address = QUrl::fromLocalFile(picturePath).toString(QUrl::FullyEncoded);
    return QStringLiteral("<html>\r\n<body background=\"") + address.toHtmlEscaped()
           + QStringLiteral("\">\r\n");
}

QString BackgroundRefusedPage(const QString &name, const QString &cause)
{
    return QStringLiteral("<html>\r\n<body><p>'") + name.toHtmlEscaped() + QStringLiteral("' is not shown.</p><p>")
        + cause.toHtmlEscaped() + QStringLiteral("</p>\r\n");
}

bool CopyBackgroundPicture(const QString &source, const QString &target, QString *error)
{
    // Returns false so that each failure can be reported and left in one statement; error may be
    // null. A successful copy doesn't touch *error.
    auto failed = [error](const QString &cause) {
        if (error)
            *error = cause;
        return false;
    };
    // The name as chosen, before the picture is read.
    const ChosenName given = ChosenName::at(
        target, WrittenThing::by(QStringLiteral("the picture"), QStringLiteral("the Background dialog"),
                                 QStringLiteral("pick another name for the copy")));
    const QFileInfo from(source);
    const QFileInfo to(target);
    if (!from.isFile())
        return failed(QStringLiteral("The picture '%1' is not there.").arg(source));
    // Copying a file over itself would first empty it.
    if (to.exists() && from.canonicalFilePath() == to.canonicalFilePath())
        return true;
    QString readError;
    const std::optional<FileBytes> read = TextFile::readPlain(source, ReadBound::Picture, &readError, nullptr, LinkAtName::Refuse);
    if (!read)
        return failed(QStringLiteral("The picture '%1' could not be read: %2").arg(source, readError));
    const QByteArray &bytes = read->bytes;
    // A link at the name is asked about first, and a No leaves nothing to tell.
    QString cause;
    if (!given.writeWhole(bytes, &cause))
        return failed(cause.isEmpty() ? QString() : QStringLiteral("'%1' could not be written: %2").arg(target, cause));
    return true;
}

SourceEdit BodyBackgroundEdit(const QString &text, const QString &value, qsizetype selStart,
                              qsizetype selLength)
{
    const qsizetype p = text.indexOf(QLatin1String("<body"), 0, Qt::CaseInsensitive);
    // A body tag that is never closed by ">" counts as no tag.
    const qsizetype q = p < 0 ? -1 : text.indexOf(QLatin1Char('>'), p + 1);
    if (p < 0 || q < 0)
        return {selStart, selLength, QStringLiteral("<body background=") + QuotedAttributeValue(value) + QLatin1Char('>')};
    const QString tag = text.mid(p, q - p + 1);
    // The length takes in the ">": in "<p><body>" p is 3 and q is 8, so 6 characters are replaced.
    return {p, q - p + 1, SetTagAttribute(value, QStringLiteral("background"), tag)};
}
