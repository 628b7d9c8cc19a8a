#include "tools/tidyreport.h"

#include <algorithm>

QStringList TidyReport::totalsRows(const QString &stoppedBecause) const
{
    QStringList rows;
    if (notListed == 1)
        rows << QStringLiteral("The first %1 messages are listed; 1 more is counted in the totals below.")
                    .arg(messages.size());
    else if (notListed > 1)
        rows << QStringLiteral("The first %1 messages are listed; %2 more are counted in the totals below.")
                    .arg(messages.size())
                    .arg(notListed);
    rows << QString();
    if (!stoppedBecause.isEmpty())
        rows << QStringLiteral("The check stopped here: %1. The messages above are those read so far.").arg(stoppedBecause);
    return rows << QStringLiteral("Warnings: %1").arg(warnings) << QStringLiteral("Errors: %1").arg(errors);
}

namespace {

// The bytes up to and with the last line break.
QByteArrayView wholeLines(QByteArrayView bytes)
{
    // A report tidy was told to write in UTF-16 breaks its lines with a
    // whole code unit. It is UTF-16 when it is whole UTF-16 up to where it
    // was cut (a unit or a pair cut in two left out).
    const bool little = bytes.startsWith("\xFF\xFE");
    if (little || bytes.startsWith("\xFE\xFF")) {
        const auto unit = [&](qsizetype i) {
            return char16_t(little ? uchar(bytes[i]) | uchar(bytes[i + 1]) << 8 : uchar(bytes[i]) << 8 | uchar(bytes[i + 1]));
        };
        qsizetype whole = bytes.size() & ~qsizetype(1);
        if (whole >= 4 && QChar::isHighSurrogate(unit(whole - 2)))
            whole -= 2;
        if (TextFile::isUtf16(bytes.first(whole), little ? TextEncoding::Utf16LE : TextEncoding::Utf16BE)) {
            for (qsizetype i = whole - 2; i >= 2; i -= 2)
                if (unit(i) == u'\n' || unit(i) == u'\r')
                    return bytes.first(i + 2);
            return {};
        }
    }
    // Line breaks are ASCII, never a byte inside a UTF-8 sequence: what
    // comes before the last one is whole characters.
    return bytes.first(qMax(bytes.lastIndexOf('\n'), bytes.lastIndexOf('\r')) + 1);
}

} // namespace

QString TidyReportText(QByteArrayView bytes, bool cutShort)
{
    TidyReportDecoder decoder(bytes, cutShort);
    decoder.decode(bytes.size());
    return decoder.take();
}

TidyReportDecoder::TidyReportDecoder(QByteArrayView bytes, bool cutShort)
{
    if (cutShort)
        bytes = wholeLines(bytes);
    // Not a page: a meta tag quoted in a message names no encoding. The
    // encoding is the whole report's, whatever piece is decoded.
    m_format = TextFile::detect(bytes, nullptr, false);
    m_rest = bytes.sliced(TextFile::markBytes(m_format).size());
    // No more characters than bytes, in UTF-8 or Windows-1252: the text is
    // made once, not regrown piece by piece.
    m_text = QString(m_rest.size(), Qt::Uninitialized);
}

qsizetype TidyReportDecoder::decode(qsizetype length)
{
    if (m_rest.isEmpty())
        return 0;
    // A piece ends between two characters: a UTF-8 one runs on over the
    // continuation bytes of its last (the bytes are valid UTF-8, so there
    // are at most three); UTF-16 (a report tidy was told to write so) comes
    // in one piece.
    qsizetype n = qBound<qsizetype>(1, length, m_rest.size());
    if (m_format.encoding == TextEncoding::Utf8) {
        while (n < m_rest.size() && (uchar(m_rest[n]) & 0xC0) == 0x80)
            ++n;
    } else if (m_format.encoding != TextEncoding::Windows1252) {
        n = m_rest.size();
    }
    const QString piece = TextFile::decodeAs(m_rest.first(n), m_format);
    if (m_size + piece.size() > m_text.size())
        m_text.resize(m_size + piece.size());
    std::copy(piece.cbegin(), piece.cend(), m_text.begin() + m_size);
    m_size += piece.size();
    m_rest = m_rest.sliced(n);
    return n;
}

QString TidyReportDecoder::take()
{
    m_text.truncate(m_size);
    m_rest = {};
    return std::move(m_text);
}

TidyReportReader::TidyReportReader(const QByteArray &bytes, bool cutShort, const QString &scratchPrefix,
                                   const QStringList &listed, int mostListed)
    : m_bytes(bytes)
    , m_cutShort(cutShort)
    , m_prefix(scratchPrefix)
    , m_listed(listed)
    , m_mostListed(mostListed)
{
    for (const QString &row : m_listed)
        m_seen.insert(row);
}

TidyReportReader::TidyReportReader(const QString &errorText, const QString &scratchPrefix, const QStringList &listed,
                                   int mostListed)
    : m_text(errorText)
    , m_prefix(scratchPrefix)
    , m_listed(listed)
    , m_mostListed(mostListed)
    , m_decoded(true)
    , m_walk(m_text)
{
    for (const QString &row : m_listed)
        m_seen.insert(row);
}

bool TidyReportReader::read(qsizetype length)
{
    if (!m_decoded && !m_decoder) {
        // Finding the encoding looks at every byte: that is a sitting's work
        // of its own for a long report.
        m_decoder.emplace(m_bytes, m_cutShort);
        length -= m_bytes.size();
        if (length <= 0)
            return false;
    }
    if (m_decoder) {
        length -= m_decoder->decode(length);
        if (!m_decoder->atEnd())
            return false;
        // Decoded whole: from here on the text stays as it is, and the
        // fields are views into it.
        m_text = m_decoder->take();
        m_decoder.reset();
        m_decoded = true;
        m_bytes = QByteArray();
        m_walk = SequentialFieldWalk(m_text);
    }
    const qsizetype until = m_walk.position() + length;
    while (!m_walk.atEnd() && m_walk.position() < until)
        take(m_walk.next());
    return atEnd();
}

void TidyReportReader::take(QStringView field)
{
    field = field.trimmed();
    if (field.isEmpty())
        return;
    if (!m_prefix.isEmpty() && field.contains(m_prefix, Qt::CaseSensitive)) {
        // Rare (tidy names the file only when told to): the field is copied.
        QString changed = field.toString();
        changed.remove(m_prefix, Qt::CaseSensitive);
        m_changed.push_back(changed.trimmed());
        field = m_changed.back();
    }
    if (!field.contains(QLatin1String("line"), Qt::CaseInsensitive) || m_seen.contains(field))
        return;
    m_seen.insert(field);
    if (field.contains(QLatin1String("warning"), Qt::CaseInsensitive))
        ++m_report.warnings;
    if (field.contains(QLatin1String("error"), Qt::CaseInsensitive))
        ++m_report.errors;
    if (m_report.messages.size() < m_mostListed)
        m_report.messages << field.toString();
    else
        ++m_report.notListed;
}

TidyReport ReadTidyReport(const QString &errorText, const QString &scratchPrefix, const QStringList &listed,
                          int mostListed)
{
    TidyReportReader reader(errorText, scratchPrefix, listed, mostListed);
    reader.read(errorText.size());
    return reader.report();
}

namespace {

// The number written from 0-based position from up to the first blank after
// it, minus 1; 0 when there is none or it does not read as a number.
int numberAt(const QString &row, qsizetype from)
{
    if (from < 0 || from >= row.size())
        return 0;
    qsizetype end = row.indexOf(QLatin1Char(' '), from);
    if (end < 0)
        end = row.size();
    bool ok = false;
    const int n = QStringView(row).sliced(from, end - from).toInt(&ok);
    return ok ? n - 1 : 0;
}

} // namespace

TidyPlace TidyRowPlace(const QString &row)
{
    // The line number stands right after "line " (from the sixth character);
    // the column after the first "column " from there on.
    TidyPlace place;
    place.line = numberAt(row, 5);
    const qsizetype column = row.indexOf(QLatin1String("column"), 5, Qt::CaseSensitive);
    if (column >= 0)
        place.column = numberAt(row, column + 7);
    return place;
}
