// Edit > Edit Tag: selects the tag at the caret and opens the dialog made for its kind.
#include "app/frmmain.h"

#include "commands/edittagroute.h"
#include "document/codehighlight.h"
#include "document/frmdocument.h"
#include "document/insertroutines.h"
#include "platform/prompts.h"
#include "platform/settingsstore.h"

#include <QCoreApplication>
#include <QWidget>

void frmMain::mnuEditTag_Click()
{
    frmDocument *doc = ActiveForm();
    if (!doc)
        return;
    SelectTagAtCaret(doc->rtfText);
    QCoreApplication::processEvents();
    // The events just run may have closed or switched the document.
    doc = ActiveForm();
    if (!doc)
        return;
    CodeHighlight *editor = doc->rtfText;

    const EditTagRoute route = RouteEditTag(editor->SelText(), &frmMain::windowBuilt);
    switch (route.action) {
    case EditTagRoute::Action::Nothing:
        return;
    case EditTagRoute::Action::RefuseComment:
        MsgBox(QStringLiteral("Cannot edit comment tag"), MsgButtons::OkOnly, MsgIcon::Information, AppTitle());
        return;
    case EditTagRoute::Action::RefuseEndTag:
        MsgBox(QStringLiteral("Cannot edit end tag"), MsgButtons::OkOnly, MsgIcon::Information, AppTitle());
        return;
    case EditTagRoute::Action::Open:
        break;
    }

    if (route.titleText) {
        const TextRange title = TitleTextRange(editor->Text(), editor->SelStart(), editor->SelLength());
        editor->setSelection(title.start, title.length);
    }

    // Every opening starts from the dialog's designed state.
    unloadWindow(route.window);
    QWidget *dialog = window(route.window);
    if (!dialog)
        return;
    if (route.setEditFlag)
        dialog->setProperty("EditT", true);
    if (QWidget *text1 = dialog->findChild<QWidget *>(QStringLiteral("Text1"))) {
        if (route.disableLinkText)
            text1->setEnabled(false);
        if (route.titleText)
            text1->setProperty("text", editor->SelText());
    }
    showWindow(route.window, true);
    unloadWindow(route.window);
}
