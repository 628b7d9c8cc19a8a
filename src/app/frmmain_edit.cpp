// The Edit menu's commands on the active document: undo and redo, the
// clipboard, Format HTML, Case, Select all, Select Tag and Convert to plain text.
#include "app/frmmain.h"

#include "commands/insertbookmark.h"
#include "document/codehighlight.h"
#include "document/designview.h"
#include "document/formathtml.h"
#include "document/frmdocument.h"
#include "document/insertroutines.h"
#include "document/statelabel.h"
#include "document/textutils.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>

namespace {

bool inDesign(const frmDocument *doc)
{
    return doc->isDesignView();
}

QString clipboardText()
{
    const QClipboard *cb = QApplication::clipboard();
    return cb ? cb->text() : QString();
}

// Replaces the selection of the document's source with text made from it.
void replaceSelection(frmDocument *doc, const std::function<QString(QString)> &make, bool snapshot)
{
    doc->rtfText->setSelText(make(doc->rtfText->SelText()));
    if (snapshot)
        doc->rtfText->AddUndo();
}

} // namespace

void frmMain::mnuEditPaste_Click()
{
    frmDocument *doc = ActiveForm();
    if (!doc)
        return;
    if (inDesign(doc)) {
        doc->Design->ExecCommand(DesignView::Paste);
        return;
    }
    doc->rtfText->setSelText(clipboardText());
    doc->rtfText->AddUndo();
    doc->KeyDone = true;
}

void frmMain::mnuSelectAll_Click()
{
    frmDocument *doc = ActiveForm();
    if (!doc)
        return;
    doc->rtfText->setSelStart(0);
    doc->rtfText->setSelLength(doc->rtfText->TextLength());
}

void frmMain::mnuSelectTag_Click()
{
    frmDocument *doc = ActiveForm();
    if (!doc)
        return;
    SelectTagAtCaret(doc->rtfText);
}

void frmMain::wireEditCommands()
{
    // Each command looks the active document up afresh and does nothing
    // when none is open.
    auto onDocument = [this](std::function<void(frmDocument *)> fn) {
        return [this, fn] {
            if (frmDocument *doc = ActiveForm())
                fn(doc);
        };
    };

    setCommand("mnuEditUndo", onDocument([](frmDocument *doc) {
        if (inDesign(doc))
            doc->Design->ExecCommand(DesignView::Undo);
        else
            doc->rtfText->Undo();
    }));
    setCommand("mnuEditmnuEditRedo", onDocument([](frmDocument *doc) {
        if (inDesign(doc))
            doc->Design->ExecCommand(DesignView::Redo);
        else
            doc->rtfText->Redo();
    }));
    setCommand("mnuEditCut", onDocument([](frmDocument *doc) {
        if (inDesign(doc)) {
            doc->Design->ExecCommand(DesignView::Cut);
            return;
        }
        // Ctrl+X, the toolbar and the menu all come here; the text is what
        // every copy of the source carries.
        QApplication::clipboard()->setText(doc->rtfText->ClipboardText());
        // The text as it stood is a step of its own, so one Undo brings the cut text back.
        doc->rtfText->AddUndo();
        doc->rtfText->setSelText(QString());
        doc->rtfText->AddUndo();
        doc->KeyDone = true;
    }));
    setCommand("mnuEditCopy", onDocument([](frmDocument *doc) {
        if (inDesign(doc))
            doc->Design->ExecCommand(DesignView::Copy);
        else
            QApplication::clipboard()->setText(doc->rtfText->ClipboardText());
    }));
    setCommand("mnuEditPaste", [this] { mnuEditPaste_Click(); });
    setCommand("mnuDelete", onDocument([](frmDocument *doc) {
        if (inDesign(doc))
            doc->Design->ExecCommand(DesignView::Delete);
        else
            doc->rtfText->setSelText(QString());
    }));
    setCommand("mnuPasteHTML", onDocument([](frmDocument *doc) { InsertAtCaret(doc, clipboardText()); }));

    setCommand("mnuCompact", onDocument([](frmDocument *doc) {
        replaceSelection(doc, [](const QString &t) { return FormatCompact(t); }, true);
    }));
    setCommand("mnuSimple", onDocument([](frmDocument *doc) {
        replaceSelection(doc, [](const QString &t) { return FormatSimple(t); }, true);
    }));
    setCommand("mnuFormatHiachal", onDocument([](frmDocument *doc) {
        const QString selected = doc->rtfText->SelText();
        QString text = selected;
        const QString formatted = FormatHierarchical(text);
        // With nothing formatted there is no leading character to drop:
        // the selection stays as it was.
        if (formatted.isEmpty())
            return;
        doc->rtfText->setSelText(formatted.mid(1));
        doc->rtfText->AddUndo();
    }));
    setCommand("mnuLowercase", onDocument([](frmDocument *doc) {
        replaceSelection(doc, [](const QString &t) { return t.toLower(); }, false);
    }));
    setCommand("mnuUpper", onDocument([](frmDocument *doc) {
        replaceSelection(doc, [](const QString &t) { return t.toUpper(); }, false);
    }));
    setCommand("mnuSelectAll", [this] { mnuSelectAll_Click(); });
    setCommand("mnuSelectTag", [this] { mnuSelectTag_Click(); });
    setCommand("mnuStripTags", onDocument([](frmDocument *doc) {
        // StripTags takes its own snapshot of the text with its tags.
        StripTags(doc->rtfText);
        doc->rtfText->AddUndo();
    }));
    setCommand("mnuInsertBookmark", [this] { InsertBookmark(this); });
}
