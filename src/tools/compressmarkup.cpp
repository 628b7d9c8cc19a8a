/*
 * Cuts the source of a page into pieces that may be changed and pieces that stay as written, and
 * works out what the page's style sheets and scripts depend on. PageStyleFacts comes first: it
 * splits the page with no facts passed in and feeds the sheets and scripts it meets to a
 * StyleFacts. Given to SplitMarkup, those facts decide which elements have their content folded
 * into one Kept piece. ParseTag takes a single tag apart and MarkupTag::write puts it together
 * again, blanks included. JoinMarkup then turns the pieces back into text.
 */
#include "tools/compressmarkup.h"

#include "document/htmltokens.h"

#include <QRegularExpression>

namespace {

using HtmlTokens::IsAsciiLetter;
using HtmlTokens::IsBlank;

// "<%" or "<?": server code the browser never sees as written.
bool ServerAt(const QString &s, qsizetype i)
{
    // s[i] is read without a test, so i has to lie inside the text; only the second character is
    // checked against the end.
    return s[i] == u'<' && i + 1 < s.size() && (s[i + 1] == u'%' || s[i + 1] == u'?');
}

// The position after the server block starting at i; -1 when it never ends.
qsizetype SkipServer(const QString &s, qsizetype i)
{
    // The search begins two characters on, so the "%" of "<%>" cannot open and close the block at
    // once. Call this only where ServerAt holds, since s[i + 1] is read unchecked.
    const QLatin1StringView close = s[i + 1] == u'%' ? QLatin1StringView("%>") : QLatin1StringView("?>");
    const qsizetype at = s.indexOf(close, i + 2);
    return at < 0 ? -1 : at + 2;
}

// Where the comment starting at i ends (after its closing); the end of the
// text when it never closes.
qsizetype CommentEnd(const QString &s, qsizetype i)
{
    // "<!-->" and "<!--->" are complete, empty comments to a browser. Without these two cases the
    // search below would run on to the end of a later comment and swallow the markup between.
    const QStringView rest = QStringView(s).mid(i + 4);
    if (rest.startsWith(u'>'))
        return i + 5;
    if (rest.startsWith(u"->"))
        return i + 6;
    qsizetype end = s.size();
    if (const qsizetype at = s.indexOf(QLatin1StringView("-->"), i + 4); at >= 0)
        end = at + 3;
    // Browsers also accept "--!>" as a closing, so the earlier of the two wins: in "<!--a--!>b-->"
    // the first search gives 13, the second 9, and 9 is returned.
    if (const qsizetype at = s.indexOf(QLatin1StringView("--!>"), i + 4); at >= 0 && at + 4 < end)
        end = at + 4;
    return end;
}

// The end (after ">") of the tag starting at i, read as a browser reads it,
// with server blocks inside taken whole; -1 when the tag never ends.
qsizetype ScanTagEnd(const QString &s, qsizetype i)
{
    // Reads the name, then attributes one by one, because a ">" inside a quoted value does not end
    // the tag: for "<a title='x>y'>" the result is the position after the last ">", not the first.
    const qsizetype n = s.size();
    qsizetype j = i + 1;
    if (j < n && s[j] == u'/')
        ++j;
    // Steps over a server block at j; false when it never ends.
    auto server = [&s, &j]() {
        // On failure j is left at -1, so a caller has to return at once, before s[j] is read
        // again.
        j = SkipServer(s, j);
        return j >= 0;
    };
    while (j < n && !IsBlank(s[j]) && s[j] != u'/' && s[j] != u'>') {
        if (ServerAt(s, j)) {
            if (!server())
                return -1;
            continue;
        }
        ++j;
    }
    for (;;) {
        while (j < n && (IsBlank(s[j]) || s[j] == u'/'))
            ++j;
        if (j >= n)
            return -1;
        if (s[j] == u'>')
            return j + 1;
        if (ServerAt(s, j)) {
            if (!server())
                return -1;
            continue;
        }
        ++j; // an attribute name may begin with "="
        while (j < n && !IsBlank(s[j]) && s[j] != u'/' && s[j] != u'>' && s[j] != u'=') {
            if (ServerAt(s, j)) {
                if (!server())
                    return -1;
                continue;
            }
            ++j;
        }
        // k looks past blanks for an "=" while j stays put. When there is none, the attribute has
        // no value and the outer loop carries on from j with the next one.
        qsizetype k = j;
        while (k < n && IsBlank(s[k]))
            ++k;
        if (k >= n || s[k] != u'=')
            continue;
        j = k + 1;
        while (j < n && IsBlank(s[j]))
            ++j;
        if (j >= n)
            return -1;
        if (s[j] == u'"' || s[j] == u'\'') {
            const QChar quote = s[j];
            ++j;
            while (j < n && s[j] != quote) {
                if (ServerAt(s, j)) {
                    if (!server())
                        return -1;
                    continue;
                }
                ++j;
            }
            if (j >= n)
                return -1;
            ++j;
        } else {
            // A "/" does not end an unquoted value: in "<a href=dir/>" the slash belongs to the
            // address.
            while (j < n && !IsBlank(s[j]) && s[j] != u'>') {
                if (ServerAt(s, j)) {
                    if (!server())
                        return -1;
                    continue;
                }
                ++j;
            }
        }
    }
}

// Elements that have no end tag. SplitMarkup must not wait for one, or a "<br>" with a
// white-space-keeping class would hold everything up to the end of the page. The comparison is
// case-sensitive, so name has to be in lower case.
bool IsVoid(const QString &name)
{
    static const QStringList kVoid = {"area", "base", "basefont", "bgsound", "br", "col", "embed", "frame", "hr",
                                      "img", "input", "keygen", "link", "meta", "param", "source", "track", "wbr"};
    return kVoid.contains(name);
}

// Finds declarations that make blanks count. The value is matched by its beginning, so "pre" also
// covers "pre-wrap" and "pre-line", while "nowrap" and "normal" do not match.
QRegularExpression KeepingDeclaration()
{
    static const QRegularExpression re(
        QStringLiteral("white-space(-collapse)?\\s*:\\s*(pre|break-spaces|preserve)"),
        QRegularExpression::CaseInsensitiveOption);
    return re;
}

QString WithoutCssComments(const QString &css)
{
    QString out;
    out.reserve(css.size());
    qsizetype i = 0;
    while (i < css.size()) {
        if (css[i] == u'/' && i + 1 < css.size() && css[i + 1] == u'*') {
            const qsizetype end = css.indexOf(QLatin1StringView("*/"), i + 2);
            if (end < 0)
                break;
            i = end + 2;
            out += u' ';
            continue;
        }
        out += css[i++];
    }
    return out;
}

// The position of the brace closing the block whose "{" is at open; the end
// of the text when it never closes.
qsizetype BlockEnd(const QString &css, qsizetype open)
{
    // css[open] must be the "{" itself, which raises depth to 1 before any "}" is met. For
    // "a{b{}}" with open at 1, depth goes 1, 2, 1, 0 and the result is 5.
    int depth = 0;
    for (qsizetype i = open; i < css.size(); ++i) {
        if (css[i] == u'{')
            ++depth;
        else if (css[i] == u'}' && --depth == 0)
            return i;
    }
    return css.size();
}

} // namespace

// ---- StyleFacts ----

void StyleFacts::addStyleSheet(const QString &sheet)
{
    m_texts << sheet;
    // Answers stored by mayRename came from fewer texts and may no longer hold.
    m_mayRename.clear();
    // The rules are read from the stripped copy, so braces or an "@import" inside a comment have
    // no effect. m_texts has the sheet as written, comments included.
    const QString css = WithoutCssComments(sheet);
    // An imported sheet is not read: what it names is not known.
    if (css.contains(QLatin1StringView("@import"), Qt::CaseInsensitive))
        m_unknown = true;
    qsizetype preludeFrom = 0;
    for (qsizetype i = 0; i < css.size(); ++i) {
        const QChar c = css[i];
        // A statement without a block, such as "@charset", ends at its ";". Its text must not
        // become part of the next rule's selector.
        if (c == u';' || c == u'}') {
            preludeFrom = i + 1;
            continue;
        }
        if (c != u'{')
            continue;
        const QString prelude = css.mid(preludeFrom, i - preludeFrom).trimmed();
        const qsizetype end = BlockEnd(css, i);
        const QString block = css.mid(i + 1, end - i - 1);
        if (prelude.startsWith(u'@')) {
            // @media and the like hold rules of their own.
            if (block.contains(u'{'))
                addStyleSheet(block);
        } else if (block.contains(KeepingDeclaration())) {
            for (const QString &selector : prelude.split(u',')) {
                // The last compound of the selector: the element the rule is for.
                QString last = selector.trimmed();
                // Blanks and combinators inside brackets or parentheses do not separate compounds,
                // hence the depth. In "div.code > span:hover" the last cut is the blank before
                // "span", which leaves "span:hover".
                int depth = 0;
                qsizetype cut = -1;
                for (qsizetype k = 0; k < last.size(); ++k) {
                    const QChar d = last[k];
                    if (d == u'[' || d == u'(')
                        ++depth;
                    else if (d == u']' || d == u')')
                        --depth;
                    else if (depth == 0 && (IsBlank(d) || d == u'>' || d == u'+' || d == u'~'))
                        cut = k;
                }
                last = last.mid(cut + 1);
                // Pseudo-classes and attribute conditions are dropped, which widens the rule:
                // "span:hover" counts as "span". A selector made of nothing else leaves an empty
                // compound, which keepsWhiteSpace takes as fitting every element.
                static const QRegularExpression pseudo(QStringLiteral("::?[\\w-]+(\\([^)]*\\))?|\\[[^\\]]*\\]"));
                last.remove(pseudo);
                Compound compound;
                static const QRegularExpression type(QStringLiteral("^([A-Za-z][\\w-]*|\\*)"));
                if (const QRegularExpressionMatch m = type.match(last); m.hasMatch())
                    compound.type = m.captured(1).toLower();
                static const QRegularExpression part(QStringLiteral("([.#])([\\w-]+)"));
                for (auto it = part.globalMatch(last); it.hasNext();) {
                    const QRegularExpressionMatch m = it.next();
                    if (m.captured(1) == u".")
                        compound.classes << m.captured(2);
                    else
                        compound.id = m.captured(2);
                }
                m_keeping << compound;
            }
        }
        // Jumps to the closing brace, since the whole block has been dealt with; the loop's own
        // step then moves past it.
        i = end;
        preludeFrom = end + 1;
    }
}

void StyleFacts::addScript(const QString &script)
{
    m_texts << script;
    m_mayRename.clear();
}

// Leans towards yes. One shared class or the id is enough, whatever type, further classes or
// ancestors the selector asked for: "p.code" also holds for a div of class "code". A needless yes
// only leaves blanks in place, a wrong no would change how the page looks.
bool StyleFacts::keepsWhiteSpace(const QString &tagName, const QString &classes, const QString &id) const
{
    const QStringList own = classes.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts);
    for (const Compound &c : m_keeping) {
        if (c.classes.isEmpty() && c.id.isEmpty()) {
            if (c.type.isEmpty() || c.type == u"*" || c.type == tagName)
                return true;
            continue;
        }
        for (const QString &cls : c.classes) {
            if (own.contains(cls))
                return true;
        }
        // The first test matters for elements without an id: a compound made of classes alone
        // would otherwise match them, empty against empty.
        if (!c.id.isEmpty() && c.id == id)
            return true;
    }
    return false;
}

// An element may be renamed only if no sheet or script mentions its name as a word. Any mention
// counts, even a script variable of that name, because the texts are searched and not understood.
bool StyleFacts::mayRename(const QString &tagName) const
{
    if (m_unknown)
        return false;
    if (const auto known = m_mayRename.constFind(tagName); known != m_mayRename.constEnd())
        return *known;
    bool may = true;
    // The look-behind lets class names, ids and parts of longer words pass. For "b", the rule "b{"
    // matches, while ".b{", "#b" and "bold" do not.
    const QRegularExpression word(QStringLiteral("(?<![\\w.#-])") + QRegularExpression::escape(tagName)
                                      + QStringLiteral("(?![\\w-])"),
                                  QRegularExpression::CaseInsensitiveOption);
    for (const QString &text : m_texts) {
        if (text.contains(word)) {
            may = false;
            break;
        }
    }
    m_mayRename.insert(tagName, may);
    return may;
}

// ---- Splitting ----

QVector<MarkupPiece> SplitMarkup(const QString &s, const StyleFacts &facts)
{
    // Every character of s ends up in exactly one piece and in its old order, so joining the
    // untouched pieces gives s back. Empty pieces are not stored.
    QVector<MarkupPiece> out;
    const qsizetype n = s.size();
    auto push = [&out, &s](MarkupPiece::Kind kind, qsizetype from, qsizetype to) {
        if (to > from)
            out.push_back({kind, s.mid(from, to - from)});
    };
    // An element whose content keeps its white space, open since piece first.
    struct Keep
    {
        QString name;
        int depth;
        qsizetype first;
    };
    std::optional<Keep> keep;
    auto merge = [&out](qsizetype from, qsizetype to) {
        // Nothing between the two tags means nothing to fold, and no empty Kept piece is made.
        if (to - from < 1)
            return;
        QString text;
        for (qsizetype k = from; k < to; ++k)
            text += out[k].text;
        out.remove(from, to - from);
        out.insert(from, {MarkupPiece::Kept, text});
    };

    qsizetype i = 0;
    qsizetype textFrom = 0;
    while (i < n) {
        if (s[i] != u'<') {
            ++i;
            continue;
        }
        const QStringView rest = QStringView(s).mid(i);
        qsizetype end = -1;
        MarkupPiece::Kind kind = MarkupPiece::Kept;
        if (rest.startsWith(u"<!--")) {
            end = CommentEnd(s, i);
        } else if (rest.startsWith(u"<![CDATA[")) {
            const qsizetype at = s.indexOf(QLatin1StringView("]]>"), i);
            end = at < 0 ? n : at + 3;
        } else if (rest.startsWith(u"<!") || (rest.startsWith(u"</") && rest.size() > 2 && !IsAsciiLetter(rest[2]))) {
            // Declarations, and "</" not before a name, which browsers read as a comment.
            const qsizetype at = s.indexOf(u'>', i + 1);
            end = at < 0 ? n : at + 1;
        } else if (ServerAt(s, i)) {
            end = SkipServer(s, i);
            if (end < 0)
                end = n;
        } else if (rest.size() > 1
                   && (IsAsciiLetter(rest[1]) || (rest[1] == u'/' && rest.size() > 2 && IsAsciiLetter(rest[2])))) {
            end = ScanTagEnd(s, i);
            if (end < 0)
                end = n; // a tag that never ends: the browser drops it, it stays as written
            else
                kind = MarkupPiece::Tag;
        } else {
            // A "<" that opens nothing, as in "a < b", remains part of the running text.
            ++i;
            continue;
        }
        push(MarkupPiece::Text, textFrom, i);
        push(kind, i, end);
        i = end;
        textFrom = end;
        if (kind != MarkupPiece::Tag)
            continue;

        // Refers into out, so it must not be used after a later push or merge. The branches below
        // that change out all leave this pass of the loop afterwards.
        const QString &tag = out.last().text;
        bool endTag = false;
        const QString name = HtmlTokens::TagName(tag, &endTag);
        // Counts elements of the same name, so that an inner end tag does not close the outer
        // element. The end tag is already in out, hence size() - 1: "<pre>a<b>c</b></pre>" becomes
        // the start tag, one Kept piece "a<b>c</b>" and the end tag.
        if (keep && name == keep->name) {
            if (endTag) {
                if (--keep->depth == 0) {
                    merge(keep->first, out.size() - 1);
                    keep.reset();
                }
            } else {
                ++keep->depth;
            }
        }
        if (endTag || IsVoid(name))
            continue;

        // Elements whose content is not markup.
        static const QStringList kRaw = {"style", "textarea", "xmp", "iframe", "noembed", "noframes", "cfscript",
                                         "cfquery"};
        if (name == u"script" || name == u"title" || kRaw.contains(name)) {
            // Scanning resumes at the end tag, which the next pass reads like any other tag. A "<"
            // inside the content is thus never taken for markup.
            const qsizetype close = HtmlTokens::RawTextEnd(s, i, name);
            const MarkupPiece::Kind content = name == u"script"  ? MarkupPiece::Script
                                              : name == u"title" ? MarkupPiece::Title
                                                                   : MarkupPiece::Kept;
            push(content, i, close);
            i = close;
            textFrom = close;
            continue;
        }
        // HTML has no end tag for plaintext: everything after it is shown as written.
        if (name == u"plaintext") {
            push(MarkupPiece::Kept, i, n);
            i = textFrom = n;
            break;
        }
        // Inside a keeping element the inner ones need no test, as their pieces are folded in with
        // the rest.
        if (keep)
            continue;
        bool keeps = name == u"pre" || name == u"listing";
        if (!keeps) {
            if (const std::optional<MarkupTag> parsed = ParseTag(tag)) {
                keeps = parsed->attribute(QStringLiteral("style")).contains(KeepingDeclaration())
                        || facts.keepsWhiteSpace(name, parsed->attribute(QStringLiteral("class")),
                                                 parsed->attribute(QStringLiteral("id")));
            } else {
                // A tag not understood (server code in its class, say) may
                // well be one whose content keeps its blanks.
                keeps = tag.contains(QLatin1StringView("white-space"), Qt::CaseInsensitive)
                        || facts.keepsWhiteSpace(name, QString(), QString());
            }
        }
        if (keeps)
            keep = Keep{name, 1, out.size()};
    }
    // The trailing text has to be stored before the merge, so that an element still open at the
    // end of the page takes it in too.
    push(MarkupPiece::Text, textFrom, n);
    if (keep)
        merge(keep->first, out.size());
    return out;
}

QString JoinMarkup(const QVector<MarkupPiece> &pieces)
{
    QString out;
    for (const MarkupPiece &p : pieces)
        out += p.text;
    return out;
}

// Gathers what mayRename and keepsWhiteSpace answer from. readLinked gets an address as written in
// the tag and returns the text behind it, or nothing when it cannot be read.
StyleFacts PageStyleFacts(const QString &page, const std::function<std::optional<QString>(const QString &)> &readLinked)
{
    StyleFacts facts;
    const QVector<MarkupPiece> pieces = SplitMarkup(page);
    auto linked = [&facts, &readLinked](const QString &address, bool sheet) {
        // An empty readLinked is allowed and counts as a file that could not be read.
        const std::optional<QString> text = readLinked ? readLinked(address) : std::nullopt;
        if (!text)
            facts.addUnknown();
        else if (sheet)
            facts.addStyleSheet(*text);
        else
            facts.addScript(*text);
    };
    for (qsizetype k = 0; k < pieces.size(); ++k) {
        const MarkupPiece &p = pieces[k];
        if (p.kind == MarkupPiece::Script) {
            facts.addScript(p.text);
            continue;
        }
        if (p.kind != MarkupPiece::Tag)
            continue;
        bool endTag = false;
        const QString name = HtmlTokens::TagName(p.text, &endTag);
        if (endTag || (name != u"style" && name != u"link" && name != u"script"))
            continue;
        const std::optional<MarkupTag> tag = ParseTag(p.text);
        if (!tag) {
            // Server code decides what is linked: nothing known of it.
            if (name != u"style")
                facts.addUnknown();
            continue;
        }
        if (name == u"style") {
            // The content of a style element is the Kept piece right after its start tag. An empty
            // element has its end tag there instead and adds nothing.
            if (k + 1 < pieces.size() && pieces[k + 1].kind == MarkupPiece::Kept)
                facts.addStyleSheet(pieces[k + 1].text);
        } else if (name == u"link") {
            // A part of rel is enough, so "alternate stylesheet" is read as well.
            if (tag->attribute(QStringLiteral("rel")).contains(QLatin1StringView("stylesheet"), Qt::CaseInsensitive))
                linked(tag->attribute(QStringLiteral("href")), true);
        } else if (const QString src = tag->attribute(QStringLiteral("src")); !src.isEmpty()) {
            linked(src, false);
        }
    }
    return facts;
}

// ---- Tags ----

QString MarkupTag::attribute(const QString &lowerName) const
{
    // The first attribute of a name wins, as in browsers. lowerName must be in lower case. A
    // missing attribute and one without a value both give an empty string, so use hasValue to tell
    // them apart.
    for (const MarkupAttribute &a : attributes) {
        if (a.name.toLower() != lowerName)
            continue;
        if (a.quoted)
            return a.value.mid(1, a.value.size() - 2);
        return a.value;
    }
    return QString();
}

// Needs one gap more than there are attributes: gaps[k] stands before attribute k and the last one
// before the closing. ParseTag fills them so, and a tag it accepted is written back character for
// character. Whoever removes an attribute has to remove a gap too.
QString MarkupTag::write() const
{
    QString out = end ? QStringLiteral("</") : QStringLiteral("<");
    out += name;
    for (qsizetype k = 0; k < attributes.size(); ++k) {
        const MarkupAttribute &a = attributes[k];
        out += gaps[k] + a.name;
        if (a.hasValue)
            out += a.beforeEquals + u'=' + a.afterEquals + a.value;
    }
    out += gaps.last();
    out += selfClosing ? QStringLiteral("/>") : QStringLiteral(">");
    return out;
}

// Stricter than ScanTagEnd: a form that browsers would repair is refused, so that callers leave
// the tag as it is. A server block in a quoted value passes unless it contains the same quote,
// which ends the value early and leaves the next word glued to it.
std::optional<MarkupTag> ParseTag(const QString &t)
{
    const qsizetype n = t.size();
    if (n < 3 || t[0] != u'<' || t[n - 1] != u'>')
        return std::nullopt;
    MarkupTag p;
    qsizetype j = 1;
    if (t[j] == u'/') {
        p.end = true;
        ++j;
    }
    const qsizetype nameFrom = j;
    while (j < n && !IsBlank(t[j]) && t[j] != u'/' && t[j] != u'>')
        ++j;
    p.name = t.mid(nameFrom, j - nameFrom);
    static const QRegularExpression cleanName(QStringLiteral("^[A-Za-z][A-Za-z0-9:_.-]*$"));
    if (!cleanName.match(p.name).hasMatch())
        return std::nullopt;
    static const QRegularExpression oddName(QStringLiteral("[\"'<`]"));
    static const QRegularExpression oddValue(QStringLiteral("[\"'<=`]"));
    for (;;) {
        const qsizetype gapFrom = j;
        while (j < n && IsBlank(t[j]))
            ++j;
        const QString gap = t.mid(gapFrom, j - gapFrom);
        if (j >= n)
            return std::nullopt;
        if (t[j] == u'>') {
            if (j != n - 1)
                return std::nullopt;
            p.gaps << gap;
            return p;
        }
        // A slash is accepted only directly before the final ">". "<br />" gives selfClosing and a
        // last gap of one blank.
        if (t[j] == u'/') {
            if (j + 1 != n - 1 || t[j + 1] != u'>')
                return std::nullopt;
            p.gaps << gap;
            p.selfClosing = true;
            return p;
        }
        // An attribute glued to the one before it is read by browsers, but
        // a blank put between would be a change of our own making.
        if (gap.isEmpty())
            return std::nullopt;
        MarkupAttribute a;
        const qsizetype nameStart = j;
        ++j;
        while (j < n && !IsBlank(t[j]) && t[j] != u'/' && t[j] != u'>' && t[j] != u'=')
            ++j;
        a.name = t.mid(nameStart, j - nameStart);
        if (a.name.contains(oddName))
            return std::nullopt;
        // j moves on only when an "=" follows. In "<input checked name=x>" the blank after
        // "checked" is left in place and becomes the gap before "name".
        qsizetype k = j;
        while (k < n && IsBlank(t[k]))
            ++k;
        if (k < n && t[k] == u'=') {
            a.hasValue = true;
            a.beforeEquals = t.mid(j, k - j);
            j = k + 1;
            const qsizetype valueGap = j;
            while (j < n && IsBlank(t[j]))
                ++j;
            a.afterEquals = t.mid(valueGap, j - valueGap);
            // Only the final ">" is left, as in "<a b=>", so there is no value to take.
            if (j >= n - 1)
                return std::nullopt;
            const qsizetype valueFrom = j;
            if (t[j] == u'"' || t[j] == u'\'') {
                const qsizetype close = t.indexOf(t[j], j + 1);
                if (close < 0 || close >= n - 1)
                    return std::nullopt;
                a.quoted = true;
                j = close + 1;
            } else {
                while (j < n && !IsBlank(t[j]) && t[j] != u'>')
                    ++j;
            }
            // Quotes stay part of the value, so write repeats them as they were; attribute() takes
            // them off.
            a.value = t.mid(valueFrom, j - valueFrom);
            if (a.value.isEmpty() || (!a.quoted && a.value.contains(oddValue)))
                return std::nullopt;
        }
        // Both lists grow together, and only once the attribute is complete, which keeps gaps[k]
        // paired with attributes[k].
        p.gaps << gap;
        p.attributes << a;
    }
}
