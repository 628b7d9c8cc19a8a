// The clipboard history file (".clp"): one quoted field per entry, read back field by field.
#pragma once

#include <QString>
#include <QStringList>

namespace ClipboardFile {

// The file's text for the entries, newest first: each entry as one field in
// double quotes (a quote inside written twice) followed by CR LF, so commas,
// quotes, blanks and line breaks inside an entry come back as they were.
QString Write(const QStringList &entries);

// The fields of a file's text, in file order. Blanks and tabs before a field
// are skipped. A field that begins with a double quote runs to the closing
// quote (a doubled quote stands for one quote) across commas and line breaks;
// what follows it up to the next comma or line end is dropped. Any other field
// runs to the next comma or line end and loses its trailing blanks. A line
// end is CR LF, LF or CR. An empty line, and the end of a line right after a
// comma, give an empty field; the end of the text after a line end gives none.
QStringList Read(const QString &text);

} // namespace ClipboardFile
