#include "document/designmerge.h"

#include "document/htmltokens.h"
#include "document/insertroutines.h"
#include "document/myersdiff.h"

#include <QHash>
#include <algorithm>

namespace {

using Tokens = std::vector<HtmlToken>;

// Gives equal strings equal numbers, so the difference compares numbers.
class Interner
{
public:
    int id(const QString &s)
    {
        const auto it = m_ids.constFind(s);
        if (it != m_ids.constEnd())
            return *it;
        const int next = int(m_ids.size());
        m_ids.insert(s, next);
        return next;
    }

private:
    QHash<QString, int> m_ids;
};

std::vector<int> keyIds(const QString &text, const Tokens &tokens, Interner &in)
{
    std::vector<int> ids;
    ids.reserve(tokens.size());
    for (const HtmlToken &t : tokens)
        ids.push_back(in.id(HtmlTokens::Key(QStringView(text).mid(t.start, t.size()))));
    return ids;
}

std::vector<int> exactIds(const QString &text, const Tokens &tokens, Interner &in)
{
    std::vector<int> ids;
    ids.reserve(tokens.size());
    for (const HtmlToken &t : tokens)
        ids.push_back(in.id(text.mid(t.start, t.size())));
    return ids;
}

// Where each token boundary of the middle text ("before") lies in another
// text, seen from a stretch starting there and from one ending there; -1
// where it falls inside a stretch the two texts write differently.
struct BoundaryMap
{
    std::vector<qsizetype> asStart, asEnd;

    // hunks compare other (a) with before (b) when beforeIsB, else before (a)
    // with other (b). Material only in the other text at a boundary is left
    // out of stretches that start or end there (it is kept in place), except
    // for insertions into after, which a stretch at that boundary must carry.
    static BoundaryMap build(const std::vector<DiffHunk> &hunks, qsizetype size, bool beforeIsB)
    {
        BoundaryMap m;
        m.asStart.assign(size_t(size + 1), -1);
        m.asEnd.assign(size_t(size + 1), -1);
        for (const DiffHunk &h : hunks) {
            const qsizetype m0 = beforeIsB ? h.b0 : h.a0, m1 = beforeIsB ? h.b1 : h.a1;
            const qsizetype o0 = beforeIsB ? h.a0 : h.b0, o1 = beforeIsB ? h.a1 : h.b1;
            if (h.equal) {
                for (qsizetype k = 0; k <= m1 - m0; ++k) {
                    if (m.asStart[size_t(m0 + k)] < 0)
                        m.asStart[size_t(m0 + k)] = o0 + k;
                    if (m.asEnd[size_t(m0 + k)] < 0 || k > 0)
                        m.asEnd[size_t(m0 + k)] = o0 + k;
                }
            } else if (m0 == m1) {
                // Only in the other text.
                if (beforeIsB) {
                    // Source material the browser dropped: keep it.
                    m.asStart[size_t(m0)] = o1;
                    m.asEnd[size_t(m0)] = o0;
                } else {
                    // Inserted by the edit: both a stretch ending and one
                    // starting here take it.
                    m.asStart[size_t(m0)] = o0;
                    m.asEnd[size_t(m0)] = o1;
                }
            } else {
                m.asStart[size_t(m0)] = o0;
                m.asEnd[size_t(m0)] = o0;
                m.asStart[size_t(m1)] = o1;
                m.asEnd[size_t(m1)] = o1;
            }
        }
        return m;
    }
};

struct Stretch
{
    qsizetype b0, b1; // token range in before
};

// Start and end token of each element of before, from a tokenization of the
// browser's own well-formed HTML.
std::vector<Stretch> elementsOf(const QString &text, const Tokens &tokens)
{
    std::vector<Stretch> elements;
    std::vector<std::pair<QString, qsizetype>> open;
    for (qsizetype i = 0; i < qsizetype(tokens.size()); ++i) {
        bool endTag = false, selfClosing = false;
        const QString name = HtmlTokens::TagName(QStringView(text).mid(tokens[size_t(i)].start,
                                                                       tokens[size_t(i)].size()),
                                                 &endTag, &selfClosing);
        if (name.isEmpty())
            continue;
        if (!endTag) {
            if (HtmlTokens::IsVoidElement(name) || selfClosing)
                elements.push_back({i, i + 1});
            else
                open.emplace_back(name, i);
            continue;
        }
        for (qsizetype k = qsizetype(open.size()) - 1; k >= 0; --k) {
            if (open[size_t(k)].first == name) {
                elements.push_back({open[size_t(k)].second, i + 1});
                open.resize(size_t(k));
                break;
            }
        }
    }
    return elements;
}

QString withLineBreaks(QString text, bool crlf)
{
    if (!crlf)
        return text;
    QString out;
    out.reserve(text.size() + text.size() / 16);
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text.at(i) == u'\n' && (i == 0 || text.at(i - 1) != u'\r'))
            out += u'\r';
        out += text.at(i);
    }
    return out;
}

// A deletion that leaves nothing but indentation on its lines takes the
// lines with it, so deleting a paragraph does not leave a blank line behind.
void wholeLines(const QString &s, qsizetype &from, qsizetype &to, qsizetype floor)
{
    qsizetype lineStart = from;
    while (lineStart > floor && (s.at(lineStart - 1) == u' ' || s.at(lineStart - 1) == u'\t'))
        --lineStart;
    if (lineStart > 0 && s.at(lineStart - 1) != u'\n')
        return;
    qsizetype lineEnd = to;
    while (lineEnd < s.size() && (s.at(lineEnd) == u' ' || s.at(lineEnd) == u'\t'))
        ++lineEnd;
    if (lineEnd < s.size() && s.at(lineEnd) == u'\r')
        ++lineEnd;
    if (lineEnd < s.size() && s.at(lineEnd) != u'\n')
        return;
    from = lineStart;
    to = lineEnd < s.size() ? lineEnd + 1 : lineEnd;
}

} // namespace

QString MergeDesignEdits(const QString &source, const QString &before, const QString &after,
                         const DesignMergeOptions &options)
{
    if (before == after)
        return source;
    const bool crlf = source.contains(QLatin1String("\r\n"));
    auto added = [&](const QString &text) {
        const QString t = withLineBreaks(text, crlf);
        return options.lowerTags ? t : InsertText::ConvertTagCase(t, false);
    };

    const Tokens ts = HtmlTokens::Tokenize(source);
    const Tokens t0 = HtmlTokens::Tokenize(before);
    const Tokens t1 = HtmlTokens::Tokenize(after);
    Interner keys, exact;
    const std::vector<DiffHunk> align = MyersDiff(keyIds(source, ts, keys), keyIds(before, t0, keys));
    const std::vector<DiffHunk> edits = MyersDiff(exactIds(before, t0, exact), exactIds(after, t1, exact));
    const qsizetype n0 = qsizetype(t0.size());
    const BoundaryMap toSource = BoundaryMap::build(align, n0, true);
    const BoundaryMap toAfter = BoundaryMap::build(edits, n0, false);

    std::vector<Stretch> stretches;
    for (const DiffHunk &h : edits)
        if (!h.equal)
            stretches.push_back({h.a0, h.a1});
    if (stretches.empty())
        return source;

    std::vector<Stretch> elements;
    bool elementsBuilt = false;
    auto sourceStart = [&](const Stretch &s) { return toSource.asStart[size_t(s.b0)]; };
    auto sourceEnd = [&](const Stretch &s) {
        return s.b0 == s.b1 ? toSource.asStart[size_t(s.b0)] : toSource.asEnd[size_t(s.b1)];
    };
    auto placed = [&](const Stretch &s) {
        return sourceStart(s) >= 0 && sourceEnd(s) >= 0 && sourceStart(s) <= sourceEnd(s)
            && toAfter.asStart[size_t(s.b0)] >= 0 && toAfter.asEnd[size_t(s.b1)] >= 0;
    };

    for (;;) {
        // Stretches that overlap or touch become one, so an insertion at a
        // shared boundary is carried once.
        std::sort(stretches.begin(), stretches.end(),
                  [](const Stretch &x, const Stretch &y) { return x.b0 < y.b0 || (x.b0 == y.b0 && x.b1 < y.b1); });
        std::vector<Stretch> merged;
        for (const Stretch &s : stretches) {
            if (!merged.empty() && s.b0 <= merged.back().b1)
                merged.back().b1 = std::max(merged.back().b1, s.b1);
            else
                merged.push_back(s);
        }
        stretches = std::move(merged);
        bool grew = false;
        for (Stretch &s : stretches) {
            if (placed(s))
                continue;
            if (!elementsBuilt) {
                elements = elementsOf(before, t0);
                elementsBuilt = true;
            }
            // The smallest element around the stretch, taken whole.
            const Stretch *best = nullptr;
            for (const Stretch &e : elements) {
                if (e.b0 <= s.b0 && e.b1 >= s.b1 && (e.b1 - e.b0) > (s.b1 - s.b0)
                    && (!best || e.b1 - e.b0 < best->b1 - best->b0))
                    best = &e;
            }
            if (!best)
                return added(after); // nothing smaller can be placed: the whole page
            s = *best;
            grew = true;
        }
        if (!grew)
            break;
    }

    QString out;
    out.reserve(source.size() + after.size() - before.size() + 64);
    qsizetype copied = 0; // in source characters
    auto srcPos = [&](qsizetype tokenIndex) {
        return tokenIndex >= qsizetype(ts.size()) ? source.size() : ts[size_t(tokenIndex)].start;
    };
    auto afterPos = [&](qsizetype tokenIndex) {
        return tokenIndex >= qsizetype(t1.size()) ? after.size() : t1[size_t(tokenIndex)].start;
    };
    for (const Stretch &s : stretches) {
        const qsizetype p0 = srcPos(sourceStart(s));
        const qsizetype p1 = srcPos(sourceEnd(s));
        const qsizetype a0 = afterPos(toAfter.asStart[size_t(s.b0)]);
        const qsizetype a1 = afterPos(toAfter.asEnd[size_t(s.b1)]);
        qsizetype from = p0, to = p1;
        const QString replacement = added(after.mid(a0, a1 - a0));
        if (replacement.isEmpty() && to > from)
            wholeLines(source, from, to, copied);
        if (from < copied)
            return added(after); // the alignment crossed itself; never guess
        out += QStringView(source).mid(copied, from - copied);
        out += replacement;
        copied = to;
    }
    out += QStringView(source).mid(copied);
    return out;
}
