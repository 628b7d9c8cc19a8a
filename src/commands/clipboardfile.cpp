/*
 * Converts clipboard entries to quoted text and back; Read also takes unquoted and comma-separated
 * fields, so it accepts more than Write produces.
 */
#include "commands/clipboardfile.h"

namespace ClipboardFile {

QString Write(const QStringList &entries)
{
    QString out;
    for (const QString &entry : entries) {
        QString quoted = entry;
        // The entry a"b is written as "a""b", which Read turns back into a"b.
        quoted.replace(QLatin1Char('"'), QStringLiteral("\"\""));
        out += QLatin1Char('"') + quoted + QStringLiteral("\"\r\n");
    }
    return out;
}

namespace {

bool endsLine(QChar c) { return c == QLatin1Char('\r') || c == QLatin1Char('\n'); }
bool isBlank(QChar c) { return c == QLatin1Char(' ') || c == QLatin1Char('\t'); }

} // namespace

QStringList Read(const QString &text)
{
    QStringList fields;
    const qsizetype n = text.size();
    qsizetype i = 0;
    // Each pass takes one field and its separator, so i always moves on.
    while (i < n) {
        while (i < n && isBlank(text.at(i)))
            ++i;
        QString field;
        if (i < n && text.at(i) == QLatin1Char('"')) {
            ++i;
            // Two quotes in a row give one; a lone quote, or the end of the text, closes the
            // field.
            while (i < n) {
                const QChar c = text.at(i++);
                if (c != QLatin1Char('"')) {
                    field += c;
                } else if (i < n && text.at(i) == QLatin1Char('"')) {
                    field += c;
                    ++i;
                } else {
                    break;
                }
            }
            while (i < n && text.at(i) != QLatin1Char(',') && !endsLine(text.at(i)))
                ++i;
        } else {
            const qsizetype start = i;
            while (i < n && text.at(i) != QLatin1Char(',') && !endsLine(text.at(i)))
                ++i;
            qsizetype end = i;
            // The bound at start keeps an empty field from reading back into earlier text.
            while (end > start && isBlank(text.at(end - 1)))
                --end;
            field = text.mid(start, end - start);
        }
        fields << field;
        if (i >= n)
            break;
        if (text.at(i) == QLatin1Char(',')) {
            // A comma that ends the text still leaves an empty field after it.
            if (++i == n)
                fields << QString();
        } else {
            // CR LF is stepped over as one line end, otherwise its LF would give an extra empty
            // field.
            i += text.mid(i, 2) == QLatin1String("\r\n") ? 2 : 1;
        }
    }
    return fields;
}

} // namespace ClipboardFile
