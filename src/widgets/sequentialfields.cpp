/*
 * Cuts a text into fields in one forward pass. Each next() starts at m_at, takes one field with
 * its delimiter and leaves m_at behind it, so the walk moves on while text is left and the loop in
 * SequentialFields ends.
 */
#include "widgets/sequentialfields.h"

namespace {

bool isLineEnd(QChar c) { return c == QLatin1Char('\r') || c == QLatin1Char('\n'); }

// Steps over one line end at i (CR LF counts as one).
qsizetype skipLineEnd(QStringView text, qsizetype i)
{
    if (text.at(i) == QLatin1Char('\r') && i + 1 < text.size() && text.at(i + 1) == QLatin1Char('\n'))
        return i + 2;
    return i + 1;
}

} // namespace

QStringView SequentialFieldWalk::next()
{
    const QStringView text = m_text;
    const qsizetype n = text.size();
    qsizetype i = m_at;
    while (i < n && (text.at(i) == QLatin1Char(' ') || text.at(i) == QLatin1Char('\t')))
        ++i;
    QStringView field;
    // For "a,b"x,c the closing quote is at 4, the field is a,b, the x is dropped and the walk goes
    // on at 7 with c. Without a closing quote the field takes the rest of the text.
    if (i < n && text.at(i) == QLatin1Char('"')) {
        const qsizetype close = text.indexOf(QLatin1Char('"'), i + 1);
        const qsizetype end = close < 0 ? n : close;
        field = text.sliced(i + 1, end - i - 1);
        i = end < n ? end + 1 : n;
        while (i < n && text.at(i) != QLatin1Char(',') && !isLineEnd(text.at(i)))
            ++i;
    } else {
        const qsizetype start = i;
        while (i < n && text.at(i) != QLatin1Char(',') && !isLineEnd(text.at(i)))
            ++i;
        field = text.sliced(start, i - start);
    }
    // Two commas in a row give an empty field, but a comma that ends the text gives none after it.
    if (i < n)
        i = text.at(i) == QLatin1Char(',') ? i + 1 : skipLineEnd(text, i);
    m_at = i;
    return field;
}

QStringList SequentialFields(const QString &text)
{
    QStringList fields;
    SequentialFieldWalk walk(text);
    while (!walk.atEnd())
        fields << walk.next().toString();
    return fields;
}
