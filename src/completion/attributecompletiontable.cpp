/*
 * Holds the attribute names for each start tag and serves them in two forms. The compact rows
 * group tags with equal lists and mark those that begin with the shared attributes; entries()
 * expands them once into one entry per label. Both items() and tagsWithAttributes() read only the
 * expanded entries, so a change to a row reaches the popup lookup and the help listing alike. The
 * tables are static and built on first use, and nothing changes them afterwards.
 */
#include "completion/attributecompletiontable.h"

#include "widgets/popuplist.h"

namespace {

// The attributes most tags share; rows marked with it hold these seven first.
const QStringList &coreSet()
{
    // The order here is the order in which these attributes appear at the head of every marked
    // entry. Adding a name here adds it to all rows marked as core, but not to rows that spell out
    // their own attributes.
    static const QStringList core = {"class=", "id=", "lang=", "style=", "title=", "dir=", "language="};
    return core;
}

// A row is the compact form in which the table is written; entries() turns it into one Entry per
// label.
struct Row
{
    // Tags that share one list, such as "<TD>" and "<TH>". Each label is written with its brackets
    // and in upper case, because lookups compare it exactly and tagsWithAttributes() cuts off one
    // character at either end.
    QStringList labels;
    // True puts the shared attributes in front of items. False does not mean that the tag lacks
    // them: "<BODY>" lists "style=", "title=" and others itself, at places of its own in the
    // order.
    bool core;
    // The row's own attributes, in the order offered. The list may be empty in a core row: "<VAR>"
    // then offers exactly the seven shared ones.
    QStringList items;
};

// Used only to build entries(); lookups do not go through the rows.
const QList<Row> &rows()
{
    // The trailing "=" is part of an item and tells an attribute with a value from a bare one such
    // as "nowrap", so it matters when adding names. A label should stand in one row only, since
    // items() stops at the first match and would never reach a second.
    static const QList<Row> table = {
        {{"<BODY>"}, false,
         {"onload=", "onunload=", "bgcolor=", "style=", "title=", "lang=", "class=", "marginheight=", "dir=",
          "marginwidth=", "bgproperties=", "bottommargin=", "language=", "leftmargin=", "rightmargin=",
          "scroll=", "topmargin=", "text=", "link=", "background=", "vlink="}},
        {{"<A>"}, true,
         {"accesskey=", "href=", "name=", "rel=", "rev=", "tabindex=", "target=", "charset=", "coords=",
          "hreflang=", "shape=", "type=", "datafld=", "datasrc=", "methods=", "urn=", "onblur=", "onclick=",
          "ondblclick=", "onfocus=", "onhelp=", "onkeydown=", "onkeypress=", "onkeyup=", "onkeyup=",
          "onserverchange=", "onserverclick="}},
        {{"<BASEFONT>"}, false, {"class=", "color=", "face=", "id=", "size=", "lang="}},
        {{"<HR>"}, false,
         {"size=", "width=", "color=", "noshade", "align=", "title=", "tabindex=", "style=", "language=",
          "lang=", "id=", "class="}},
        {{"<META>"}, false,
         {"http-equiv=", "scheme=", "name=", "content=", "lang=", "dir=", "language=", "title=", "url="}},
        {{"<P>"}, true, {"align="}},
        {{"<SCRIPT>"}, false, {"defer", "charset=", "title=", "src=", "language=", "event=", "for=", "type="}},
        {{"<PARAM>"}, false,
         {"name=", "value=", "valuetype=", "type=", "id=", "datafld=", "datasrc=", "dataformatas="}},
        {{"<OL>"}, true, {"type=", "type=", "start=", "compact"}},
        {{"<MAP>"}, false, {"name=", "class=", "style=", "title=", "lang=", "dir=", "language="}},
        {{"<IMG>"}, false,
         {"src=", "alt=", "width=", "height=", "usemap=", "ismap", "align=", "border=", "longdesc=",
          "longdesc=", "hspace=", "vspace=", "class=", "id=", "lowsrc=", "lang=", "title=", "dir=",
          "controls=", "datafld=", "datasrc=", "dynsrc=", "language=", "loop=", "loopdelay=", "start=",
          "suppress="}},
        {{"<OBJECT>"}, false,
         {"data=", "codebase=", "title=", "accesskey=", "archive=", "archive=", "dir=", "stanby=", "usemap=",
          "usemap=", "datafld=", "datasrc=", "language=", "classid=", "width=", "height=", "name=", "export",
          "shapes", "align=", "border=", "declare", "type=", "codetype=", "standby=", "vspace=", "hspace="}},
        {{"<SELECT>"}, false,
         {"name=", "multiple", "onfocus=", "dir=", "language=", "align=", "title=", "id=", "style=", "size=",
          "disabled", "onblur=", "lang=", "onchange=", "tabindex="}},
        {{"<PRE>"}, false, {"cols=", "width=", "wrap"}},
        {{"<BGSOUND>"}, false, {"balance=", "class=", "id=", "lang=", "loop=", "src=", "title=", "volume="}},
        {{"<OPTGROUP>"}, false, {"label=", "title=", "lang=", "dir=", "class=", "style=", "id=", "disabled"}},
        {{"<LI>"}, true, {"type=", "value="}},
        {{"<INS>"}, true, {"cite=", "datetime="}},
        {{"<UL>"}, false, {"class=", "compact", "id", "lang=", "style=", "title=", "type=", "dir=", "language="}},
        {{"<HEAD>"}, false, {"profile=", "dir=", "lang=", "class=", "id=", "title="}},
        {{"<STYLE>"}, false, {"type=", "title=", "media=", "dir=", "lang=", "disabled"}},
        {{"<DIR>"}, true, {"compact"}},
        {{"<FORM>"}, true,
         {"action=", "method=", "name=", "enctype=", "accept-charset=", "target=", "onsubmit=", "onreset="}},
        {{"<TD>", "<TH>"}, true,
         {"align=", "bgcolor=", "bgcolor=", "abbr=", "axis=", "char=", "charoff=", "headers=", "scope=",
          "background=", "bordercolor=", "bordercolordark=", "bordercolorlight=", "valign=", "width=",
          "height=", "nowrap", "rowspan=", "colspan="}},
        {{"<TR>"}, true,
         {"align=", "valign=", "char=", "charoff=", "bordercolor=", "bordercolorlight=", "bgcolor="}},
        {{"<TABLE>"}, true,
         {"summary=", "border=", "width=", "height=", "align=", "cellspacing=", "cellpadding=", "bgcolor=",
          "cols=", "frame=", "rules=", "background=", "bordercolor=", "bordercolorlight=", "bordercolordark=",
          "datapagesize=", "datasrc="}},
        {{"<APPLET>"}, false,
         {"code=", "archive=", "codebase=", "hspace=", "id=", "name=", "object=", "vscript=", "title=",
          "mayscript=", "datafld=", "datasrc=", "src=", "width=", "height=", "alt=", "align="}},
        {{"<THEAD>"}, false,
         {"align=", "valign=", "class=", "char=", "charoff=", "dir=", "lang=", "style=", "title=", "bgcolor=",
          "language="}},
        {{"<DL>"}, true, {"compact"}},
        {{"<CAPTION>"}, true, {"align=", "valign="}},
        {{"<BLOCKQUOTE>"}, true, {"cite="}},
        {{"<FONT>"}, false,
         {"color=", "class=", "face=", "id=", "point-size=", "lang=", "language=", "title=", "size=", "style=",
          "weight="}},
        {{"<BDO>"}, false, {"dir=", "lang=", "id=", "title=", "class=", "style="}},
        {{"<FRAMESET>"}, false,
         {"rows=", "border=", "bordercolor=", "class=", "cols=", "frameborder=", "id=", "title=", "style=",
          "framespacing=", "lang=", "language=", "onload=", "onunload="}},
        {{"<FRAME>"}, false,
         {"name=", "src=", "longdesc=", "frameborder=", "scrolling=", "noresize", "marginheight=",
          "marginwidth="}},
        {{"<AREA>"}, true,
         {"accesskey=", "href=", "shape=", "coords=", "target=", "nohref", "alt=", "tabindex=", "onfocus=",
          "onblur="}},
        {{"<IFRAME>"}, false,
         {"name=", "class=", "id=", "style=", "title=", "longdesc=", "longdesc=", "datafld=", "datasrc=",
          "long=", "vspace=", "framespacing=", "src=", "frameborder=", "scrolling=", "noresize",
          "marginheight=", "marginwidth=", "align=", "height=", "width="}},
        {{"<BUTTON>"}, false,
         {"name=", "value=", "type=", "disabled", "accesskey=", "tabindex=", "onfocus=", "onblur="}},
        {{"<LABEL>"}, true,
         {"for=", "datafld=", "dataformatas=", "datasrc=", "accesskey=", "onfocus=", "onblur="}},
        {{"<XMP>"}, false, {"class=", "id=", "lang=", "style=", "language=", "title="}},
        {{"<VAR>"}, true, {}},
        {{"<WBR>"}, false, {"class=", "id=", "style=", "title="}},
        {{"<BASE>"}, false, {"href=", "target=", "id="}},
        {{"<LEGEND>"}, true, {"accesskey=", "align=", "valign="}},
        {{"<ISINDEX>"}, false, {"prompt=", "class=", "id=", "lang=", "style=", "title=", "dir="}},
        {{"<HTML>"}, false, {"title=", "version=", "lang=", "dir="}},
        {{"<H1>", "<H2>", "<H3>", "<H4>", "<H5>", "<H6>"}, true, {"align="}},
        {{"<EMBED>"}, false,
         {"align=", "height=", "hspace=", "name=", "src=", "units=", "vspace=", "width=", "border=",
          "frameborder=", "hidden=", "palette=", "pluginspage=", "pluginurl=", "type=", "alt=", "class=",
          "code=", "codebase=", "id=", "style=", "title="}},
        {{"<COMMENT>"}, false, {"id=", "lang=", "title="}},
        {{"<SMALL>", "<BIG>", "<ACRONYM>", "<B>", "<S>", "<U>", "<I>", "<KBD>", "<SAMP>"}, true, {}},
        {{"<LISTING>"}, false, {"class=", "id=", "lang=", "style=", "title=", "language="}},
        {{"<MARQUEE>"}, false,
         {"behavior=", "bgcolor=", "class=", "datafld=", "dataformatas=", "datasrc=", "direction=", "height=",
          "hspace=", "id=", "lang=", "language=", "loop=", "scrolldelay=", "scrollamount=", "style=",
          "title=", "truespeed", "vspace=", "width="}},
        {{"<MULTICOL>"}, false, {"cols=", "qutter=", "width="}},
        {{"<TBODY>", "<TFOOT>"}, true, {"bgcolor=", "charoff=", "char=", "valign=", "align="}},
        {{"<FIELDSET>"}, true, {"align="}},
        {{"<EM>", "<DFN>"}, true, {}},
        {{"<BR>"}, false, {"class=", "id=", "clear=", "style=", "title="}},
        {{"<COL>"}, true,
         {"align=", "span=", "valign=", "width=", "char=", "charoff=", "title=", "dir="}},
        {{"<RUBY>"}, false, {"accesskey=", "class=", "dir=", "id=", "lang=", "language=", "style="}},
        {{"<ABBR>"}, false, {"class=", "dir=", "id=", "lang=", "style=", "title="}},
        {{"<BLINK>"}, false, {"class=", "id=", "lang=", "style="}},
        {{"<TEXTAREA>"}, true,
         {"accesskey=", "cols=", "disabled", "name=", "readonly", "rows=", "tabindex=", "wrap", "align=",
          "datafld=", "datasrc="}},
        {{"<ADDRESS>"}, true, {}},
        {{"<CITE>"}, true, {"tabindex="}},
        {{"<CODE>", "<CENTER>"}, true, {}},
        {{"<DIV>"}, true, {"align=", "datafld=", "dataformatas=", "datasrc="}},
        {{"<DD>", "<DT>"}, true, {}},
        {{"<DEL>"}, true, {"cite=", "datetime="}},
        {{"<TITLE>"}, false, {"id=", "lang=", "title=", "dir="}},
        {{"<KEYGEN>"}, false, {"challange=", "name="}},
        {{"<ILAYER>"}, false,
         {"above=", "background=", "below=", "bgcolor=", "clip=", "height=", "id=", "left=", "pagex=",
          "pagey=", "src=", "top=", "visibility=", "width=", "zindex="}},
        {{"<INPUT>"}, false,
         {"accesskey=", "accept=", "accept=", "align=", "alt=", "checked", "class=", "disabled", "id=",
          "lang=", "maxlength=", "name=", "readonly", "size=", "src=", "style=", "tabindex=", "title=",
          "type=", "usemap=", "value=", "dir=", "dynsrc=", "lowsrc="}},
        {{"<MENU>"}, true, {"compact"}},
        {{"<OPTION>"}, true, {"selected", "value=", "disabled", "label="}},
        {{"<SPAN>"}, true, {"datafld=", "dataformatas=", "datasrc="}},
        {{"<SPACER>"}, false, {"align=", "height=", "size=", "type=", "width="}},
        {{"<STRIKE>", "<STRONG>", "<SUB>", "<SUP>"}, true, {}},
        {{"<COLGROUP>"}, false,
         {"align=", "class=", "id=", "span=", "style=", "title=", "valign=", "width=", "char=", "charoff=",
          "dir=", "lang="}},
    };
    return table;
}

} // namespace

// Expands the rows in table order, and within a row in the order of its labels, so "<TD>" comes
// directly before "<TH>".
const QList<AttributeCompletionTable::Entry> &AttributeCompletionTable::entries()
{
    // The lambda runs once, on the first call. The returned reference stays valid afterwards,
    // which lets the other methods loop over the list without copying it.
    static const QList<Entry> table = [] {
        QList<Entry> out;
        for (const Row &row : rows()) {
            // Joined once per row and then given to each of its labels: "<H1>" to "<H6>" all get
            // the seven shared attributes followed by "align=", eight items each. Repeats are not
            // removed here. "<COL>" names "title=" and "dir=" itself besides having them from the
            // shared set, so its entry has 7 + 8 = 15 items.
            const QStringList items = row.core ? coreSet() + row.items : row.items;
            for (const QString &label : row.labels)
                out.append({label, items});
        }
        return out;
    }();
    return table;
}

// A linear search over the entries. The label must come with its brackets and in upper case:
// "<TABLE>" is found, while "TABLE" and "<table>" give an empty list.
QStringList AttributeCompletionTable::items(const QString &label)
{
    for (const Entry &e : entries())
        if (e.label == label)
            return e.items;
    // An unknown tag and a tag without attributes would look the same to the caller; no entry in
    // the table has an empty list, so empty here means unknown.
    return {};
}

// Builds a new list on every call, unlike entries(), so a caller that needs it repeatedly does
// better to keep the result.
QList<AttributeCompletionTable::TagAttributes> AttributeCompletionTable::tagsWithAttributes()
{
    QList<TagAttributes> out;
    for (const Entry &e : entries()) {
        // Gathers each item once, at its first place. The 15 items of "<COL>" become 13, and
        // "<OL>", which has "type=" twice, goes from 11 to 10. The comparison is exact, so "id"
        // and "id=" would count as two different items. The quadratic check is cheap because the
        // lists are short.
        QStringList distinct;
        for (const QString &item : e.items)
            if (!distinct.contains(item))
                distinct << item;
        // Dropping the first and last character removes the brackets: "<TABLE>" has 7 characters,
        // so the 5 from position 1 give "TABLE", then "table". Sorting goes through PopupList so
        // that the page shows the order of the popup; the table order of the items is lost here,
        // but the order of the tags is kept.
        out.append({e.label.mid(1, e.label.size() - 2).toLower(), PopupList::sorted(distinct)});
    }
    return out;
}
