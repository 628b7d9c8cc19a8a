/*
 * Builds the list of tags for each markup dialect, either as strings or straight into a list
 * widget. Constant arrays hold the item texts, small functions join them into a dialect's full
 * list, and kDialects ties a dialect's name to its picture number, its list function and its fill
 * function. DialectEntries hands out names, pictures and fill functions, while DialectTagItems
 * looks a name up and returns the strings. A fill function calls the same list function as its
 * table row, so both ways give the same items in the same order.
 */
#include "commands/dialecttaglists.h"

#include <QListWidget>

#include <cstddef>

namespace {

// Each dialect's items in the order the list shows them. The later Netscape
// and Internet Explorer versions repeat the version before them whole and
// add a block, so only the added blocks are written out.

const char *const kAllHtml[] = {
    "<!-- -->", "<!--[DOWNLEVEL-HIDDENBLOCK]>", "<!--[DOWNLEVEL-REVEALEDBLOCK]>", "<!DOCTYPE>", "<A></A>",
    "<ABBR></ABBR>", "<ACRONYM></ACRONYM>", "<ADDRESS></ADDRESS>", "<APPLET></APPLET>", "<AREA>",
    "<B></B>", "<BANNER></BANNER>", "<BASE>", "<BASEFONT>", "<BDO></BDO>", "<BGSOUND>", "<BIG></BIG>",
    "<BLINK></BLINK>", "<BLOCKQUOTE></BLOCKQUOTE>", "<BODY></BODY>", "<BR>", "<BUTTON></BUTTON>",
    "<CAPTION></CAPTION>", "<CENTER></CENTER>", "<CITE></CITE>", "<CODE></CODE>", "<COL>",
    "<COLGROUP></COLGROUP>", "<COMMENT></COMMENT>", "<DD></DD>", "<DEL></DEL>", "<DFN></DFN>",
    "<DIR></DIR>", "<DIV></DIV>", "<DL></DL>", "<DT></DT>", "<EM></EM>", "<EMBED>",
    "<FIELDSET></FIELDSET>", "<FONT></FONT>", "<FORM></FORM>", "<FRAME>", "<FRAMESET></FRAMESET>",
    "<HEAD></HEAD>", "<I></I>", "<IFRAME></IFRAME>", "<ILAYER></ILAYER>", "<IMG>", "<INPUT>",
    "<INS></INS>", "<ISINDEX>", "<KBD></KBD>", "<KEYGEN></KEYGEN>", "<LABEL></LABEL>", "<LAYER></LAYER>",
    "<LEGEND></LEGEND>", "<LI>", "<LINK>", "<LISTING></LISTING>", "<MAP></MAP>", "<MARQUEE></MARQUEE>",
    "<MENU></MENU>", "<META>", "<MULTICOL></MULTICOL>", "<NEXTID></NEXTID>", "<NOBR></NOBR>",
    "<NOEMBED></NOEMBED>", "<NOFRAMES></NOFRAMES>", "<NOLAYER></NOLAYER>", "<NOSCRIPT></NOSCRIPT>",
    "<OBJECT></OBJECT>", "<OL></OL>", "<OPTGROUP></OPTGROUP>", "<OPTION>", "<P></P>", "<PARAM>",
    "<PLAINTEXT></PLAINTEXT>", "<PRE></PRE>", "<Q></Q>", "<RANGE>", "<RT></RT>", "<RUBY></RUBY>",
    "<S></S>", "<SAMP></SAMP>", "<SCRIPT></SCRIPT>", "<SELECT></SELECT>", "<SERVER></SERVER>",
    "<SMALL></SMALL>", "<SOUND></SOUND>", "<SPACER>", "<SPAN></SPAN>", "<SPOT>", "<STRIKE></STRIKE>",
    "<STRONG></STRONG>", "<STYLE></STYLE>", "<SUB></SUB>", "<SUP></SUP>", "<TABLE></TABLE>",
    "<TBODY></TBODY>", "<TD>", "<TEXTAREA></TEXTAREA>", "<TFOOT></TFOOT>", "<TH></TH>", "<THEAD></THEAD>",
    "<TITLE></TITLE>", "<TR>", "<TT></TT>", "<U></U>", "<UL></UL>", "<WBR>", "<XML></XML>"
};

// HTML 3.2 cannot be made by adding a block to this list, because shared items differ: DD, DT, LI,
// OPTION and PLAINTEXT are lone opening tags here and pairs there, and XMP is missing there.
const char *const kHtml20[] = {
    "<A></A>", "<ADDRESS></ADDRESS>", "<B></B>", "<BASE>", "<BLOCKQUOTE></BLOCKQUOTE>", "<BODY></BODY>",
    "<BR>", "<CITE></CITE>", "<CODE></CODE>", "<DD>", "<DIR></DIR>", "<DL></DL>", "<DT>", "<EM></EM>",
    "<FORM></FORM>", "<H1></H1>", "<H2></H2>", "<H3></H3>", "<H4></H4>", "<H5></H5>", "<H6></H6>",
    "<HEAD></HEAD>", "<HR>", "<HTML></HTML>", "<I></I>", "<IMG>", "<INPUT>", "<ISINDEX>", "<KBD></KBD>",
    "<LI>", "<LINK>", "<LISTING></LISTING>", "<MENU></MENU>", "<META>", "<OL></OL>", "<OPTION>", "<P></P>",
    "<PLAINTEXT>", "<PRE></PRE>", "<SAMP></SAMP>", "<SELECT></SELECT>", "<STRONG></STRONG>",
    "<TEXTAREA></TEXTAREA>", "<TITLE></TITLE>", "<TT></TT>", "<UL></UL>", "<VAR></VAR>", "<XMP></XMP>"
};

// The DOCTYPE item comes first and the rest is alphabetical. No code sorts the items, so a new one
// has to be put in its place by hand.
const char *const kHtml32[] = {
    "<!DOCTYPE HTML PUBLIC>", "<A></A>", "<ADDRESS></ADDRESS>", "<APPLET></APPLET>", "<B></B>", "<BASE>",
    "<BIG></BIG>", "<BLOCKQUOTE></BLOCKQUOTE>", "<BODY></BODY>", "<BR>", "<CAPTION></CAPTION>",
    "<CENTER></CENTER>", "<CITE></CITE>", "<CODE></CODE>", "<DD></DD>", "<DFN></DFN>", "<DIR></DIR>",
    "<DIV></DIV>", "<DL></DL>", "<DT></DT>", "<EM></EM>", "<FONT></FONT>", "<FORM></FORM>", "<H1></H1>",
    "<H2></H2>", "<H3></H3>", "<H4></H4>", "<H5></H5>", "<H6></H6>", "<HEAD></HEAD>", "<HR>",
    "<HTML></HTML>", "<I></I>", "<IMG>", "<INPUT>", "<ISINDEX>", "<KBD></KBD>", "<LI></LI>", "<LINK>",
    "<LISTING></LISTING>", "<MAP></MAP>", "<MENU></MENU>", "<META>", "<OL></OL>", "<OPTION></OPTION>",
    "<P></P>", "<PARAM>", "<PLAINTEXT></PLAINTEXT>", "<PRE></PRE>", "<SAMP></SAMP>", "<SCRIPT></SCRIPT>",
    "<SELECT></SELECT>", "<SMALL></SMALL>", "<STRIKE></STRIKE>", "<STRONG></STRONG>", "<STYLE></STYLE>",
    "<SUB></SUB>", "<SUP></SUP>", "<TABLE></TABLE>", "<TD></TD>", "<TEXTAREA></TEXTAREA>", "<TH></TH>",
    "<TITLE></TITLE>", "<TR></TR>", "<TT></TT>", "<U></U>", "<UL></UL>", "<VAR></VAR>"
};

// Holds every HTML 3.2 item in the same spelling, with the new ones in alphabetical place among
// them, such as BASEFONT after BASE. The 3.2 list plus a block at the end would give another
// order, so a change to a shared item has to be made in both arrays.
const char *const kHtml40[] = {
    "<!DOCTYPE HTML PUBLIC>", "<A></A>", "<ADDRESS></ADDRESS>", "<APPLET></APPLET>", "<B></B>", "<BASE>",
    "<BASEFONT>", "<BDO></BDO>", "<BIG></BIG>", "<BLOCKQUOTE></BLOCKQUOTE>", "<BODY></BODY>", "<BR>",
    "<BUTTON></BUTTON>", "<CAPTION></CAPTION>", "<CENTER></CENTER>", "<CITE></CITE>", "<CODE></CODE>",
    "<COL>", "<COLGROUP></COLGROUP>", "<DD></DD>", "<DEL></DEL>", "<DFN></DFN>", "<DIR></DIR>",
    "<DIV></DIV>", "<DL></DL>", "<DT></DT>", "<EM></EM>", "<FIELDSET></FIELDSET>", "<FONT></FONT>",
    "<FORM></FORM>", "<FRAME>", "<FRAMESET></FRAMESET>", "<H1></H1>", "<H2></H2>", "<H3></H3>",
    "<H4></H4>", "<H5></H5>", "<H6></H6>", "<HEAD></HEAD>", "<HR>", "<HTML></HTML>", "<I></I>",
    "<IFRAME></IFRAME>", "<IMG>", "<INPUT>", "<INS></INS>", "<ISINDEX>", "<KBD></KBD>", "<LABEL></LABEL>",
    "<LEGEND></LEGEND>", "<LI></LI>", "<LINK>", "<LISTING></LISTING>", "<MAP></MAP>", "<MENU></MENU>",
    "<META>", "<NOFRAMES></NOFRAMES>", "<NOSCRIPT></NOSCRIPT>", "<OBJECT></OBJECT>", "<OL></OL>",
    "<OPTION></OPTION>", "<P></P>", "<PARAM>", "<PLAINTEXT></PLAINTEXT>", "<PRE></PRE>", "<Q></Q>",
    "<SAMP></SAMP>", "<SCRIPT></SCRIPT>", "<SELECT></SELECT>", "<SMALL></SMALL>", "<SPAN></SPAN>",
    "<STRIKE></STRIKE>", "<STRONG></STRONG>", "<STYLE></STYLE>", "<SUB></SUB>", "<SUP></SUP>",
    "<TABLE></TABLE>", "<TBODY></TBODY>", "<TD></TD>", "<TEXTAREA></TEXTAREA>", "<TFOOT></TFOOT>",
    "<TH></TH>", "<THEAD></THEAD>", "<TITLE></TITLE>", "<TR></TR>", "<TT></TT>", "<U></U>", "<UL></UL>",
    "<VAR></VAR>"
};

// Base of all five Netscape lists, so an edit here reaches versions 1.0 to 4.0. BR, ISINDEX and
// META are pairs here but lone tags in the Internet Explorer arrays, so the two families cannot
// share one base.
const char *const kNetscape10[] = {
    "<A></A>", "<B></B>", "<BASE>", "<BASEFONT>", "<BLINK></BLINK>", "<BLOCKQUOTE></BLOCKQUOTE>",
    "<BODY></BODY>", "<BR></BR>", "<CITE></CITE>", "<CODE></CODE>", "<DD></DD>", "<DIR></DIR>",
    "<DL></DL>", "<DT></DT>", "<EM></EM>", "<FORM></FORM>", "<FRAME>", "<FRAMESET>", "<H1></H1>",
    "<H2></H2>", "<H3></H3>", "<H4></H4>", "<H5></H5>", "<H6></H6>", "<HEAD></HEAD>", "<HR>",
    "<HTML></HTML>", "<I></I>", "<IMG>", "<INPUT>", "<ISINDEX></ISINDEX>", "<KBD></KBD>",
    "<KEYGEN></KEYGEN>", "<LI></LI>", "<MAP></MAP>", "<MENU></MENU>", "<META></META>",
    "<MULTICOL></MULTICOL>", "<NOFRAMES></NOFRAMES>", "<OL></OL>", "<OPTION></OPTION>", "<P></P>",
    "<PARAM>", "<PLAINTEXT></PLAINTEXT>", "<PRE></PRE>", "<SAMP></SAMP>", "<SCRIPT></SCRIPT>",
    "<SELECT></SELECT>", "<SERVER></SERVER>", "<STRONG></STRONG>", "<TEXTAREA></TEXTAREA>",
    "<TITLE></TITLE>", "<TT></TT>", "<UL></UL>", "<XMP></XMP>"
};

// Part of all four Internet Explorer lists. It is alphabetical only as far as EM; from XMP on, the
// initial letters run backwards to F. The lists are filled in this order, so sorting the array
// would change what all four show.
const char *const kIE10[] = {
    "<A></A>", "<ADDRESS></ADDRESS>", "<AREA>", "<B></B>", "<BASE>", "<BASEFONT>",
    "<BLOCKQUOTE></BLOCKQUOTE>", "<BODY></BODY>", "<BR>", "<CENTER></CENTER>", "<CITE></CITE>",
    "<CODE></CODE>", "<COMMENT></COMMENT>", "<DD></DD>", "<DFN></DFN>", "<DL></DL>", "<DT></DT>",
    "<EM></EM>", "<XMP></XMP>", "<WBR></WBR>", "<VAR></VAR>", "<U></U>", "<UL></UL>",
    "<TEXTAREA></TEXTAREA>", "<TITLE></TITLE>", "<TT></TT>", "<S></S>", "<SAMP></SAMP>",
    "<SELECT></SELECT>", "<STRIKE></STRIKE>", "<STRONG></STRONG>", "<P></P>", "<PLAINTEXT></PLAINTEXT>",
    "<PRE></PRE>", "<OL></OL>", "<OPTION></OPTION>", "<NOBR></NOBR>", "<MAP></MAP>", "<MENU></MENU>",
    "<LI></LI>", "<LISTING></LISTING>", "<KBD></KBD>", "<I></I>", "<IMG>", "<INPUT>", "<ISINDEX>",
    "<H1></H1>", "<H2></H2>", "<H3></H3>", "<H4></H4>", "<H5></H5>", "<H6></H6>", "<HEAD></HEAD>", "<HR>",
    "<HTML></HTML>", "<FONT></FONT>", "<FORM></FORM>"
};

const char *const kColdFusion[] = {
    "<!DOCTYPE HTML PUBLIC >", "<CFABORT>", "<CFAPPLICATION>", "<CFBREAK>", "<CFCOL>", "<CFCONTENT>",
    "<CFCOOKIE>", "<CFELSE></CFELSE>", "<CFELSEIF></CFELSEIF>", "<CFERROR>", "<CFFILE>",
    "<CFFORM></CFFORM>", "<CFGRID></CFGRID>", "<CFGRIDCOLUMN>", "<CFGRIDROW>", "<CFHEADER>",
    "<CFHTMLHEAD>", "<CFHTTP></CFHTTP>", "<CFHTTPPARAM>", "<CFIF></CFIF>", "<CFINCLUDE>", "<CFINDEX>",
    "<CFINPUT>", "<CFINSERT>", "<CFLDAP>", "<CFLOCATION>", "<CFLOOP></CFLOOP>", "<CFMAIL>",
    "<CFMODULE></CFMODULE>", "<CFOBJECT></CFOBJECT>", "<CFOUTPUT></CFOUTPUT>", "<CFPARAM>", "<CFPOP>",
    "<CFQUERY></CFQUERY>", "<CFREPORT>", "<CFSEARCH>", "<CFSELECT></CFSELECT>", "<CFSET>", "<CFSLIDER>",
    "<CFTABLE></CFTABLE>", "<CFTEXTINPUT>", "<CFTRANSACTION>", "<CFTREE></CFTREE>", "<CFTREEITEM>",
    "<CFUPDATE>"
};

// No other list is built from this one. BASEFONT and INPUT are pairs and MARQUEE a lone tag, the
// reverse of kAllHtml, so one element can give different texts under two dialects.
const char *const kWebTV[] = {
    "<A></A>", "<AUDIOSCOPE>", "<BASEFONT></BASEFONT>", "<BGSOUND>", "<BLACKFACE></BLACKFACE>",
    "<BODY></BODY>", "<BQ></BQ>", "<FONT></FONT>", "<HR>", "<IMG>", "<INPUT></INPUT>", "<LIMITTEXT>",
    "<MARQUEE>", "<NOBR></NOBR>", "<NOSMARTQUOTES></NOSMARTQUOTES>", "<SELECT></SELECT>",
    "<SHADOW></SHADOW>", "<SIDEBAR></SIDEBAR>", "<TABLE></TABLE>", "<TD></TD>", "<TEXTAREA></TEXTAREA>",
    "<TH></TH>", "<TR></TR>"
};

// Added after Netscape 1.0, 1.1, 2.0 and 3.0 in turn.
const char *const kNetscape11Added[] = {
    "<CAPTION></CAPTION>", "<CENTER></CENTER>", "<FONT></FONT>", "<TABLE></TABLE>", "<TD></TD>",
    "<TH></TH>", "<TR></TR>", "<WBR></WBR>"
};

// Each Netscape block holds only items absent from the versions before it, so no Netscape list
// shows a tag twice. A tag moved to an earlier version has to leave its later block, or the later
// lists would repeat it.
const char *const kNetscape20Added[] = {
    "<APPLET></APPLET>", "<BIG></BIG>", "<DIV></DIV>", "<EMBED></EMBED>", "<SMALL></SMALL>", "<SUB></SUB>",
    "<SUP></SUP>"
};

// Reaches both 3.0 and 4.0, since netscape40 starts from netscape30.
const char *const kNetscape30Added[] = {
    "<NOSCRIPT></NOSCRIPT>", "<S></S>", "<SPACER>", "<STRIKE></STRIKE>", "<U></U>"
};

// With these 6 items the Netscape lists grow from 55 to 63, 70, 75 and 81 entries, version by
// version.
const char *const kNetscape40Added[] = {
    "<ILAYER></ILAYER>", "<LAYER></LAYER>", "<LINK></LINK>", "<NOLAYER></NOLAYER>", "<SPAN></SPAN>",
    "<STYLE></STYLE>"
};

// Internet Explorer 2.0 puts its block before the 1.0 list; 3.0 and 4.0 add theirs after.
const char *const kIE20Added[] = {
    "<CAPTION></CAPTION>", "<MARQUEE></MARQUEE>", "<META>", "<TABLE></TABLE>", "<TD></TD>", "<TH></TH>",
    "<TR></TR>"
};

// INPUT is in kIE10 too, and joining the blocks drops no repeats, so the 3.0 and 4.0 lists each
// hold it twice.
const char *const kIE30Added[] = {
    "<APPLET>", "<BIG></BIG>", "<COL>", "<COLGROUP></COLGROUP>", "<DIV></DIV>", "<EMBED></EMBED>",
    "<FRAME>", "<FRAMESET>", "<IFRAME>", "<INPUT>", "<LINK>", "<NOEMBED></NOEMBED>",
    "<NOFRAMES></NOFRAMES>", "<NOSCRIPT></NOSCRIPT>", "<OBJECT></OBJECT>", "<PARAM>", "<SCRIPT></SCRIPT>",
    "<SMALL></SMALL>", "<SPAN></SPAN>", "<STYLE></STYLE>", "<SUB></SUB>", "<SUP></SUP>", "<TBODY></TBODY>",
    "<THEAD></THEAD>", "<TFOOT></TFOOT>"
};

// Used by 4.0 alone. The Internet Explorer lists grow from 57 to 64, 89 and 97 entries, the
// repeated INPUT counted both times.
const char *const kIE40Added[] = {
    "<BLINK></BLINK>", "<BUTTON></BUTTON>", "<DEL></DEL>", "<FIELDSET></FIELDSET>", "<INS></INS>",
    "<LABEL></LABEL>", "<LEGEND></LEGEND>", "<Q>"
};

// N is deduced from the array itself, so the tables need no end marker or separate count, and an
// item can be added without touching other code. A plain pointer would not compile here, as its
// length is lost.
template<std::size_t N>
QStringList texts(const char *const (&items)[N])
{
    QStringList out;
    out.reserve(qsizetype(N));
    for (const char *item : items)
        out << QString::fromLatin1(item);
    return out;
}

// These functions take no arguments and return a fresh list on each call, which gives them the one
// signature that the items field of Dialect needs. A caller may change its list without affecting
// the tables.
QStringList allHtml() { return texts(kAllHtml); }
QStringList html20() { return texts(kHtml20); }
QStringList html32() { return texts(kHtml32); }
QStringList html40() { return texts(kHtml40); }
QStringList netscape10() { return texts(kNetscape10); }
// Each version calls the one before it, so the order is the 1.0 items first and then the blocks
// from oldest to newest.
QStringList netscape11() { return netscape10() + texts(kNetscape11Added); }
QStringList netscape20() { return netscape11() + texts(kNetscape20Added); }
QStringList netscape30() { return netscape20() + texts(kNetscape30Added); }
QStringList netscape40() { return netscape30() + texts(kNetscape40Added); }
QStringList ie10() { return texts(kIE10); }
// The operands stand the other way round from the Netscape chain. As 3.0 and 4.0 build on this
// result, they too begin with CAPTION from the 2.0 block, and the 1.0 items follow it.
QStringList ie20() { return texts(kIE20Added) + ie10(); }
QStringList ie30() { return ie20() + texts(kIE30Added); }
QStringList ie40() { return ie30() + texts(kIE40Added); }
QStringList coldFusion() { return texts(kColdFusion); }
QStringList webTV() { return texts(kWebTV); }

// One add per item, each at the end, so repeated items show as often as the
// list holds them.
void append(QListWidget *list, const QStringList &items)
{
    // A null widget is accepted and nothing is added, so the fill functions can be called without
    // a check. The items have already been built by then, as they are the argument.
    if (!list)
        return;
    for (const QString &item : items)
        list->addItem(item);
}

// One row per dialect. Nothing checks that items and fill belong together, so a new row has to
// name a fill function that appends the result of that same list function; otherwise the widget
// and DialectTagItems would disagree.
struct Dialect
{
    // Serves as the lookup key in DialectTagItems as well as the name given out by DialectEntries,
    // so changing it also changes which strings are found.
    const char *name;
    // Position in the main window's picture list, counted from 1 in the order of
    // DesignedPictures::keys; 0 stands for no picture.
    int picture;
    // A function rather than a stored list, so the strings are built only when a dialect is asked
    // for.
    QStringList (*items)();
    void (*fill)(QListWidget *);
};

// Pictures: 2 Netscape, 3 Internet Explorer, 4 the HTML versions, 5 Cold
// Fusion, 6 Web TV; "All HTML" shows none.
const Dialect kDialects[] = {
    {"All HTML", 0, allHtml, FillTagListAllHtml},
    {"HTML 2.0", 4, html20, FillTagListHtml20},
    {"HTML 3.2", 4, html32, FillTagListHtml32},
    {"HTML 4.0", 4, html40, FillTagListHtml40},
    {"Netscape 1.0", 2, netscape10, FillTagListNetscape10},
    {"Netscape 1.1", 2, netscape11, FillTagListNetscape11},
    {"Netscape 2.0", 2, netscape20, FillTagListNetscape20},
    {"Netscape 3.0", 2, netscape30, FillTagListNetscape30},
    {"Netscape 4.0", 2, netscape40, FillTagListNetscape40},
    {"Internet Explorer 1.0", 3, ie10, FillTagListIE10},
    {"Internet Explorer 2.0", 3, ie20, FillTagListIE20},
    {"Internet Explorer 3.0", 3, ie30, FillTagListIE30},
    {"Internet Explorer 4.0", 3, ie40, FillTagListIE40},
    {"Cold Fusion", 5, coldFusion, FillTagListColdFusion},
    {"Web TV", 6, webTV, FillTagListWebTV},
};

} // namespace

// Gives the entries in the order of kDialects, leaving out the items function, which stays private
// to this code.
const QList<DialectEntry> &DialectEntries()
{
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid and later calls cost nothing more.
    static const QList<DialectEntry> entries = [] {
        QList<DialectEntry> out;
        for (const Dialect &d : kDialects)
            out << DialectEntry{QString::fromLatin1(d.name), d.picture, d.fill};
        return out;
    }();
    return entries;
}

// The name has to match a table name exactly, case and blanks included: "HTML 4.0" is found, "html
// 4.0" is not. An unknown name gives nullopt rather than an empty list, so a caller can tell the
// two apart.
std::optional<QStringList> DialectTagItems(const QString &dialect)
{
    for (const Dialect &d : kDialects)
        if (dialect == QLatin1String(d.name))
            return d.items();
    return std::nullopt;
}

// The fill functions add to the end and never clear the widget, so a caller that switches dialects
// has to empty it first or the old tags stay above the new ones.
void FillTagListAllHtml(QListWidget *list) { append(list, allHtml()); }
void FillTagListHtml20(QListWidget *list) { append(list, html20()); }
void FillTagListHtml32(QListWidget *list) { append(list, html32()); }
void FillTagListHtml40(QListWidget *list) { append(list, html40()); }
void FillTagListNetscape10(QListWidget *list) { append(list, netscape10()); }
void FillTagListNetscape11(QListWidget *list) { append(list, netscape11()); }
void FillTagListNetscape20(QListWidget *list) { append(list, netscape20()); }
void FillTagListNetscape30(QListWidget *list) { append(list, netscape30()); }
void FillTagListNetscape40(QListWidget *list) { append(list, netscape40()); }
void FillTagListIE10(QListWidget *list) { append(list, ie10()); }
void FillTagListIE20(QListWidget *list) { append(list, ie20()); }
void FillTagListIE30(QListWidget *list) { append(list, ie30()); }
void FillTagListIE40(QListWidget *list) { append(list, ie40()); }
void FillTagListColdFusion(QListWidget *list) { append(list, coldFusion()); }
void FillTagListWebTV(QListWidget *list) { append(list, webTV()); }
