/*
 * Supplies a fixed list of element names and wraps given text as a tag or a comment. The builders
 * only join strings: they do not look names up in the list, change case or escape anything.
 */
#include "dialogs/elements/tagmarkup.h"

const QStringList &InsertTagNames()
{
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid. Nothing sorts the names here: a new one has to be typed in at its place, with digits
    // before letters, as H6 stands before HEAD.
    static const QStringList names = {
        "A", "ABBR", "ACRONYM", "ADDRESS", "APPLET", "AREA", "B", "BASE", "BASEFONT", "BDO",
        "BGSOUND", "BIG", "BLINK", "BLOCKQUOTE", "BODY", "BR", "BUTTON", "CAPTION", "CENTER", "CITE",
        "CODE", "COL", "COLGROUP", "COMMENT", "DD", "DEL", "DFN", "DIR", "DIV", "DL",
        "DT", "EM", "EMBED", "FIELDSET", "FONT", "FORM", "FRAME", "FRAMESET", "H1", "H2",
        "H3", "H4", "H5", "H6", "HEAD", "HR", "I", "IFRAME", "ILAYER", "IMG",
        "INPUT", "INS", "ISINDEX", "KBD", "KEYGEN", "LABEL", "LAYER", "LEGEND", "LI", "LINK",
        "LISTING", "MAP", "MARQUEE", "MENU", "META", "MULTICOL", "NEXTID", "NOBR", "NOEMBED", "NOFRAMES",
        "NOLAYER", "NOSCRIPT", "OBJECT", "OL", "OPTGROUP", "OPTION", "P", "PARAM", "PLAINTEXT", "PRE",
        "Q", "RT", "RUBY", "S", "SAMP", "SCRIPT", "SELECT", "SERVER", "SMALL", "SOUND",
        "SPACER", "SPAN", "STRIKE", "STRONG", "STYLE", "SUB", "SUP", "TABLE", "TBODY", "TD",
        "TEXTAREA", "TFOOT", "TH", "THEAD", "TITLE", "TR", "TT", "U", "UL", "WBR",
        "XML",
    };
    return names;
}

QString BuildStartTag(const QString &name, bool withEndTag)
{
    if (withEndTag)
        return QStringLiteral("<") + name + QStringLiteral("></") + name + QStringLiteral(">");
    return QStringLiteral("<") + name + QStringLiteral(">");
}

QString BuildComment(const QString &text)
{
    return QStringLiteral("<!-- ") + text + QStringLiteral(" -->");
}
