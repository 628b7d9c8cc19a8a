// Addresses for links to files: a file's address relative to a document's folder, and the address an Internet shortcut (.url) file holds.
#pragma once

#include <QString>

// The address of file as seen from the folder base: RelativePath's link less
// the extra last character it writes, or file whole when it cannot be made
// relative (nothing shared with base, another drive, a web address).
QString RelativeAddress(const QString &file, const QString &base);

// The address in the text of an Internet shortcut file: the URL= value of its
// [InternetShortcut] section (key and section name without regard to case,
// blanks around the value dropped). A file without one is read the older
// way: its second comma-or-line field, after the first "=" when it holds one.
// Empty when the text holds no address.
QString ShortcutAddress(const QString &text);
