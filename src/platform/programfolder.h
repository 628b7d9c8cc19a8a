// The program's own folder: templates, macros, skins, presets, tips and the other files kept beside the program.
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QHash>
#include <QString>

namespace ProgramFolder {

// $TARNEL_HOME when set, else $XDG_DATA_HOME/tarnel (~/.local/share/tarnel).
// No trailing separator.
QString path();

// Overrides the folder (tests use a temporary one); empty restores the default.
void setPath(const QString &folder);

// Folder the shipped data is read from: share/tarnel beside the executable's
// bin folder, or the build tree's copy.
QString shippedDataPath();
void setShippedDataPath(const QString &folder);

// Copies every shipped file that the program folder lacks; files already there
// are never overwritten. Returns false when the folder could not be made.
bool seed();

// The manifest of the shipped files seeding copied (".shipped" in the
// program folder): one "hash relative-path" line each. A line without a
// blank after its hash is left out; a later line for a path wins.
QHash<QString, QByteArray> parseManifest(QByteArrayView bytes);
// The manifest's text, its lines sorted by path.
QByteArray manifestText(const QHash<QString, QByteArray> &manifest);

// Resolves a relative path in the program folder without regard to the letter
// case of each component, so "TIDY" and "Tidy", "Temp" and "temp" name the same
// folder. Components that do not exist yet keep the case given.
QString resolve(const QString &relative);

} // namespace ProgramFolder
