/*
 * Fills the window registry with one entry per element dialog, pairing a name with a small
 * function that builds the dialog for a given main window. Registering builds no dialog; the
 * constructor runs when an entry's function is called. The full dialog headers are needed here,
 * since both new and the conversion to QWidget need the complete class.
 */
#include "dialogs/elements/windows.h"

#include "dialogs/elements/frmcomment.h"
#include "dialogs/elements/frmdate.h"
#include "dialogs/elements/frmfader.h"
#include "dialogs/elements/frmfont.h"
#include "dialogs/elements/frmframe.h"
#include "dialogs/elements/frmhyperlink.h"
#include "dialogs/elements/frmimage.h"
#include "dialogs/elements/frmlayer.h"
#include "dialogs/elements/frmlist.h"
#include "dialogs/elements/frmmarquee.h"
#include "dialogs/elements/frmsound.h"
#include "dialogs/elements/frmtable.h"
#include "dialogs/elements/frmtables.h"
#include "dialogs/elements/frmtag.h"
#include "dialogs/elements/frmwave.h"
#include "dialogs/elements/horizontal.h"
#include "shell/mainwindow.h"
#include "shell/windowregistry.h"

void RegisterElementWindows(WindowRegistry &windows)
{
    // The name is a plain string the compiler can't check against the class, so a change of
    // spelling or case here must be matched wherever the window is asked for by name. The stated
    // return type makes each function give a QWidget pointer instead of its own dialog's type, so
    // all entries share one signature.
    windows.add("HorizontaL", [](MainWindow *m) -> QWidget * { return new HorizontaL(m); });
    windows.add("frmLayer", [](MainWindow *m) -> QWidget * { return new frmLayer(m); });
    windows.add("frmMarquee", [](MainWindow *m) -> QWidget * { return new frmMarquee(m); });
    windows.add("frmSound", [](MainWindow *m) -> QWidget * { return new frmSound(m); });
    windows.add("frmList", [](MainWindow *m) -> QWidget * { return new frmList(m); });
    windows.add("frmTag", [](MainWindow *m) -> QWidget * { return new frmTag(m); });
    windows.add("frmComment", [](MainWindow *m) -> QWidget * { return new frmComment(m); });
    windows.add("frmFont", [](MainWindow *m) -> QWidget * { return new frmFont(m); });
    windows.add("frmFader", [](MainWindow *m) -> QWidget * { return new frmFader(m); });
    windows.add("frmWave", [](MainWindow *m) -> QWidget * { return new frmWave(m); });
    windows.add("frmDate", [](MainWindow *m) -> QWidget * { return new frmDate(m); });
    windows.add("frmTables", [](MainWindow *m) -> QWidget * { return new frmTables(m); });
    windows.add("frmTable", [](MainWindow *m) -> QWidget * { return new frmTable(m); });
    windows.add("frmHyperlink", [](MainWindow *m) -> QWidget * { return new frmHyperlink(m); });
    windows.add("frmImage", [](MainWindow *m) -> QWidget * { return new frmImage(m); });
    windows.add("frmFrame", [](MainWindow *m) -> QWidget * { return new frmFrame(m); });
}
