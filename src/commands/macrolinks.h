// The links at macro names the macro editor goes through without asking again: one the person has said Yes to, and one of their own that no one else could have put there.
#pragma once

#include "platform/chosenname.h"

// A macro's file may be a link (the person keeps the macro elsewhere, or
// someone else of a shared program folder put one there). The editor asks
// about a link at a macro's name before it reads or writes through it, as a
// page's Save As does, but not every time the macro is picked:
// - once the person has said Yes to a link, it is not asked about again
//   while the program runs, as long as it is that very link (the same link,
//   not another put in its place nor this one renamed onto another name),
//   in the same folder reached, still saying the same;
// - a link no one else could have put where it stands (the one rule for
//   links, DoubtedLink::of) that leads straight to a file (or a free name) in
//   a folder of the person's own, that nobody else may write in, is theirs
//   to follow and never asked about.
// Anything else (another user's link, one in a folder others may change, a
// link to a link, a link someone else may have put on the way) goes the
// ChosenName way.
namespace MacroLinks {

// How a save to the macro's name goes: as name.plan(true), a link at the
// name asked about unless it is known as above; a Yes to it is remembered.
ChosenName::Save plan(const ChosenName &name);

} // namespace MacroLinks
