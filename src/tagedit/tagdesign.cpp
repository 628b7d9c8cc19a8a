/*
 * Turns the choices made in the designer into markup text and tells which value panel suits an
 * attribute. AttributeWithValue and AttributeWithoutValue each write one attribute with a blank at
 * its end, so that the pieces can be appended to each other; BuildDesignedTag then takes the whole
 * run, drops the last blank and adds the end tag unless IsEmptyElement rules it out. Nothing
 * collected is kept here between calls, so the caller holds the attribute text.
 */
#include "tagedit/tagdesign.h"

#include "document/tagreader.h"
#include "platform/fontfamilies.h"

namespace {

// Lower case, as IsEmptyElement lowers the name before it compares; an upper case entry here would
// never match.
const char *const kEmptyElements[] = {"br", "meta", "hr", "bgsound", "li", "param", "frame", "wbr", "spacer",
                                      "link", "keygen", "isindex", "input", "img", "col", "basefont", "base", "area"};

const char *const kTags[] = {
    "A", "ABBR", "ACRONYM", "ADDRESS", "APPLET", "AREA", "B", "BASE", "BASEFONT", "BDO", "BGSOUND", "BIG",
    "BLINK", "BLOCKQUOTE", "BODY", "BR", "BUTTON", "CAPTION", "CENTER", "CITE", "CODE", "COL", "COLGROUP",
    "COMMENT", "DD", "DEL", "DFN", "DIR", "DIV", "DL", "DT", "EM", "EMBED", "FIELDSET", "FONT", "FORM", "FRAME",
    "FRAMESET", "H1", "H2", "H3", "H4", "H5", "H6", "HEAD", "HR", "I", "IFRAME", "ILAYER", "IMG", "INPUT", "INS",
    "ISINDEX", "KBD", "KEYGEN", "LABEL", "LAYER", "LEGEND", "LI", "LINK", "LISTING", "MAP", "MARQUEE", "MENU",
    "META", "MULTICOL", "NEXTID", "NOBR", "NOEMBED", "NOFRAMES", "NOLAYER", "NOSCRIPT", "OBJECT", "OL",
    "OPTGROUP", "OPTION", "P", "PARAM", "PLAINTEXT", "PRE", "Q", "RT", "RUBY", "S", "SAMP", "SCRIPT", "SELECT",
    "SERVER", "SMALL", "SOUND", "SPACER", "SPAN", "STRIKE", "STRONG", "STYLE", "SUB", "SUP", "TABLE", "TBODY",
    "TD", "TEXTAREA", "TFOOT", "TH", "THEAD", "TITLE", "TR", "TT", "U", "UL", "WBR", "XML"};

// Compares exactly, so "BGCOLOR" does not match "bgcolor" and ends at the default panel.
bool oneOf(const QString &text, std::initializer_list<const char *> names)
{
    for (const char *name : names)
        if (text == QLatin1String(name))
            return true;
    return false;
}

} // namespace

ValueOptions TagDesignerValueOptions(const QString &attribute)
{
    if (attribute == QLatin1String("face"))
        return {ValuePanel::Drop, true, FontFamilies::installed()};
    if (oneOf(attribute, {"bordercolordark", "bordercolorlight", "bordercolor", "vlink", "link", "text", "bgcolor"}))
        return {ValuePanel::Color, false, {}};
    if (oneOf(attribute, {"src", "href"}))
        return {ValuePanel::Hyper, false, {}};
    if (attribute == QLatin1String("noshade"))
        return {ValuePanel::NoOption, false, {}};
    if (attribute == QLatin1String("language"))
        return {ValuePanel::Drop, true, {"JavaScript", "JScript", "VBScript"}};
    if (attribute == QLatin1String("align"))
        return {ValuePanel::Drop, true, {"Center", "Left", "Right"}};
    if (attribute == QLatin1String("valign"))
        return {ValuePanel::Drop, true, {"Baseline", "Bottom", "Middle", "Top"}};
    if (attribute == QLatin1String("target"))
        return {ValuePanel::Drop, true, {"_self", "_top", "_blank", "_parent"}};
    // Anything not named above, an empty name included, gets the default panel and asks for no
    // refill of a list.
    return {ValuePanel::Default, false, {}};
}

bool IsEmptyElement(const QString &tagName)
{
    const QString lower = tagName.toLower();
    for (const char *name : kEmptyElements)
        if (lower == QLatin1String(name))
            return true;
    return false;
}

QString AttributeWithValue(const QString &name, const QString &value)
{
    return name + QLatin1Char('=') + QuotedAttributeValue(value) + QLatin1Char(' ');
}

QString AttributeWithoutValue(const QString &name)
{
    return name + QLatin1Char(' ');
}

// IMG with the attribute text src="a.gif" and its trailing blank gives <IMG src="a.gif">; B with
// no attribute text gives <B></B>.
QString BuildDesignedTag(const QString &tagName, const QString &attributes)
{
    QString tag = QLatin1Char('<') + tagName;
    // Only one trailing blank goes, the one the attribute functions add; text without one is taken
    // whole.
    if (!attributes.isEmpty())
        tag += QLatin1Char(' ') + (attributes.endsWith(QLatin1Char(' ')) ? attributes.chopped(1) : attributes);
    tag += QLatin1Char('>');
    if (!IsEmptyElement(tagName))
        tag += QStringLiteral("</") + tagName + QLatin1Char('>');
    return tag;
}

// Tests one character at a time, so the length of the colour and the place of "#" are not checked
// here.
bool ColourBoxAccepts(QChar c)
{
    return (c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'f') || (c >= u'A' && c <= u'F') || c == u'#'
        || c == u'\b';
}

QStringList TagDesignerTags()
{
    QStringList out;
    for (const char *tag : kTags)
        out << QString::fromLatin1(tag);
    return out;
}
