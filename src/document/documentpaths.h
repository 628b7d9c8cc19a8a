// Reads a document's caption: its file name, folder and extension, the untitled test and the template name.
#pragma once

#include <QString>

namespace DocumentPaths {

// Whether the file name of a caption holds a "." (a "." in a folder name
// never counts). A document whose name has none has no page for the
// preview: it stays blank.
bool HasExtension(const QString &caption);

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
