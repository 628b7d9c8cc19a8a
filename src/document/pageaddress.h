// Addresses of the program's own page scheme, through which the preview and the design view read a page and the files beside it, and the one local file each address reads.
#pragma once

#include <QString>
#include <QUrl>
#include <optional>

namespace PageAddress {

// The scheme's name and the kinds of host: a document's preview (and the
// tools that read the page as a browser shows it), its design view, and a
// frame a page holds, each frame at a host of its own.
inline constexpr char Scheme[] = "tarnel-page";
inline constexpr char PreviewHost[] = "preview";
inline constexpr char DesignHost[] = "design";
inline constexpr char FrameHost[] = "frame";
// A file a page shows (a picture, a style sheet, a script) on its way to be
// read as a local file of its own.
inline constexpr char FileHost[] = "file";

// A host of its own for one view of one document, one frame or one file a
// page shows: the kind ("preview", "design", "frame" or "file"), "-" and
// sixteen random hexadecimal digits. A page is served only
// at its own view's host, so two documents at one path never show each
// other's text, and no page can name another document's host to ask for its
// unsaved text. Empty for another kind.
QString NewHost(const QString &kind);
// Whether host has the form NewHost gives (letter case aside).
bool IsHost(const QString &host);

// A path made absolute and clean ("." and ".." folded, no doubled "/"); a
// ".." never climbs above the root. Empty for an empty path or one holding a
// NUL character.
QString CleanPath(const QString &path);

// The address of the page standing at path on host (one NewHost made):
// relative addresses in it reach the files beside it. Empty for a path
// CleanPath refuses or a host of another form.
QUrl Address(const QString &path, const QString &host);

// The one local file a request reads: the address's path, percent-decoded
// and made clean. Nothing for another scheme, a host of another form than
// NewHost's, a relative or empty
// path, or a path that holds a NUL (encoded or not): such an address reads
// no file at all. The query and the fragment never take part, so they can
// never change which file is read.
std::optional<QString> FileOf(const QUrl &url);

// The host of one of the scheme's addresses (lower case) when it has the
// form NewHost gives; empty otherwise.
QString HostOf(const QUrl &url);
// The kind of a host NewHost made ("preview", "design", "frame" or "file"); empty otherwise.
QString KindOf(const QString &host);

} // namespace PageAddress
