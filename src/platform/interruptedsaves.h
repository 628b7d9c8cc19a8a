// Saves that ended half way: the record a save that writes a file over in place keeps beside the copy of its old contents, and what the next start makes of a record left behind.
#pragma once

#include "platform/diskstamp.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <optional>

// A save that began writing a file over in place and never finished: the
// file may hold part of the new contents and part of the old.
struct InterruptedSave
{
    QString record;  // the record of the write
    QString page;    // the file that was being written
    QString copy;    // the file's contents as they were before
    FileIdentity file;  // which file it was
    qint64 size = 0;    // the length of the old contents
};

// The records live in the program folder's Temp/Backup, "<id>.record" beside
// the copy "<id>-<file name>". A record is written before the copy is made,
// marked once the copy is whole and on disk (only then does the file
// change), and removed after the copy once the new contents are on disk. The
// writer keeps it locked while the save goes on, so a save still under way
// in another run of the program is never taken for an ended one: it is
// written and locked as "<id>.new-record" and only then takes its name.
namespace InterruptedSaves {

// Where copies and records are kept.
QString folder();
// Makes that folder where it is missing, and keeps it the person's alone
// (0700: the names of the pages being saved are nobody else's to read); an
// existing one of the person's is made so. False when it cannot be had.
bool makeFolder();

// ---- the writer's side (AtomicFile writes them) ----

// The record of a write over page (identity file, old contents size bytes
// long) whose old contents go to the copy (a file beside the record).
QByteArray recordText(const QByteArray &page, const QByteArray &copy, FileIdentity file, qint64 size);
// Added to the record once the copy is whole and on disk: from then on the
// file changes.
QByteArray writingMark();

// ---- the next start's side ----

// The saves that ended half way. Records of writes that never began, whose
// copy is gone (the write finished) or whose file still holds exactly what
// the copy holds go on the way, with their copies; records another run of
// the program is still writing are left alone.
QList<InterruptedSave> pending();
// The one of the file at path (whichever name it is reached by), if any.
std::optional<InterruptedSave> pendingFor(const QString &path);
// What stands at the page's name now: the file the save was writing, none,
// or another (a file, a link, a folder put there since).
enum class PageNow { Same, Gone, Other };
PageNow pageNow(const InterruptedSave &save);
// Puts the copy back in place of the file through the one writer, and the
// record and the copy go. False with the cause in *error: the file is not
// the one the record names any more, a link someone else may have put there
// stands on the way to it (DoubtedLink), or it could not be written (both
// kept).
bool putBack(const InterruptedSave &save, QString *error = nullptr);
// Removes the record, and the copy with it when removeCopy.
void forget(const InterruptedSave &save, bool removeCopy);

} // namespace InterruptedSaves
