// The address of a file as a link from a document's folder.
#pragma once

#include <QString>

// The address of file as seen from the folder base: RelativePath's link less
// the extra last character it writes, or file whole when it cannot be made
// relative (nothing shared with base, another drive, a web address).
QString RelativeAddress(const QString &file, const QString &base);
