// The background gallery's plain parts: which files are pictures, the thumbnail grid, the preview page, the copy and the body tag.
#pragma once

#include "dialogs/page/sourceedit.h"

#include <QPoint>
#include <QString>
#include <QStringList>

// A file whose last three characters (any case) are jpg, bmp, gif, wmf, dib
// or peg, so .jpeg passes as well.
bool IsBackgroundPicture(const QString &name);

// The pictures in a folder, sorted without regard to case.
QStringList BackgroundPictures(const QString &folder);

// The Save dialog's filter for a picture: "JPG format (*.jpg)" for sea.jpg,
// "PEG format (*.peg)" for sea.jpeg.
QString BackgroundSaveFilter(const QString &name);

// The thumbnail grid, in twips: cells of 855 twips, 100 apart, six a row.
namespace ThumbnailGrid {
constexpr int kCell = 855;
constexpr int kGap = 100;
constexpr int kMargin = 120;
constexpr int kCanvasWidth = 6375;

// Left and top of thumbnail i.
QPoint cell(int i);
// The canvas height for count thumbnails: down to the foot of the last row,
// or designHeight while there is at most one.
int canvasHeight(int count, int designHeight);

// The scroll bar: from -(canvas height) at the top to 150 - viewport height
// at the bottom, enabled once the canvas is taller than the viewport.
struct Range
{
    bool enabled = false;
    int minimum = 0;
    int maximum = 0;
};
Range scrollRange(int canvasHeight, int viewportHeight);
// The canvas's top for a scroll value.
inline int canvasTop(int canvasHeight, int value) { return -canvasHeight - value; }
} // namespace ThumbnailGrid

// The preview page: the picture as the tiled background of an empty body.
// The picture goes in as a percent-encoded file address, HTML-escaped, so no
// file name can put markup into the page.
QString BackgroundPreviewPage(const QString &picturePath);
// The preview page of a picture the reader refused (no plain file, beyond a
// picture's bound, a link where the listing showed a name): the name and why,
// in place of the picture, which the preview then never reads either.
QString BackgroundRefusedPage(const QString &name, const QString &cause);

// Copies a picture to target, a name the person chose, as ChosenName writes
// one, so a failed copy leaves the target as it was. The source is a name
// from a folder's listing: read as the file it is (no link at it followed),
// and no more than a picture's bound. A target that is the source itself is
// left alone (true). False, with what went wrong (naming
// the file) in *error, when the source cannot be read or the target not
// written; *error empty when the person said No to a question about the name.
bool CopyBackgroundPicture(const QString &source, const QString &target, QString *error = nullptr);

// The edit that gives the page's body tag the background value: the first
// "<body" (any case) through the first ">" after it is replaced by the tag
// with the attribute set; without such a tag a new body tag replaces the
// selection (selStart, selLength).
SourceEdit BodyBackgroundEdit(const QString &text, const QString &value, qsizetype selStart,
                              qsizetype selLength);
