// The windows the main window shows by name: the menus' dispatch table and the windows its toolbars and toolbox open.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// A menu item that does nothing but show a window.
struct DispatchItem
{
    const char *item;
    const char *window;
    bool modal;
};

// The menu items that show a window, in menu order.
const QList<DispatchItem> &DispatchTable();

// The windows named outside the dispatch table. Every name the main window
// asks the window registry for is written here once, so the table test holds
// each against what the feature folders register.
namespace MainWindows {
// Toolbars.
inline constexpr char FontDialog[] = "frmFont";        // format bar's font button
inline constexpr char TablePicker[] = "frmTable";      // the table buttons' drop-down grid
inline constexpr char TableWizard[] = "frmTables";     // Insert > Table, also run by macros
inline constexpr char ColourDialog[] = "ColorPickers"; // colour buttons, Color setting 2
inline constexpr char ColourPalette[] = "frmColorPicker"; // colour buttons, the other settings
// Toolbox layers and the status bar.
inline constexpr char PageWizard[] = "frmWizard";      // New Document layer
inline constexpr char SiteWizard[] = "frmSiteWizard";  // New Document layer
inline constexpr char TagCode[] = "frmTagCode";        // Characters layer's Insert codes
inline constexpr char SearchResults[] = "frmSearchResults"; // Search layer
inline constexpr char Goto[] = "Form16";               // line and character panels
} // namespace MainWindows

// The windows the toolbar buttons open.
QStringList ToolbarWindows();
// The windows the toolbox layers and the status bar open.
QStringList ToolboxWindows();
