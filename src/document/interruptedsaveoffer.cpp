#include "document/interruptedsaveoffer.h"

#include "platform/diskstamp.h"
#include "platform/interruptedsaves.h"
#include "platform/prompts.h"
#include "platform/settingsstore.h"

namespace InterruptedSaveOffer {

void offer(const InterruptedSave &save)
{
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
    if (answer != MsgResult::Yes)
        return;
    QString error;
    if (!InterruptedSaves::putBack(save, &error))
        MsgBox(QStringLiteral("Can't put the copy back in place of '%1'\n\n%2\n\nThe copy stays in '%3'.")
                   .arg(save.page, error, save.copy),
               MsgButtons::OkOnly, MsgIcon::Critical, AppTitle());
}

void offerAll(const QString &later)
{
    offerAll(later.isEmpty() ? QStringList() : QStringList{later});
}

void offerAll(const QStringList &later)
{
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
