// Operations of the main window that no menu, button or key reaches, kept for
// the parts of the program that call them by name.
#include "app/frmmain.h"

#include "document/codehighlight.h"
#include "document/designview.h"
#include "document/frmdocument.h"
#include "document/previewbrowser.h"
#include "document/statelabel.h"
#include "platform/prompts.h"

#include <QLabel>
#include <QMdiArea>

namespace {

// Each row ties a toolbar key to the two ways of applying one format: a command for the design
// view and a pair of tags for the source text. ToolbarDispatch picks the column by the view that
// is open.
struct FormatKey
{
    const char *key;
    int designCommand;
    const char *tags;
};

// Keys are matched exactly, with case and blanks, so "Align Left" must be spelled here as the
// toolbar sends it.
const FormatKey kFormatKeys[] = {
    {"Bold", DesignView::Bold, "<B></B>"},
    {"Italic", DesignView::Italic, "<I></I>"},
    {"Underline", DesignView::Underline, "<U></U>"},
    {"Align Left", DesignView::JustifyLeft, "<P align=\"left\"></P>"},
    {"Align Right", DesignView::JustifyRight, "<P align=\"right\"></P>"},
    {"Center", DesignView::JustifyCenter, "<CENTER></CENTER>"},
};

} // namespace

// Replaces the selection in the active document. Without an active document nothing happens.
void frmMain::InsertTag(QString &tag)
{
    frmDocument *doc = ActiveForm();
    if (!doc)
        return;
    CodeHighlight *editor = doc->rtfText;
    editor->setSelText(tag);
    // With text after the first ">", the caret goes right after that ">".
    const qsizetype close = tag.indexOf(QLatin1Char('>'));
    // This counts back from the end of the inserted text, where setSelText is expected to leave
    // the caret. For "<B></B>" the size is 7 and close is 2, so the caret moves back 4 places,
    // between the tags. For "<BR>" close + 1 equals the size 4 and the caret stays behind the tag.
    if (close >= 0 && close + 1 < tag.size())
        editor->setSelStart(editor->SelStart() - tag.size() + close + 1);
    editor->SetFocus();
}

void frmMain::ToolbarDispatch(const QString &key)
{
    if (key == QLatin1String("New")) {
        LoadNewDoc();
        HTMLdoc();
        ActiveSetCaretAndUndo(192);
        return;
    }
    if (key == QLatin1String("Open")) {
        OpenDoc();
        return;
    }
    if (key == QLatin1String("Save")) {
        runItemCommand(QStringLiteral("mnuFileSave"));
        return;
    }
    if (key == QLatin1String("Undo") || key == QLatin1String("Redo")) {
        MsgBox(QStringLiteral("Add '%1' button code.").arg(key));
        return;
    }
    if (key == QLatin1String("Cut") || key == QLatin1String("Copy")) {
        // The key completes the command name, giving "mnuEditCut" or "mnuEditCopy".
        runItemCommand(QStringLiteral("mnuEdit") + key);
        return;
    }
    if (key == QLatin1String("Paste")) {
        mnuEditPaste_Click();
        return;
    }
    // A key that matches no row leaves the loop without any effect.
    for (const FormatKey &f : kFormatKeys) {
        if (key != QLatin1String(f.key))
            continue;
        frmDocument *doc = ActiveForm();
        if (!doc)
            return;
        if (doc->isDesignView()) {
            doc->Design->ExecCommand(f.designCommand);
        } else {
            // InsertTag takes a non-const reference, so the tags need a named string.
            QString tags = QString::fromLatin1(f.tags);
            InsertTag(tags);
        }
        return;
    }
}

// Index 0 goes back and 1 goes forward; any other number, negative ones included, reloads the
// page.
void frmMain::PreviewNavigate(int index)
{
    frmDocument *doc = ActiveForm();
    if (!doc)
        return;
    switch (index) {
    case 0: doc->WebBrowser1->GoBack(); break;
    case 1: doc->WebBrowser1->GoForward(); break;
    default: doc->WebBrowser1->Refresh(); break;
    }
}

void frmMain::NextDocumentWindow()
{
    // What Ctrl+Tab does in the document area.
    m_mdiArea->activateNextSubWindow();
}

void frmMain::ShowOptions()
{
    showWindow(QStringLiteral("frmOptions"), true);
}

void frmMain::LayerButtonUp()
{
    Image1->setFrameShape(QFrame::NoFrame);
}
