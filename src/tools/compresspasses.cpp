#include "tools/compresspasses.h"

#include "document/htmltokens.h"
#include "platform/textfile.h"
#include "tools/compressmarkup.h"

#include <QDir>
#include <QHash>
#include <QUrl>
#include <QRegularExpression>

#include <cmath>

namespace {

using HtmlTokens::IsBlank;

bool IsBreak(QChar c)
{
    return c == u'\n' || c == u'\r';
}

QString LineBreaksToBlanks(QString text)
{
    if (text.isEmpty())
        return text;
    text.replace(QLatin1StringView("\r\n"), QLatin1StringView(" "));
    text.replace(u'\n', u' ');
    text.replace(u'\r', u' ');
    return text;
}

QString TabsToBlanks(QString text)
{
    if (text.isEmpty())
        return text;
    text.replace(u'\t', u' ');
    return text;
}

// Every run of white space as one blank, or, when line breaks are kept, as
// the run's first line break: either reads the same to a browser.
QString CollapseBlanks(const QString &text, bool keepBreaks)
{
    QString out;
    out.reserve(text.size());
    qsizetype i = 0;
    while (i < text.size()) {
        if (!IsBlank(text[i])) {
            out += text[i++];
            continue;
        }
        QString kept = QStringLiteral(" ");
        for (; i < text.size() && IsBlank(text[i]); ++i) {
            if (keepBreaks && kept == u" " && IsBreak(text[i])) {
                const bool crlf = text[i] == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n';
                kept = crlf ? QStringLiteral("\r\n") : QString(text[i]);
            }
        }
        out += kept;
    }
    return out;
}

bool AllBlank(const QString &text)
{
    return std::all_of(text.begin(), text.end(), IsBlank);
}

// A tag with no attributes: "<b>", "</b >".
bool IsPlain(const QString &tag)
{
    const std::optional<MarkupTag> parsed = ParseTag(tag);
    return parsed && parsed->attributes.isEmpty() && !parsed->selfClosing;
}

// The blanks of a tag changed by fix; a tag that is not understood stays.
QString FixTagBlanks(const QString &tag, const std::function<void(MarkupTag &)> &fix)
{
    std::optional<MarkupTag> parsed = ParseTag(tag);
    if (!parsed)
        return tag;
    fix(*parsed);
    return parsed->write();
}

// Every run of blanks in a tag, between its parts and around each "=",
// changed alike; a tag that is not understood stays.
QString ChangeTagBlanks(const QString &tag, QString (*change)(QString))
{
    return FixTagBlanks(tag, [change](MarkupTag &t) {
        for (QString &gap : t.gaps)
            gap = change(gap);
        for (MarkupAttribute &a : t.attributes) {
            a.beforeEquals = change(a.beforeEquals);
            a.afterEquals = change(a.afterEquals);
        }
    });
}

// A script's blank lines go when they cannot be part of a string: only in
// JavaScript, and not where a template string or a continued line could
// span them.
QString WithoutBlankLines(const QString &script, const QString &startTag)
{
    const std::optional<MarkupTag> tag = ParseTag(startTag);
    if (!tag)
        return script;
    static const QStringList kJavaScript = {"",
                                            "text/javascript",
                                            "application/javascript",
                                            "module",
                                            "text/ecmascript",
                                            "application/ecmascript",
                                            "application/x-javascript"};
    if (!kJavaScript.contains(tag->attribute(QStringLiteral("type")).trimmed().toLower()))
        return script;
    if (script.contains(u'`'))
        return script;
    static const QRegularExpression continued(QStringLiteral("\\\\[ \\t]*(\\r\\n|\\n|\\r)"));
    if (script.contains(continued))
        return script;
    QString out;
    out.reserve(script.size());
    qsizetype lineFrom = 0;
    bool blank = true;
    for (qsizetype i = 0; i < script.size(); ++i) {
        const QChar c = script[i];
        if (!IsBreak(c)) {
            if (c != u' ' && c != u'\t')
                blank = false;
            continue;
        }
        if (c == u'\r' && i + 1 < script.size() && script[i + 1] == u'\n')
            ++i;
        if (!blank)
            out += QStringView(script).mid(lineFrom, i + 1 - lineFrom);
        lineFrom = i + 1;
        blank = true;
    }
    out += QStringView(script).mid(lineFrom);
    return out;
}

QString LineBreaksPass(QVector<MarkupPiece> &pieces)
{
    for (qsizetype k = 0; k < pieces.size(); ++k) {
        MarkupPiece &p = pieces[k];
        switch (p.kind) {
        case MarkupPiece::Text:
        case MarkupPiece::Title: p.text = LineBreaksToBlanks(p.text); break;
        case MarkupPiece::Tag:
            p.text = ChangeTagBlanks(p.text, LineBreaksToBlanks);
            break;
        case MarkupPiece::Script:
            if (k > 0 && pieces[k - 1].kind == MarkupPiece::Tag)
                p.text = WithoutBlankLines(p.text, pieces[k - 1].text);
            break;
        case MarkupPiece::Kept: break;
        }
    }
    return JoinMarkup(pieces);
}

QString TabsPass(QVector<MarkupPiece> &pieces)
{
    for (MarkupPiece &p : pieces) {
        if (p.kind == MarkupPiece::Text || p.kind == MarkupPiece::Title) {
            p.text = TabsToBlanks(p.text);
        } else if (p.kind == MarkupPiece::Tag) {
            p.text = ChangeTagBlanks(p.text, TabsToBlanks);
        }
    }
    return JoinMarkup(pieces);
}

// Tags that may stand before the body without starting it.
bool BelongsBeforeBody(const QString &tag)
{
    static const QStringList kHead = {"html", "head", "meta", "link", "title", "base", "script", "style"};
    return kHead.contains(HtmlTokens::TagName(tag));
}

QString ExtraSpacesPass(QVector<MarkupPiece> &pieces, bool keepBreaks)
{
    // White space before the body, between the head's tags, is never shown:
    // it goes whole. Anywhere else one blank stays, since it may stand
    // between two words.
    bool beforeBody = true;
    QVector<MarkupPiece> out;
    out.reserve(pieces.size());
    for (MarkupPiece &p : pieces) {
        switch (p.kind) {
        case MarkupPiece::Text:
            if (AllBlank(p.text) && beforeBody)
                continue;
            beforeBody = false;
            p.text = CollapseBlanks(p.text, keepBreaks);
            break;
        case MarkupPiece::Title: p.text = CollapseBlanks(p.text, keepBreaks); break;
        case MarkupPiece::Tag: {
            if (!BelongsBeforeBody(p.text))
                beforeBody = false;
            p.text = FixTagBlanks(p.text, [keepBreaks](MarkupTag &t) {
                for (qsizetype k = 0; k + 1 < t.gaps.size(); ++k)
                    t.gaps[k] = CollapseBlanks(t.gaps[k], keepBreaks);
                // "href=x />": the blank keeps the slash out of the value.
                const bool unquotedLast = !t.attributes.isEmpty() && t.attributes.last().hasValue
                                          && !t.attributes.last().quoted;
                t.gaps.last() = t.selfClosing && unquotedLast ? QStringLiteral(" ") : QString();
                for (MarkupAttribute &a : t.attributes) {
                    a.beforeEquals.clear();
                    a.afterEquals.clear();
                }
            });
            break;
        }
        case MarkupPiece::Kept:
            // Server code may write text of its own.
            if (p.text.startsWith(QLatin1StringView("<%"))
                || (p.text.startsWith(QLatin1StringView("<?")) && !p.text.startsWith(QLatin1StringView("<?xml"))))
                beforeBody = false;
            break;
        case MarkupPiece::Script: break;
        }
        out.push_back(p);
    }
    pieces = out;
    return JoinMarkup(pieces);
}

QString SimplifyTagsPass(QVector<MarkupPiece> &pieces, const StyleFacts &facts)
{
    static const QHash<QString, QString> kShort = {
        {QStringLiteral("strong"), QStringLiteral("b")},
        {QStringLiteral("em"), QStringLiteral("i")},
        {QStringLiteral("strike"), QStringLiteral("s")},
    };
    // A start tag is renamed with the end tag that closes it, so the two
    // always agree; one with attributes keeps its name, since a style rule
    // or script may find it by it.
    struct Open
    {
        qsizetype piece;
        bool plain;
    };
    QHash<QString, QVector<Open>> open;
    auto rename = [&pieces](qsizetype k, const QString &to) {
        QString &text = pieces[k].text;
        bool end = false;
        const QString name = HtmlTokens::TagName(text, &end);
        const qsizetype nameAt = end ? 2 : 1;
        text = text.left(nameAt) + to + text.mid(nameAt + name.size());
    };
    for (qsizetype k = 0; k < pieces.size(); ++k) {
        if (pieces[k].kind != MarkupPiece::Tag)
            continue;
        bool end = false;
        const QString name = HtmlTokens::TagName(pieces[k].text, &end);
        const auto to = kShort.constFind(name);
        if (to == kShort.constEnd())
            continue;
        QVector<Open> &stack = open[name];
        if (!end) {
            stack.push_back({k, IsPlain(pieces[k].text)});
            continue;
        }
        if (stack.isEmpty())
            continue;
        const Open start = stack.takeLast();
        if (!start.plain || !facts.mayRename(name))
            continue;
        rename(start.piece, *to);
        rename(k, *to);
    }
    return JoinMarkup(pieces);
}

QString UnusedTagsPass(QVector<MarkupPiece> &pieces)
{
    // Empty elements that show nothing. Empty paragraphs, quotes, lists and
    // preformatted blocks stay: each parts the text before it from the text
    // after it.
    static const QStringList kEmptyPairs = {"b", "i", "u", "html", "title", "s", "strike", "nobr"};
    for (const QString &name : kEmptyPairs) {
        for (qsizetype k = 0; k + 1 < pieces.size(); ++k) {
            const MarkupPiece &a = pieces[k];
            const MarkupPiece &b = pieces[k + 1];
            if (a.kind != MarkupPiece::Tag || b.kind != MarkupPiece::Tag)
                continue;
            bool firstEnds = false;
            bool secondEnds = false;
            if (HtmlTokens::TagName(a.text, &firstEnds) != name || firstEnds
                || HtmlTokens::TagName(b.text, &secondEnds) != name || !secondEnds)
                continue;
            if (!IsPlain(a.text) || !IsPlain(b.text))
                continue;
            pieces.remove(k, 2);
        }
    }
    return JoinMarkup(pieces);
}

QString UnnecessaryTagsPass(QVector<MarkupPiece> &pieces)
{
    // End tags browsers ignore. "</br>" is not among them: it is read as a
    // line break.
    static const QStringList kEmpty = {"area", "base", "col", "embed", "hr", "img", "input", "link",
                                       "meta", "param", "source", "track", "wbr"};
    QVector<MarkupPiece> out;
    out.reserve(pieces.size());
    for (const MarkupPiece &p : std::as_const(pieces)) {
        if (p.kind == MarkupPiece::Tag) {
            bool end = false;
            if (kEmpty.contains(HtmlTokens::TagName(p.text, &end)) && end)
                continue;
        }
        out.push_back(p);
    }
    pieces = out;
    return JoinMarkup(pieces);
}

// An XML page needs every end tag it has.
bool IsXml(const QString &text)
{
    qsizetype i = 0;
    while (i < text.size() && (IsBlank(text[i]) || text[i] == QChar(0xFEFF)))
        ++i;
    return QStringView(text).mid(i).startsWith(u"<?xml");
}

} // namespace

QVector<CompressPass> CompressPasses(const CompressOptions &o)
{
    QVector<CompressPass> passes;
    if (o.removeLineBreaks)
        passes << CompressPass::LineBreaks;
    if (o.simplifyTags)
        passes << CompressPass::SimplifyTags;
    passes << CompressPass::Tabs;
    if (o.removeExtraSpaces)
        passes << CompressPass::ExtraSpaces;
    if (o.removeUnusedTags)
        passes << CompressPass::UnusedTags;
    if (o.removeUnnecessaryTags)
        passes << CompressPass::UnnecessaryTags;
    return passes;
}

QString ApplyCompressPass(const QString &text, CompressPass pass, const CompressOptions &options,
                          const StyleFacts &facts)
{
    QVector<MarkupPiece> pieces = SplitMarkup(text, facts);
    switch (pass) {
    case CompressPass::LineBreaks: return LineBreaksPass(pieces);
    case CompressPass::SimplifyTags: return SimplifyTagsPass(pieces, facts);
    case CompressPass::Tabs: return TabsPass(pieces);
    case CompressPass::ExtraSpaces: return ExtraSpacesPass(pieces, !options.removeLineBreaks);
    case CompressPass::UnusedTags: return UnusedTagsPass(pieces);
    case CompressPass::UnnecessaryTags: return IsXml(text) ? text : UnnecessaryTagsPass(pieces);
    }
    return text;
}

std::function<std::optional<QString>(const QString &)> LinkedFilesIn(const QString &folder)
{
    return [folder](const QString &address) -> std::optional<QString> {
        if (folder.isEmpty())
            return std::nullopt;
        const QUrl url(address.trimmed());
        QString path;
        if (url.isLocalFile())
            path = url.toLocalFile();
        else if (url.scheme().isEmpty() && url.host().isEmpty() && !url.path().isEmpty()
                 && !url.path().startsWith(u'/'))
            path = QDir(folder).filePath(url.path());
        if (path.isEmpty())
            return std::nullopt;
        const std::optional<TextRead> read = TextFile::read(path, ReadBound::Document);
        if (!read)
            return std::nullopt;
        return read->text;
    };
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
    , m_passes(CompressPasses(options))
    , m_facts(std::make_unique<StyleFacts>(PageStyleFacts(text, options.readLinked)))
    , m_start(text.size())
{
}

CompressRun::~CompressRun() = default;

bool CompressRun::step()
{
    if (finished())
        return false;
    m_text = ApplyCompressPass(m_text, m_passes.at(m_next++), m_options, *m_facts);
    return true;
}

void CompressRun::runAll()
{
    while (!finished())
        step();
}
