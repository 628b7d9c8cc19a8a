#include "app/completionchrome.h"

#include "app/frmmain.h"
#include "app/startup.h"
#include "completion/completioncontroller.h"
#include "completion/previewrules.h"
#include "document/codehighlight.h"
#include "document/frmdocument.h"

#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QStatusBar>

namespace {

void showCaretStatus(const QString &line, const QString &character)
{
    if (QLabel *p = fMainForm->StatusPanel(fMainForm->sbStatusBar, 1))
        p->setText(line);
    if (QLabel *p = fMainForm->StatusPanel(fMainForm->sbStatusBar, 2))
        p->setText(character);
}

// Shows where the caret of doc stands, when doc is the active document. A
// file whose lines are still going in is left alone: asking for the caret
// would put the rest in at once; the end of the load tells again.
void showWhereTheCaretStands(frmDocument *doc)
{
    if (!fMainForm || fMainForm->ActiveForm() != doc || doc->rtfText->Loading())
        return;
    showCaretStatus(PreviewRules::linePanelText(doc->rtfText->LineIndex()),
                    PreviewRules::characterPanelText(doc->rtfText->SelStart()));
}

} // namespace

void ConnectCompletionToMainWindow(CompletionController *c, frmDocument *doc)
{
    // The line and character panels speak for the active document: a caret
    // moved in another one (a replace across the open pages) leaves them be.
    QObject::connect(c, &CompletionController::caretStatusChanged, doc,
                     [doc](const QString &line, const QString &character) {
                         if (fMainForm && fMainForm->ActiveForm() == doc)
                             showCaretStatus(line, character);
                     });
    // A document that becomes active shows where its own caret stands.
    if (fMainForm)
        fMainForm->onActiveDocumentChanged(doc, [doc] { showWhereTheCaretStands(doc); });
    // Loading a file or setting the whole text moves the caret (to the end)
    // without a selection event: the panels follow the text instead.
    QObject::connect(doc->rtfText, &CodeHighlight::Change, doc, [doc] { showWhereTheCaretStands(doc); });
    QObject::connect(doc->rtfText, &CodeHighlight::LoadFinished, doc, [doc] { showWhereTheCaretStands(doc); });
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
}
