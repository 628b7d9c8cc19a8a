#include "tools/tidyconfig.h"

#include <QList>

#include <algorithm>
#include <iterator>
#include <string>
#include <string_view>

namespace TidyConfig {

namespace {

bool isBlank(char16_t c) { return c == u' ' || c == u'\t'; }

bool isNameCharacter(char16_t c)
{
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9') || c == u'-';
}

// Tidy is handed only the options named here, in any letter case: those
// tidy 5 lists and the older names the script editor still offers, less the
// three that make tidy write a file it names (error-file, output-file,
// write-back); the old split and gnu-emacs-file wrote files too and are left
// out with them.
//
// The options the script editor's Command menu offers, in its order: the
// menu is made from this list, so it offers nothing tidy is not handed.
constexpr std::string_view kOffered[] = {
    "tidy-mark", "markup", "wrap", "wrap-attributes", "wrap-script-literals", "wrap-asp",
    "wrap-jste", "wrap-php", "literal-attributes", "tab-size", "indent", "indent-spaces",
    "indent-attributes", "hide-endtags", "input-xml", "output-xml", "add-xml-pi",
    "add-xml-decl", "output-xhtml", "doctype", "char-encoding", "numeric-entities",
    "quote-marks", "quote-nbsp", "quote-ampersand", "assume-xml-procins", "fix-backslash",
    "break-before-br", "uppercase-tags", "uppercase-attributes", "word-2000", "clean",
    "logical-emphasis", "drop-empty-paras", "drop-font-tags", "enclose-text",
    "enclose-block-text", "fix-bad-comments", "add-xml-space", "alt-text", "keep-time",
    "show-warnings", "quiet", "gnu-emacs", "new-empty-tags", "new-inline-tags",
    "new-blocklevel-tags", "new-pre-tags",
};
// The other options tidy is handed. Sorted, for the lookup.
constexpr std::string_view kAlsoPassed[] = {
    "accessibility-check", "add-meta-charset", "anchor-as-name", "ascii-chars", "bare",
    "coerce-endtags", "css-prefix", "custom-tags", "decorate-inferred-ul",
    "drop-empty-elements", "drop-proprietary-attributes", "escape-cdata", "escape-scripts",
    "fix-style-tags", "fix-uri", "force-output", "gdoc", "hide-comments", "indent-cdata",
    "indent-with-tabs", "input-encoding", "join-classes", "join-styles", "keep-tabs",
    "lower-literals", "merge-divs", "merge-emphasis", "merge-spans", "mute", "mute-id", "ncr",
    "newline", "omit-optional-tags", "output-bom", "output-encoding", "output-html",
    "preserve-entities", "priority-attributes", "punctuation-wrap", "repeated-attributes",
    "replace-color", "show-body-only", "show-errors", "show-filename", "show-info",
    "show-meta-change", "skip-nested", "sort-attributes", "strict-tags-attributes",
    "vertical-space", "warn-proprietary-attributes", "wrap-sections",
};
static_assert(std::is_sorted(std::begin(kAlsoPassed), std::end(kAlsoPassed)));

// [start, end) of each line of bytes, the break left out; CR LF, LF and a
// lone CR each end a line, as tidy reads them.
QList<std::pair<qsizetype, qsizetype>> lineSpans(QByteArrayView bytes)
{
    QList<std::pair<qsizetype, qsizetype>> spans;
    qsizetype start = 0;
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        if (bytes[i] != '\r' && bytes[i] != '\n')
            continue;
        spans.append({start, i});
        if (bytes[i] == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n')
            ++i;
        start = i + 1;
    }
    if (start < bytes.size())
        spans.append({start, bytes.size()});
    return spans;
}

} // namespace

bool IsPassedOption(QStringView name)
{
    if (name.isEmpty() || name.size() > 64)
        return false;
    std::string lower;
    for (QChar c : name) {
        if (!isNameCharacter(c.unicode()))
            return false;
        lower += char(c.toLower().unicode());
    }
    return std::binary_search(std::begin(kAlsoPassed), std::end(kAlsoPassed), std::string_view(lower))
        || std::find(std::begin(kOffered), std::end(kOffered), std::string_view(lower)) != std::end(kOffered);
}

QStringList OfferedOptions()
{
    QStringList names;
    for (std::string_view name : kOffered)
        names << QString::fromLatin1(name.data(), qsizetype(name.size()));
    return names;
}

bool PassesLine(QStringView line)
{
    // Tidy drops control characters wherever they stand: none may, so that
    // what tidy reads is what is read here.
    for (QChar c : line)
        if ((c.unicode() < 0x20 && c != u'\t') || c.unicode() == 0x7F)
            return false;
    qsizetype i = 0;
    while (i < line.size() && isBlank(line[i].unicode()))
        ++i;
    if (i == line.size() || line[i] == u'#' || line[i] == u'/')
        return true;
    const qsizetype colon = line.indexOf(u':', i);
    // Tidy sets an option only from a name and its ':' on one line.
    if (colon < 0)
        return true;
    qsizetype end = i;
    while (end < colon && isNameCharacter(line[end].unicode()))
        ++end;
    for (qsizetype j = end; j < colon; ++j)
        if (!isBlank(line[j].unicode()))
            return false;
    return IsPassedOption(line.sliced(i, end - i));
}

QStringList RefusedLines(const QString &text)
{
    QStringList refused;
    const QByteArray bytes = text.toUtf8();
    for (const auto &[start, end] : lineSpans(bytes)) {
        const QString line = QString::fromUtf8(bytes.sliced(start, end - start));
        if (!PassesLine(line))
            refused << line;
    }
    return refused;
}

QString Shown(QStringView line)
{
    QString shown;
    for (QChar c : line) {
        // The C1 controls too (0x81 of a Windows-1252 file reads as one): a
        // font draws them as an empty box, or as nothing.
        if (c.category() == QChar::Other_Control && c != u'\t')
            shown += QStringLiteral("\\x%1").arg(c.unicode(), 2, 16, QLatin1Char('0'));
        // Marks that draw nothing but turn or hide text (a right-to-left
        // override, a zero-width space) would let a line read as another.
        else if (c.category() == QChar::Other_Format)
            shown += QStringLiteral("\\u%1").arg(c.unicode(), 4, 16, QLatin1Char('0'));
        else
            shown += c;
    }
    return shown;
}

QByteArray ForTidy(QByteArrayView configuration)
{
    // Tidy skips a byte-order mark at the start; so is it left out here,
    // rather than read as part of the first name.
    if (configuration.startsWith("\xEF\xBB\xBF"))
        configuration = configuration.sliced(3);
    QByteArray out;
    out.reserve(configuration.size());
    qsizetype kept = 0;  // bytes before this are decided
    for (const auto &[start, end] : lineSpans(configuration)) {
        if (PassesLine(QString::fromLatin1(configuration.sliced(start, end - start))))
            continue;
        out += configuration.sliced(kept, start - kept);
        kept = end;
    }
    out += configuration.sliced(kept);
    return out;
}

} // namespace TidyConfig
