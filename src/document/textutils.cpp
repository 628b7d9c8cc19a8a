#include "document/textutils.h"

#include "document/codehighlight.h"
#include "document/tagreader.h"
#include "platform/prompts.h"

#include <QDir>
#include <QFileInfo>
#include <QMimeData>
#include <QRegularExpression>
#include <QUrl>
#include <algorithm>

namespace {

QStringList components(const QString &path)
{
    QStringList parts = QString(path).replace(QLatin1Char('\\'), QLatin1Char('/')).split(QLatin1Char('/'));
    return parts;
}

} // namespace

QString RelativePath(const QString &target, const QString &base)
{
    if (target.isEmpty() || base.isEmpty() || target.at(0) != base.at(0))
        return target;
    QStringList baseParts = components(base);
    if (!baseParts.isEmpty() && baseParts.last().isEmpty())
        baseParts.removeLast();  // the trailing separator
    const QStringList targetParts = components(target);
    const qsizetype targetFolders = targetParts.size() - 1;
    qsizetype shared = 0;
    while (shared < baseParts.size() && shared < targetFolders
           && baseParts[shared] == targetParts[shared])
        ++shared;
    if (shared == 0 || targetParts.last().isEmpty())
        return target;
    QString result = QStringLiteral("../").repeated(baseParts.size() - shared);
    result += targetParts.mid(shared).join(QLatin1Char('/'));
    result += target.right(1);
    return result;
}

quint32 HtmlToColor(const QString &text)
{
    if (!text.startsWith(QLatin1Char('#')))
        return 0;
    const QString t = text.mid(1);
    const QString swapped = t.right(2) + t.mid(2, 2) + t.left(2);
    quint64 v = 0;
    int digits = 0;
    for (QChar c : swapped) {
        const int d = QString(c).toInt(nullptr, 16);
        const bool isHex = (c >= u'0' && c <= u'9') || (c.toLower() >= u'a' && c.toLower() <= u'f');
        if (!isHex)
            break;
        v = v * 16 + quint64(d);
        if (++digits > 8)
            return 0;  // does not fit a colour value
    }
    return quint32(v);
}

QString ColorToRgbList(qint64 colour, const QString &separator)
{
    const qint64 blue = colour / 65536;
    const qint64 green = (colour - 65536 * blue) / 256;
    const qint64 red = colour - 65536 * blue - 256 * green;
    return QString::number(red) + separator + QString::number(green) + separator
        + QString::number(blue);
}

QString RgbListToHex(const QString &list, const QString &separator)
{
    const QStringList parts = list.split(separator);
    if (parts.size() < 3)
        return QString();
    QString out;
    for (int i = 0; i < 3; ++i) {
        bool ok = false;
        const qint64 n = parts[i].trimmed().toLongLong(&ok);
        if (!ok)
            return QString();
        QString hex = QString::number(n, 16).toUpper();
        if (n < 16)
            hex.prepend(QLatin1Char('0'));
        out += hex;
    }
    return out;
}

QString ColorToHtml(quint32 colour)
{
    return RgbListToHex(ColorToRgbList(qint64(colour), QStringLiteral(",")), QStringLiteral(","));
}

QString StripTagsText(const QString &text)
{
    QString out;
    out.reserve(text.size());
    qsizetype i = 0;
    for (;;) {
        const qsizetype lt = text.indexOf(QLatin1Char('<'), i);
        if (lt < 0)
            break;
        const qsizetype gt = text.indexOf(QLatin1Char('>'), lt + 1);
        if (gt < 0)
            break;
        out += QStringView(text).mid(i, lt - i);
        out += QLatin1Char(' ');
        i = gt + 1;
    }
    out += QStringView(text).mid(i);
    out.replace(QStringLiteral("&nbsp;"), QStringLiteral(" "), Qt::CaseInsensitive);
    out.replace(QStringLiteral("&aring;"), QStringLiteral("\u00E5"), Qt::CaseInsensitive);
    return out;
}

void StripTags(CodeHighlight *editor)
{
    if (!editor)
        return;
    // The whole text is replaced: keep a way back.
    editor->AddUndo();
    editor->setText(StripTagsText(editor->Text()));
}

QStringList ListFiles(const QString &pattern)
{
    QString p = QString(pattern).replace(QLatin1Char('\\'), QLatin1Char('/'));
    const qsizetype slash = p.lastIndexOf(QLatin1Char('/'));
    const QString folder = slash >= 0 ? p.left(slash + 1) : QStringLiteral("./");
    QString name = p.mid(slash + 1);
    if (name.isEmpty())
        name = QStringLiteral("*");
    QDir dir(folder);
    const QFileInfoList found =
        dir.entryInfoList(QStringList{name}, QDir::Files | QDir::Hidden | QDir::System,
                          QDir::NoSort);
    QStringList names;
    for (const QFileInfo &fi : found)
        names << fi.fileName();
    // A directory listing comes in no particular order: sort so menus and lists agree.
    std::sort(names.begin(), names.end(), [](const QString &a, const QString &b) {
        const int c = a.compare(b, Qt::CaseInsensitive);
        return c != 0 ? c < 0 : a < b;
    });
    if (names.isEmpty())
        names << QString();
    return names;
}

QString DroppedFiles(const QMimeData *data)
{
    if (!data || !data->hasUrls()) {
        MsgBox(QStringLiteral("Can't get the files of one or more of the dropped items! Please "
                              "modify your selection."),
               MsgButtons::OkOnly, MsgIcon::Critical);
        return QString();
    }
    return DroppedFileList(data->urls());
}

QString DroppedFileList(const QList<QUrl> &urls)
{
    QString result;
    for (const QUrl &url : urls) {
        if (!url.isLocalFile())
            continue;
        QString name = url.toLocalFile();
        if (name.size() > 3 && name.endsWith(QLatin1String(".lnk"), Qt::CaseInsensitive))
            continue;  // shortcut files are not followed
        const QFileInfo fi(name);
        if (fi.isFile()) {
            if (fi.isHidden())
                continue;
            result += name + QStringLiteral("\r\n");
        } else if (fi.isDir()) {
            if (!name.endsWith(QLatin1Char('/')))
                name += QLatin1Char('/');
            result += name + QStringLiteral("\r\n");
        }
    }
    return result;
}

// A no-break space belongs to the name or value it stands in.
bool IsTagBlank(QChar c)
{
    return c == u' ' || c == u'\t' || c == u'\r' || c == u'\n';
}

bool IsTagSlashClose(const QString &text, qsizetype i)
{
    return text.at(i) == u'/' && i + 1 < text.size() && text.at(i + 1) == u'>';
}

QString GetTagAttribute(const QString &name, const QString &tag)
{
    // The name counts where a blank of markup stands before it: a space, or a
    // tab or line break in a tag written over several lines.
    const QString key = name + QLatin1Char('=');
    qsizetype at = tag.indexOf(key, 1, Qt::CaseInsensitive);
    while (at > 0 && !IsTagBlank(tag[at - 1]))
        at = tag.indexOf(key, at + 1, Qt::CaseInsensitive);
    if (at < 0)
        return tag;
    const qsizetype s = at + key.size();
    qsizetype end = -1;
    if (s < tag.size() && (tag[s] == u'\'' || tag[s] == u'"')) {
        end = tag.indexOf(tag[s], s + 1);
    } else {
        // An unquoted value ends at a blank or at the tag's closing ">".
        for (qsizetype i = s; i < tag.size(); ++i)
            if (IsTagBlank(tag[i]) || tag[i] == u'>') {
                end = i;
                break;
            }
    }
    if (end < 0)
        end = tag.size();
    // Only the opening quote goes: the closing one lies at end, outside the
    // value, and a quote of the other kind at its end belongs to the text.
    QString v = tag.mid(s, end - s);
    if (v.startsWith(QLatin1Char('"')) || v.startsWith(QLatin1Char('\'')))
        v.remove(0, 1);
    v.replace(QStringLiteral("\\'"), QStringLiteral("'"));
    v.replace(QStringLiteral("\\\""), QStringLiteral("\""));
    return v;
}

QString SetTagAttribute(const QString &value, const QString &name, const QString &tag)
{
    const QString written = name + QLatin1Char('=') + QuotedAttributeValue(value);
    // Walk the attributes, so a name inside another name or inside a value never matches.
    qsizetype i = 0;
    const qsizetype n = tag.size();
    if (i < n && tag[i] == u'<')
        ++i;
    while (i < n && !IsTagBlank(tag[i]) && tag[i] != u'>')
        ++i;  // the tag's own name
    for (;;) {
        while (i < n && IsTagBlank(tag[i]))
            ++i;
        if (i >= n || tag[i] == u'>' || IsTagSlashClose(tag, i))
            break;
        // A name takes at least one character, so a stray "=" or "/" is a name
        // of its own, as the tag reader sees it, and never opens a value.
        const qsizetype nameStart = i++;
        while (i < n && !IsTagBlank(tag[i]) && tag[i] != u'=' && tag[i] != u'>' && !IsTagSlashClose(tag, i))
            ++i;
        const qsizetype nameEnd = i;
        qsizetype j = i;
        while (j < n && IsTagBlank(tag[j]))
            ++j;
        qsizetype valueEnd = nameEnd;  // end of the whole attribute
        if (j < n && tag[j] == u'=') {
            ++j;
            while (j < n && IsTagBlank(tag[j]))
                ++j;
            if (j < n && (tag[j] == u'"' || tag[j] == u'\'')) {
                const qsizetype close = tag.indexOf(tag[j], j + 1);
                if (close < 0) {
                    if (QStringView(tag).mid(nameStart, nameEnd - nameStart)
                            .compare(name, Qt::CaseInsensitive) == 0)
                        return tag;  // the old value has no end
                    break;
                }
                valueEnd = close + 1;
            } else {
                while (j < n && !IsTagBlank(tag[j]) && tag[j] != u'>')
                    ++j;
                valueEnd = j;
            }
        }
        if (QStringView(tag).mid(nameStart, nameEnd - nameStart).compare(name, Qt::CaseInsensitive)
            == 0)
            return tag.left(nameStart) + written + tag.mid(valueEnd);
        i = qMax(valueEnd, nameEnd);
    }
    // Not there: add it before the closing ">" (or "/>").
    qsizetype insertAt = tag.size();
    if (tag.endsWith(QLatin1Char('>'))) {
        insertAt = tag.size() - 1;
        if (tag.endsWith(QStringLiteral("/>"))) {
            insertAt = tag.size() - 2;
            while (insertAt > 0 && tag[insertAt - 1] == u' ')
                --insertAt;
        }
    }
    return tag.left(insertAt) + QLatin1Char(' ') + written + tag.mid(insertAt);
}
