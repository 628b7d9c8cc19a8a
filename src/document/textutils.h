// Text, path and colour helpers shared by the dialogs: relative links, HTML colour texts, file lists, tag attributes.
#pragma once

#include <QString>
#include <QList>
#include <QStringList>

class CodeHighlight;
class QMimeData;
class QUrl;

// The link from the folder base to the file target, "/" between folders and
// "../" for each folder to climb, with the target's last character written
// twice (callers that want the link alone drop the last character). Both "/"
// and "\" separate folders; only whole folder names count as shared. A target
// that shares no folder with the base, or starts with another character (a
// different drive or a web address), comes back unchanged.
QString RelativePath(const QString &target, const QString &base);

// "#RRGGBB" to a colour value (red + 256 green + 65536 blue); 0 without "#".
quint32 HtmlToColor(const QString &text);
// Six upper-case hexadecimal digits, red green blue, without "#".
QString ColorToHtml(quint32 colour);
// "red,green,blue" in decimal, joined by separator.
QString ColorToRgbList(qint64 colour, const QString &separator);
// Two upper-case hexadecimal digits for each of the first three numbers of
// the list; an empty text when the list has fewer than three numbers.
QString RgbListToHex(const QString &list, const QString &separator);

// Convert to plain text: every tag becomes a blank, "&nbsp;" a blank and
// "&aring;" the letter.
QString StripTagsText(const QString &text);
// The command on an editor: takes an undo snapshot, then replaces its text.
void StripTags(CodeHighlight *editor);

// Names (without folder) of the files matching a pattern: a folder followed
// by "/" (or "\") lists every file in it, a last part with * or ? is a
// wildcard matched without regard to case. Hidden files are included,
// folders are not. Sorted without regard to letter case. When nothing
// matches the list holds one empty name.
QStringList ListFiles(const QString &pattern);

// The dropped files, each followed by CR LF; folders end with "/". Shortcut
// (.lnk) files and hidden files are left out. A drop without files tells the
// person so and gives an empty text.
QString DroppedFiles(const QMimeData *data);
// The same for the addresses of a drop, once the drop is known to hold some.
QString DroppedFileList(const QList<QUrl> &urls);

// The blanks that part a tag's name and attributes: those of markup (space,
// tab, CR, LF), not every Unicode space.
bool IsTagBlank(QChar c);
// Whether the "/>" that ends an empty-element tag starts at i.
bool IsTagSlashClose(const QString &text, qsizetype i);

// The value of an attribute in a start tag (name= without regard to case,
// preceded by a blank); quotes removed. The whole tag when it is not there.
QString GetTagAttribute(const QString &name, const QString &tag);
// The tag with the attribute set to value in double quotes: replaced where
// the name stands as a whole attribute name, else added before the closing
// ">". A tag whose old value has no end (an unclosed quote) comes back unchanged.
QString SetTagAttribute(const QString &value, const QString &name, const QString &tag);
