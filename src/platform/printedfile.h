// A print the person sends into a file: made where only this user can reach, then written to the name they gave as any file of theirs is, and only when whole.
#pragma once

#include "platform/chosenname.h"

#include <QString>

#include <functional>

class QPrinter;

// A print into a file never lets the printer's own writer open the name the
// person gave: it opens a name as it finds it, following a link there to
// wherever it leads. It writes into a folder of this run that only this user
// can reach, and the finished file goes to the name the way a page's Save As
// goes (ChosenName): a link there is asked about, naming where it leads, and
// what came to the name since it was chosen is refused.
class PrintedFile
{
public:
    // Runs paint, which prints onto printer, with the printer's file in a
    // scratch folder of its own, then writes that file to name (taken as the
    // person chose it, before anything was printed) and removes the scratch.
    // The printer is left as it was. A file the printer did not finish (the
    // folder ran out of room, the printer failed) is not written: the file
    // at name stays as it was. False with the cause in *error, which is left
    // empty when the person said No to a question about the name.
    static bool print(QPrinter &printer, const ChosenName &name, const std::function<void()> &paint,
                      QString *error);
};
