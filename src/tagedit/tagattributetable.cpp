/*
 * Keeps the attribute names of each tag in a constant array and hands them out through a hash that
 * is built from it on first use. Lookups go through TagAttributeNames, and both FillTagAttributes
 * overloads call it before they touch their widget, so an unknown tag changes nothing there.
 * TagAttributeTableTags reads the array itself instead of the hash. A tag or name added to kRows
 * therefore reaches both paths.
 */
#include "tagedit/tagattributetable.h"

#include <QComboBox>
#include <QHash>
#include <QListWidget>

namespace {

// One line of the table as plain pointers to string literals, so the array needs no strings built
// at start-up; they become QStrings when table() or TagAttributeTableTags runs.
struct Row
{
    // Must be upper case and stand in one row only: lookups compare it exactly, and a second row
    // for the same tag would replace the first in the hash, while TagAttributeTableTags would list
    // the tag twice.
    const char *tag;
    const char *names; // separated by single blanks, in the order offered
};

// A name may stand twice in a row (OL "type", TD "bgcolor"); it is then
// offered twice, as the lists have always shown it.
const Row kRows[] = {
    {"A", "accesskey class href id lang name rel rev style tabindex target title charset coords dir hreflang shape type datafld datasrc language methods urn"},
    {"ABBR", "class dir id lang style title"},
    {"ACRONYM", "class id lang style title dir language"},
    {"ADDRESS", "class id lang style title dir language"},
    {"APPLET", "code archive codebase hspace id name object vscript title mayscript datafld datasrc src width height alt align"},
    {"AREA", "accesskey class id lang style title dir language href shape coords target nohref alt tabindex onfocus onblur"},
    {"B", "class id lang style title dir language"},
    {"BASE", "href target"},
    {"BASEFONT", "class color face id size lang"},
    {"BDO", "dir lang id title class style"},
    {"BGSOUND", "balance class id lang loop src title volume"},
    {"BIG", "class id lang style title dir language"},
    {"BLINK", "class id lang style"},
    {"BLOCKQUOTE", "cite class id lang style title dir language"},
    {"BODY", "onload onunload bgcolor style title lang class marginheight dir marginwidth bgproperties bottommargin language leftmargin rightmargin scroll topmargin text link background vlink"},
    {"BR", "class id clear style title"},
    {"BUTTON", "name value type disabled accesskey tabindex onfocus onblur"},
    {"CAPTION", "align class valign language dir title style lang id"},
    {"CENTER", "class id lang style title dir language"},
    {"CITE", "class id lang style title dir language"},
    {"CODE", "class id lang style title dir language"},
    {"COL", "align class id span style title valign width char charoff dir lang title dir language"},
    {"COLGROUP", "align class id span style title valign width char charoff dir lang"},
    {"COMMENT", "id lang title"},
    {"DD", "class id lang style title dir language"},
    {"DEL", "class id lang style title dir language cite datetime"},
    {"DFN", "class id lang style title dir language"},
    {"DIR", "compact class id style lang title dir language"},
    {"DIV", "align class id lang style title dir language datafld dataformatas datasrc"},
    {"DL", "compact class id lang style title dir language"},
    {"DT", "class id lang style title dir language"},
    {"EM", "class id lang style title dir language"},
    {"EMBED", "align height hspace name src units vspace width border frameborder hidden palette pluginspage pluginurl type alt class code codebase id style title"},
    {"FIELDSET", "class id lang style title dir language align"},
    {"FONT", "color class face id point-size lang language title size style weight"},
    {"FORM", "action class method id lang name style title enctype accept-charset target dir language onsubmit onreset"},
    {"FRAME", "name src longdesc frameborder scrolling noresize marginheight marginwidth"},
    {"FRAMESET", "rows border bordercolor class cols frameborder id title style framespacing lang language onload onunload"},
    {"H1", "title align class id lang style dir language"},
    {"H2", "title align class id lang style dir language"},
    {"H3", "title align class id lang style dir language"},
    {"H4", "title align class id lang style dir language"},
    {"H5", "title align class id lang style dir language"},
    {"H6", "title align class id lang style dir language"},
    {"HEAD", "profile dir lang class id title"},
    {"HR", "size width color noshade align title style language lang id class"},
    {"HTML", "title version lang dir"},
    {"I", "class id lang style title dir language"},
    {"IFRAME", "name class id style title longdesc datafld datasrc long vspace framespacing src longdesc frameborder scrolling noresize marginheight marginwidth align height width"},
    {"ILAYER", "above background below bgcolor clip height id left pagex pagey src top visibility width zindex"},
    {"IMG", "src alt width height usemap ismap align border longdesc hspace vspace class id lowsrc lang title dir longdesc controls datafld datasrc dynsrc language loop loopdelay start suppress"},
    {"INPUT", "accesskey align alt checked class disabled id lang maxlength name readonly size src style tabindex title type usemap value accept dir dynsrc lowsrc"},
    {"INS", "cite datetime class id lang style title dir language"},
    {"ISINDEX", "prompt class id lang style title dir"},
    {"KBD", "class id lang style title dir language"},
    {"KEYGEN", "challange name"},
    {"LABEL", "for id class lang style title dir datafld dataformatas datasrc language accesskey onfocus onblur"},
    {"LEGEND", "accesskey align class id lang style title dir language valign"},
    {"LI", "type class value id lang style title dir language"},
    {"LISTING", "class id lang style title language"},
    {"MAP", "name class style title lang dir language"},
    {"MARQUEE", "behavior bgcolor class datafld dataformatas datasrc direction height hspace id lang language loop scrolldelay scrollamount style title truespeed vspace width"},
    {"MENU", "class compact id lang style title dir language"},
    {"META", "http-equiv scheme name content lang dir language title url"},
    {"MULTICOL", "cols qutter width"},
    {"OBJECT", "data codebase title accesskey archive dir standby usemap datafld datasrc language classid archive width height name usemap align border declare type codetype standby vspace hspace"},
    {"OL", "type start compact class id lang style title language type dir"},
    {"OPTGROUP", "label title lang dir class style id disabled"},
    {"OPTION", "class id selected value dir disabled label lang style title language"},
    {"P", "align class id lang style title dir language"},
    {"PARAM", "name value valuetype type id datafld datasrc dataformatas"},
    {"RUBY", "accesskey class dir id lang language style"},
    {"S", "class id lang style title dir language"},
    {"SAMP", "class id lang style title dir language"},
    {"SCRIPT", "defer charset title src language event for type"},
    {"SELECT", "name multiple onfocus dir language align title id style size disabled onblur lang onchange tabindex"},
    {"SMALL", "class id lang style title dir language"},
    {"SPACER", "align height size type width"},
    {"SPAN", "class id lang style title dir datafld dataformatas datasrc language"},
    {"STRIKE", "class id lang style title dir language"},
    {"STRONG", "class id lang style title dir language"},
    {"STYLE", "type title media dir lang disabled"},
    {"SUB", "class id lang style title dir language"},
    {"SUP", "class id lang style title dir language"},
    {"TABLE", "summary border width height align cellspacing cellpadding bgcolor class cols frame id lang rules style title dir background bordercolor bordercolorlight bordercolordark datapagesize datasrc language"},
    {"TBODY", "class id lang style title dir language bgcolor charoff char valign align"},
    {"TD", "align bgcolor class id lang style title abbr axis char charoff dir headers scope background bordercolor bordercolordark bordercolorlight language valign width height bgcolor nowrap rowspan colspan"},
    {"TEXTAREA", "accesskey class cols disabled id lang name readonly rows style tabindex title wrap dir align datafld datasrc language"},
    {"TFOOT", "class id lang style title dir language bgcolor charoff char valign align"},
    {"TH", "align bgcolor class id lang style title abbr axis char charoff dir headers scope background bordercolor bordercolordark bordercolorlight language valign width height bgcolor nowrap rowspan colspan"},
    {"THEAD", "align valign class char charoff dir lang style title bgcolor language"},
    {"TITLE", "id lang title dir"},
    {"TR", "align class id lang style title valign char charoff dir bordercolor bordercolorlight language bgcolor"},
    {"U", "class id lang style title dir language"},
    {"UL", "class compact id lang style title type dir language"},
    {"VAR", "class id lang style language title dir"},
    {"WBR", "class id style title"},
    {"XMP", "class id lang style language title"},
};

// The rows as a hash from tag to name list. The hash is not changed once it is built and lives
// until the program ends, so callers may hold iterators into it.
const QHash<QString, QStringList> &table()
{
    // The lambda runs once, at the first call; C++ makes other threads wait until that
    // initialisation is done.
    static const QHash<QString, QStringList> rows = [] {
        QHash<QString, QStringList> h;
        // Splitting at each blank turns "href target" of BASE into the two entries "href" and
        // "target". Empty parts are kept by split, so a doubled or trailing blank in a row would
        // show up as an empty entry in the lists.
        for (const Row &r : kRows)
            h.insert(QString::fromLatin1(r.tag), QString::fromLatin1(r.names).split(QLatin1Char(' ')));
        return h;
    }();
    return rows;
}

} // namespace

// Looks the tag up as given, with no change of case and no trimming, so a caller with a name read
// from a document has to turn it to upper case first. No value means that the table has no such
// tag.
std::optional<QStringList> TagAttributeNames(const QString &tagName)
{
    const auto it = table().constFind(tagName);
    if (it == table().constEnd())
        return std::nullopt;
    // The caller gets a list of its own. QStringList shares its data until one side writes, so no
    // strings are copied, and changes the caller makes do not reach the table.
    return *it;
}

// Goes over kRows rather than the hash, whose order is arbitrary, and then sorts, so the result
// does not depend on where a row stands in the array.
QStringList TagAttributeTableTags()
{
    QStringList tags;
    for (const Row &r : kRows)
        tags << QString::fromLatin1(r.tag);
    // Compares by character code. As all the tags are upper case this is alphabetical, with digits
    // ahead of letters: H1 to H6 come before HEAD.
    tags.sort();
    return tags;
}

// Looks the names up first and clears second; that order is what keeps the old entries for an
// unknown tag. A null box also gives false, even when the tag is known, so false alone does not
// prove that the table lacks it.
bool FillTagAttributes(const QString &tagName, QComboBox *box)
{
    const auto names = TagAttributeNames(tagName);
    if (!names || !box)
        return false;
    box->clear();
    box->addItems(*names);
    // Filling an empty box can make its first entry the current one. Index -1 takes that back, so
    // for TD the box does not start out with "align" chosen.
    box->setCurrentIndex(-1);
    // The edit field holds text of its own beside the current index, so it is emptied separately;
    // a box that is not editable has no such field.
    if (box->isEditable())
        box->setEditText(QString());
    return true;
}

// Takes the same steps in the same order as for the combo box: look up, check, then clear. A plain
// list has no edit text to reset.
bool FillTagAttributes(const QString &tagName, QListWidget *list)
{
    const auto names = TagAttributeNames(tagName);
    if (!names || !list)
        return false;
    list->clear();
    list->addItems(*names);
    return true;
}
