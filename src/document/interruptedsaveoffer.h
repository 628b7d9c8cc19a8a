// Telling the person of a save that ended half way, and offering the page as it was before it.
#pragma once

#include <QString>
#include <QStringList>

struct InterruptedSave;

// The page (kept, in the program folder's Temp/Backup, by a save that wrote
// it over in place and was stopped before it finished) is offered back:
// Yes puts the copy back in place of the page, No keeps the page as it is
// and removes the copy, Cancel leaves both and asks again later. A page gone
// since, or whose name now holds something else, is told as such: Yes
// removes the copy, No keeps it (and its record) to ask again.
namespace InterruptedSaveOffer {

void offer(const InterruptedSave &save);
// At start: every save that ended half way, but that of the file at later
// (the one about to be opened, which asks as it opens).
void offerAll(const QString &later = QString());
// The same, but those of the files at later (all about to be opened).
void offerAll(const QStringList &later);
// Before the file at path is read.
void offerFor(const QString &path);

} // namespace InterruptedSaveOffer
