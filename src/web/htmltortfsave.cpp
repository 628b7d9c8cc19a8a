#include "web/htmltortfsave.h"

#include "document/codehighlight.h"
#include "document/frmdocument.h"
#include "document/statelabel.h"
#include "platform/chosenname.h"
#include "platform/prompts.h"
#include "platform/rtffilewriter.h"
#include "web/htmltortfocx.h"

void SaveCopyAsRtf(HTMLTORTFOCX &h2Rtf, frmDocument *doc)
{
    if (!doc)
        return;
    // The copy holds what the design view shows, edits included, as a save would.
    if (doc->isDesignView())
        doc->CopyDesignBack();
    doc->rtfText->FinishLoading();
    h2Rtf.setHTML(doc->rtfText->Text());

    FileDialogRequest req;
    req.filter = QStringLiteral("RTF files (*.rtf);;All files (*)");
    req.selectedFilter = QStringLiteral("RTF files (*.rtf)");
    req.defaultSuffix = QStringLiteral("rtf");
    const std::optional<QString> name = Prompts::instance().saveFile(req);
    if (!name || name->isEmpty())
        return;
    // The name as chosen, before the conversion: nothing that comes to it
    // meanwhile is written through.
    const ChosenName given = ChosenName::at(
        *name, WrittenThing::by(QStringLiteral("the RTF copy"), QStringLiteral("Save Copy As a RTF File")));

    const QString rtf = h2Rtf.HTML2RTF();
    // Only an empty page converts to nothing; anything else that comes back
    // empty failed, and must not replace the file the user picked.
    if (rtf.isEmpty() && !h2Rtf.HTML().isEmpty()) {
        MsgBox(QStringLiteral("Can't convert the document to RTF."), MsgButtons::OkOnly, MsgIcon::Critical);
        return;
    }
    // A link at the name is asked about.
    QString error;
    if (!given.writeWhole(RtfFileBytes(rtf), &error) && !error.isEmpty())
        MsgBox("Can't save '" + *name + "'\n\n" + error, MsgButtons::OkOnly, MsgIcon::Critical);
}
