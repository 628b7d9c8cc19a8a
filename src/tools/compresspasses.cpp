#include "tools/compresspasses.h"

#include <cmath>

namespace {

using R = CompressRow;

R row(R::Block block, const char *search, const char *replace, bool exact, bool refresh)
{
    return R{block, QString::fromLatin1(search), QString::fromLatin1(replace), exact, refresh, false};
}

R refresh(R::Block block) { return R{block, QString(), QString(), true, true, false}; }

// The five bracket passes of block D; refreshAfter per position.
void bracketPasses(QVector<R> &t, bool r12, bool r13, bool r14, bool r15)
{
    t << row(R::D, "< ", "<", true, r12) << row(R::D, " >", ">", true, r13) << row(R::D, "> ", ">", true, r14)
      << row(R::D, " <", "<", true, r15) << row(R::D, "</ ", "</", true, false);
}

QVector<R> makeTable()
{
    QVector<R> t;
    t << row(R::A, "\r\n", " ", true, false) << row(R::A, "\n", " ", true, false)
      << row(R::A, "\r", " ", true, false) << refresh(R::Always);

    t << row(R::B, "<strong", "<b", false, false) << row(R::B, "</strong>", "</b>", false, true);
    R em = row(R::B, "<em", "<i", false, true);
    // "<embed" and the like keep their names: only the em tag itself is shortened.
    em.wholeTagName = true;
    t << em << row(R::B, "<strike", "<s", false, true) << row(R::B, "</strike", "</s", false, true)
      << row(R::B, "</em>", "</i>", false, false);

    t << row(R::C, "\t", " ", false, false) << refresh(R::D);

    t << row(R::D, "  ", " ", false, true);
    bracketPasses(t, false, false, false, true);
    t << row(R::D, "  ", " ", false, true);
    bracketPasses(t, true, true, true, true);
    t << row(R::D, "  ", " ", false, false);
    bracketPasses(t, true, true, true, true);

    for (const char *pair : {"<b></b>", "<i></i>", "<blockquote></blockquote>", "<u></u>", "<ol></ol>", "<p></p>",
                             "<pre></pre>", "<html></html>", "<title></title>", "<s></s>", "<strike></strike>",
                             "<nobr></nobr>"})
        t << row(R::E, pair, "", false, true);
    for (const char *end : {"</base>", "</br>", "</img>"})
        t << row(R::F, end, "", false, true);
    t << row(R::G, "  ", " ", false, true);
    return t;
}

bool endsTagName(QChar c)
{
    return c == u'>' || c == u' ' || c == u'\t' || c == u'\r' || c == u'\n' || c == u'/';
}

} // namespace

const QVector<CompressRow> &CompressTable()
{
    static const QVector<CompressRow> table = makeTable();
    return table;
}

bool CompressRowEnabled(const CompressRow &row, const CompressOptions &o)
{
    switch (row.block) {
    case CompressRow::A: return o.removeLineBreaks;
    case CompressRow::B: return o.simplifyTags;
    case CompressRow::D:
    case CompressRow::G: return o.removeExtraSpaces;
    case CompressRow::E: return o.removeUnusedTags;
    case CompressRow::F: return o.removeUnnecessaryTags;
    case CompressRow::C:
    case CompressRow::Always: return true;
    }
    return true;
}

QString ApplyCompressRow(const QString &text, const CompressRow &row)
{
    if (row.search.isEmpty())
        return text;
    const Qt::CaseSensitivity cs = row.exactCase ? Qt::CaseSensitive : Qt::CaseInsensitive;
    if (!row.wholeTagName) {
        QString out = text;
        out.replace(row.search, row.replace, cs);
        return out;
    }
    QString out;
    out.reserve(text.size());
    qsizetype from = 0;
    for (;;) {
        const qsizetype at = text.indexOf(row.search, from, cs);
        if (at < 0)
            break;
        const qsizetype after = at + row.search.size();
        out += QStringView(text).mid(from, at - from);
        if (after < text.size() && endsTagName(text.at(after)))
            out += row.replace;
        else
            out += QStringView(text).mid(at, row.search.size());
        from = after;
    }
    out += QStringView(text).mid(from);
    return out;
}

int CompressPercent(qsizetype now, qsizetype start)
{
    if (start <= 0)
        return -1;
    // nearbyint follows the default rounding mode: halves go to the even neighbour.
    return int(std::nearbyint(double(now) / double(start) * 100.0));
}

CompressRun::CompressRun(const QString &text, const CompressOptions &options)
    : m_text(text)
    , m_options(options)
    , m_start(text.size())
{
}

bool CompressRun::step()
{
    const QVector<CompressRow> &table = CompressTable();
    while (m_next < table.size()) {
        const CompressRow &row = table.at(m_next++);
        if (!CompressRowEnabled(row, m_options))
            continue;
        m_text = ApplyCompressRow(m_text, row);
        return row.refreshAfter;
    }
    return false;
}

void CompressRun::runAll()
{
    while (!finished())
        step();
}
