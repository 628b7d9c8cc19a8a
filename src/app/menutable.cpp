/*
 * Builds the main window's menus once as a flat list and hands out read-only access to it. The
 * tree exists only through names: an entry's parent text equals the name of the menu that holds
 * it, and entries with the same parent keep their relative order in the list. buildTable appends
 * the entries through three small helpers, MenuTable keeps the finished list for the rest of the
 * run, and MenuHasItems searches it by parent. Changing a menu's name therefore means changing the
 * parent text of its items as well.
 */
#include "app/menutable.h"

namespace {

using F = MenuEntry;

// The order of the calls below is the order of the menus. A new item belongs after the menu call
// that creates its parent, because a reader going through the list from the top must meet the
// parent first.
QList<MenuEntry> buildTable()
{
    QList<MenuEntry> t;
    // A menu gets no shortcut and index -1. With an empty parent it stands at the top level, where
    // only the Popup flag tells a pop-up from a menu bar entry; with a parent it is a submenu.
    auto menu = [&](const QString &parent, const QString &name, const QString &caption, unsigned flags = 0) {
        t.append({parent, name, caption, QString(), flags, -1});
    };
    // Flags come before the index, so an array item has to pass its flags even when there are
    // none: the browser items give 0 for flags and then their position.
    auto item = [&](const QString &parent, const QString &name, const QString &caption,
                    const QString &shortcut = QString(), unsigned flags = 0, int index = -1) {
        t.append({parent, name, caption, shortcut, flags, index});
    };
    // Adds the Separator bit to whatever flags the caller gives, so callers pass only the extra
    // state. A hidden one is stored as 8 | 1 = 9, with "-" as its caption.
    auto sep = [&](const QString &parent, const QString &name = QString(), unsigned flags = 0) {
        t.append({parent, name, QStringLiteral("-"), QString(), flags | F::Separator, -1});
    };

    // File
    menu({}, "mnuFile", "&File");
    item("mnuFile", "mnuFileNew", "&New", "Ctrl+N");
    item("mnuFile", "mnuFileOpen", "&Open...", "Ctrl+O");
    item("mnuFile", "mnuOpenFromWeb", "Open from &Web");
    item("mnuFile", "mnuFileClose", "&Close", "Ctrl+F4");
    sep("mnuFile");
    item("mnuFile", "mnuFileSave", "&Save", "Ctrl+S");
    item("mnuFile", "mnuFileSaveAs", "Save &As...");
    item("mnuFile", "mnuSaveAsTemplate", "Save As &Template");
    item("mnuFile", "mnuFileSaveAll", "Save Copy As a &RTF File");
    sep("mnuFile");
    item("mnuFile", "mnuFilePageSetup", "Page Set&up...");
    // Print has no shortcut here; Ctrl+P belongs to mnuInsertImage. In Qt, a key shared by two
    // active actions is ambiguous and triggers neither, so look through the whole table before
    // giving out a new one.
    item("mnuFile", "mnuFilePrint", "&Print...");
    sep("mnuFile");
    item("mnuFile", "mnuFileExit", "E&xit", "Ctrl+Q");

    // Edit
    menu({}, "mnuEdit", "&Edit");
    item("mnuEdit", "mnuEditTag", "Edit &Tag");
    sep("mnuEdit");
    item("mnuEdit", "mnuEditUndo", "&Undo", "Ctrl+Z");
    item("mnuEdit", "mnuEditmnuEditRedo", "&Redo", "Ctrl+Y");
    sep("mnuEdit");
    // This item and the four after it start disabled and stay unusable until something enables
    // them, while Undo and Redo above start enabled.
    item("mnuEdit", "mnuEditCut", "Cu&t", "Ctrl+X", F::Disabled);
    item("mnuEdit", "mnuEditCopy", "&Copy", "Ctrl+C", F::Disabled);
    item("mnuEdit", "mnuEditPaste", "&Paste", "Ctrl+V", F::Disabled);
    item("mnuEdit", "mnuDelete", "Delete Selected Text", "Del", F::Disabled);
    item("mnuEdit", "mnuPasteHTML", "&Paste as HTML", QString(), F::Disabled);
    sep("mnuEdit");
    // A submenu is an entry of its parent like an item is: this one sits between the separator
    // before it and mnuCase, wherever its own items stand in the list.
    menu("mnuEdit", "mnuFormat", "Format HTML");
    item("mnuFormat", "mnuFormatHiachal", "Hierchal");
    item("mnuFormat", "mnuCompact", "Compact");
    item("mnuFormat", "mnuSimple", "Simple");
    menu("mnuEdit", "mnuCase", "&Case");
    item("mnuCase", "mnuLowercase", "&Lowercase");
    item("mnuCase", "mnuUpper", "&Uppercase");
    sep("mnuEdit");
    menu("mnuEdit", "mnuSearcher", "&Search");
    item("mnuSearcher", "mnuEditSearchandReplace", "Global Search and Replace");
    // The SearchLayer handler of this name falls back to the one for mnuEditmnuEditSearch when the
    // search box is empty.
    item("mnuSearcher", "mnuSearchNext", "Search &Next", "F3");
    item("mnuSearcher", "mnuEditmnuEditSearch", "&Search in document", "Ctrl+F");
    // The parent is mnuEdit again, so this item follows the Search submenu instead of joining it.
    // Only the parent text decides that, not the line it stands next to.
    item("mnuEdit", "mnuGoto", "G&oto...");
    item("mnuEdit", "mnuSelectAll", "Select &all", "Ctrl+A");

    // View
    menu({}, "mnuView", "&View");
    // Checked sets the starting mark and Checkable lets it change, so an item that starts ticked
    // carries both: 16 | 4 = 20.
    item("mnuView", "mnuViewToolbar", "&Toolbar", QString(), F::Checkable | F::Checked);
    item("mnuView", "mnuViewStatusBar", "Status &Bar", QString(), F::Checkable | F::Checked);
    // SearchLayer asks the main window for this item by name to tick it when a search opens the
    // toolbox, so the spelling must stay the same in both places.
    item("mnuView", "mnuToolboxs", "Tool&Box", "F2", F::Checkable | F::Checked);
    item("mnuView", "mnuTabs", "&Document Bar", QString(), F::Checkable);
    menu("mnuView", "mnuViewMode", "View &Mode");
    // None of the four view modes starts with a check mark; the mark for the current mode has to
    // be set at run time.
    item("mnuViewMode", "mnuSplitMode", "&Split", "F6", F::Checkable);
    item("mnuViewMode", "mnuHtmlMode", "&HTML Source", "F7", F::Checkable);
    item("mnuViewMode", "mnuPreviewMode", "&Preview", "F8", F::Checkable);
    item("mnuViewMode", "mnuDesignMode", "&Design", "F9", F::Checkable);
    sep("mnuView");
    item("mnuView", "mnuViewRefresh", "&Refresh Browser", "F5");

    // Insert
    menu({}, "mnuInsert", "&Insert");
    item("mnuInsert", "mnuStartTag", "Start Tag <>", "Ctrl+F1");
    item("mnuInsert", "mnuEndTag", "End Tag </>", "Ctrl+F2");
    item("mnuInsert", "mnuInsertComment", "&Comment", "Ctrl+M");
    sep("mnuInsert");
    menu("mnuInsert", "mnuFont", "&Font");
    item("mnuFont", "mnuFontDialog", "Font &Dialog", "Ctrl+D");
    sep("mnuFont");
    item("mnuInsert", "mnuActiveX", "Active&X");
    item("mnuInsert", "mnuBackground", "&Background");
    item("mnuInsert", "mnuHR", "Horizontal &Ruler", "Ctrl+H");
    item("mnuInsert", "mnuInsertHyperlink", "&Hyperlink", "Ctrl+K");
    item("mnuInsert", "mnuInsertImage", "&Image", "Ctrl+P");
    item("mnuInsert", "mnuFlash", "&Flash/Shockwave File");
    item("mnuInsert", "mnuJava", "&Java Applet");
    item("mnuInsert", "mnuMarquee", "&Marquee");
    item("mnuInsert", "mnuSound", "&Sound");
    sep("mnuInsert");
    item("mnuInsert", "mnuForm", "&Form");
    item("mnuInsert", "mnuInsertframe", "F&rame");
    item("mnuInsert", "mnuInsertLayer", "La&yer");
    item("mnuInsert", "mnuInsertList", "&List");
    item("mnuInsert", "mnuTable", "&Table", "Ctrl+T");
    sep("mnuInsert");
    item("mnuInsert", "mnuMeta", "Meta Information");
    item("mnuInsert", "mnuKeywords", "&Keywords");
    item("mnuInsert", "mnuInsertColor", "&Color");
    item("mnuInsert", "mnuDateTime", "Date/Time");
    menu("mnuInsert", "mnuTextFormat", "Text Art");
    item("mnuTextFormat", "mnuFadedText", "Faded Text");
    item("mnuTextFormat", "mnuWave", "Wave effect");

    // Tools
    menu({}, "mnuTools", "&Tools");
    menu("mnuTools", "mnuViewInBrowser", "View page in browser");
    // Four entries share one name and caption, so the name alone does not identify them; the index
    // 0 to 3 does. The first three have F12 shortcuts and the last has none.
    item("mnuViewInBrowser", "mnuBrowser", "Click to add", "F12", 0, 0);
    item("mnuViewInBrowser", "mnuBrowser", "Click to add", "Shift+F12", 0, 1);
    item("mnuViewInBrowser", "mnuBrowser", "Click to add", "Shift+Ctrl+F12", 0, 2);
    item("mnuViewInBrowser", "mnuBrowser", "Click to add", QString(), 0, 3);
    menu("mnuTools", "mnuSplit", "Split");
    // The horizontal split starts ticked and the vertical one does not. The table has no flag for
    // a group of exclusive choices, so moving the mark from one to the other is left to the code
    // that handles them.
    item("mnuSplit", "mnuSplitH", "&Split Horizontal", QString(), F::Checkable | F::Checked);
    item("mnuSplit", "mnuSplitV", "&Split Vertical", QString(), F::Checkable);
    menu("mnuTools", "mnuTidy", "Tidy Tools");
    item("mnuTidy", "mnuTidyTools", "Tidy Tool Script Editor");
    // Shown while a preset or script run goes on.
    item("mnuTidy", "mnuTidyStop", "&Stop Tidy", QString(), F::Hidden);
    // Unlike the plain dividing lines, this one has a name, so it can be found and shown together
    // with the hidden entry below it.
    sep("mnuTidy", "TidySplitter", F::Hidden);
    // Element 0 of an array, with an empty caption: it needs a text before it is shown.
    item("mnuTidy", "mnuTidyPreset", QString(), QString(), F::Hidden, 0);
    menu("mnuTools", "mnuASP", "ASP");
    item("mnuASP", "mnuASPobjects", "ADO objects", "Shift+Ctrl+F1");
    item("mnuASP", "mnuFunctions", "Functions", "Shift+Ctrl+F2");
    menu("mnuTools", "mnuMacro", "&Macro");
    item("mnuMacro", "mnuEditMacro", "&Edit Macros");
    item("mnuMacro", "mnuList", "List Macros", "F11");
    sep("mnuTools");
    item("mnuTools", "mnuInsertBookmark", "&Insert Bookmark", "Ctrl+G");
    item("mnuTools", "mnuCheckLinks", "&Check Links");
    item("mnuTools", "mnuPageOverview", "&Page Overview");
    item("mnuTools", "mnuEstimated", "&Estimated Download Time");
    item("mnuTools", "mnuSelectTag", "&Select Tag");
    sep("mnuTools", "fg4", F::Hidden);
    // Starts hidden and without a caption, like the named separator before it, which would
    // otherwise leave two dividing lines in a row.
    item("mnuTools", "mnuFTP", QString(), QString(), F::Hidden);
    sep("mnuTools");
    item("mnuTools", "mnuTagDesigner", "Tag Designer");
    item("mnuTools", "mnuStripTags", "&Convert to plain text");
    item("mnuTools", "mnuRTF2HTML", "Convert RTF to HTML");
    item("mnuTools", "mnuCompressSource", "&Compress Source");
    sep("mnuTools");
    item("mnuTools", "mnuToolsOptions", "&Options...");

    // Window (the open documents are listed below these items)
    menu({}, "mnuWindow", "&Window");
    item("mnuWindow", "mnuWindowNewWindow", "&New Window");
    item("mnuWindow", "mnuActiveDocumentsList", "Active Documents List");
    sep("mnuWindow");
    item("mnuWindow", "mnuWindowCascade", "&Cascade");
    item("mnuWindow", "mnuWindowTileHorizontal", "Tile &Horizontal");
    item("mnuWindow", "mnuWindowTileVertical", "Tile &Vertical");
    item("mnuWindow", "mnuWindowArrangeIcons", "&Arrange Icons");

    // Help
    menu({}, "mnuHelp", "&Help");
    item("mnuHelp", "mnuHelpContents", "&Contents", "Shift+F1");
    item("mnuHelp", "mnuHelpSearchForHelpOn", "&Search For Help On...");
    item("mnuHelp", "mnuHelpTag", "&Help for current tag", "F1");
    item("mnuHelp", "mnuHTMLreference", "HTML 4 &Reference");
    item("mnuHelp", "mnuHelpTip", "&Tip of the day");
    sep("mnuHelp");
    item("mnuHelp", "mnuForum", "&Online Forum");
    sep("mnuHelp");
    item("mnuHelp", "mnuHistory", "H&istory");
    item("mnuHelp", "mnuCheckforUpdates", "Ch&eck for updates");
    sep("mnuHelp");
    item("mnuHelp", "mnuHelpAbout", "&About ");

    // Pop-up menus
    menu({}, "mnuToolbox", "Toolbox", F::Popup);
    // Items of a pop-up carry no Popup flag themselves; it stands only on the menu that holds
    // them.
    item("mnuToolbox", "mnuActiveDoc", "&Active Documents");
    item("mnuToolbox", "mnuCharacter", "&Character map");
    item("mnuToolbox", "mnuClipboard", "&Clipboard");
    item("mnuToolbox", "mnuToolBoxErrorChecker", "&Error Checker");
    item("mnuToolbox", "mnuToolBoxNewDocument", "&New Document");
    item("mnuToolbox", "mnuObjects", "&Objects");
    item("mnuToolbox", "mnuToolBoxProject", "&Project");
    item("mnuToolbox", "mnuToolBoxSearch", "&Search");
    item("mnuToolbox", "mnuToolBoxTagList", "&Taglist");
    menu({}, "loadsave", "Load", F::Popup);
    item("loadsave", "SaveClipboard", "&Save Clipboard");
    item("loadsave", "LoadClipboard", "&Load Clipboard");
    menu({}, "mnuStyle", "Style", F::Popup);
    item("mnuStyle", "mnuAdress", "Address");
    item("mnuStyle", "mnuCode", "Code");
    item("mnuStyle", "mnuPreformat", "Preformat");
    // Gives h1 to h6, the six HTML heading levels, between Preformat and Normal; i = 3 adds the
    // name "h3" with the caption "Heading 3".
    for (int i = 1; i <= 6; ++i)
        item("mnuStyle", QStringLiteral("h%1").arg(i), QStringLiteral("Heading %1").arg(i));
    item("mnuStyle", "mnuNormal", "Normal");
    return t;
}

} // namespace

const QList<MenuEntry> &MenuTable()
{
    // Built at the first call and kept until the program ends, so references to the table and its
    // entries stay valid. C++ runs this initialisation once even when threads arrive together.
    static const QList<MenuEntry> table = buildTable();
    return table;
}

bool MenuHasItems(const QString &name)
{
    // The menu bar's own entries have no parent; an unnamed entry holds nothing.
    if (name.isEmpty())
        return false;
    // Compares with the exact spelling, letter case included, and stops at the first match.
    // "mnuSplit" gives true through mnuSplitH, "mnuFileNew" gives false because nothing names it
    // as parent. Separators count as well, so a menu holding only a dividing line would also give
    // true.
    for (const MenuEntry &e : MenuTable())
        if (e.parent == name)
            return true;
    return false;
}
