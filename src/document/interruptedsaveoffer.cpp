/*
 * Asks the person what to do with the page copy kept by a save that was stopped half way, and
 * carries out the answer through InterruptedSaves. The functions for a list of paths or a single
 * path only choose which records to ask about; offer does the asking. It looks at what stands at
 * the page's name before the question and again when putting back fails, since the disk can change
 * while a message box is open.
 */
#include "document/interruptedsaveoffer.h"

#include "platform/diskstamp.h"
#include "platform/interruptedsaves.h"
#include "platform/prompts.h"
#include "platform/settingsstore.h"

namespace InterruptedSaveOffer {

namespace {

// The page is gone, or another file (or a link) stands at its name: the copy
// has no place to go back to. The person is told so, and may remove it; kept,
// it is asked about again at the next start, so it never stays unasked.
void offerRemoval(const InterruptedSave &save, InterruptedSaves::PageNow now)
{
    const QString what = now == InterruptedSaves::PageNow::Gone
        ? QStringLiteral("That page is no longer there")
        : QStringLiteral("Something else (another file, or a link) now stands at that name");
    // No is the default button, so an Enter pressed without reading removes nothing. Any answer
    // but Yes leaves both the copy and its record alone.
    const MsgResult answer = MsgBox(
        QStringLiteral("Tarnel was stopped while it was saving '%1'. %2, so the copy of the page as it was before "
                       "that save cannot be put back in its place.\n\nThe copy is kept in '%3'.\n\n"
                       "Yes: remove the copy.\n"
                       "No: keep it and ask again at the next start.")
            .arg(save.page, what, save.copy),
        MsgButtons::YesNo, MsgIcon::Exclamation, AppTitle(), MsgDefault::Second);
    if (answer == MsgResult::Yes)
        InterruptedSaves::forget(save, true);
}

} // namespace

void offer(const InterruptedSave &save)
{
    const InterruptedSaves::PageNow before = InterruptedSaves::pageNow(save);
    if (before != InterruptedSaves::PageNow::Same) {
        offerRemoval(save, before);
        return;
    }
    const MsgResult answer = MsgBox(
        QStringLiteral("Tarnel was stopped while it was saving '%1', so the page may now hold part of the new text "
                       "and part of the old.\n\nThe page as it was before that save is kept in '%2'.\n\n"
                       "Yes: put that copy back in place of the page.\n"
                       "No: keep the page as it is now and remove the copy.\n"
                       "Cancel: leave both as they are and ask again later.")
            .arg(save.page, save.copy),
        MsgButtons::YesNoCancel, MsgIcon::Exclamation, AppTitle(), MsgDefault::Third);
    if (answer == MsgResult::No) {
        InterruptedSaves::forget(save, true);
        return;
    }
    // Cancel ends here with the record untouched, so a later call for pending saves finds it
    // again.
    if (answer != MsgResult::Yes)
        return;
    QString error;
    if (InterruptedSaves::putBack(save, &error))
        return;
    // Gone or replaced while the person read the question.
    if (const InterruptedSaves::PageNow now = InterruptedSaves::pageNow(save); now != InterruptedSaves::PageNow::Same)
        offerRemoval(save, now);
    else
        MsgBox(QStringLiteral("Can't put the copy back in place of '%1'\n\n%2\n\nThe copy stays in '%3'.")
                   .arg(save.page, error, save.copy),
               MsgButtons::OkOnly, MsgIcon::Critical, AppTitle());
}

void offerAll(const QString &later)
{
    // An empty path becomes an empty list, so no save is passed over.
    offerAll(later.isEmpty() ? QStringList() : QStringList{later});
}

void offerAll(const QStringList &later)
{
    // Files are compared by identity, not by path text, so another spelling of the same path still
    // matches. A path that yields no identity is left out of the list and holds back no question.
    QList<FileIdentity> skip;
    for (const QString &path : later)
        if (const FileIdentity file = DiskStamp::of(path).file; file.isSet())
            skip.append(file);
    for (const InterruptedSave &save : InterruptedSaves::pending())
        if (!skip.contains(save.file))
            offer(save);
}

void offerFor(const QString &path)
{
    if (const std::optional<InterruptedSave> save = InterruptedSaves::pendingFor(path))
        offer(*save);
}

} // namespace InterruptedSaveOffer
