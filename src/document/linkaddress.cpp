#include "document/linkaddress.h"

#include "document/textutils.h"
#include "tools/sequentialfields.h"

#include <QRegularExpression>
#include <QStringList>

QString RelativeAddress(const QString &file, const QString &base)
{
    const QString link = RelativePath(file, base);
    return link == file ? file : link.chopped(1);
}

QString ShortcutAddress(const QString &text)
{
    static const QRegularExpression lineBreak(QStringLiteral("\r\n|\r|\n"));
    const QStringList lines = text.split(lineBreak);
    bool inShortcut = false;
    for (const QString &raw : lines) {
        const QString line = raw.trimmed();
        if (line.startsWith(QLatin1Char('[')) && line.endsWith(QLatin1Char(']'))) {
            inShortcut = line.compare(QLatin1String("[InternetShortcut]"), Qt::CaseInsensitive) == 0;
            continue;
        }
        if (!inShortcut)
            continue;
        const qsizetype eq = line.indexOf(QLatin1Char('='));
        if (eq < 0 || line.left(eq).trimmed().compare(QLatin1String("URL"), Qt::CaseInsensitive) != 0)
            continue;
        const QString value = line.mid(eq + 1).trimmed();
        if (!value.isEmpty())
            return value;
    }
    // Shortcut files without that section kept the address on their second line.
    const QStringList fields = SequentialFields(text);
    if (fields.size() < 2)
        return QString();
    const QString &entry = fields.at(1);
    const qsizetype eq = entry.indexOf(QLatin1Char('='));
    return eq < 0 ? entry : entry.mid(eq + 1);
}
