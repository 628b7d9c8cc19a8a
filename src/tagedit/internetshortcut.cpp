#include "tagedit/internetshortcut.h"

#include "platform/textfile.h"
#include "widgets/sequentialfields.h"

#include <QRegularExpression>
#include <QStringList>

std::optional<QString> InternetShortcutSectionAddress(const QString &text)
{
    static const QRegularExpression lineBreak(QStringLiteral("\r\n|\n|\r"));
    bool inSection = false;
    for (const QString &raw : text.split(lineBreak)) {
        const QString line = raw.trimmed();
        if (line.startsWith(QLatin1Char('[')) && line.endsWith(QLatin1Char(']'))) {
            inSection = line.mid(1, line.size() - 2).trimmed().compare(QLatin1String("InternetShortcut"),
                                                                       Qt::CaseInsensitive) == 0;
            continue;
        }
        if (!inSection)
            continue;
        const qsizetype equals = line.indexOf(QLatin1Char('='));
        if (equals > 0 && line.left(equals).trimmed().compare(QLatin1String("URL"), Qt::CaseInsensitive) == 0)
            return line.mid(equals + 1).trimmed();
    }
    return std::nullopt;
}

std::optional<QString> InternetShortcutAddress(const QString &text)
{
    std::optional<QString> address = InternetShortcutSectionAddress(text);
    if (!address) {
        // A shortcut written without its section header still has its
        // address on the line after the first: the second field, past "URL=".
        const QStringList fields = SequentialFields(text);
        if (fields.size() < 2)
            return std::nullopt;
        address = fields.at(1).mid(4);
    }
    if (address->isEmpty())
        return std::nullopt;
    return address;
}

std::optional<QString> ReadInternetShortcut(const QString &path, QString *refusal)
{
    QString error;
    bool refused = false;
    const std::optional<FileBytes> file = TextFile::readPlain(path, ReadBound::Shortcut, &error, &refused);
    if (refusal)
        *refusal = refused ? error : QString();
    if (!file)
        return std::nullopt;
    return InternetShortcutAddress(TextFile::decode(file->bytes, TextFile::isMarkupFile(path)).text);
}
