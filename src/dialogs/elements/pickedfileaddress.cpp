/*
 * Turns a picked file's path into the text for an address box, choosing the form by the state of
 * the active document.
 */
#include "dialogs/elements/pickedfileaddress.h"

#include "document/frmdocument.h"
#include "document/linkaddress.h"
#include "platform/prompts.h"
#include "platform/settingsstore.h"
#include "shell/mainwindow.h"

#include <QListWidget>

QString AddressOfPickedFile(MainWindow *main, const QString &file)
{
    // A null main gives a null doc, so the return below also guards the later call through main.
    frmDocument *doc = main ? main->ActiveForm() : nullptr;
    if (!doc)
        return file;
    if (doc->isUntitled()) {
        MsgBox(QStringLiteral("You should save your document before using this feature. Tarnel cannot "
                              "calculate the relative path, and will insert the absolute path."),
               MsgButtons::OkOnly, MsgIcon::Information, AppTitle());
        return QStringLiteral("file://") + file;
    }
    const QString folder = main->projectFolder();
    return RelativeAddress(file, folder);
}
