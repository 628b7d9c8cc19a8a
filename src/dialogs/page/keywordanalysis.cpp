#include "dialogs/page/keywordanalysis.h"

#include "dialogs/page/stopwords.h"
#include "document/tagreader.h"

#include <QRegularExpression>

#include <algorithm>

namespace {

// How many removals run between two calls of keepGoing.
constexpr int kStepsPerPump = 200;

// Replaces every span from a start marker through the first end marker after
// it by one blank. One forward pass gives the same text as searching again
// from the start after every removal: a blank can never complete a marker.
// A start marker without an end marker leaves the rest of the text as it is.
bool RemoveSpans(QString &text, QStringView open, QStringView close, Qt::CaseSensitivity cs,
                 const KeepGoing &keepGoing)
{
    QString out;
    out.reserve(text.size());
    qsizetype from = 0;
    int steps = 0;
    for (;;) {
        const qsizetype start = text.indexOf(open, from, cs);
        if (start < 0)
            break;
        const qsizetype end = text.indexOf(close, start + open.size(), cs);
        if (end < 0)
            break;
        out += QStringView(text).mid(from, start - from);
        out += QLatin1Char(' ');
        from = end + close.size();
        if (++steps % kStepsPerPump == 0 && keepGoing && !keepGoing())
            return false;
    }
    out += QStringView(text).mid(from);
    text = out;
    return !keepGoing || keepGoing();
}

void ToBlank(QString &text, QStringView what, Qt::CaseSensitivity cs = Qt::CaseSensitive)
{
    text.replace(what.toString(), QStringLiteral(" "), cs);
}

} // namespace

QStringList KeywordWorkList(const QString &source, const KeepGoing &keepGoing)
{
    QString text = source;
    // The script end is searched after the whole start marker, so the ">" that
    // closes "</script>" can never be taken from inside "<script" itself.
    if (!RemoveSpans(text, u"<script", u"</script>", Qt::CaseInsensitive, keepGoing)
        || !RemoveSpans(text, u"<", u">", Qt::CaseSensitive, keepGoing)
        || !RemoveSpans(text, u"{", u"}", Qt::CaseSensitive, keepGoing))
        return {};

    text.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
    ToBlank(text, u"\r");
    ToBlank(text, u"\n");

    static const char16_t *const kMarks[] = {u".", u",", u":", u"/", u"\\", u"*", u"-", u"_", u";", u")",
                                             u"(", u"}", u"{", u"=", u"?", u"+", u"\"", u"#", u"%",
                                             u"&", u"<", u">", u"\t"};
    for (int pass = 0; pass < 3; ++pass) {
        RemoveStopWords(text);
        text.replace(QStringLiteral("&aring;"), QStringLiteral(u"å"));
        text.replace(QStringLiteral("&Aring;"), QStringLiteral(u"Å"));
        text.replace(QStringLiteral("&Oslash;"), QStringLiteral(u"Ø"));
        text.replace(QStringLiteral("&oslash;"), QStringLiteral(u"ø"));
        ToBlank(text, u"&nbsp;", Qt::CaseInsensitive);
        for (const char16_t *digit : {u"1", u"2", u"3", u"4", u"5", u"6", u"7", u"8", u"9", u"0"})
            ToBlank(text, QStringView(digit));
        for (const char16_t *mark : kMarks)
            ToBlank(text, QStringView(mark));
        if (keepGoing && !keepGoing())
            return {};
    }

    while (text.contains(QStringLiteral("  ")))
        text.replace(QStringLiteral("  "), QStringLiteral(" "));
    text.replace(QStringLiteral(" "), QStringLiteral(", "));

    QStringList words;
    for (const QString &piece : text.toLower().split(QLatin1Char(','))) {
        // Only blanks are trimmed: other white space has become blanks already.
        qsizetype b = 0, e = piece.size();
        while (b < e && piece.at(b) == QLatin1Char(' '))
            ++b;
        while (e > b && piece.at(e - 1) == QLatin1Char(' '))
            --e;
        if (e > b)
            words.append(piece.mid(b, e - b));
    }
    // Code-point order, so every machine lists the same candidates.
    std::sort(words.begin(), words.end());
    return words;
}

QStringList CandidatesFromWorkList(const QStringList &sorted)
{
    QStringList out;
    if (sorted.isEmpty())
        return out;
    out.append(sorted.first());
    for (qsizetype i = 1; i < sorted.size(); ++i) {
        const QString &w = sorted.at(i);
        const QString &p = sorted.at(i - 1);
        bool extendsPrevious = false;
        // A word that is the one before it plus up to four letters counts as
        // a form of it (walk, walked); it is compared with its neighbour only.
        for (int k = 1; k <= 4 && w.size() > k; ++k) {
            if (QStringView(w).left(w.size() - k) == p) {
                extendsPrevious = true;
                break;
            }
        }
        if (!extendsPrevious && w != p && w.size() >= 2)
            out.append(w);
    }
    return out;
}

QStringList KeywordCandidates(const QString &text, const KeepGoing &keepGoing)
{
    return CandidatesFromWorkList(KeywordWorkList(text, keepGoing));
}

KeywordsTagPlace FindKeywordsTagPlace(const QString &text)
{
    // Only a meta tag whose name says keywords is replaced, so a description
    // that merely mentions keywords is kept.
    static const QRegularExpression nameAttr(
        QStringLiteral(R"re(\sname\s*=\s*(?:"([^"]*)"|'([^']*)'|([^\s>]*)))re"),
        QRegularExpression::CaseInsensitiveOption);
    KeywordsTagPlace place;
    qsizetype from = 0;
    for (;;) {
        const qsizetype start = text.indexOf(QLatin1String("<meta"), from, Qt::CaseInsensitive);
        if (start < 0)
            break;
        const qsizetype end = text.indexOf(QLatin1Char('>'), start);
        if (end < 0)
            break;
        const QString tag = text.mid(start, end - start + 1);
        const QRegularExpressionMatch m = nameAttr.match(tag);
        if (m.hasMatch()) {
            const QString value = m.captured(1) + m.captured(2) + m.captured(3);
            if (value.contains(QLatin1String("keyword"), Qt::CaseInsensitive)) {
                place.kind = KeywordsTagPlace::ReplaceTag;
                place.start = start;
                place.length = end - start + 1;
                return place;
            }
        }
        from = start + 5;
    }
    const qsizetype head = text.indexOf(QLatin1String("<head"), 0, Qt::CaseInsensitive);
    if (head >= 0) {
        const qsizetype end = text.indexOf(QLatin1Char('>'), head);
        if (end >= 0) {
            place.kind = KeywordsTagPlace::AfterHead;
            place.start = end + 1;
        }
    }
    return place;
}

QString BuildKeywordsTag(const QStringList &words)
{
    return QStringLiteral("<meta name=\"keywords\" content=") + QuotedAttributeValue(words.join(QLatin1Char(',')))
        + QLatin1Char('>');
}
