/*
 * Passes the main window's reads and commands on to the active document. Nothing is cached: each
 * call that takes a main window looks the document up again through active(), so it follows a
 * change of window. View mode, split and address are handed over as label texts, the design and
 * preview commands as direct calls. insertAtCaret and colorToHtml take no main window and simply
 * forward.
 */
#include "app/chromedocument.h"

#include "app/frmmain.h"
#include "document/codehighlight.h"
#include "document/designview.h"
#include "document/frmdocument.h"
#include "document/insertroutines.h"
#include "document/previewbrowser.h"
#include "document/statelabel.h"
#include "document/textutils.h"
#include "platform/intervaltimer.h"
#include "platform/units.h"


namespace {

frmDocument *active(const frmMain *main)
{
    // Answers null both for no main window and for no open document, so the callers have one
    // pointer to test.
    return main ? main->ActiveForm() : nullptr;
}

} // namespace

namespace ChromeDocument {

QString status(const frmMain *main)
{
    frmDocument *doc = active(main);
    return doc ? doc->Status->text() : QString();
}

void setStatus(frmMain *main, const QString &mode)
{
    if (frmDocument *doc = active(main))
        doc->Status->setText(mode);
}

void keepCaretForDesign(frmMain *main)
{
    if (frmDocument *doc = active(main))
        doc->Sted = doc->rtfText->SelStart();
}

void setSplit(frmMain *main, int orientation)
{
    if (frmDocument *doc = active(main))
        doc->SplitHV->setText(QString::number(orientation));
}

void insertAtCaret(const QString &text)
{
    InsertAtCaret(text);
}

QString colorToHtml(const QColor &colour)
{
    // ColorToHtml is given the number that Units makes of the colour, not the QColor itself.
    return ColorToHtml(Units::valueFromColor(colour));
}

void designCommand(frmMain *main, int command)
{
    if (frmDocument *doc = active(main))
        doc->Design->ExecCommand(command);
}

bool showBorders(const frmMain *main)
{
    frmDocument *doc = active(main);
    // Without a document the test ends at doc, and the answer is false before Design is reached.
    return doc && doc->Design->ShowBorders();
}

void setShowBorders(frmMain *main, bool on)
{
    if (frmDocument *doc = active(main))
        doc->Design->setShowBorders(on);
}

bool showDetails(const frmMain *main)
{
    frmDocument *doc = active(main);
    return doc && doc->Design->ShowDetails();
}

void setShowDetails(frmMain *main, bool on)
{
    if (frmDocument *doc = active(main))
        doc->Design->setShowDetails(on);
}

void setAddress(frmMain *main, const QString &address)
{
    if (frmDocument *doc = active(main))
        doc->lblAddress->setText(address);
}

void navigate(frmMain *main, const QString &address)
{
    if (frmDocument *doc = active(main)) {
        // Offline mode is lifted first, so the browser is already online when it is given the
        // address.
        doc->WebBrowser1->setOffline(false);
        doc->WebBrowser1->Navigate2(address);
    }
}

bool writePreviewCopy(frmMain *main, QString &path)
{
    frmDocument *doc = active(main);
    if (!doc)
        return false;
    // Written afresh from what the document shows, into the program's own
    // temporary folder; nothing is ever written beside the page.
    if (!doc->WritePreviewCopy())
        return false;
    // Set only after a successful write; on false the caller's path keeps its old value.
    path = doc->Banen->text();
    return true;
}

void refreshBrowser(frmMain *main)
{
    if (frmDocument *doc = active(main)) {
        // Asked for by the person: whole, what it waited for in vain too.
        doc->WebBrowser1->askServersAgain();
        // Both flags are set before the timer is armed, so they are in place when Refresher fires.
        PreviewDirty = true;
        doc->KeyDone = true;
        doc->Refresher->setInterval(50);
    }
}

} // namespace ChromeDocument
