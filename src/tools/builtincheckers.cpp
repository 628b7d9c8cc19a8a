/*
 * Runs two checks over the host's text and writes the findings into its list. RunErrorChecking
 * searches the text anew for each question: the host's tag pairs, fixed patterns, then nesting,
 * title and pictures. RunErrorCheck walks the text once, character by character, trying a rule
 * table at each place and keeping its state in Scan. Both read the text from the host again as
 * they go, since it can change in between. Both also take the button caption "Check!" as the sign
 * to stop, so the button must carry another caption when a check starts.
 */
#include "tools/builtincheckers.h"

#include "document/textutils.h"

#include <array>

namespace {

const QString kCheck = QStringLiteral("Check!");

// Searches use 1-based positions, 0 for "not found", as the findings report
// them: the position of the first match at from or later.
qsizetype find(const QString &text, qsizetype from, QStringView what,
               Qt::CaseSensitivity cs = Qt::CaseInsensitive)
{
    // A start of 0 or less means the first character, and one behind the end finds nothing. In
    // "a<b" the "<" is at index 1 and is returned as 2.
    if (from < 1)
        from = 1;
    if (from > text.size())
        return 0;
    const qsizetype at = text.indexOf(what, from - 1, cs);
    return at < 0 ? 0 : at + 1;
}

// The text from position first through last.
QString span(const QString &text, qsizetype first, qsizetype last)
{
    return text.mid(first - 1, last - first + 1);
}

// The next tag after c: its "<" at s, its ">" the new c; false when either
// is missing (c is then the first ">" of the text, or 0).
bool nextTag(const QString &text, qsizetype &c, qsizetype &s)
{
    s = find(text, c + 1, u"<", Qt::CaseSensitive);
    c = find(text, s == 0 ? 1 : s + 1, u">", Qt::CaseSensitive);
    return s != 0 && c != 0;
}

QString num(qsizetype n)
{
    return QString::number(n);
}

// ---------------------------------------------------------------------------
// The tag-list check

// Occurrences of what, without regard to case, overlapping ones included.
qsizetype countOf(const QString &text, const QString &what)
{
    qsizetype count = 0;
    // Going on at at + 1 rather than behind the match is what lets overlapping occurrences count.
    for (qsizetype at = find(text, 1, what); at > 0; at = find(text, at + 1, what))
        ++count;
    return count;
}

// The pattern walks: forbidden end tags, once-only tags, letters that
// belong in entities and the empty tag.
struct Walk
{
    QString pattern;
    Qt::CaseSensitivity cs;
    bool onceOnly;    // the first occurrence is allowed
    bool showOffset;  // else the position
    bool error;       // else a warning
    QString lineStart;
};

// The letters are matched with case, as the small and the capital one need different entities.
const std::array<Walk, 12> &walks()
{
    static const std::array<Walk, 12> table{{
        {"</br>", Qt::CaseInsensitive, false, false, true, "No endtag allowed: </br>. (Char "},
        {"</!", Qt::CaseInsensitive, false, false, true, "No endtag allowed: </!. (Char "},
        {"</BGSOUND>", Qt::CaseInsensitive, false, false, true, "No endtag allowed: </BGSOUND>. (Char "},
        {"</FRAME>", Qt::CaseInsensitive, false, false, true, "No endtag allowed: </FRAME>. (Char "},
        {"<HTML>", Qt::CaseInsensitive, true, true, true, "Only one <HTML> tag allowed. (Char "},
        {"<BODY", Qt::CaseInsensitive, true, true, true, "Only one <BODY> tag allowed. (Char "},
        {"<NOFRAMES", Qt::CaseInsensitive, true, true, true, "Only one <NOFRAMES> tag allowed. (Char "},
        {QString(QChar(0xE5)), Qt::CaseSensitive, false, true, false, "Unknown character! Use &aring;. (Char "},
        {QString(QChar(0xC5)), Qt::CaseSensitive, false, true, false, "Unknown character! Use &Aring;. (Char "},
        {QString(QChar(0xF8)), Qt::CaseSensitive, false, true, false, "Unknown character! Use &oslash;. (Char "},
        {QString(QChar(0xD8)), Qt::CaseSensitive, false, true, false, "Unknown character! Use &Oslash;. (Char "},
        {"<>", Qt::CaseSensitive, false, true, false, "Empty tag? Please Check! (Char "},
    }};
    return table;
}

} // namespace

// Without a blank the text comes back whole, so "<B>" stays "<B>", while "<TABLE border=1>" is cut
// to "<TABLE". Only a blank ends the name; tabs and line breaks do not.
QString GetTagName(const QString &tag)
{
    const qsizetype blank = tag.indexOf(QLatin1Char(' '));
    if (blank < 0)
        return tag;
    QString name = tag.left(blank + 1);
    while (name.startsWith(QLatin1Char(' ')))
        name.remove(0, 1);
    while (name.endsWith(QLatin1Char(' ')))
        name.chop(1);
    return name;
}

namespace {

// Hides the progress display (and the hourglass) however a check ends.
struct ProgressShown
{
    CheckerHost &host;
    bool hourglass;
    ProgressShown(CheckerHost &h, bool withHourglass)
        : host(h)
        , hourglass(withHourglass)
    {
        if (hourglass)
            host.setHourglass(true);
    }
    // Runs at every return, also the early one inside the tag loop, so no exit has to end the
    // progress itself.
    ~ProgressShown()
    {
        host.endProgress();
        if (hourglass)
            host.setHourglass(false);
    }
};

} // namespace

// Without a text it returns before the list is cleared, so the lines of an earlier check stay.
void RunErrorChecking(CheckerHost &host)
{
    if (!host.text())
        return;
    ProgressShown shown(host, false);
    // Every search reads the text as it stands at that moment.
    auto text = [&host] { return host.text().value_or(QString()); };
    qsizetype errors = 0, warnings = 0;

    host.clearLines();
    // Fits the steps below: with 5 tag entries the loop ends at 4.01, then 13 calls of advance
    // follow (one after the tag loop, one after the quotemarks, 11 in the walks), and 17.01 stays
    // just below the maximum of 17.1.
    const double maximum = host.tagCount() + 12.1;
    double value = 0;
    auto advance = [&] {
        value += 1;
        host.setProgress(maximum, value);
    };
    host.setProgress(maximum, value);
    host.addLine(QStringLiteral("Checking document for errors"));
    host.addLine(QString(28, QLatin1Char('-')));
    host.addLine(QStringLiteral(" "));

    // Start tags counted against end tags, for every pair of the tag list.
    const int entries = host.tagCount();
    for (int i = 0; i < entries; ++i) {
        host.pumpEvents();
        // Stopping here keeps the lines written so far and adds no totals.
        if (host.buttonCaption() == kCheck || !host.text())
            return;
        value = i + 0.01;
        host.setProgress(maximum, value);
        const QString entry = host.tag(i);
        // Position of the ">" that ends the start tag. For "<B></B>" it is 3, which gives the
        // start "<B" and the end "</B>". An entry with no ">" or with nothing behind it has no
        // pair to compare and is skipped.
        const qsizetype g = entry.indexOf(QLatin1Char('>')) + 1;
        if (g == entry.size() || g == 0)
            continue;
        QString start = entry.left(g - 1);
        const QString end = entry.mid(g);
        // HTML lets the end tag of P be left out, so a difference in the counts would prove
        // nothing.
        if (start == QLatin1String("<P"))
            continue;
        // The start is searched without its ">", so that "<TABLE border=1>" counts too. For
        // one-letter tags that would also hit longer names, "<B" in "<BODY" or "<A" in "<ADDRESS",
        // so these get a ">" or a blank behind them.
        if (start == QLatin1String("<A"))
            start = QStringLiteral("<A ");
        else if (start == QLatin1String("<B") || start == QLatin1String("<Q") || start == QLatin1String("<S")
                 || start == QLatin1String("<I"))
            start += QLatin1Char('>');
        const qsizetype starts = countOf(text(), start);
        const qsizetype ends = countOf(text(), end);
        QString shown = start;
        if (shown.endsWith(QLatin1Char('>')))
            shown.chop(1);
        if (shown.endsWith(QLatin1Char(' ')))
            shown.chop(1);
        if (starts > ends) {
            host.addLine("There are " + num(starts - ends) + " more " + shown + "> than " + end);
            ++errors;
        } else if (ends > starts) {
            host.addLine("There are " + num(ends - starts) + " more " + end + " than " + shown + ">");
            ++errors;
        }
    }
    advance();

    if (text().count(QLatin1Char('"')) % 2 != 0) {
        host.addLine(QStringLiteral("Please check your quotemarks"));
        ++errors;
    }
    advance();

    for (const Walk &walk : walks()) {
        const qsizetype length = text().size();
        qsizetype seen = 0;
        for (qsizetype p = 1; p <= length; ++p) {
            p = find(text(), p, walk.pattern, walk.cs);
            if (p == 0)
                break;
            // seen only moves for once-only patterns: their first match is let through and each
            // later one reported.
            if (walk.onceOnly && ++seen == 1)
                continue;
            // A pattern at the very start of the text is reported as 0 with showOffset and as 1
            // without it.
            host.addLine(walk.lineStart + num(walk.showOffset ? p - 1 : p) + QStringLiteral(")   "));
            ++(walk.error ? errors : warnings);
        }
        // The last walk, the empty tag, moves the progress no further.
        if (&walk != &walks().back())
            advance();
    }

    if (find(text(), 1, u"<html>") == 0) {
        ++errors;
        host.addLine(QStringLiteral("A HTML document must include the <HTML> tag"));
        if (find(text(), 1, u"</html>") == 0) {
            ++errors;
            host.addLine(QStringLiteral("The </HTML> tag is missing"));
        }
    }

    // Font tags opened inside one another.
    for (qsizetype c = 0;;) {
        const qsizetype s = find(text(), c + 1, u"<FONT");
        if (s == 0)
            break;
        const qsizetype g = find(text(), s + 1, u">", Qt::CaseSensitive);
        if (g == 0)
            break;
        // The next font start and the next font end are both looked for behind this tag. If the
        // start comes first, as in "<FONT><FONT></FONT>" with c = 7 and e = 13, the two are
        // nested.
        c = find(text(), g + 1, u"<FONT");
        const qsizetype e = find(text(), g + 1, u"</FONT>");
        if (c == 0)
            break;
        if (e > c) {
            host.setCaret(s - 1);
            host.addLine("Combinable Nested tag:<FONT>:" + num(s) + QStringLiteral("\r\n"));
            host.focusEditor();
        }
    }

    const qsizetype t = find(text(), 1, u"<TITLE>");
    const qsizetype u = find(text(), 1, u"</TITLE>");
    if (t == 0 || u == 0 || u < t) {
        host.addLine("Improper or missing tag: <TITLE> (Char:" + num(t) + ")");
        host.focusEditor();
        host.setCaret(t - 1);
    }

    // Pictures without alternative text, after the title.
    qsizetype c = u;
    for (;;) {
        const qsizetype s = find(text(), c + 1, u"<IMG");
        const qsizetype g = find(text(), s == 0 ? 1 : s + 1, u">", Qt::CaseSensitive);
        c = g + 1;
        if (s == 0 || g == 0)
            break;
        const QString tag = span(text(), s, g);
        // Getting the tag itself back is read as "no such attribute".
        if (GetTagAttribute(QStringLiteral("alt"), tag) == tag) {
            host.setCaret(s - 1);
            host.addLine("Missing alt attribute: <IMG> (Char " + num(s) + ")");
        }
    }

    // The same tag again right after the element it starts.
    for (qsizetype s; nextTag(text(), c, s);) {
        const QString tag = span(text(), s, c);
        const QString endTag = QStringLiteral("</") + tag.mid(1);
        // Counted from the tag's own "<", "<B>x</B><B>" gives c = 3, e = 5, n = 9 and m = 11; the
        // text from n to m equals the tag, so it is listed.
        const qsizetype e = find(text(), c + 1, endTag);
        const qsizetype n = find(text(), e == 0 ? 1 : e + 1, u"<", Qt::CaseSensitive);
        const qsizetype m = find(text(), n == 0 ? 1 : n + 1, u">", Qt::CaseSensitive);
        if (n == 0 || m == 0)
            continue;
        if (span(text(), n, m).compare(tag, Qt::CaseInsensitive) == 0)
            host.addLine("Similar Immediate Tag " + tag.toUpper() + " (Char " + num(s) + ")");
    }

    // A tag inside an element of its own kind: its exact text comes again
    // before its first end tag.
    for (qsizetype s; nextTag(text(), c, s);) {
        const QString tag = span(text(), s, c);
        if (tag.startsWith(QLatin1String("<!")) || tag.startsWith(QLatin1String("</")))
            continue;
        const qsizetype e = find(text(), c + 1, QStringLiteral("</") + tag.mid(1));
        if (e == 0)
            continue;
        // The text between the tag and its end tag: "<B>a<B>b</B>" has c = 3 and e = 9, so mid(3,
        // 5) is "a<B>b", which holds the tag again. The inner tag must match in letter case, too.
        const QString content = text().mid(c, e - c - 1);
        if (content.contains(tag))
            host.addLine("Redundant nested tags " + GetTagName(tag.toUpper()) + " (Char " + num(s) + ")");
    }

    host.addLine(QStringLiteral(" "));
    host.addLine(QString(20, QLatin1Char('-')));
    // The totals cover the tag pairs, the quotemarks, the pattern walks and the missing HTML tags;
    // the passes after those add lines but no count.
    host.addLine("Totally " + num(errors) + " errors");
    host.addLine("Totally " + num(warnings) + " warnings");
    host.setButtonCaption(kCheck);
}

// ---------------------------------------------------------------------------
// The character walk

namespace {

enum class Rule { TagStart, TagEnd, ScriptStart, ScriptEnd, Body, Quote, Frameset, Finding };

struct CheckRule
{
    Rule rule;
    QString key;     // lower case; one character for the exact rules
    bool exact;      // the one character, compared as it is
    QString prefix;  // of a finding
    // Used for Rule::Finding alone; for the other kinds the switch in RunErrorCheck decides what
    // counts.
    bool counted;
};

const std::array<CheckRule, 27> &rules()
{
    static const QString spell = QStringLiteral("Spell Error?. (Char: ");
    static const QString forbidden = QStringLiteral("Closing tag forbidden. (Char: ");
    // Letters are exact rules: with the text lowered, a capital would match the key of the small
    // letter and get the wrong entity.
    auto letter = [](char16_t c, const char *entity) {
        return CheckRule{Rule::Finding, QString(QChar(c)), true,
                         QStringLiteral("Unknown character (") + QChar(c) + QStringLiteral("), use ")
                             + QLatin1String(entity) + QStringLiteral(" instead. (Char: "),
                         true};
    };
    static const std::array<CheckRule, 27> table{{
        {Rule::TagStart, "<", true, {}, true},
        {Rule::TagEnd, ">", true, {}, true},
        {Rule::ScriptStart, "<script>", false, {}, false},
        {Rule::ScriptEnd, "</script>", false, "New script starts before previous script is finished . (Char: ", false},
        {Rule::Finding, "<hltm>", false, spell, true},
        {Rule::Body, "<body", false, {}, false},
        {Rule::Quote, "\"", true, {}, false},
        {Rule::Frameset, "<frameset", false, "Body tag before frameset tag. No frames are shown. (Char: ", false},
        {Rule::Finding, "<htlm>", false, spell, true},
        {Rule::Finding, "<htm>", false, spell, true},
        {Rule::Finding, "<centre>", false, "Spell Error? Supposed <CENTER>. (Char: ", true},
        {Rule::Finding, "</centre>", false, "Spell Error? Supposed </CENTER>. (Char: ", true},
        {Rule::Finding, "bgcolour", false, "Spell Error? Supposed BGCOLOR. (Char: ", true},
        {Rule::Finding, "<>", false, spell, true},
        {Rule::Finding, "<bdy", false, spell, true},
        {Rule::Finding, "<boddy", false, spell, true},
        letter(0xE5, "&aring;"),
        letter(0xC5, "&Aring;"),
        letter(0xF8, "&oslash;"),
        letter(0xD8, "&Oslash;"),
        letter(0xE6, "&aelig;"),
        letter(0xC6, "&AElig;"),
        {Rule::Finding, "</meta>", false, forbidden, true},
        {Rule::Finding, "</frame>", false, forbidden, true},
        {Rule::Finding, "</br>", false, forbidden, true},
        {Rule::Finding, "</param>", false, forbidden, true},
        {Rule::Finding, "</wbr>", false, forbidden, true},
    }};
    return table;
}

// at counts from 0. A key that would run past the end cannot match, which also keeps the reads
// below inside the text. Only the text is lowered, so the key of an inexact rule must be lower
// case already.
bool matches(const QString &text, qsizetype at, const CheckRule &rule)
{
    if (at + rule.key.size() > text.size())
        return false;
    if (rule.exact)
        return text.at(at) == rule.key.at(0);
    for (qsizetype i = 0; i < rule.key.size(); ++i)
        if (text.at(at + i).toLower() != rule.key.at(i))
            return false;
    return true;
}

struct Scan
{
    bool inTag = false;
    int lastNesting = 0;  // 1: a tag ended before one started; 2: one started before the last ended
    bool inQuote = false;
    bool inScript = false;
    bool bodySeen = false;
    qsizetype errors = 0;
};

} // namespace

// Tries all the rules at each character it reaches, so one place can give several results: "<>"
// starts a tag and is also a finding. Unlike in RunErrorChecking, a stop on the way still leads to
// the total and the caption.
void RunErrorCheck(CheckerHost &host)
{
    ProgressShown shown(host, true);

    host.clearLines();
    if (const std::optional<QString> caption = host.caption())
        host.addLine("Checking " + *caption + " for errors...");
    host.addLine(QString());

    Scan scan;
    qsizetype end = 0;
    if (const std::optional<QString> text = host.text()) {
        host.setProgress(double(text->size()), 0);
        end = host.text().value_or(QString()).size();
    } else {
        host.setProgress(0, 0);
    }
    bool stopped = end == 0 && !host.text();
    // end stays as it was at the start: characters added behind it later are not visited, and if
    // the text gets shorter, matches() refuses the positions past its end.
    for (qsizetype position = 1; position <= end; ++position) {
        host.setProgress(double(end), double(position));
        const std::optional<QString> text = host.text();
        // The caption does not stop the walk on the last character, so a check that has got that
        // far ends as a complete one.
        if (!text || (host.buttonCaption() == kCheck && position != text->size())) {
            stopped = true;
            break;
        }
        const qsizetype at = position - 1;
        auto finding = [&](const QString &prefix, bool counted) {
            // at counts from 0, so a finding at the first character says 0; the prefix opens the
            // bracket that is closed here.
            host.addLine(prefix + num(at) + QStringLiteral(")..."));
            if (counted)
                ++scan.errors;
        };
        for (const CheckRule &rule : rules()) {
            if (!matches(*text, at, rule))
                continue;
            switch (rule.rule) {
            case Rule::TagStart:
                if (!scan.inTag) {
                    scan.inTag = true;
                } else if (scan.lastNesting != 2) {
                    // Reported once: in "<a <b <c" the second "<" writes the line and sets 2, and
                    // the third is silent. Only a finding of the opposite kind changes lastNesting
                    // again; correct tags in between do not.
                    finding(QStringLiteral("Tag starts before previous tag ends (Char "), true);
                    scan.lastNesting = 2;
                }
                break;
            case Rule::TagEnd:
                // With a tag open, the ">" closes it and does nothing more; the quote state is
                // looked at only when the ">" belongs to no tag.
                if (scan.inTag) {
                    scan.inTag = false;
                    break;
                }
                if (scan.lastNesting != 1) {
                    finding(QStringLiteral("Tag ends before previous tag starts (Char: "), true);
                    scan.lastNesting = 1;
                }
                if (scan.inQuote) {
                    finding(QStringLiteral("Missing quotation (Char: "), true);
                    scan.inQuote = false;
                }
                break;
            case Rule::ScriptStart:
                scan.inScript = true;
                break;
            case Rule::ScriptEnd:
                if (scan.inScript)
                    scan.inScript = false;
                else
                    finding(rule.prefix, false);
                break;
            case Rule::Body:
                scan.bodySeen = true;
                break;
            case Rule::Quote:
                scan.inQuote = !scan.inQuote;
                break;
            case Rule::Frameset:
                if (scan.bodySeen)
                    finding(rule.prefix, false);
                break;
            case Rule::Finding:
                finding(rule.prefix, rule.counted);
                break;
            }
        }
        // Gives the host a turn after each character; a change of the caption or the text is
        // noticed at the next one.
        host.pumpEvents();
    }
    // After a stop the end of the script might still have followed, so this is said only after a
    // full walk. It is not added to the total.
    if (!stopped && scan.inScript)
        host.addLine(QStringLiteral("No end of script tag..."));
    host.addLine(QString());
    host.addLine(QString(45, QLatin1Char('-')));
    host.addLine("Total Errors: " + num(scan.errors));
    host.setButtonCaption(kCheck);
}
