// The windows of the other parts of the program that the main window can show,
// by the names its menus use.
#include "app/frmabout.h"
#include "app/frmmain.h"
#include "app/frmsysinfo.h"
#include "app/frmtip.h"
#include "commands/form16.h"
#include "commands/frmmacro.h"
#include "commands/frmsearchresults.h"
#include "commands/globalsearchwindow.h"
#include "commands/frmtagcode.h"
#include "options/frmoptions.h"
#include "dialogs/elements/frmcomment.h"
#include "dialogs/elements/frmframe.h"
#include "dialogs/elements/frmimage.h"
#include "dialogs/elements/frmdate.h"
#include "dialogs/elements/frmfader.h"
#include "dialogs/elements/frmfont.h"
#include "dialogs/elements/frmhyperlink.h"
#include "dialogs/elements/frmlayer.h"
#include "dialogs/elements/frmlist.h"
#include "dialogs/elements/frmmarquee.h"
#include "dialogs/elements/frmsound.h"
#include "dialogs/elements/frmtable.h"
#include "dialogs/elements/frmtables.h"
#include "dialogs/elements/frmtag.h"
#include "dialogs/elements/frmwave.h"
#include "dialogs/elements/horizontal.h"
#include "dialogs/page/form31.h"
#include "dialogs/page/form32.h"
#include "dialogs/page/frmactivex.h"
#include "dialogs/page/frmflash.h"
#include "dialogs/page/frmjava.h"
#include "tagedit/frmattributes.h"
#include "tagedit/frmedittag.h"
#include "tagedit/frmtagdesigner.h"
#include "tools/frmchecklinks.h"
#include "tools/form30.h"
#include "tools/frmcompress.h"
#include "tools/frmoverview.h"
#include "tools/tidyscript.h"
#include "dialogs/page/frmkeywords.h"
#include "dialogs/page/frmmeta.h"
#include "dialogs/page/frmbackground.h"
#include "dialogs/page/frmbody.h"
#include "dialogs/page/frmhtml.h"
#include "dialogs/page/frmscript.h"
#include "dialogs/page/frmtitle.h"
#include "dialogs/page/frmform.h"
#include "colour/colorpickers.h"
#include "colour/frmcolorpicker.h"
#include "web/frmbrowser.h"
#include "web/frmencoding.h"
#include "web/frmhistory.h"
#include "web/frmrtf.h"
#include "web/frmsitewizard.h"
#include "web/frmwizard.h"

// Gives frmMain one factory for each window, under a name equal to the class name. Each factory
// takes the main window and returns a new window as QWidget; the stated return type gives every
// lambda the same signature, and the conversion needs the full class definition, hence the long
// include list. The names are plain strings, so a spelling that differs from the one used to ask
// for a window is not caught at compile time.
void RegisterWindows()
{
    frmMain::registerWindow("frmRTF", [](frmMain *m) -> QWidget * { return new frmRTF(m); });
    // DispatchTable has no row for this name or the next; they are the PageWizard and SiteWizard
    // entries of ToolboxWindows.
    frmMain::registerWindow("frmWizard", [](frmMain *m) -> QWidget * { return new frmWizard(m); });
    frmMain::registerWindow("frmSiteWizard", [](frmMain *m) -> QWidget * { return new frmSiteWizard(m); });
    // RegisterAppWindows uses this name and the next two as well, but adds them to a
    // WindowRegistry and passes MainWindow::owner(m) instead of the main window. A change to one
    // of these constructors touches both places.
    frmMain::registerWindow("frmAbout", [](frmMain *m) -> QWidget * { return new frmAbout(m); });
    frmMain::registerWindow("frmTip", [](frmMain *m) -> QWidget * { return new frmTip(m); });
    frmMain::registerWindow("frmSysInfo", [](frmMain *m) -> QWidget * { return new frmSysInfo(m); });
    // Reached under one name from two sides: DispatchTable gives it for mnuGoto, and
    // MainWindows::Goto holds it for the line and character panels.
    frmMain::registerWindow("Form16", [](frmMain *m) -> QWidget * { return new Form16(m); });
    frmMain::registerWindow("frmGlobalSearch", [](frmMain *m) -> QWidget * { return new frmGlobalSearch(m); });
    // Has no menu row in DispatchTable; its name comes from MainWindows::SearchResults.
    frmMain::registerWindow("frmSearchResults", [](frmMain *m) -> QWidget * { return new frmSearchResults(m); });
    frmMain::registerWindow("frmOptions", [](frmMain *m) -> QWidget * { return new frmOptions(m); });
    // The capital L at the end is part of the name, and DispatchTable spells it the same way for
    // mnuHR. Change both together.
    frmMain::registerWindow("HorizontaL", [](frmMain *m) -> QWidget * { return new HorizontaL(m); });
    frmMain::registerWindow("frmLayer", [](frmMain *m) -> QWidget * { return new frmLayer(m); });
    frmMain::registerWindow("frmMarquee", [](frmMain *m) -> QWidget * { return new frmMarquee(m); });
    frmMain::registerWindow("frmSound", [](frmMain *m) -> QWidget * { return new frmSound(m); });
    frmMain::registerWindow("frmList", [](frmMain *m) -> QWidget * { return new frmList(m); });
    frmMain::registerWindow("frmTag", [](frmMain *m) -> QWidget * { return new frmTag(m); });
    frmMain::registerWindow("frmComment", [](frmMain *m) -> QWidget * { return new frmComment(m); });
    // Shared by the mnuFontDialog menu row and the format bar's font button, which uses
    // MainWindows::FontDialog.
    frmMain::registerWindow("frmFont", [](frmMain *m) -> QWidget * { return new frmFont(m); });
    frmMain::registerWindow("frmFader", [](frmMain *m) -> QWidget * { return new frmFader(m); });
    frmMain::registerWindow("frmWave", [](frmMain *m) -> QWidget * { return new frmWave(m); });
    frmMain::registerWindow("frmDate", [](frmMain *m) -> QWidget * { return new frmDate(m); });
    // This name and the next differ by one letter but belong to different classes: frmTables is
    // the TableWizard behind mnuTable, frmTable the TablePicker that drops down from the table
    // buttons.
    frmMain::registerWindow("frmTables", [](frmMain *m) -> QWidget * { return new frmTables(m); });
    frmMain::registerWindow("frmTable", [](frmMain *m) -> QWidget * { return new frmTable(m); });
    frmMain::registerWindow("frmHyperlink", [](frmMain *m) -> QWidget * { return new frmHyperlink(m); });
    frmMain::registerWindow("frmImage", [](frmMain *m) -> QWidget * { return new frmImage(m); });
    frmMain::registerWindow("frmFrame", [](frmMain *m) -> QWidget * { return new frmFrame(m); });
    // DispatchTable shows Form31 for mnuFunctions and Form32 for mnuASPobjects, both without
    // blocking the main window, so they can stay open while the user works in it.
    frmMain::registerWindow("Form31", [](frmMain *m) -> QWidget * { return new Form31(m); });
    frmMain::registerWindow("Form32", [](frmMain *m) -> QWidget * { return new Form32(m); });
    // The name matters beyond opening the window: the frmAttributes factory below looks this
    // window up by it.
    frmMain::registerWindow("frmEditTag", [](frmMain *m) -> QWidget * { return new frmEditTag(m); });
    frmMain::registerWindow("frmTagDesigner", [](frmMain *m) -> QWidget * { return new frmTagDesigner(m); });
    // The one factory that depends on another window. The lookup happens when the factory runs,
    // not at registration, so it sees the frmEditTag loaded at that moment. The qobject_cast turns
    // a missing window or one of another class into a null pointer, which is then passed on to the
    // constructor.
    frmMain::registerWindow("frmAttributes", [](frmMain *m) -> QWidget * { return new frmAttributes(qobject_cast<frmEditTag *>(m->loadedWindow("frmEditTag")), m); });
    frmMain::registerWindow("frmCompress", [](frmMain *m) -> QWidget * { return new frmCompress(m); });
    // One of the windows that DispatchTable marks as not modal.
    frmMain::registerWindow("TidyScript", [](frmMain *m) -> QWidget * { return new TidyScript(m); });
    frmMain::registerWindow("frmCheckLinks", [](frmMain *m) -> QWidget * { return new frmCheckLinks(m); });
    frmMain::registerWindow("frmOverView", [](frmMain *m) -> QWidget * { return new frmOverView(m); });
    // The name says nothing of its use; DispatchTable ties it to mnuEstimated.
    frmMain::registerWindow("Form30", [](frmMain *m) -> QWidget * { return new Form30(m); });
    // Opened by the toolbox's Characters layer through MainWindows::TagCode, not by a row of
    // DispatchTable.
    frmMain::registerWindow("frmTagCode", [](frmMain *m) -> QWidget * { return new frmTagCode(m); });
    frmMain::registerWindow("frmKeywords", [](frmMain *m) -> QWidget * { return new frmKeywords(m); });
    frmMain::registerWindow("frmBody", [](frmMain *m) -> QWidget * { return new frmBody(m); });
    frmMain::registerWindow("frmHTML", [](frmMain *m) -> QWidget * { return new frmHTML(m); });
    frmMain::registerWindow("frmScript", [](frmMain *m) -> QWidget * { return new frmScript(m); });
    frmMain::registerWindow("frmTitle", [](frmMain *m) -> QWidget * { return new frmTitle(m); });
    frmMain::registerWindow("frmForm", [](frmMain *m) -> QWidget * { return new frmForm(m); });
    frmMain::registerWindow("frmMeta", [](frmMain *m) -> QWidget * { return new frmMeta(m); });
    frmMain::registerWindow("frmBackground", [](frmMain *m) -> QWidget * { return new frmBackground(m); });
    frmMain::registerWindow("frmMacro", [](frmMain *m) -> QWidget * { return new frmMacro(m); });
    // Not to be confused with frmColorPicker below: the colour buttons open this one at Color
    // setting 2 and frmColorPicker at the other settings. This one also serves mnuInsertColor.
    frmMain::registerWindow("ColorPickers", [](frmMain *m) -> QWidget * { return new ColorPickers(m); });
    frmMain::registerWindow("frmActiveX", [](frmMain *m) -> QWidget * { return new frmActiveX(m); });
    frmMain::registerWindow("frmJava", [](frmMain *m) -> QWidget * { return new frmJava(m); });
    frmMain::registerWindow("frmFlash", [](frmMain *m) -> QWidget * { return new frmFlash(m); });
    frmMain::registerWindow("frmColorPicker", [](frmMain *m) -> QWidget * { return new frmColorPicker(m); });
    frmMain::registerWindow("frmBrowser", [](frmMain *m) -> QWidget * { return new frmBrowser(m); });
    frmMain::registerWindow("frmHistory", [](frmMain *m) -> QWidget * { return new frmHistory(m); });
    frmMain::registerWindow("frmEncoding", [](frmMain *m) -> QWidget * { return new frmEncoding(m); });
}
