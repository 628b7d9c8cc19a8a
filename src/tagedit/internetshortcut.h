// Internet shortcut (.url) files: the address a shortcut points to.
#pragma once

#include <QString>
#include <optional>

// The address in the text of a shortcut file: the URL= value of its
// [InternetShortcut] section (section and key names in any letter case, the
// value trimmed). A text without that section or key is read as two
// comma-separated fields, the second of which is taken less the four
// characters "URL=" that open it. None when that leaves no address.
std::optional<QString> InternetShortcutAddress(const QString &text);

// The same for a file; none as well when the file cannot be read. *refusal
// says why when the reader refused it (no plain file, beyond a shortcut's
// bound), and is empty otherwise.
std::optional<QString> ReadInternetShortcut(const QString &path, QString *refusal = nullptr);

// Only the URL= value of the [InternetShortcut] section, for readers that
// fall back on another rule; none when the section or its key is missing.
std::optional<QString> InternetShortcutSectionAddress(const QString &text);
