/*
 * Takes a selected start tag apart into the fields a dialog shows and puts it together again from
 * them. PageTagAttributes lists the attributes, a Read function sorts them into named fields and a
 * carried rest, and the matching Build function writes the fields in a fixed order with the rest
 * behind them. Attributes no dialog shows therefore survive an edit, though they may change place.
 * Two helpers for titles and file addresses stand at the end.
 */
#include "dialogs/page/pagetags.h"

#include "document/documentpaths.h"
#include "document/tagreader.h"
#include "document/textutils.h"
#include "tagedit/kestohtmlparser.h"

namespace {

// Both arrays are indexed by colour slot and must keep the same order, or a colour read from one
// attribute would be written to another.
const char *const kBodyColourNames[] = {"bgcolor", "text", "link", "vlink", "alink"};
const char *const kBodyColourPieces[] = {" bgcolor=", " text=", " link=", " vlink=", " alink="};

// The piece brings its own leading blank and equals sign. An empty value adds nothing, so clearing
// a field in a dialog removes its attribute from the tag.
void appendQuoted(QString &tag, const char *piece, const QString &value)
{
    if (value.isEmpty())
        return;
    tag += QLatin1String(piece) + QuotedAttributeValue(value);
}

} // namespace

QList<AttributePair> PageTagAttributes(const QString &selected)
{
    QList<AttributePair> pairs;
    KestoHTMLParser parser;
    // The slot fills pairs while ParseHTML runs, so the connection has to be made before that
    // call.
    QObject::connect(&parser, &KestoHTMLParser::HTMLProperty,
                     [&pairs](const QString &name, const QString &value) {
                         pairs.append({name, value, false, true});
                     });
    parser.ParseHTML(selected);

    // The scanner stops reporting at the last double-quoted value; whatever
    // stands after it would otherwise vanish from the rewritten tag.
    const std::optional<StartTag> tag = ReadStartTag(selected, selected.indexOf(QLatin1Char('<')));
    if (!tag)
        return pairs;
    // Becomes the index just past the last double-quoted attribute. With bgcolor="#FFFFFF" nowrap
    // dir='ltr' it is 1, so nowrap and dir are added below; with no double quotes it stays 0 and
    // all attributes come from the tag reader.
    qsizetype after = 0;
    for (qsizetype i = 0; i < tag->attributes.size(); ++i)
        if (tag->attributes.at(i).quote == AttributeQuote::Double)
            after = i + 1;
    for (qsizetype i = after; i < tag->attributes.size(); ++i) {
        const TagAttribute &a = tag->attributes.at(i);
        // The final false marks the pair as not reported by the scanner, which ReadScriptTag
        // relies on.
        pairs.append({a.name, a.value, a.quote == AttributeQuote::None, false});
    }
    return pairs;
}

void AppendAttributePairs(QString &tag, const QList<AttributePair> &pairs)
{
    for (const AttributePair &p : pairs) {
        if (p.name.isEmpty())
            continue;
        tag += QLatin1Char(' ') + p.name;
        if (p.bare)
            continue;
        // A value that holds a double quote stood in single quotes: it keeps
        // them when it can, and otherwise its double quotes become &quot;.
        const AttributeQuote stood = p.value.contains(QLatin1Char('"')) ? AttributeQuote::Single : AttributeQuote::Double;
        tag += QLatin1Char('=') + QuotedAttributeValue(p.value, stood);
    }
}

BodyFields ReadBodyTag(const QString &selected)
{
    // Names are compared in lower case, so BGCOLOR fills the bgcolor slot and is written back in
    // lower case; carried names keep their spelling.
    BodyFields f;
    for (const AttributePair &p : PageTagAttributes(selected)) {
        const QString name = p.name.toLower();
        bool shown = false;
        for (int slot = 0; slot < 5; ++slot) {
            if (name == QLatin1String(kBodyColourNames[slot])) {
                f.colours[slot] = p.value;
                // Set even when the value is empty, so a colour given as empty can be told from
                // one that was absent.
                f.given[slot] = true;
                shown = true;
            }
        }
        if (name == QLatin1String("background")) {
            f.background = p.value;
            shown = true;
        }
        // A name the scanner has glued to an earlier attribute matches none of the known ones, so
        // it lands here and is written back as it came.
        if (!shown)
            f.carried << p;
    }
    return f;
}

QString BuildBodyTag(const BodyFields &fields)
{
    QString tag = QStringLiteral("<body");
    for (int slot = 0; slot < 5; ++slot)
        appendQuoted(tag, kBodyColourPieces[slot], fields.colours[slot]);
    appendQuoted(tag, " background=", fields.background);
    AppendAttributePairs(tag, fields.carried);
    return tag + QLatin1Char('>');
}

HtmlFields ReadHtmlTag(const QString &selected)
{
    HtmlFields f;
    // A repeated attribute overwrites the earlier value, so the last one wins; only unknown names
    // go to carried, where repeats are kept.
    for (const AttributePair &p : PageTagAttributes(selected)) {
        const QString name = p.name.toLower();
        if (name == QLatin1String("dir"))
            f.dir = p.value;
        else if (name == QLatin1String("lang"))
            f.lang = p.value;
        else if (name == QLatin1String("title"))
            f.title = p.value;
        else if (name == QLatin1String("version"))
            f.version = p.value;
        else if (name == QLatin1String("xmlns"))
            f.xmlns = p.value;
        else
            f.carried << p;
    }
    return f;
}

QString BuildHtmlTag(const HtmlFields &fields)
{
    QString tag = QStringLiteral("<html");
    appendQuoted(tag, " dir=", fields.dir);
    appendQuoted(tag, " lang=", fields.lang);
    appendQuoted(tag, " title=", fields.title);
    appendQuoted(tag, " version=", fields.version);
    appendQuoted(tag, " xmlns=", fields.xmlns);
    AppendAttributePairs(tag, fields.carried);
    return tag + QLatin1Char('>');
}

const QStringList &HtmlLanguageCodes()
{
    // Each line but the last must end in a blank, or two codes would run together, as ar-tn and
    // ar-ye would. A blank after the last code would add an empty entry to the list.
    static const QStringList codes = QStringLiteral(
        "af ar ar-ae ar-bh ar-dz ar-eg ar-iq ar-jo ar-kw ar-lb ar-ly ar-ma ar-om ar-qa ar-sa ar-sy ar-tn "
        "ar-ye be bg ca cs da de de-at de-ch de-li de-lu el en en-au en-bz en-ca en-gb en-ie en-jm en-nz "
        "en-tt en-us en-za es es-ar es-bo es-cl es-co es-cr es-do es-ec es-gt es-hn es-mx es-ni es-pa "
        "es-pe es-pr es-py es-sv et eu fa fi fo fr fr-ca fr-ch fr-lu gd he hi hr hu in is it it-ch ja ji "
        "ko lt lv mk ms mt nl nl-be no pl pt pt-br rm ro ro-mo ru ru-mo sb sk sl sq sr sv sv-fi sx th tn "
        "tr ts uk ur vi xh zh zh-cn zh-hk zh-sg zh-tw zu").split(QLatin1Char(' '));
    return codes;
}

ScriptFields ReadScriptTag(const QString &selected)
{
    ScriptFields f;
    // Searches the whole selection, attribute values included, not just the names.
    const bool mentionsDefer = selected.contains(QLatin1String("defer"), Qt::CaseInsensitive);
    for (const AttributePair &p : PageTagAttributes(selected)) {
        // Needs a scanner-reported attribute as well. A script tag holding nothing but defer has
        // none, and is ticked by the name test below instead.
        if (p.reported && mentionsDefer)
            f.defer = true;
        const QString name = p.name.toLower();
        if (name == QLatin1String("src"))
            f.src = p.value;
        else if (name == QLatin1String("type"))
            f.type = p.value;
        else if (name == QLatin1String("language"))
            f.language = p.value;
        else if (name == QLatin1String("defer"))
            f.defer = true;  // the check box stands for it
        else
            f.carried << p;
    }
    return f;
}

QString BuildScriptTag(const ScriptFields &fields)
{
    QString tag = QStringLiteral("<script");
    appendQuoted(tag, " src=", fields.src);
    appendQuoted(tag, " type=", fields.type);
    appendQuoted(tag, " language=", fields.language);
    // The attribute was never put in carried, so unticking the box is enough to drop it.
    if (fields.defer)
        tag += QStringLiteral(" defer");
    AppendAttributePairs(tag, fields.carried);
    return tag + QLatin1Char('>');
}

QString AutoTitle(const QString &caption)
{
    const QString title = DocumentPaths::TemplateName(caption);
    if (!title.isEmpty())
        return title;
    // Nothing before the first "." (".htaccess"): the whole name.
    const QString name = DocumentPaths::FileName(caption);
    // Here the first character is the dot itself, so .HTACCESS simply becomes .htaccess.
    return name.left(1).toUpper() + name.mid(1).toLower();
}

QString PickedFileAddress(const QString &file, const QString &base)
{
    const QString relative = RelativePath(file, base);
    // A relative link comes back with its last character twice.
    return relative == file ? file : relative.chopped(1);
}
