// A name given to a page that Tarnel has not written yet, what stood there when it was given, and how a save to it goes.
#pragma once

#include "document/documentsaver.h"
#include "platform/diskstamp.h"

#include <QString>

#include <optional>

// A page is given a name before anything of it is written there: a document
// started on a name that holds no file yet (from the command line, the Open
// list, the site wizard), or a name picked in the Save or Save As dialog.
// What stood at the name at that moment decides the save: nothing, and the
// save makes a new file there, never through a link; a file, and the save
// writes that file (the person picked it); a link (dangling or not), and the
// person is first told that it is one and where it leads, and says whether
// to save through it. Whatever came to the name since is refused (a link,
// named with where it leads) or asked about (another program's file), and
// nothing is created or written anywhere else.
class ChosenName
{
public:
    // The name path as it stands now: its folder as the system reaches it
    // now (links on the way resolved), and what stands at the name itself,
    // no link followed.
    static ChosenName at(const QString &path);

    // Absolute, as the person named it.
    QString path() const { return m_path; }
    // The same name in its folder as reached when it was given.
    QString target() const { return m_target; }
    // What stood at target then.
    const DiskLook &given() const { return m_given; }

    struct Save
    {
        enum class Step {
            Write,     // write own
            Refused,   // nothing written; refusal says why
            Declined,  // the person said No: nothing written
            Left       // not decided without the person (see save)
        };
        Step step = Step::Left;
        std::optional<DocumentSaver::OwnFile> own;
        QString refusal;
    };
    // How a save to the name goes now. asks: the person saves (Save, Save
    // As, the close question) and is asked what only they may decide; else
    // (auto-save) only a new file where the name is still free, or the file
    // picked, is written, and anything else is left for the person's own
    // save, which asks or says why.
    Save plan(bool asks) const;

private:
    QString m_path;
    QString m_target;
    DiskLook m_given;
};
