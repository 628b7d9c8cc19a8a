#include "document/protectedsource.h"

#include "document/htmltokens.h"

#include <QRegularExpression>

namespace {

constexpr char16_t kOpen = 0xE000;
constexpr char16_t kClose = 0xE001;

using HtmlTokens::IsAsciiLetter;
using HtmlTokens::IsBlank;

bool startsServerBlock(const QString &s, qsizetype i)
{
    return i + 1 < s.size() && s.at(i) == u'<' && (s.at(i + 1) == u'?' || s.at(i + 1) == u'%');
}

// End of the server block or processing instruction at i; one without its
// closing mark runs to the end of the text, so no half of it reaches the browser.
qsizetype serverBlockEnd(const QString &s, qsizetype i)
{
    const QLatin1String close(s.at(i + 1) == u'?' ? "?>" : "%>");
    const qsizetype e = s.indexOf(close, i + 2);
    return e < 0 ? s.size() : e + 2;
}

// Where the raw text of a script, style, title ... element ends: at its end
// tag, or at the end of the text.
qsizetype rawTextEnd(const QString &s, qsizetype from, const QString &name)
{
    const QString closing = QStringLiteral("</") + name;
    for (qsizetype i = s.indexOf(closing, from, Qt::CaseInsensitive); i >= 0;
         i = s.indexOf(closing, i + 1, Qt::CaseInsensitive)) {
        const qsizetype after = i + closing.size();
        if (after >= s.size() || IsBlank(s.at(after)) || s.at(after) == u'>' || s.at(after) == u'/')
            return i;
    }
    return s.size();
}

// A short readable name for the marker: how the piece starts ("<?php", "<%=").
QString labelOf(const QString &piece)
{
    if (piece.startsWith(QLatin1String("<script"), Qt::CaseInsensitive))
        return QStringLiteral("script");
    QString label;
    for (QChar c : piece) {
        if (label.size() >= 6)
            break;
        if (c.isLetterOrNumber() || c == u'<' || c == u'?' || c == u'%' || c == u'=' || c == u'@' || c == u'#')
            label += c;
        else
            break;
    }
    return label;
}

const QRegularExpression &markerElement()
{
    static const QRegularExpression re(
        QStringLiteral("<tarnel-keep\\b[^>]*?\\bdata-n=\"(\\d+)\"[^>]*>.*?</tarnel-keep>"),
        QRegularExpression::DotMatchesEverythingOption);
    return re;
}

} // namespace

ProtectedSource::ProtectedSource(const QString &s)
    : m_source(s)
{
    QString &out = m_text;
    out.reserve(s.size());
    const qsizetype n = s.size();
    qsizetype i = 0;
    // Copies s[from, to) with every server block in it replaced by a token.
    auto copyTokenized = [&](qsizetype from, qsizetype to) {
        for (qsizetype j = from; j < to;) {
            if (startsServerBlock(s, j)) {
                const qsizetype e = serverBlockEnd(s, j);
                out += token(addPiece(s.mid(j, e - j)));
                j = e;
                continue;
            }
            out += s.at(j);
            ++j;
        }
    };
    while (i < n) {
        const QChar c = s.at(i);
        if (c != u'<' || i + 1 >= n) {
            out += c;
            ++i;
            continue;
        }
        if (startsServerBlock(s, i)) {
            const qsizetype e = serverBlockEnd(s, i);
            out += commentFor(addPiece(s.mid(i, e - i)));
            i = e;
            continue;
        }
        if (s.mid(i, 4) == QLatin1String("<!--")) {
            // The browser keeps comments as they are.
            const qsizetype close = s.indexOf(QLatin1String("-->"), i + 4);
            const qsizetype e = close < 0 ? n : close + 3;
            out += s.mid(i, e - i);
            i = e;
            continue;
        }
        const QChar next = s.at(i + 1);
        const bool endTag = next == u'/' && i + 2 < n && IsAsciiLetter(s.at(i + 2));
        if (!IsAsciiLetter(next) && next != u'!' && !endTag) {
            out += c;
            ++i;
            continue;
        }
        // A tag: server blocks inside it (in a value or in place of an
        // attribute) become tokens; quotes count only where a value starts.
        qsizetype j = i + 1;
        QChar quote;
        bool afterEquals = false;
        qsizetype tagStop = n;
        while (j < n) {
            const QChar d = s.at(j);
            if (startsServerBlock(s, j)) {
                j = serverBlockEnd(s, j);
                afterEquals = false;
                continue;
            }
            if (!quote.isNull()) {
                if (d == quote)
                    quote = QChar();
                ++j;
                continue;
            }
            if (d == u'>') {
                tagStop = j + 1;
                break;
            }
            if ((d == u'"' || d == u'\'') && afterEquals)
                quote = d;
            if (d == u'=')
                afterEquals = true;
            else if (!IsBlank(d))
                afterEquals = false;
            ++j;
        }
        qsizetype nameEnd = i + 1;
        while (nameEnd < tagStop && (s.at(nameEnd).isLetterOrNumber()))
            ++nameEnd;
        const QString name = s.mid(i + 1, nameEnd - i - 1).toLower();
        if (name == QLatin1String("script")) {
            // A script goes out whole, tags and all: the design view shows it
            // as a marker, so deleting the text beside it cannot sweep the
            // invisible element away unnoticed.
            qsizetype e = rawTextEnd(s, tagStop, name);
            if (e < n) {
                const qsizetype close = s.indexOf(u'>', e);
                e = close < 0 ? n : close + 1;
            }
            out += commentFor(addPiece(s.mid(i, e - i)));
            i = e;
            continue;
        }
        copyTokenized(i, tagStop);
        i = tagStop;
        if (next == u'/' || next == u'!' || i >= n)
            continue;
        if (name == QLatin1String("style")) {
            // The text of a style sheet goes out whole (the tags stay, so the
            // design view still applies it): server code in it stays ours.
            const qsizetype e = rawTextEnd(s, i, name);
            if (e > i)
                out += token(addPiece(s.mid(i, e - i)));
            i = e;
        } else if (name == QLatin1String("title") || name == QLatin1String("textarea")
                   || name == QLatin1String("xmp") || name == QLatin1String("iframe")
                   || name == QLatin1String("noembed") || name == QLatin1String("noframes")) {
            // Text elements: a comment would show as text, so tokens.
            const qsizetype e = rawTextEnd(s, i, name);
            copyTokenized(i, e);
            i = e;
        }
    }
}

qsizetype ProtectedSource::addPiece(const QString &piece)
{
    m_pieces.append(piece);
    return m_pieces.size() - 1;
}

QString ProtectedSource::token(qsizetype n) const
{
    return QChar(kOpen) + QString::number(n) + QChar(kClose);
}

QString ProtectedSource::commentFor(qsizetype n) const
{
    const QString label = n >= 0 && n < m_pieces.size() ? labelOf(m_pieces.at(n)) : QString();
    return QStringLiteral("<!--tarnel-keep:") + QString::number(n) + QLatin1Char(':') + label
        + QStringLiteral("-->");
}

QString ProtectedSource::normalize(const QString &html) const
{
    if (!html.contains(QLatin1String("<tarnel-keep")))
        return html;
    QString out;
    qsizetype last = 0;
    auto it = markerElement().globalMatch(html);
    while (it.hasNext()) {
        const QRegularExpressionMatch m = it.next();
        out += QStringView(html).mid(last, m.capturedStart() - last);
        out += commentFor(m.captured(1).toLongLong());
        last = m.capturedEnd();
    }
    out += QStringView(html).mid(last);
    return out;
}

QString ProtectedSource::restore(const QString &html) const
{
    if (m_pieces.isEmpty())
        return html;
    static const QRegularExpression placeholder(
        QStringLiteral("<!--tarnel-keep:(\\d+):[^>]*?-->|\\x{E000}(\\d+)\\x{E001}(=\"\")?"));
    const QString text = normalize(html);
    QString out;
    out.reserve(m_source.size() + text.size() / 8);
    qsizetype last = 0;
    auto it = placeholder.globalMatch(text);
    while (it.hasNext()) {
        const QRegularExpressionMatch m = it.next();
        const QString number = m.captured(1).isEmpty() ? m.captured(2) : m.captured(1);
        bool ok = false;
        const qsizetype index = number.toLongLong(&ok);
        if (!ok || index < 0 || index >= m_pieces.size())
            continue;
        out += QStringView(text).mid(last, m.capturedStart() - last);
        out += m_pieces.at(index);
        last = m.capturedEnd();
    }
    out += QStringView(text).mid(last);
    return out;
}
