#include "tools/linkscan.h"

#include <QDir>
#include <QFileInfo>

namespace {

bool startsWith(const QString &value, const char *prefix)
{
    return value.startsWith(QLatin1String(prefix), Qt::CaseInsensitive);
}

// A folder path cut back to its parent, with a trailing "/"; the root stays.
QString parentFolder(QString folder)
{
    while (folder.size() > 1 && folder.endsWith(QLatin1Char('/')))
        folder.chop(1);
    const qsizetype slash = folder.lastIndexOf(QLatin1Char('/'));
    return slash < 0 ? folder + QLatin1Char('/') : folder.left(slash + 1);
}

// What of a local value names the file: a "#part" or "?query" names none.
QString withoutSuffix(const QString &path)
{
    qsizetype cut = path.size();
    for (QChar c : {QLatin1Char('#'), QLatin1Char('?')}) {
        const qsizetype at = path.indexOf(c);
        if (at >= 0 && at < cut)
            cut = at;
    }
    return path.left(cut);
}

} // namespace

QString LinkRow::status() const
{
    switch (kind) {
    case Broken: return QStringLiteral("Broken");
    case Found: return QStringLiteral("OK!");
    case Url: return QStringLiteral("URL");
    case Inside: return QStringLiteral("Inside");
    case Ftp: return QStringLiteral("FTP");
    case Mail: return QStringLiteral("Mail");
    }
    return QString();
}

bool FileExists(const QString &sFile)
{
    if (sFile.isEmpty() || sFile.endsWith(QLatin1Char('/')) || sFile.contains(QChar(0)))
        return false;
    const qsizetype slash = sFile.lastIndexOf(QLatin1Char('/'));
    const QString last = sFile.mid(slash + 1);
    if (!last.contains(QLatin1Char('*')) && !last.contains(QLatin1Char('?')))
        return QFileInfo::exists(sFile);
    const QString folder = slash < 0 ? QStringLiteral(".") : (slash == 0 ? QStringLiteral("/") : sFile.left(slash));
    if (!QFileInfo(folder).isDir())
        return false;
    const QDir dir(folder, last, QDir::NoSort,
                   QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot | QDir::CaseSensitive);
    return !dir.entryList().isEmpty();
}

LinkRow ClassifyLink(const QString &value, const QString &folder)
{
    LinkRow row;
    auto spaced = [](QString s) { return s.replace(QStringLiteral("%20"), QStringLiteral(" ")); };
    if (!startsWith(value, "file://")) {
        if (startsWith(value, "http://") || startsWith(value, "https://")) {
            row.kind = LinkRow::Url;
            row.shown = spaced(value);
            return row;
        }
        if (startsWith(value, "ftp://")) {
            row.kind = LinkRow::Ftp;
            row.shown = spaced(value);
            return row;
        }
        if (value.startsWith(QLatin1Char('#'))) {
            row.kind = LinkRow::Inside;
            row.shown = spaced(value);
            return row;
        }
        if (startsWith(value, "mailto:")) {
            row.kind = LinkRow::Mail;
            row.shown = spaced(value.mid(7));
            return row;
        }
    }

    // A local file. Paths are written with "/" here, whatever the page used.
    QString rest = value;
    rest.replace(QLatin1Char('\\'), QLatin1Char('/'));
    QString path;
    if (startsWith(rest, "file://")) {
        path = rest.mid(7);
    } else if (rest.startsWith(QLatin1String("../"))) {
        QString base = folder;
        base.replace(QLatin1Char('\\'), QLatin1Char('/'));
        while (rest.startsWith(QLatin1String("../"))) {
            rest.remove(0, 3);
            base = parentFolder(base);
        }
        path = base + rest;
    } else {
        QString base = folder;
        base.replace(QLatin1Char('\\'), QLatin1Char('/'));
        path = base + QLatin1Char('/') + rest;
    }
    row.shown = spaced(path);
    row.kind = FileExists(withoutSuffix(row.shown)) ? LinkRow::Found : LinkRow::Broken;
    return row;
}

LinkScan::LinkScan(const QString &text, const QString &folder)
    : m_text(text)
    , m_folder(folder)
{
}

bool LinkScan::next(LinkRow &row)
{
    if (m_done)
        return false;
    const qsizetype at = m_text.indexOf(QLatin1String("href"), m_pos, Qt::CaseInsensitive);
    if (at < 0) {
        m_done = true;
        return false;
    }
    const qsizetype after = at + 4;
    // Whatever stands between the word and the first double quote is not
    // looked at: the value is the next double-quoted text.
    const qsizetype open = m_text.indexOf(QLatin1Char('"'), after);
    const qsizetype close = open < 0 ? -1 : m_text.indexOf(QLatin1Char('"'), open + 1);
    if (close < 0) {
        m_done = true;
        return false;
    }
    row = ClassifyLink(m_text.mid(open + 1, close - open - 1), m_folder);
    // The next search starts just past the word, so an href inside this
    // value is found as well.
    m_pos = after + 1;
    return true;
}
