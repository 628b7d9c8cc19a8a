// A name the person gave a file that Tarnel has not written yet, what stood there when it was given, and how a write to it goes.
#pragma once

#include "platform/atomicfile.h"
#include "platform/diskstamp.h"

#include <QByteArrayView>
#include <QList>
#include <QString>

#include <optional>

// A file is given a name before anything of it is written there: a document
// started on a name that holds no file yet (from the command line, the Open
// list, the site wizard), a name picked in the Save or Save As dialog, or
// any other name the person picks or types for a file the program writes
// (an RTF copy, a clipboard or preset file, a download, a copied picture, a
// template, a macro).
// What stood at the name at that moment decides the save: nothing, and the
// save makes a new file there, never through a link; a file, and the save
// writes that file (the person picked it); a link (dangling or not), and the
// person is first told that it is one and where it leads, and says whether
// to save through it. Whatever came to the name since is refused (a link,
// named with where it leads) or asked about (another program's file), and
// nothing is created or written anywhere else. A folder on the way that is
// a link of another user's (neither the person's own nor the
// administrator's) is asked about the same way before anything goes
// through it; the person's own links and the system's are followed.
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
            Write,     // write target, expecting file
            Refused,   // nothing written; refusal says why
            Declined,  // the person said No: nothing written
            Left       // not decided without the person (see save)
        };
        Step step = Step::Left;
        // Write: the file written, the name itself or where its link leads,
        // in its folder as reached with no link on the way; and the file
        // that stands there, or none (a new file).
        QString target;
        std::optional<FileIdentity> file;
        QString refusal;
        // What the writer is to find at target.
        Expected expected() const { return Expected::found(file); }
    };
    // How a save to the name goes now. asks: the person saves (Save, Save
    // As, the close question) and is asked what only they may decide; else
    // (auto-save) only a new file where the name is still free, or the file
    // picked, is written, and anything else is left for the person's own
    // save, which asks or says why.
    Save plan(bool asks) const;

    // Writes bytes to the name, taken (at) as the person chose it, the way a
    // page's Save As goes: asked about or refused as plan(true) says, then
    // written through the atomic writer expecting what stood there then. Take
    // the name before any work between the choice and the write (a
    // conversion, reading other files), so that nothing that comes to it
    // meanwhile is taken for what the person picked. False with the cause in
    // *error, which is left empty when the person said No (there is nothing
    // more to tell).
    bool writeWhole(QByteArrayView bytes, QString *error) const;

private:
    // A folder on the way that is a link another user made.
    struct FolderLink
    {
        QString link;
        QString leadsTo;
        unsigned owner = 0;
    };

    QString m_path;
    QString m_target;
    DiskLook m_given;
    QList<FolderLink> m_folderLinks;
};
