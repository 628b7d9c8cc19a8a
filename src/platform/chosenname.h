// A name the person gave a file that Tarnel has not written yet, what stood there when it was given, and how a write to it goes.
#pragma once

#include "platform/atomicfile.h"
#include "platform/diskstamp.h"
#include "platform/folderwalk.h"

#include <QByteArrayView>
#include <QList>
#include <QString>
#include <QStringList>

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
// nothing is created or written anywhere else.
// The name's folder is judged once, when the name is given: reached from the
// root one folder at a time, no link followed blindly. A link on the way (or
// on the way a link leads, at every step of a chain) that neither the person
// nor the administrator made could lead the file into a folder of someone
// else's choosing, and so could one of theirs that another user may have
// moved where it stands (under a folder of that user's, or one its group or
// anyone may write without the sticky bit): it is asked about, naming who,
// before anything goes through it. The person's own links and the system's,
// where no one else could have put them, are followed. The folder reached is
// held open, and the file is written in it: a folder or a link put at its
// path afterwards changes nothing.
// Every question and refusal names what is written (see WrittenThing).
class ChosenName
{
public:
    // The name path as it stands now: its folder reached and held, and what
    // stands at the name itself, no link followed. thing: what is written
    // there.
    static ChosenName at(const QString &path, const WrittenThing &thing = WrittenThing::thePage());
    // Another name in the very folder this one's is in, judged with it: what
    // was asked about the way there is not asked again. name: a file name.
    ChosenName beside(const QString &name, const WrittenThing &thing) const;

    // Absolute, as the person named it.
    QString path() const { return m_path; }
    // The same name in its folder as reached when it was given.
    QString target() const;
    // What stood at target then.
    const DiskLook &given() const { return m_given; }
    const WrittenThing &thing() const { return m_thing; }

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
        // The folder of target as it was judged: the write goes in there.
        HeldFolder folder;
        WrittenThing thing = WrittenThing::thePage();
        QString refusal;
        // What the writer is to find at target, and where.
        Expected expected() const { return Expected::found(file).inFolder(folder).naming(thing); }
    };
    // How a save to the name goes now. asks: the person saves (Save, Save
    // As, the close question) and is asked what only they may decide; else
    // (auto-save) only a new file where the name is still free, or the file
    // picked, is written, and anything else is left for the person's own
    // save, which asks or says why.
    Save plan(bool asks) const;

    // The link at the name, when it was one as the name was given, judged by
    // the one rule for links (DoubtedLink::of): for a caller that lets a link
    // stand unasked where no one else could have put it, or that remembers
    // one the person said Yes to as that very link in that very place.
    struct NameLink
    {
        FileIdentity link;    // the link itself: a rename keeps it, a new link at the name is another
        FileIdentity folder;  // the folder it stands in, as reached
        QString says;
        // Someone else than the person may have put it where it stands.
        std::optional<DoubtedLink> doubted;
        // A link someone else may have put there stands on the way to its
        // folder or further on its chain: plan asks about it all the same.
        bool othersOnTheWay = false;
        bool straight = false;  // no other link on its chain: it names its end itself
        HeldFolder endFolder;   // where its chain ends; unset where no file can be written
    };
    std::optional<NameLink> nameLink() const;

    // As plan(true), for a caller that knows the link at the name already
    // (see nameLink): that very link, still standing there, is not asked
    // about again. Any link someone else may have put on the way, or further
    // on its chain, still is, and everything else is refused as plan says.
    Save planKnownLink() const;

    // Writes bytes to the name, taken (at) as the person chose it, the way a
    // page's Save As goes: asked about or refused as plan(true) says, then
    // written through the atomic writer expecting what stood there then. Take
    // the name before any work between the choice and the write (a
    // conversion, reading other files), so that nothing that comes to it
    // meanwhile is taken for what the person picked. False with the cause in
    // *error, which is left empty when the person said No (there is nothing
    // more to tell).
    bool writeWhole(QByteArrayView bytes, QString *error) const;

    // Makes a new folder at the name, asked about or refused as plan(true)
    // says, in the folder judged; withParents: the folders missing on the
    // way too. False with the cause in *error (empty when the person said No).
    bool makeFolder(bool withParents, QString *error) const;

private:
    // A link met that someone else than the person may have put where it
    // stands.
    struct MetLink : DoubtedLink
    {
        bool folder = true;  // on the way to a folder, not the name's own chain
    };
    static QList<MetLink> onTheWay(const QList<DoubtedLink> &met);
    // The name a link: follows its chain to where it ends.
    void followName();

    // Asks about each of links, on the way to a file in folder; false on a No.
    bool askedThrough(const QList<MetLink> &links, const QString &folder) const;
    // plan, the link at the name asked about unless linkKnown.
    Save planning(bool asks, bool linkKnown) const;

    QString m_path;
    QString m_name;           // the file name in its folder
    HeldFolder m_folder;      // the deepest folder of the way reached
    QStringList m_missing;    // the folders of the way not there (yet)
    QString m_unreachable;    // why the way could not be walked
    QList<MetLink> m_links;   // links on the way to the folder someone else may have put there
    DiskLook m_given;
    WrittenThing m_thing = WrittenThing::thePage();
    // The name a link when given: that link, and where its chain ends (or
    // why it ends nowhere a file can be), with the links on it someone else may
    // have put there.
    std::optional<FileIdentity> m_link;
    QString m_linkSays;
    std::optional<DoubtedLink> m_linkDoubted;
    int m_chainLength = 0;    // links followed from the name to where it ends
    HeldFolder m_endFolder;
    QString m_endName;
    QString m_endError;
    QList<MetLink> m_chainLinks;
};
