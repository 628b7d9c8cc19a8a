// Names a document's scratch copies: the preview copy and the design copy beside it, and the untitled test.
#pragma once

#include <QString>

namespace DocumentPaths {

// The preview copy of a document: "_" before the last "." of the file name
// (/web/page.html gives /web/page_.html). Empty when the file name has no
// "." (a "." in a folder name never counts).
QString PreviewCopy(const QString &caption);

// The design copy: the preview copy followed by "_"; for a file name without
// a "." the document's own path followed by "_"; empty for an empty caption.
QString DesignCopy(const QString &caption);

// The text after the last "/" of a caption: the file name shown in tabs and lists.
QString FileName(const QString &caption);

// The folder of a caption (everything before its last "/"); empty when it has none.
QString Folder(const QString &caption);

// An untitled document is captioned tempDirectory + "/Document" + number + ".html".
QString UntitledName(const QString &tempDirectory, int number);
bool IsUntitled(const QString &caption, const QString &tempDirectory);

// The name Save As Template offers for a caption: the file name before its
// first ".", first letter upper case and the rest lower case; "index" becomes
// "Home". Empty when the file name starts with ".".
QString TemplateName(const QString &caption);

} // namespace DocumentPaths
