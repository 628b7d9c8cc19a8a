/*
 * Ties dialog names to factories that build the matching window from a main window pointer, so
 * code holding only the registry and a name needs none of these dialog headers.
 */
#include "dialogs/page/windows.h"

#include "dialogs/page/form31.h"
#include "dialogs/page/form32.h"
#include "dialogs/page/frmactivex.h"
#include "dialogs/page/frmbackground.h"
#include "dialogs/page/frmbody.h"
#include "dialogs/page/frmflash.h"
#include "dialogs/page/frmform.h"
#include "dialogs/page/frmhtml.h"
#include "dialogs/page/frmjava.h"
#include "dialogs/page/frmkeywords.h"
#include "dialogs/page/frmmeta.h"
#include "dialogs/page/frmscript.h"
#include "dialogs/page/frmtitle.h"
#include "shell/mainwindow.h"
#include "shell/windowregistry.h"

// Registering constructs no dialog: a lambda's new runs only when that lambda is called. The
// lambdas capture nothing and keep no pointer to what they return, so a second call builds a
// second dialog.
void RegisterPageWindows(WindowRegistry &windows)
{
    // The written return type gives the lambdas one common signature; deduction would yield Form31
    // * here and Form32 * on the next. Converting to QWidget * needs the complete class, hence its
    // header above.
    windows.add("Form31", [](MainWindow *m) -> QWidget * { return new Form31(m); });
    windows.add("Form32", [](MainWindow *m) -> QWidget * { return new Form32(m); });
    windows.add("frmKeywords", [](MainWindow *m) -> QWidget * { return new frmKeywords(m); });
    windows.add("frmBody", [](MainWindow *m) -> QWidget * { return new frmBody(m); });
    windows.add("frmHTML", [](MainWindow *m) -> QWidget * { return new frmHTML(m); });
    windows.add("frmScript", [](MainWindow *m) -> QWidget * { return new frmScript(m); });
    windows.add("frmTitle", [](MainWindow *m) -> QWidget * { return new frmTitle(m); });
    windows.add("frmForm", [](MainWindow *m) -> QWidget * { return new frmForm(m); });
    windows.add("frmMeta", [](MainWindow *m) -> QWidget * { return new frmMeta(m); });
    windows.add("frmBackground", [](MainWindow *m) -> QWidget * { return new frmBackground(m); });
    windows.add("frmActiveX", [](MainWindow *m) -> QWidget * { return new frmActiveX(m); });
    windows.add("frmJava", [](MainWindow *m) -> QWidget * { return new frmJava(m); });
    windows.add("frmFlash", [](MainWindow *m) -> QWidget * { return new frmFlash(m); });
}
