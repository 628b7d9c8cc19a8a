// A file judged for a page, handed to the web engine's own reader of local files: by a name in a folder only the program writes to, leading to the very descriptor that was judged, so the engine reads what was judged whatever is put at the file's path afterwards, as a local file of its own (another origin's than any page).
#pragma once

#include "platform/scratchfolder.h"

#include <QDir>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <functional>
#include <memory>
#include <optional>

class QFile;

namespace PagePass {

// Keeps file open and gives the file address the engine reads it at, for the
// page at the page-scheme host owner (empty: none). real is the real path of
// the file: the name mirrors it, so the kind shows by its end and an address
// relative to it (a style sheet's picture, an imported style sheet) leads to
// the name of the file it means (FileBehind). Empty when no address can be
// made.
QUrl Give(std::unique_ptr<QFile> file, const QString &real, const QString &owner);

// Whether url is an address Give made and has not released.
bool IsGiven(const QUrl &url);

// The real path a file address among the given ones stands for when it is
// none of them: one relative to a given address, mirrored back. Nothing for
// an address outside the folder of given files.
std::optional<QString> FileBehind(const QUrl &url);

// Releases every address given for owner's page as it loads anew: the name
// goes first, then the file its descriptor number held. A number given out
// once holds nothing but a judged file or the empty device for the rest of
// the run, so not even a read under way as the name went reaches a file that
// was never judged. What still waited for room was asked for by the load
// before, which is gone: it is refused.
void ReleaseFor(const QString &owner);

// owner's page is gone (withdrawn, its document closed, its view given back
// or closed): as ReleaseFor, and whatever is asked for it from here on is
// refused until it loads anew. Nothing is kept for a page no engine will
// read again.
void LetGo(const QString &owner);

// At most this many are kept at once for one page; past it the page's
// oldest the engine has opened is released (as soon as it has). One the
// engine has not opened yet is never released before its page loads anew or
// goes, so a page shows every file it names however many. Another page's are
// kept until its own next load. One the system gave no watch for (the
// user's watches used up) is never known to be opened: it is kept until its
// page loads anew or goes, and counts as not opened until it is overdue.
inline constexpr int MostKept = 256;
// How many are kept now, for every page or for owner's.
int Kept();
int Kept(const QString &owner);

// How many of owner's the engine has not opened yet.
int Unread(const QString &owner);
// A page has at most this many unread at once: each holds a descriptor
// until the engine opens it, and a page of thousands of pictures asks for
// them all before it reads the first.
inline constexpr int MostUnread = 128;
// One the engine has still not opened this long after it was given no
// longer keeps the page's other files waiting (the page may have dropped
// it: a picture whose address changed), but is still kept until opened or
// until its page loads anew or goes; a page may then hold more than MostKept.
inline constexpr int UnreadMs = 10000;
// Runs give(true) now when owner's page has fewer than MostUnread unread and
// nothing waits before it, else once it has: give is where a file is judged
// and given. Runs give(false) instead once the page lets go of what it asked
// for (it loads anew, or is gone) or the program ends, and at once for a page
// that is gone: the request is to be refused. Runs on the thread that asked,
// in the order asked.
void WhenRoom(const QString &owner, std::function<void(bool room)> give);

// For tests: refuse decides whether the system is to refuse the watch on a
// file given (as it does once the user's watches are used up); empty, the
// system answers.
void SetWatchTestHook(std::function<bool()> refuse);

// The program ends: every address is released and the folder of given files
// let go of (gone from its name at once and taken apart in the background,
// never waited for: what is not done when the process ends goes at the next
// start); nothing is given from here on.
void Close();

// Removes the folders of given files that earlier runs left in the places
// given (every place the program puts its short-lived files: the runtime
// folder in memory and the system's temporary folder), with whatever else
// short-lived they left (ScratchFolder::RemoveLeftovers): those of runs no
// longer going (killed, or ended before their remover was done). A run
// still going keeps its own; only folders of this user's are removed, never
// a link put at such a name nor anything through one. The names removed,
// each gone from its name when this returns.
QStringList RemoveLeftovers(const QStringList &places = ScratchFolder::Places());

} // namespace PagePass
