#include "tools/tidyconfig.h"

#include <QList>

#include <array>

namespace TidyConfig {

namespace {

// Tidy skips these before a name.
bool isBlank(char16_t c)
{
    return c == u' ' || c == u'\t' || c == u'\f' || c == u'\v';
}

// Tidy reads a name up to a blank or the separator.
bool endsName(char16_t c)
{
    return c == u' ' || c == u'\t' || c == u':' || c == u'=';
}

// Characters tidy drops while it reads a configuration (control characters,
// the unassigned places of Windows-1252); they count for nothing in a name.
// All of C1 and DEL go too: a name wrongly taken as a writing option only
// costs a line of the copy tidy is handed.
bool droppedInName(char16_t c)
{
    return c < 0x20 || (c >= 0x7F && c <= 0x9F);
}

// [start, end) of each line of bytes, the break left out; CR LF, LF and a
// lone CR each end a line, as tidy reads them.
QList<std::pair<qsizetype, qsizetype>> lineSpans(QByteArrayView bytes)
{
    QList<std::pair<qsizetype, qsizetype>> spans;
    qsizetype start = 0;
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        if (bytes[i] != '\r' && bytes[i] != '\n')
            continue;
        spans.append({start, i});
        if (bytes[i] == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n')
            ++i;
        start = i + 1;
    }
    if (start < bytes.size())
        spans.append({start, bytes.size()});
    return spans;
}

} // namespace

bool IsWritingOption(QStringView name)
{
    static const std::array<QLatin1StringView, 5> options = {
        QLatin1StringView("error-file"), QLatin1StringView("output-file"), QLatin1StringView("write-back"),
        QLatin1StringView("gnu-emacs-file"), QLatin1StringView("split")};
    for (QLatin1StringView option : options)
        if (name.compare(option, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

QString OptionName(QStringView line)
{
    qsizetype i = 0;
    while (i < line.size() && isBlank(line[i].unicode()))
        ++i;
    QString name;
    for (; i < line.size() && !endsName(line[i].unicode()); ++i)
        if (!droppedInName(line[i].unicode()))
            name += line[i];
    // A byte-order mark, read as UTF-8 or as single bytes, is no part of a name.
    for (const QString &mark : {QStringLiteral("\uFEFF"), QStringLiteral("\u00EF\u00BB\u00BF")})
        while (name.startsWith(mark))
            name.remove(0, mark.size());
    return name;
}

QStringList WritingLines(const QString &text)
{
    QStringList found;
    const QByteArray bytes = text.toUtf8();
    for (const auto &[start, end] : lineSpans(bytes)) {
        const QString line = QString::fromUtf8(bytes.sliced(start, end - start));
        if (IsWritingOption(OptionName(line)))
            found << line;
    }
    return found;
}

QByteArray ForTidy(QByteArrayView configuration)
{
    QByteArray out;
    out.reserve(configuration.size());
    qsizetype kept = 0;  // bytes before this are decided
    for (const auto &[start, end] : lineSpans(configuration)) {
        // Tidy reads its configuration a byte a character: so does this.
        const QString name = OptionName(QString::fromLatin1(configuration.sliced(start, end - start)));
        if (!IsWritingOption(name))
            continue;
        out += configuration.sliced(kept, start - kept);
        kept = end;
    }
    out += configuration.sliced(kept);
    return out;
}

} // namespace TidyConfig
