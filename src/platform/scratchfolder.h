// A folder of the program's own for short-lived files, and where such folders go: small names in the session's runtime folder when it is the user's own, closed to others and kept in memory, files as large as a page makes them in the system's temporary folder. Each is named after the run that made it, so a later start removes what a run that is gone left.
#pragma once

#include <QString>
#include <QStringList>

class ScratchFolder
{
public:
    // What a folder holds decides where it goes. The runtime folder is a
    // small memory the session's programs share (sockets, small files): one
    // large print or page there fills it for all of them.
    enum class Holds
    {
        SmallNames,     // names and files whose size no page decides: the runtime folder when fit
        PageSizedFiles, // files as large as the page makes them (a print, a copy of the page): the temporary folder
    };

    // Makes a folder for kind ("print", "tidy") in Place(holds); let go of,
    // with all it holds, when this goes (Remover::Discard).
    ScratchFolder(const QString &kind, Holds holds);
    ~ScratchFolder();
    ScratchFolder(const ScratchFolder &) = delete;
    ScratchFolder &operator=(const ScratchFolder &) = delete;

    bool isValid() const { return !m_path.isEmpty(); }
    QString path() const { return m_path; }
    QString filePath(const QString &name) const { return m_path + QLatin1Char('/') + name; }

    // Whether folder can hold short-lived files in memory: an absolute path
    // to a folder (not a link) of this user's, which nobody else may write
    // to, on a file system kept in memory.
    static bool IsPrivateMemoryFolder(const QString &folder);
    // Where a folder holding holds goes: runtime (a desktop's
    // XDG_RUNTIME_DIR) for small names when it is such a folder, else temp.
    static QString ChoosePlace(Holds holds, const QString &runtime, const QString &temp);
    // The place of this run's short-lived folders holding holds, chosen from
    // XDG_RUNTIME_DIR (once) and the system's temporary folder.
    static QString Place(Holds holds);
    // Every place a run may have put them: the runtime folder (when it is
    // fit for them) and the system's temporary folder.
    static QStringList Places();

    // Makes "tarnel-<kind>-<process>-<start>-XXXXXX" in the folder in,
    // readable and writable by the user alone; its path, or empty when none
    // could be made. Not removed by itself.
    static QString Make(const QString &kind, const QString &in);

    // Lets go of the folders in the folders places that earlier runs left
    // (killed, or ended before their remover was done): those named as Make
    // names them, of runs no longer going. A run still going keeps its own;
    // only folders of this user's are taken, never a link put at such a name
    // nor anything through one. Each is gone from its name when this
    // returns and taken apart in the background (Remover). The names.
    static QStringList RemoveLeftovers(const QStringList &places = Places());

private:
    QString m_path;
};
