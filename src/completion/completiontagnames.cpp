/*
 * Supplies the fixed list of HTML tag names from one shared, read-only instance.
 */
#include "completion/completiontagnames.h"

const QStringList &CompletionTagNames::names()
{
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid for callers. A new name must be lower case and go in its sorted place, where digits
    // come before letters ("h6" before "head"), and the count stated in the header must follow.
    static const QStringList list = {
        "a", "abbr", "acronym", "address", "applet", "area", "b", "base", "basefont", "bdo",
        "bgsound", "big", "blink", "blockquote", "body", "br", "button", "caption", "center", "cite",
        "code", "col", "colgroup", "comment", "dd", "del", "dfn", "dir", "div", "dl",
        "dt", "em", "embed", "fieldset", "font", "form", "frame", "frameset", "h1", "h2",
        "h3", "h4", "h5", "h6", "head", "hr", "html", "htmlarea", "i", "iframe",
        "ilayer", "img", "input", "ins", "isindex", "kbd", "keygen", "label", "layer", "legend",
        "li", "link", "listing", "map", "marquee", "menu", "meta", "multicol", "nobr", "noembed",
        "noframes", "nolayer", "noscript", "object", "ol", "optgroup", "option", "p", "param", "plaintext",
        "pre", "q", "rt", "ruby", "s", "samp", "script", "select", "server", "small",
        "spacer", "span", "strike", "strong", "style", "sub", "sup", "table", "tbody", "td",
        "textarea", "tfoot", "th", "thead", "title", "tr", "tt", "u", "ul", "var",
        "wbr", "xml", "xmp",
    };
    return list;
}
