/*
 * Holds the window names the main window works with, as one menu table and two short lists. The
 * table ties a menu item to a window name and says whether that window is modal. The lists are put
 * together from the MainWindows constants, so those names are spelled in one place.
 */
#include "app/windowtable.h"

const QList<DispatchItem> &DispatchTable()
{
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid. All rows are modal except OpenUrl, TidyScript, Form32 and Form31.
    static const QList<DispatchItem> table = {
        {"mnuOpenFromWeb", "OpenUrl", false},
        {"mnuEditSearchandReplace", "frmGlobalSearch", true},
        {"mnuGoto", "Form16", true},
        {"mnuStartTag", "frmTag", true},
        {"mnuFontDialog", "frmFont", true},
        {"mnuActiveX", "frmActiveX", true},
        {"mnuBackground", "frmBackground", true},
        {"mnuHR", "HorizontaL", true},
        {"mnuInsertImage", "frmImage", true},
        {"mnuFlash", "frmFlash", true},
        {"mnuJava", "frmJava", true},
        {"mnuMarquee", "frmMarquee", true},
        {"mnuSound", "frmSound", true},
        {"mnuForm", "frmForm", true},
        {"mnuInsertframe", "frmFrame", true},
        {"mnuInsertLayer", "frmLayer", true},
        {"mnuInsertList", "frmList", true},
        {"mnuTable", "frmTables", true},
        {"mnuMeta", "frmMeta", true},
        {"mnuKeywords", "frmKeywords", true},
        {"mnuInsertColor", "ColorPickers", true},
        {"mnuDateTime", "frmDate", true},
        {"mnuFadedText", "frmFader", true},
        {"mnuWave", "frmWave", true},
        {"mnuTidyTools", "TidyScript", false},
        {"mnuASPobjects", "Form32", false},
        {"mnuFunctions", "Form31", false},
        {"mnuEditMacro", "frmMacro", true},
        {"mnuCheckLinks", "frmCheckLinks", true},
        {"mnuPageOverview", "frmOverView", true},
        {"mnuEstimated", "Form30", true},
        {"mnuTagDesigner", "frmTagDesigner", true},
        {"mnuRTF2HTML", "frmRTF", true},
        {"mnuCompressSource", "frmCompress", true},
        {"mnuToolsOptions", "frmOptions", true},
        {"mnuHistory", "frmHistory", true},
        {"mnuCheckforUpdates", "frmCheckUpdates", true},
        {"mnuHelpAbout", "frmAbout", true},
    };
    return table;
}

QStringList ToolbarWindows()
{
    using namespace MainWindows;
    // FontDialog, TableWizard and ColourDialog also have menu rows above, so joining the lists
    // with the table gives duplicates.
    return {FontDialog, TablePicker, TableWizard, ColourDialog, ColourPalette};
}

QStringList ToolboxWindows()
{
    using namespace MainWindows;
    // Goto is the one name here that DispatchTable holds too, as Form16.
    return {PageWizard, SiteWizard, TagCode, SearchResults, Goto};
}
