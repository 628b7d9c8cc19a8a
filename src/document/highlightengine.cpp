#include "document/highlightengine.h"

#include "document/documentglobals.h"
#include "platform/prompts.h"
#include "platform/settingsstore.h"
#include "platform/units.h"

namespace {

// Does needle stand at pos of text, wholly before end?
inline bool standsAt(const QChar *text, qsizetype pos, qsizetype end, const QString &needle)
{
    const qsizetype n = needle.size();
    if (n == 0 || pos + n > end)
        return false;
    const QChar *p = text + pos;
    const QChar *q = needle.constData();
    for (qsizetype k = 0; k < n; ++k)
        if (p[k] != q[k])
            return false;
    return true;
}

// Text pasted from other programs often breaks its lines with a lone LF (or
// a lone CR): every form ends a line, or a "//" comment would run on over
// the rest of the pasted block.
inline bool isLineBreakNeedle(const QString &needle)
{
    return needle.size() == 2 && needle.at(0) == u'\r' && needle.at(1) == u'\n';
}

// Length of the line break at pos (2 for CR LF, 1 for a lone CR or LF), 0 for none.
inline qsizetype lineBreakAt(const QChar *text, qsizetype pos, qsizetype end)
{
    if (pos >= end)
        return 0;
    if (text[pos] == u'\r')
        return pos + 1 < end && text[pos + 1] == u'\n' ? 2 : 1;
    return text[pos] == u'\n' ? 1 : 0;
}

// Length of the text at pos that needle stands for, 0 when it does not stand there.
inline qsizetype matchAt(const QChar *text, qsizetype pos, qsizetype end, const QString &needle)
{
    if (isLineBreakNeedle(needle))
        return lineBreakAt(text, pos, end);
    return standsAt(text, pos, end, needle) ? needle.size() : 0;
}

void addRun(QList<ColourRun> *runs, qsizetype start, qsizetype length, int colour, bool bold,
            bool italic)
{
    if (length <= 0 || (colour == 0 && !bold && !italic))
        return;
    if (!runs->isEmpty()) {
        ColourRun &last = runs->last();
        if (last.start + last.length == start && last.colour == colour && last.bold == bold
            && last.italic == italic) {
            last.length += length;
            return;
        }
    }
    runs->append(ColourRun{start, length, colour, bold, italic});
}

bool startsWithLower(const QChar *p, qsizetype n, const char *prefix)
{
    qsizetype k = 0;
    for (; prefix[k]; ++k) {
        if (k >= n || p[k].toLower() != QLatin1Char(prefix[k]))
            return false;
    }
    return true;
}

} // namespace

HighlightEngine::HighlightEngine()
{
    rebuildStarts();
}

const QStringList &HighlightEngine::Delimiters()
{
    static const QStringList list = {
        QStringLiteral(" "), QStringLiteral("\r\n"), QStringLiteral("\t"), QStringLiteral("("),
        QStringLiteral(")"), QStringLiteral("="), QStringLiteral("+"), QStringLiteral("-"),
        QStringLiteral("*"), QStringLiteral(">"), QStringLiteral("<"), QStringLiteral("\\"),
        QStringLiteral("/"), QStringLiteral("{"), QStringLiteral("}")};
    return list;
}

void HighlightEngine::setCompareCase(int mode)
{
    if (mode != m_compareCase)
        m_lookupDirty = true;
    m_compareCase = mode;
}

void HighlightEngine::AddWord(const QString &word, int kind)
{
    if (kind == 4) {
        AddCommentTag(word, word);
        return;
    }
    m_words.append(WordEntry{word, kind});
    m_lookupDirty = true;
}

void HighlightEngine::AddCommentTag(const QString &start, const QString &end)
{
    m_tags.append(CommentTag{start, end});
    rebuildStarts();
}

void HighlightEngine::ClearWords()
{
    m_words.clear();
    m_lookupDirty = true;
}

void HighlightEngine::ClearCommentTags()
{
    m_tags.clear();
    rebuildStarts();
}

void HighlightEngine::rebuildStarts()
{
    m_startChar = QByteArray(65536, '\0');
    m_endChar = QByteArray(65536, '\0');
    auto mark = [](QByteArray &table, const QString &needle) {
        if (needle.isEmpty())
            return;
        table[needle.at(0).unicode()] = 1;
        if (isLineBreakNeedle(needle))
            table['\n'] = 1;
    };
    for (const QString &d : Delimiters())
        mark(m_startChar, d);
    // Only the first 256 pairs take part in the search.
    for (qsizetype k = 0; k < m_tags.size() && k < 256; ++k) {
        mark(m_startChar, m_tags[k].start);
        mark(m_endChar, m_tags[k].end);
    }
}

void HighlightEngine::rebuildLookup() const
{
    m_lookup.clear();
    for (qsizetype k = 0; k < m_words.size(); ++k) {
        const QString key = m_compareCase == 1 ? m_words[k].word.toCaseFolded() : m_words[k].word;
        if (!m_lookup.contains(key))  // the first entry wins
            m_lookup.insert(key, int(k));
    }
    m_lookupDirty = false;
}

int HighlightEngine::LookupWord(QStringView word, QString *spelling) const
{
    if (m_words.isEmpty() || word.isEmpty())
        return 0;
    if (m_lookupDirty)
        rebuildLookup();
    const QString key = m_compareCase == 1 ? word.toString().toCaseFolded() : word.toString();
    const auto it = m_lookup.constFind(key);
    if (it == m_lookup.constEnd())
        return 0;
    const WordEntry &e = m_words.at(it.value());
    if (spelling)
        *spelling = e.word;
    return e.kind;
}

int HighlightEngine::FindRegionStart(const QString &text, qsizetype pos) const
{
    if (pos < 0 || pos >= text.size())
        return -1;
    for (qsizetype k = 0; k < m_tags.size() && k < 256; ++k)
        if (matchAt(text.constData(), pos, text.size(), m_tags[k].start))
            return int(k);
    return -1;
}

int HighlightEngine::FindRegionEnd(const QString &text, qsizetype pos) const
{
    if (pos < 0 || pos >= text.size())
        return -1;
    for (qsizetype k = 0; k < m_tags.size() && k < 256; ++k)
        if (matchAt(text.constData(), pos, text.size(), m_tags[k].end))
            return int(k);
    return -1;
}

QString HighlightEngine::FindDelimiter(const QString &text, qsizetype pos) const
{
    if (pos < 0 || pos >= text.size())
        return QString();
    for (const QString &d : Delimiters())
        if (const qsizetype n = matchAt(text.constData(), pos, text.size(), d))
            return text.mid(pos, n);
    return QString();
}

QString HighlightEngine::TooLargeMessage()
{
    const QString store = SettingsStore::folder() + "/" + AppTitle().toLower() + ".ini";
    return QStringLiteral(
               "This is very large! The syntax highlighter is to slow to color this document, so "
               "you have to live without colors. But.. the syntaxhighlighter will still color "
               "your code as you type. You can change how large a file shall be before Tarnel "
               "turns off the syntaxhighlighter using the LargeFile key under setting in the "
               "Tarnel folder")
        + " (" + store + ")" + QStringLiteral(" in the system registry.");
}

bool HighlightEngine::AllowsColouring(qsizetype length) const
{
    if (m_language == 0)
        return false;
    if (length > qsizetype(LargeFileLimit)) {
        if (GetSetting("Settings", "Bigfile", "True") == QLatin1String("True")) {
            MsgBox(TooLargeMessage(), MsgButtons::OkOnly, MsgIcon::Information);
            SaveSetting("Settings", "Bigfile", "False");
        }
        return false;
    }
    return true;
}

HighlightResult HighlightEngine::HighlightBlock(const QString &block) const
{
    if (!AllowsColouring(block.size()))
        return HighlightResult{block, {}, false};
    return Colour(block);
}

HighlightResult HighlightEngine::Colour(const QString &block) const
{
    HighlightResult r;
    r.text = block;
    r.coloured = true;
    QString respelled;
    Colour(block, 0, block.size(), &respelled, &r.runs);
    if (!respelled.isNull())
        r.text = respelled;
    return r;
}

void HighlightEngine::Colour(const QString &text, qsizetype from, qsizetype to, QString *respelled,
                             QList<ColourRun> *runs) const
{
    const QChar *p = text.constData();
    const QStringList &delims = Delimiters();
    const qsizetype tagCount = qMin<qsizetype>(m_tags.size(), 256);
    const char *startChar = m_startChar.constData();
    const char *endChar = m_endChar.constData();
    const bool haveWords = !m_words.isEmpty();

    auto colourWord = [&](qsizetype ws, qsizetype we) {
        if (we <= ws || !haveWords)
            return;
        QString spelling;
        const int kind = LookupWord(QStringView(p + ws, we - ws), &spelling);
        if (kind == 0)
            return;
        if (m_giveCorrectCase && spelling.size() == we - ws
            && QStringView(p + ws, we - ws) != spelling) {
            if (respelled) {
                if (respelled->isNull())
                    *respelled = text;
                respelled->replace(ws, we - ws, spelling);
            }
        }
        addRun(runs, ws, we - ws, kind, false, false);
    };

    auto colourRegion = [&](qsizetype rs, qsizetype re) {
        const QChar *t = p + rs;
        const qsizetype n = re - rs;
        if (n <= 0)
            return;
        if (n >= 2 && t[0] == u'<' && t[1] == u'!') {
            addRun(runs, rs, n, 1, false, true);
        } else if (startsWithLower(t, n, "<table") || startsWithLower(t, n, "</table>")
                   || startsWithLower(t, n, "<td") || startsWithLower(t, n, "<tr")
                   || startsWithLower(t, n, "</td>") || startsWithLower(t, n, "</tr>")) {
            addRun(runs, rs, n, 2, false, false);
        } else if (t[0] == u':') {
            addRun(runs, rs, n, 2, true, false);
        } else if (t[0] == u'&' && t[n - 1] == u';') {
            if (!(n >= 2 && t[1] == u' '))
                addRun(runs, rs, n, 3, true, true);
        } else if (t[0] == u'&') {
            // a loose ampersand stays plain
        } else if (n >= 2 && t[0] == u'<' && (t[1] == u'?' || t[1] == u'%')) {
            addRun(runs, rs, n, 2, true, false);
        } else if (startsWithLower(t, n, "<a ") || startsWithLower(t, n, "</a>")) {
            addRun(runs, rs, n, 4, true, false);
        } else {
            addRun(runs, rs, n, 4, false, false);
        }
    };

    qsizetype i = from, w = from, s = 0;
    int region = -1;
    while (i < to) {
        const ushort c = p[i].unicode();
        if (region < 0) {
            if (!startChar[c]) {
                ++i;
                continue;
            }
            int k = -1;
            for (qsizetype t = 0; t < tagCount; ++t)
                if (matchAt(p, i, to, m_tags[t].start)) {
                    k = int(t);
                    break;
                }
            if (k >= 0) {
                colourWord(w, i);
                s = i;
                region = k;
                ++i;
                continue;
            }
            int d = -1;
            qsizetype dl = 0;
            for (qsizetype t = 0; t < delims.size(); ++t)
                if ((dl = matchAt(p, i, to, delims[t])) > 0) {
                    d = int(t);
                    break;
                }
            if (d < 0) {
                ++i;
                continue;
            }
            colourWord(w, i);
            // Space, line break and tab stay plain; every other delimiter takes the operator colour.
            if (d > 2)
                addRun(runs, i, dl, 2, false, false);
            w = i + dl;
            i = w;
        } else {
            if (!endChar[c]) {
                ++i;
                continue;
            }
            int e = -1;
            qsizetype el = 0;
            for (qsizetype t = 0; t < tagCount; ++t)
                if ((el = matchAt(p, i, to, m_tags[t].end)) > 0) {
                    e = int(t);
                    break;
                }
            if (e != region) {
                ++i;
                continue;
            }
            colourRegion(s, i + el);
            region = -1;
            w = i + el;
            i = w;
        }
    }
    if (region >= 0)
        colourRegion(s, to);
    else if (w < to)
        colourWord(w, to);
}

qint64 HighlightEngine::OleColorToRGB(quint32 colour, int palette)
{
    Q_UNUSED(palette);
    if (colour & 0x80000000u) {
        if ((colour & 0x7FFFFF00u) != 0)
            return -1;  // not a system colour index this program knows
        return qint64(Units::valueFromColor(Units::colorFromValue(colour)));
    }
    if (colour > 0xFFFFFFu)
        return -1;
    return qint64(colour);
}

QString HighlightEngine::ColorTableEntry(quint32 colour)
{
    qint64 v = OleColorToRGB(colour, 0);
    if (v < 0)
        v = 0xFFFFFF;  // a colour that cannot be translated shows as white
    return QStringLiteral("\\red%1\\green%2\\blue%3;")
        .arg(v & 255)
        .arg((v / 256) & 255)
        .arg((v / 65536) & 255);
}
