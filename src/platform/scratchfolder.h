// A folder of the program's own for short-lived files, and where such folders go: the session's runtime folder when it is the user's own, closed to others and kept in memory, else the system's temporary folder. Each is named after the run that made it, so a later start removes what a run that is gone left.
#pragma once

#include <QString>
#include <QStringList>

class ScratchFolder
{
public:
    // Makes a folder for kind ("print", "tidy") in Place(); let go of, with
    // all it holds, when this goes (Remover::Discard).
    explicit ScratchFolder(const QString &kind);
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
    // runtime (a desktop's XDG_RUNTIME_DIR) when it is such a folder, else temp.
    static QString ChoosePlace(const QString &runtime, const QString &temp);
    // The one place of this run's short-lived files, chosen once from
    // XDG_RUNTIME_DIR and the system's temporary folder.
    static QString Place();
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
