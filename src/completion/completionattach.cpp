#include "completion/completionattach.h"

#include "colour/colorpickers.h"
#include "commands/macrolist.h"
#include "completion/completioncontroller.h"
#include "document/codehighlight.h"
#include "document/frmdocument.h"
#include "document/insertroutines.h"
#include "shell/mainwindow.h"

#include <QObject>

namespace {

// The folder of the document: its caption cut before the last separator.
QString documentFolder(const frmDocument *doc)
{
    const QString caption = doc->Caption();
    const qsizetype slash = caption.left(qMax<qsizetype>(0, caption.size() - 1)).lastIndexOf(QLatin1Char('/'));
    return slash >= 0 ? caption.left(slash) : QString();
}

} // namespace

CompletionController *AttachCompletion(frmDocument *doc)
{
    // The macro keys of the window see each key before completion does.
    auto *macros = new MacroList(doc);
    auto *c = new CompletionController(doc, doc->rtfText);
    // The window hands the editor's scroll notice on through its RemoveLists.
    QObject::disconnect(doc->rtfText, &CodeHighlight::RemoveLists, c, nullptr);
    doc->keyDownHook = [c](int &keyCode, int shift) { c->rtfText_KeyDown(keyCode, shift); };
    doc->removeListsHook = [c] { c->RemoveLists(); };
    doc->raiseListsHook = [c] { c->raiseLists(); };
    // List4 plays macros; the window's key handling runs the macro keys too.
    macros->attach(c->List4());
    c->playMacro = [macros] { macros->PlayMacro(); };

    // Only a change of the text marks the document modified (the editor's
    // Change does that); a key that changes nothing, such as Escape or Delete
    // at the end, leaves the flag alone.
    QObject::connect(c, &CompletionController::edited, doc, [doc] { doc->KeyDone = true; });
    c->insertSourceText = [doc](const QString &text) { InsertSourceText(doc->rtfText, text); };
    c->projectFolder = [doc] { return documentFolder(doc); };
    // "(color)" asks the full colour dialog; the controller inserts what it hands back.
    c->chooseColour = []() -> std::optional<QString> {
        MainWindow *main = MainWindow::mainForm();
        auto *picker = main ? qobject_cast<ColorPickers *>(main->window(QStringLiteral("ColorPickers"))) : nullptr;
        return picker ? picker->chooseColour() : std::nullopt;
    };
    // Ctrl+V runs Edit > Paste, whatever the state of its menu item.
    c->paste = [] {
        if (MainWindow *main = MainWindow::mainForm())
            main->mnuEditPaste_Click();
    };
    return c;
}
