// The links at macro names the macro editor goes through without asking again: one the person has said Yes to, and one of their own into a folder of their own.
#pragma once

#include "platform/chosenname.h"

#include <QString>

#include <optional>

// A macro's file may be a link (the person keeps the macro elsewhere, or
// someone else of a shared program folder put one there). The editor asks
// about a link at a macro's name before it reads or writes through it, as a
// page's Save As does, but not every time the macro is picked:
// - once the person has said Yes to a link, it is not asked about again
//   while the program runs, as long as the link still says the same and
//   what it leads to is still a file or nothing;
// - a link the person made themselves that leads straight to a file (or a
//   free name) in a folder of their own, that nobody else may write in, is
//   theirs to follow and never asked about.
// Anything else (another user's link, a link to a link, another user's link
// on the way to the Macro folder) goes the ChosenName way.
namespace MacroLinks {

// Where a save to the name goes without a question, when it is a link: the
// file it leads to, and the file that stands there now or none (a new
// file). None when the name is no link or the person is to be asked.
std::optional<ChosenName::Save> known(const ChosenName &name);

// The person said Yes to the link at name: save goes where it leads.
void remember(const ChosenName &name, const ChosenName::Save &save);

} // namespace MacroLinks
