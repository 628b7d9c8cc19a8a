// Where a picture named in the image dialog's source box lies, and its own size in pixels.
#pragma once

#include <QSize>
#include <QString>
#include <optional>

// A "file://" address (any case) names the file after those seven
// characters; any other source lies in folder (the project list's folder).
QString PictureFileOf(const QString &source, const QString &folder);

// The picture's width and height as its header gives them (no full decode);
// nothing when the file is missing or no picture this platform reads. What
// stands at the name and is no plain file (a pipe, a device) is not waited
// on: *notPlain then says what it is.
std::optional<QSize> MeasurePicture(const QString &file, QString *notPlain = nullptr);

// The number a size box holds, in whole pixels; nothing when it holds none.
std::optional<int> SizeBoxPixels(const QString &text);
