#include "completion/completionattach.h"

#include "app/frmmain.h"
#include "app/startup.h"
#include "colour/colorpickers.h"
#include "commands/macrolist.h"
#include "completion/completioncontroller.h"
#include "document/codehighlight.h"
#include "document/frmdocument.h"
#include "document/insertroutines.h"

#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QStatusBar>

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
    macros->attach(c);

    // Only a change of the text marks the document modified (the editor's
    // Change does that); a key that changes nothing, such as Escape or Delete
    // at the end, leaves the flag alone.
    QObject::connect(c, &CompletionController::edited, doc, [doc] { doc->KeyDone = true; });
    c->insertSourceText = [doc](const QString &text) { InsertSourceText(doc->rtfText, text); };
    c->projectFolder = [doc] { return documentFolder(doc); };
    // "(color)" asks the full colour dialog; the controller inserts what it hands back.
    c->chooseColour = []() -> std::optional<QString> {
        auto *picker = fMainForm ? qobject_cast<ColorPickers *>(fMainForm->window(QStringLiteral("ColorPickers")))
                                 : nullptr;
        return picker ? picker->chooseColour() : std::nullopt;
    };
    // Ctrl+V runs Edit > Paste, whatever the state of its menu item.
    c->paste = [] {
        if (fMainForm)
            fMainForm->mnuEditPaste_Click();
    };

    QObject::connect(c, &CompletionController::caretStatusChanged, doc,
                     [](const QString &line, const QString &character) {
                         if (!fMainForm)
                             return;
                         if (QLabel *p = fMainForm->StatusPanel(fMainForm->sbStatusBar, 1))
                             p->setText(line);
                         if (QLabel *p = fMainForm->StatusPanel(fMainForm->sbStatusBar, 2))
                             p->setText(character);
                     });
    QObject::connect(c, &CompletionController::selectionStateChanged, doc, [](bool hasSelection, bool canPaste) {
        if (!fMainForm)
            return;
        for (const char *item : {"mnuEditCopy", "mnuEditCut", "mnuCase", "mnuFormat", "mnuDelete"})
            fMainForm->setItemEnabled(QLatin1String(item), hasSelection);
        fMainForm->setItemEnabled(QStringLiteral("mnuEditPaste"), canPaste);
        for (int button : {8, 9})
            if (QAction *a = fMainForm->ToolbarButton(QStringLiteral("Picture1"), button))
                a->setEnabled(hasSelection);
    });
    QObject::connect(c, &CompletionController::editMenuRequested, doc, [](const QPoint &pos) {
        if (!fMainForm)
            return;
        for (const char *item : {"mnuEditTag", "frmmm"})
            if (QAction *a = fMainForm->menuItem(QLatin1String(item)))
                a->setVisible(true);
        if (QMenu *menu = fMainForm->menu(QStringLiteral("mnuEdit")))
            menu->popup(pos);
    });
    return c;
}
